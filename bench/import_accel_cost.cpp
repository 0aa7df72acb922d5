// What the Time - Acceleration import of a long file costs beside the least any reader of it
// must do. The file: a million lines of "%.3f\t%.6e" (a 0.005 s step, 5000 s, 22 MB), read from
// disk. The plain parse reads the same bytes and converts both columns with strtod into two
// float vectors; the import reads the file into a document as the menu's import does. A third
// benchmark imports a million lines of 256 Hz printed so (steps of 0.004 s and 0.003 s), which
// the import reads as the even record their rounded times give, reading their texts again. Each
// benchmark gives its CPU time per read, repeated in one process, and once more as a first read
// in a fresh process (cold_cpu_ms, with the page faults of memory not touched before) with the
// peak resident memory that read adds (peak_MB): the peak resident size of a child process over
// the size it held when the read began, the parent's free heap handed back to the system first.
#include "core/console_output.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/import_context.h"
#include "io/time_acceleration_format.h"

#include "bench/quiet_accel_questions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kCostLines = 1000000;
constexpr double kCostStep = 0.005;

// A file of kCostLines lines of "%.3f\t%.6e" at the rate, written once; empty when it cannot be
// written.
QString writeCostFile(const QTemporaryDir& folder, double dRate)
{
    const QString strFile = QDir(folder.path()).filePath(QStringLiteral("million_%1.dat").arg(dRate));
    std::string strText;
    strText.reserve(static_cast<std::size_t>(kCostLines) * 24);
    char szLine[64];
    for (int i = 0; i < kCostLines; ++i) {
        const double dValue = 3.2 * std::sin(0.013 * i) * std::exp(-0.000002 * i);
        const int nLength = std::snprintf(szLine, sizeof szLine, "%.3f\t%.6e\n", i / dRate, dValue);
        strText.append(szLine, static_cast<std::size_t>(nLength));
    }
    QFile file(strFile);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(strText.data(), static_cast<qint64>(strText.size())) != static_cast<qint64>(strText.size()))
        return QString();
    return strFile;
}

const QTemporaryDir& costFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

// The file of 0.005 s steps.
const QString& costFilePath()
{
    static const QString strPath = writeCostFile(costFolder(), 1.0 / kCostStep);
    return strPath;
}

// The file of 256 Hz.
const QString& roundedCostFilePath()
{
    static const QString strPath = writeCostFile(costFolder(), 256.0);
    return strPath;
}

// A value of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when it cannot be read.
long statusKilobytes(const char* szKey)
{
    std::FILE* pFile = std::fopen("/proc/self/status", "r");
    if (pFile == nullptr)
        return -1;
    long nValue = -1;
    char szLine[256];
    const std::size_t nKey = std::strlen(szKey);
    while (std::fgets(szLine, sizeof szLine, pFile) != nullptr) {
        if (std::strncmp(szLine, szKey, nKey) == 0 && szLine[nKey] == ':') {
            nValue = std::strtol(szLine + nKey + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(pFile);
    return nValue;
}

// CPU time in ms (user and system) of the process so far.
double processCpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// One read measured in a fresh process, as a user's first import runs: its CPU time with the
// page faults of memory the process had not touched, and the peak resident memory it adds.
struct ColdRead {
    double dCpuMilliseconds = -1.0;
    double dPeakMegabytes = -1.0;
};

// fnRead once in a child process; negative figures when it cannot be measured. The child's
// peak is reset to its size before the read (Linux's clear_refs), so the parent's earlier peaks
// do not count, and the parent first hands its free heap back to the system.
ColdRead coldReadOf(const std::function<bool()>& fnRead)
{
    malloc_trim(0);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t nChild = fork();
    if (nChild == 0) {
        close(pipeEnds[0]);
        if (std::FILE* pClear = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", pClear);
            std::fclose(pClear);
        }
        const long nBefore = statusKilobytes("VmRSS");
        const double dCpuBefore = processCpuMilliseconds();
        const bool bRead = fnRead();
        ColdRead cold;
        cold.dCpuMilliseconds = processCpuMilliseconds() - dCpuBefore;
        const long nPeak = statusKilobytes("VmHWM");
        if (!bRead || nBefore < 0 || nPeak < 0)
            cold = ColdRead();
        else
            cold.dPeakMegabytes = static_cast<double>(nPeak - nBefore) / 1024.0;
        const ssize_t nWritten = write(pipeEnds[1], &cold, sizeof cold);
        _exit(nWritten == static_cast<ssize_t>(sizeof cold) ? 0 : 1);
    }
    close(pipeEnds[1]);
    ColdRead cold;
    if (nChild < 0 || read(pipeEnds[0], &cold, sizeof cold) != static_cast<ssize_t>(sizeof cold))
        cold = ColdRead();
    close(pipeEnds[0]);
    if (nChild > 0)
        waitpid(nChild, nullptr, 0);
    return cold;
}

// The least a reader of the file does: its bytes, and both columns as floats.
bool parsePlainly(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const auto nLines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    std::vector<float> times;
    std::vector<float> values;
    times.reserve(nLines);
    values.reserve(nLines);
    const char* pText = bytes.constData();
    char* pEnd = nullptr;
    for (;;) {
        const double dTime = std::strtod(pText, &pEnd);
        if (pEnd == pText)
            break;
        pText = pEnd;
        const double dValue = std::strtod(pText, &pEnd);
        if (pEnd == pText)
            break;
        pText = pEnd;
        times.push_back(static_cast<float>(dTime));
        values.push_back(static_cast<float>(dValue));
    }
    benchmark::DoNotOptimize(times.data());
    benchmark::DoNotOptimize(values.data());
    return times.size() == static_cast<std::size_t>(kCostLines);
}

bool importIntoDocument(const QString& strPath)
{
    CQuietAccelQuestions questions;
    CTremorDoc doc;
    ImportContext context{doc, questions, {}};
    const ImportResult result = importTimeAccelerationFile(context, strPath);
    const bool bRead = result.pRecord != nullptr && result.pRecord->pNumPoints[0] == kCostLines;
    benchmark::DoNotOptimize(doc.pFirstRecord);
    return bRead;
}

void runCostBenchmark(benchmark::State& state, const QString& strPath,
                      const std::function<bool(const QString&)>& fnRead)
{
    if (strPath.isEmpty()) {
        state.SkipWithError("the file cannot be written");
        return;
    }
    // The added-line of each import would otherwise wait in the console's pending list.
    setConsoleSink([](const QString&) {});
    const ColdRead cold = coldReadOf([&] { return fnRead(strPath); });
    for (auto _ : state) {
        if (!fnRead(strPath)) {
            state.SkipWithError("the file was not read");
            break;
        }
    }
    setConsoleSink({});
    state.counters["cold_cpu_ms"] = cold.dCpuMilliseconds;
    state.counters["peak_MB"] = cold.dPeakMegabytes;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * QFile(strPath).size());
}

void BM_PlainParseMillionLines(benchmark::State& state)
{
    runCostBenchmark(state, costFilePath(), parsePlainly);
}

void BM_ImportTimeAccelerationMillionLines(benchmark::State& state)
{
    runCostBenchmark(state, costFilePath(), importIntoDocument);
}

void BM_ImportTimeAccelerationMillionLinesAt256Hz(benchmark::State& state)
{
    runCostBenchmark(state, roundedCostFilePath(), importIntoDocument);
}

} // namespace

BENCHMARK(BM_PlainParseMillionLines)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ImportTimeAccelerationMillionLines)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ImportTimeAccelerationMillionLinesAt256Hz)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
