// Import speed of the Time - Acceleration format: a file of 200000 lines of "%g\t%g" pairs (a
// 0.005 s step, 1000 s) read from disk into a document, in bytes per second. The target is at
// least 50 MB/s.
#include "core/console_output.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/accel_import_questions.h"
#include "io/import_context.h"
#include "io/number_text.h"
#include "io/time_acceleration_format.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

// The import asks nothing of a Time - Acceleration file; every answer is a refusal.
class SilentQuestions : public AccelImportQuestions {
public:
    std::optional<int> chooseAccelFileType(const QString&, bool, int&) override { return kTimeAcceleration; }
    std::optional<double> askAccelStep(int, const QString&) override { return std::nullopt; }
    std::optional<double> askInsertTimeStep(double, int) override { return std::nullopt; }
    std::optional<int> chooseSpectrumFileType(const QString&) override { return std::nullopt; }
    std::optional<int> confirmCommentLines(const QString&) override { return std::nullopt; }
    std::optional<int> chooseCoincidentMode() override { return std::nullopt; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    Answer askYesNoCancel(const QString&, const QString&) override { return Answer::No; }
    void showMessage(const QString&, const QString&, Icon) override {}
    UnitChoice askUnits() override { return {}; }
};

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
    SilentQuestions questions;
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
