// Import speed of the Time - Acceleration format: a file of 200000 lines of "%g\t%g" pairs (a
// 0.005 s step, 1000 s) read from disk into a document, in bytes per second. The target is at
// least 50 MB/s.
#include "core/console_output.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/import_context.h"
#include "io/number_text.h"
#include "io/time_acceleration_format.h"

#include "bench/quiet_accel_questions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr int kLines = 200000;
constexpr double kStep = 0.005;

std::string timeAccelerationText()
{
    std::string strText;
    strText.reserve(static_cast<std::size_t>(kLines) * 20);
    for (int i = 0; i < kLines; ++i) {
        numtext::appendG(strText, i * kStep);
        strText += '\t';
        numtext::appendG(strText, 3.2 * std::sin(0.013 * i) * std::exp(-0.00001 * i));
        strText += '\n';
    }
    return strText;
}

void BM_ImportTimeAcceleration200000(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString strPath = QDir(folder.path()).filePath(QStringLiteral("bench.dat"));
    const std::string strText = timeAccelerationText();
    {
        QFile file(strPath);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(strText.data(), static_cast<qint64>(strText.size())) != static_cast<qint64>(strText.size())) {
            state.SkipWithError("the file cannot be written");
            return;
        }
    }
    // The added-line of each import would otherwise wait in the console's pending list.
    setConsoleSink([](const QString&) {});
    CQuietAccelQuestions questions;
    for (auto _ : state) {
        CTremorDoc doc;
        ImportContext context{doc, questions, {}};
        const ImportResult result = importTimeAccelerationFile(context, strPath);
        if (result.pRecord == nullptr || result.pRecord->pNumPoints[0] != kLines)
            state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(doc.pFirstRecord);
    }
    setConsoleSink({});
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(strText.size()));
}

} // namespace

BENCHMARK(BM_ImportTimeAcceleration200000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
