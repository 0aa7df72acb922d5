/*
 * Tests addOperationResult, which hands the records of an OpResult to the document and flushes its
 * messages in the order they were added. A fake frame logs a "flush ..." entry per message, and
 * the join callback logs a "joined ..." entry per record, so the tests compare one combined
 * sequence. A record holding infinite, NaN or out-of-range values is refused with an error naming
 * it, and the warnings attached to it are dropped. Curve colours come from a shared cycling index,
 * which is reset around each test so that colour expectations start from the first colour.
 */
#include "commands/operation_results.h"

#include "commands/damping_operations_commands.h"
#include "commands/response_spectrum_commands.h"
#include "commands/spectrum_operation_commands.h"
#include "commands/spectrum_statistics_commands.h"
#include "core/curve_colors.h"
#include "ops/common_frequency_set.h"
#include "ops/op_result.h"
#include "ops/response_spectrum.h"
#include "ops/rg161_damping.h"
#include "document_command_test_support.h"
#include "ops/ops_test_support.h"

#include "support/number_compare.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>

using namespace cmdtest;

namespace {

// A spectra record of one curve named strName over x 1, 2, 3.
std::unique_ptr<CRecord> madeRecord(const char* szName)
{
    std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kSpectra));
    pRecord->curveNames[0] = QString::fromLatin1(szName);
    pRecord->pVisible[0] = 0;
    return pRecord;
}

class OperationResultsTest : public DocumentCommandTest {
protected:
    void SetUp() override
    {
        DocumentCommandTest::SetUp();
        // The colour index is global, so it is reset both before and after each test;
        // EachRecordJoinsAsTheOperationAsks expects curveColorIndex() to be 1 after joining one
        // record.
        resetCurveColorIndex();
    }
    void TearDown() override
    {
        resetCurveColorIndex();
        DocumentCommandTest::TearDown();
    }
};

TEST_F(OperationResultsTest, MessagesAreShownAfterTheRecordsTheyFollow)
{
    OpResult result;
    result.addMessage(OpMessage::Target::Messages, 1, QStringLiteral("before"));
    result.addRecord(madeRecord("a"));
    result.addMessage(OpMessage::Target::Messages, 2, QStringLiteral("after a"));
    result.addRecord(madeRecord("b"));
    result.addMessage(OpMessage::Target::Messages, 3, QStringLiteral("last"));

    // Logging the join into frame.calls puts it in the same list as the flushes, which is what
    // proves the order.
    const int nJoined = addOperationResult(doc, result, nullptr, [this](CRecord& record) {
        frame.calls.push_back("joined " + record.curveNames[0].toStdString());
    });
    EXPECT_EQ(nJoined, 2);
    // Each message is flushed just before the record that follows it, and the trailing message is
    // flushed after the last record.
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"flush before", "joined a", "flush after a", "joined b", "flush last"}));
    EXPECT_EQ(recordCount(doc.pFirstRecord), 2);
    // The records are handed over to the document, which leaves result.records empty.
    EXPECT_TRUE(result.records.empty());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(OperationResultsTest, ARecordHoldingAValueThatIsNotFiniteIsRefusedByNameWithWhatSpeaksOfIt)
{
    OpResult result;
    result.addMessage(OpMessage::Target::Messages, 1, QStringLiteral("before"));
    result.addRecord(madeRecord("a"));
    std::unique_ptr<CRecord> pBeyond = madeRecord("b");
    // The infinite ordinate makes b refused, and the zero at index 0 gives addZeroValueWarnings
    // something to warn about.
    pBeyond->ppY[0][0] = 0.0f;
    pBeyond->ppY[0][1] = std::numeric_limits<float>::infinity();
    CRecord& beyond = result.addRecord(std::move(pBeyond));
    // The zero-value warning speaks of b; the line after it only follows it.
    result.addZeroValueWarnings(beyond);
    result.addMessage(OpMessage::Target::Messages, 2, QStringLiteral("after b"));
    result.addRecord(madeRecord("c"));

    const int nJoined = addOperationResult(doc, result, nullptr, [this](CRecord& record) {
        frame.calls.push_back("joined " + record.curveNames[0].toStdString());
    });

    // Only a and c join. The error takes the place of b's zero-value warning, which must not reach
    // the console, while "after b" still flushes in its turn.
    EXPECT_EQ(nJoined, 2);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{
                               "flush before", "joined a",
                               "flush ERROR: b: the result holds values that are infinite, undefined (nan) or greater "
                               "than 3.4E+38 in magnitude; no record is made of it.\r\n",
                               "flush after b", "joined c"}));
    EXPECT_FALSE(console.contains("Zero value"));
    ASSERT_EQ(recordCount(doc.pFirstRecord), 2);
    // c follows a directly, so nothing of b remains in the chain.
    EXPECT_EQ(doc.pFirstRecord->pNext->curveNames[0], QStringLiteral("c"));
    EXPECT_TRUE(result.records.empty());
}

TEST_F(OperationResultsTest, OperationsAtTheFloatLimitAddTheExactValueOrRefuseTheRecordByName)
{
    const opstest::ProfileFileScope profiles{opstest::kBaseProfile};
    // A spectrum of one value at every frequency, below, inside and above the band of 10 to
    // 20 Hz where the frequency-dependent damping interpolates.
    const auto spectrum = [this](const char* szName, float fDamping, float fValue) {
        // Each call appends a new source record and returns its curve, so a case's record count
        // starts at its number of sources.
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 15.0f, 30.0f}, {fValue, fValue, fValue}}});
        pRecord->curveNames[0] = QString::fromLatin1(szName);
        pRecord->pDamping[0] = fDamping;
        appendRecord(doc, pRecord);
        return CurveRef{pRecord->nId, 0};
    };
    // 10 s of a 2 Hz sine reaching ±3e38: its 2 Hz oscillator rises far above the float range.
    const auto quake = [this] {
        std::vector<float> values(1000);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<float>(3e38 * std::sin(2.0 * std::numbers::pi * 2.0 * 0.01 * static_cast<double>(i)));
        CRecord* pRecord = testsupport::accelerogramRecord(QStringLiteral("quake"), values, 0.01f);
        appendRecord(doc, pRecord);
        return pRecord;
    };
    // This builds a case's run: two sources, A and B, at damping 5 with the given constant values,
    // combined in the given mode.
    const auto statistic = [spectrum](CommonSetMode mode, int nSigma, float fFirst, float fSecond) {
        return [=](CTremorDoc& d) {
            (void)addCommonFrequencySpectra(d, {spectrum("A", 5.0f, fFirst), spectrum("B", 5.0f, fSecond)},
                                            {mode, {}, nSigma});
        };
    };
    const auto keepNone = [] { return false; };
    struct FloatLimitCase {
        const char* szName;
        // Adds its sources to the document and runs the operation on them.
        std::function<void(CTremorDoc&)> fnRun;
        std::size_t nSources;
        // Every ordinate of the record added; NaN: none added.
        double dExpected;
        // The curves the refusal names; empty: no refusal.
        const char* szRefused;
    };
    // NaN marks a case that must add nothing; it is tested with std::isnan, since NaN never
    // compares equal.
    const double kNone = std::nan("");
    // The average of two 3.4e38 values must come back as exactly 3.4e38, although their float sum
    // of 6.8e38 would exceed the range. Median plus sigma of 3e38 and 3.4e38 lands beyond the
    // range and is refused.
    const FloatLimitCase cases[] = {
        {"average of two spectra of 2e38", statistic(CommonSetMode::Average, 0, 2e38f, 2e38f), 2, 2e38, ""},
        {"median of two spectra of 2e38", statistic(CommonSetMode::Median, 0, 2e38f, 2e38f), 2, 2e38, ""},
        {"median + 2 sigma of two spectra of 2e38", statistic(CommonSetMode::MedianPlusNSigma, 2, 2e38f, 2e38f), 2,
         2e38, ""},
        {"average of two spectra of 3.4e38, the float's largest", statistic(CommonSetMode::Average, 0, 3.4e38f, 3.4e38f),
         2, 3.4e38, ""},
        {"median + sigma of 3e38 and 3.4e38, beyond the float range",
         statistic(CommonSetMode::MedianPlusSigma, 0, 3e38f, 3.4e38f), 2, kNone, "Median+Sigma"},
        {"damping interpolation to 7 % of 5 % and 10 % spectra of 1e20",
         [&](CTremorDoc& d) {
             (void)addInterpolatedDampings(d, {spectrum("A", 5.0f, 1e20f), spectrum("B", 10.0f, 1e20f)}, {7}, keepNone);
         },
         2, 1e20, ""},
        {"frequency-dependent damping of 2 % and 5 % spectra of 1e20",
         [&](CTremorDoc& d) {
             (void)addFrequencyDependentSpectrum(d, {spectrum("A", 2.0f, 1e20f), spectrum("B", 5.0f, 1e20f)}, keepNone);
         },
         2, 1e20, ""},
        {"response spectrum of a record reaching 3e38",
         [&](CTremorDoc& d) {
             d.calcSettings = opstest::settingsOf(3, 0, 0, 0, {5.0f});
             (void)calculateResponseSpectra(d, questions, range, *accelerogramCurveSamples(*quake(), 0), false, 1);
         },
         1, kNone, "quake(1)"},
        {"RG 1.61 spectrum of a record reaching 3e38",
         [&](CTremorDoc& d) { (void)addRg161Spectra(d, {{quake()->nId, 0}}, {kKindSrpSet, 0, 0, 0, -1}, 1); }, 1, kNone,
         "ACC_RG_1_6_quake"},
    };
    for (const FloatLimitCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case starts from an empty chain and an empty call log, so the sources and flushes
        // of earlier cases do not count.
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        frame.calls.clear();

        c.fnRun(doc);

        // Only the flushed messages are compared, and any other frame calls are left out.
        std::vector<std::string> flushed;
        for (const std::string& strCall : frame.calls)
            if (strCall.rfind("flush ", 0) == 0)
                flushed.push_back(strCall);
        const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
        // A refused case must leave just its sources and flush one error naming the result, such
        // as "Median+Sigma" or "quake(1)".
        if (std::isnan(c.dExpected)) {
            EXPECT_EQ(records.size(), c.nSources) << "the sources alone";
            EXPECT_EQ(flushed, std::vector<std::string>{std::string("flush ERROR: ") + c.szRefused +
                                                        ": the result holds values that are infinite, undefined "
                                                        "(nan) or greater than 3.4E+38 in magnitude; no record is "
                                                        "made of it.\r\n"});
            continue;
        }
        // The result is the last record in the chain, after the sources.
        ASSERT_EQ(records.size(), c.nSources + 1) << "the sources and the result";
        const CRecord& made = *records.back();
        ASSERT_GT(made.pNumPoints[0], 0);
        for (int i = 0; i < made.pNumPoints[0]; ++i)
            EXPECT_TRUE(testsupport::isNear(made.ppY[0][static_cast<std::size_t>(i)], c.dExpected)) << i;
    }
}

TEST_F(OperationResultsTest, EachRecordJoinsAsTheOperationAsks)
{
    struct Case {
        const char* szName;
        bool bKeepRanges;
        bool bLineColourPerCurve;
    };
    const Case cases[] = {
        {"as the document finishes a record", false, false},
        {"ranges kept", true, false},
        {"line colours of curves on their own", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        resetCurveColorIndex();
        std::unique_ptr<CRecord> pRecord = madeRecord("a");
        // These ranges differ from whatever the document would set, so whether they survive shows
        // the effect of bKeepRanges.
        pRecord->pFreqMinimum[0] = 1.5f;
        pRecord->pFreqMaximum[0] = 2.5f;
        OpResult result;
        result.addRecord(std::move(pRecord), c.bKeepRanges, c.bLineColourPerCurve);
        ASSERT_EQ(addOperationResult(doc, result), 1);

        const CRecord& joined = *doc.pFirstRecord;
        EXPECT_EQ(joined.pFreqMinimum[0] == 1.5f && joined.pFreqMaximum[0] == 2.5f, c.bKeepRanges);
        // The line colour takes the first cycle colour, which uses up one step of the index. With
        // per-curve line colours, the marker border stays 0 instead of following it.
        EXPECT_EQ(joined.pLineColor[0], cycleColor(0));
        EXPECT_EQ(joined.pMarkerBorder[0], c.bLineColourPerCurve ? COLORREF{0} : cycleColor(0));
        EXPECT_EQ(curveColorIndex(), 1);
    }
}

TEST_F(OperationResultsTest, MessagesAloneGoWhereTheyAreMeantAndChangeNothing)
{
    OpResult result;
    result.addMessage(OpMessage::Target::Console, 1, QStringLiteral("console line\r\n"));
    result.addMessageBox(2, QStringLiteral("box text"), 61204, UserQuestions::Icon::Error);
    // Passing &questions is what lets the message box reach the scripted questions; with no
    // records, the result joins none.
    EXPECT_EQ(addOperationResult(doc, result, &questions), 0);
    EXPECT_TRUE(console.contains("console line"));
    EXPECT_EQ(questions.messages, std::vector<std::string>{"box text"});
    EXPECT_TRUE(frame.calls.empty());
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
