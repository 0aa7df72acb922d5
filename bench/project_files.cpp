// Saving and reopening a project of 200 accelerograms of 20000 points each, in the binary and
// the XML form: to and from memory (the formats themselves), and to disk with the atomic commit
// (the file written beside the old one, checked and renamed into place). Throughput is reported
// in bytes of the file per second. Targets: binary at least 300 MB/s, XML at least 20 MB/s.
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/binary_project_file.h"
#include "io/project_content.h"
#include "io/xml_project_file.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kAccelerograms = 200;
constexpr int kPoints = 20000;
constexpr float kTimeStep = 0.005f;

// A project as the generator leaves one: accelerograms of a decaying random-looking motion.
class ProjectFixture {
public:
    ProjectFixture()
    {
        CRecord** ppLink = &doc.pFirstRecord;
        std::uint32_t uState = 12345;
        for (int r = 0; r < kAccelerograms; ++r) {
            auto* pRecord = new CRecord(CRecord::kAccelerograms);
            pRecord->allocate(kPoints, 2);
            pRecord->strShortName = QStringLiteral("Accelerogram %1").arg(r + 1);
            pRecord->strSourceFile = QStringLiteral("generated");
            pRecord->curveNames[0] = QStringLiteral("Synthetic %1").arg(r + 1);
            for (int j = 0; j < kPoints; ++j) {
                uState = uState * 1664525u + 1013904223u;
                const float fNoise = static_cast<float>(uState >> 8) / static_cast<float>(1 << 24) - 0.5f;
                const float fTime = kTimeStep * static_cast<float>(j);
                pRecord->ppX[0][static_cast<std::size_t>(j)] = fTime;
                pRecord->ppY[0][static_cast<std::size_t>(j)] = 3.0f * fNoise * std::exp(-0.05f * fTime);
            }
            *ppLink = pRecord;
            ppLink = &pRecord->pNext;
        }
    }

    CTremorDoc doc;
};

ProjectFixture& fixture()
{
    static ProjectFixture project;
    return project;
}

// The buffer is built once before timing: what is measured is the format, not the first touch
// of fresh memory (the disk figures below include that).
void BM_BinarySaveToMemory(benchmark::State& state)
{
    QByteArray bytes;
    if (!buildBinaryProject(fixture().doc, bytes))
        state.SkipWithError("the project could not be built");
    for (auto _ : state) {
        const bool bBuilt = buildBinaryProject(fixture().doc, bytes);
        benchmark::DoNotOptimize(bBuilt);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_BinaryOpenFromMemory(benchmark::State& state)
{
    QByteArray bytes;
    if (!buildBinaryProject(fixture().doc, bytes))
        state.SkipWithError("the project could not be built");
    for (auto _ : state) {
        CProjectContent content;
        const ProjectReadResult result = parseBinaryProject(bytes, content);
        benchmark::DoNotOptimize(result.status);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_XmlSaveToMemory(benchmark::State& state)
{
    QByteArray bytes;
    if (!buildXmlProject(fixture().doc, bytes))
        state.SkipWithError("the project could not be built");
    for (auto _ : state) {
        const bool bBuilt = buildXmlProject(fixture().doc, bytes);
        benchmark::DoNotOptimize(bBuilt);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_XmlOpenFromMemory(benchmark::State& state)
{
    QByteArray bytes;
    if (!buildXmlProject(fixture().doc, bytes))
        state.SkipWithError("the project could not be built");
    for (auto _ : state) {
        CProjectContent content;
        const ProjectReadResult result = parseXmlProject(bytes, content, QString());
        benchmark::DoNotOptimize(result.status);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The whole Save of the program: build, write beside, check, rename into place.
template <bool bXml>
void BM_SaveToDisk(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString strPath = folder.filePath(bXml ? QStringLiteral("p.trpx") : QStringLiteral("p.trp"));
    QByteArray bytes;
    if (!(bXml ? buildXmlProject(fixture().doc, bytes) : buildBinaryProject(fixture().doc, bytes)))
        state.SkipWithError("the project could not be built");
    for (auto _ : state) {
        const bool bSaved = bXml ? writeXmlProject(fixture().doc, strPath)
                                 : writeBinaryProject(fixture().doc, strPath, false);
        if (!bSaved)
            state.SkipWithError("the project could not be saved");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The whole Open: read the file and parse it (the records are handed over by pointer).
template <bool bXml>
void BM_OpenFromDisk(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString strPath = folder.filePath(bXml ? QStringLiteral("p.trpx") : QStringLiteral("p.trp"));
    QByteArray bytes;
    if (!(bXml ? buildXmlProject(fixture().doc, bytes) : buildBinaryProject(fixture().doc, bytes)) ||
        !(bXml ? writeXmlProject(fixture().doc, strPath) : writeBinaryProject(fixture().doc, strPath, false)))
        state.SkipWithError("the project could not be saved");
    for (auto _ : state) {
        CTremorDoc doc;
        const bool bRead = bXml ? readXmlProject(doc, strPath) : readBinaryProject(doc, strPath, false);
        if (!bRead)
            state.SkipWithError("the project could not be read");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(BM_BinarySaveToMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BinaryOpenFromMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmlSaveToMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmlOpenFromMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_SaveToDisk, false)->Name("BM_BinarySaveToDisk")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_SaveToDisk, true)->Name("BM_XmlSaveToDisk")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_OpenFromDisk, false)->Name("BM_BinaryOpenFromDisk")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_OpenFromDisk, true)->Name("BM_XmlOpenFromDisk")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
