// Import speed of the text formats: a Normal DAT file of 10 spectra × 5000 points read from
// memory into a document, in bytes per second (the target is at least 50 MB/s); and a file of
// 50 000 points in descending frequency order, which the order fix sorts (well under a second).
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/coincident_frequency_method.h"
#include "io/dat_spectrum_format.h"
#include "io/import_context.h"
#include "io/import_questions.h"
#include "io/number_text.h"
#include "io/text_lines.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

// Answers nothing interactively: the file has no coincident frequencies and no unit question
// is asked during a batch import.
class SilentQuestions : public ImportQuestions {
public:
    std::optional<int> chooseSpectrumFileType(const QString&) override { return 1; }
    std::optional<int> confirmCommentLines(const QString&) override { return 0; }
    std::optional<int> chooseCoincidentMode() override { return 4; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    Answer askYesNoCancel(const QString&, const QString&) override { return Answer::No; }
    void showMessage(const QString&, const QString&, Icon) override {}
    UnitChoice askUnits() override { return {}; }
};

// Frequencies 0.1 Hz upwards on a geometric grid, ordinates as "%g" of smooth positive values.
QByteArray datText(int nSpectra, int nPoints)
{
    std::string strText;
    for (int i = 0; i < nPoints; ++i) {
        numtext::appendG(strText, 0.1 * std::pow(1.0015, i));
        for (int c = 0; c < nSpectra; ++c) {
            strText += '\t';
            numtext::appendG(strText, 0.05 + std::fabs(std::sin(0.001 * i * (c + 1))) * (c + 1));
        }
        strText += '\n';
    }
    return QByteArray::fromStdString(strText);
}

// Reads the text as a Normal DAT file into a new document per iteration; fnRead tells whether
// the record came out as it should.
template <typename Check>
void importRepeatedly(benchmark::State& state, const CTextLines& text, Check fnRead)
{
    SilentQuestions questions;
    for (auto _ : state) {
        CTremorDoc doc;
        ImportContext context{doc, questions, {}};
        CCoincidentFrequencyMethod::instance().reset();
        const ImportResult result = importDatSpectrum(context, text, false, 5.0, 0, false);
        if (result.pRecord == nullptr || !fnRead(*result.pRecord))
            state.SkipWithError("the file was not read as it should be");
        benchmark::DoNotOptimize(doc.pFirstRecord);
    }
}

void BM_ImportDat10x5000(benchmark::State& state)
{
    const CTextLines text = CTextLines::fromBytes(datText(10, 5000), QStringLiteral("bench.dat"));
    importRepeatedly(state, text, [](const CRecord& record) { return record.pNumPoints[0] == 5000; });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.bytes().size()));
}

// One spectrum of nPoints points from nPoints Hz down to 1 Hz.
QByteArray descendingText(int nPoints)
{
    std::string strText;
    for (int i = nPoints; i >= 1; --i)
        strText += std::to_string(i) + " 1\n";
    return QByteArray::fromStdString(strText);
}

void BM_ImportDescendingDat(benchmark::State& state)
{
    const int nPoints = static_cast<int>(state.range(0));
    const CTextLines text = CTextLines::fromBytes(descendingText(nPoints), QStringLiteral("descending.dat"));
    importRepeatedly(state, text, [](const CRecord& record) { return record.ppX[0][0] == 1.0f; });
}

} // namespace

BENCHMARK(BM_ImportDat10x5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportDescendingDat)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
