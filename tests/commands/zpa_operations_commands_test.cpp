/*
 * Exercises the ZPA commands that registerZpaOperationsCommands installs on a fake frame, running
 * them against a real document through scripted dialogs and a selection vector the fixture owns.
 * Modify ZPA reads the chosen curves through the sources callbacks and shows the dialog with their
 * mean ZPA. On OK it writes an accepted value, marks and repaints the document, and it empties the
 * selection on every path. The cutoff command's enablement depends on the shown record and the
 * display mode, and addCutoffRecord either appends a marker record or reports its refusal through
 * the scripted questions.
 */
#include "commands/zpa_operations_commands.h"

#include "commands/command_ids.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"
#include "ops/cutoff_frequency.h"
#include "ops/ops_test_support.h"
#include "ops/zpa_operations_strings.h"

#include "support/console_capture.h"
#include "support/number_compare.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The dialogs' answers, and what they were shown.
class ScriptedZpaDialogs : public ZpaOperationsDialogs {
public:
    // Holds the answer changeZpa returns; left empty it acts as Cancel, which the cases below show
    // leaves the ZPA and the modified flag untouched.
    std::optional<ZpaAnswer> zpaAnswer;
    bool bCutoffAccepted = false;
    int nZpaShown = 0;
    int nCutoffShown = 0;
    QStringList shownLabels;
    // These start at values the tests never expect to see shown, so a field left unchanged means
    // changeZpa was not called.
    float fShownZpa = -1.0f;
    int nShownQuantity = -2;

    // Counts the call and records every argument before handing back the scripted answer, so a
    // test can check both what the command showed and what it did with the reply.
    std::optional<ZpaAnswer> changeZpa(const QStringList& labels, float fZpa, int nQuantity) override
    {
        ++nZpaShown;
        shownLabels = labels;
        fShownZpa = fZpa;
        nShownQuantity = nQuantity;
        return zpaAnswer;
    }
    bool cutoffFrequency() override
    {
        ++nCutoffShown;
        return bCutoffAccepted;
    }
};

class ZpaOperationsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // English is set before registration, so strings the tests compare, such as the "Error"
        // caption, come out in English.
        setInterfaceLanguage(kLanguageEnglish);
        OperationCommandSources sources;
        // Both lambdas capture this and read vecChosen only when the command runs, so tests fill
        // the selection after SetUp; clearChosen makes the command's emptying of the selection
        // visible to the assertions.
        sources.chosenCurves = [this] { return vecChosen; };
        sources.clearChosen = [this] { vecChosen.clear(); };
        registerZpaOperationsCommands(frame, doc, dialogs, std::move(sources));
    }
    void TearDown() override { doc.SetModifiedFlag(false); }

    // A spectra record of one curve whose last ordinate is fLast and whose ZPA is fZpa.
    CurveRef addSpectrum(float fLast, float fZpa)
    {
        // One curve of two points, (1, 10) and (2, fLast), so fLast is its last ordinate; ZPA and
        // damping are then set by hand on curve 0.
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 10.0f}, {2.0f, fLast}}});
        pRecord->pZpa[0] = fZpa;
        pRecord->pDamping[0] = 5.0f;
        testsupport::appendRecord(doc, pRecord);
        // Names curve 0 of the new record by the record's id rather than by its position in the
        // chain.
        return {pRecord->nId, 0};
    }
    float zpaOf(const CurveRef& ref) { return findRecordById(doc.pFirstRecord, ref.nRecordId)->pZpa[0]; }

    CTremorDoc doc;
    commandtest::FakeFrame frame;
    ScriptedZpaDialogs dialogs;
    testsupport::ScriptedQuestions questions;
    std::vector<CurveRef> vecChosen;
};

TEST_F(ZpaOperationsCommandsTest, ModifyZpaWithoutAChosenCurveDoesNothing)
{
    const CurveRef curve = addSpectrum(0.7f, 0.3f);
    CRecord* pAccel = testsupport::accelerogramRecord(QStringLiteral("A"), {1.0f, 2.0f}, 0.01f);
    testsupport::appendRecord(doc, pAccel);
    // Three selections with no usable spectrum: nothing, an accelerogram curve, and curve 5 of a
    // spectra record that has one curve. Each must leave the dialog unshown and the document
    // unmodified, yet the run still counts as handled and the selection is cleared.
    const std::vector<std::vector<CurveRef>> choices = {{}, {{pAccel->nId, 0}}, {{curve.nRecordId, 5}}};
    for (const std::vector<CurveRef>& chosen : choices) {
        SCOPED_TRACE(chosen.size());
        vecChosen = chosen;

        EXPECT_TRUE(frame.run(cmd::kModifyZpa));

        EXPECT_EQ(dialogs.nZpaShown, 0);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(vecChosen.empty());
    }
}

TEST_F(ZpaOperationsCommandsTest, ModifyZpaOpensWithTheMeanAndIsAlwaysEnabled)
{
    // Two spectra with ZPA 0.3 and 0.5: the dialog opens with their mean 0.4, one label per chosen
    // curve, and quantity 0.
    vecChosen = {addSpectrum(1.0f, 0.3f), addSpectrum(1.0f, 0.5f)};

    EXPECT_TRUE(frame.state(cmd::kModifyZpa).bEnabled);
    EXPECT_TRUE(frame.run(cmd::kModifyZpa));

    EXPECT_EQ(dialogs.nZpaShown, 1);
    EXPECT_EQ(dialogs.shownLabels.size(), 2);
    EXPECT_TRUE(testsupport::isNear(dialogs.fShownZpa, 0.4, 1e-6));
    EXPECT_EQ(dialogs.nShownQuantity, 0);
}

TEST_F(ZpaOperationsCommandsTest, ModifyZpaSetsAcceptedValuesAndMarksTheProjectAfterEveryOk)
{
    struct Case {
        const char* szName;
        std::optional<ZpaAnswer> answer;
        float fExpected;
        bool bModified;
        std::size_t nMessages;
    };
    // Cancel alone leaves the document unmodified and unrepainted; every OK marks it and repaints
    // once, even when the value is not written. 100 is written while 0 and 150 are dropped
    // silently, and the default flag sets the ZPA to the last ordinate 0.7 whatever value came
    // with it.
    const Case cases[] = {
        {"cancel", std::nullopt, 0.3f, false, 0},
        {"new value", ZpaAnswer{0.8f, false}, 0.8f, true, 0},
        {"upper limit", ZpaAnswer{100.0f, false}, 100.0f, true, 0},
        {"same value", ZpaAnswer{0.3f, false}, 0.3f, true, 0},
        {"zero not written, nothing said", ZpaAnswer{0.0f, false}, 0.3f, true, 0},
        {"above a hundred not written, nothing said", ZpaAnswer{150.0f, false}, 0.3f, true, 0},
        {"default whatever the value", ZpaAnswer{150.0f, true}, 0.7f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case starts from an empty chain, a clear flag, no messages and a zero repaint
        // count, so the counts checked below belong to that case alone.
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        doc.SetModifiedFlag(false);
        questions.messages.clear();
        frame.nRepaints = 0;
        const CurveRef curve = addSpectrum(0.7f, 0.3f);
        vecChosen = {curve};
        dialogs.zpaAnswer = c.answer;

        EXPECT_TRUE(frame.run(cmd::kModifyZpa));

        EXPECT_EQ(zpaOf(curve), c.fExpected);
        EXPECT_EQ(doc.IsModified(), c.bModified);
        EXPECT_EQ(frame.nRepaints, c.bModified ? 1 : 0);
        EXPECT_EQ(questions.messages.size(), c.nMessages);
        EXPECT_TRUE(vecChosen.empty());
    }
}

TEST_F(ZpaOperationsCommandsTest, ModifyZpaKeepsTheLastOrdinateOfAnUnsetZpaAfterCancel)
{
    // A ZPA of -1 counts as unset: the dialog offers the last ordinate 0.7, and even after Cancel
    // the record holds 0.7 while the document stays unmodified.
    const CurveRef curve = addSpectrum(0.7f, -1.0f);
    vecChosen = {curve};

    EXPECT_TRUE(frame.run(cmd::kModifyZpa));

    EXPECT_EQ(dialogs.fShownZpa, 0.7f);
    EXPECT_EQ(zpaOf(curve), 0.7f);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ZpaOperationsCommandsTest, CutoffNeedsAShownSpectrumOnThePlottedSpectra)
{
    struct Case {
        const char* szName;
        int nKind;
        int nVisible;
        int nActive;
        int nDisplayMode;
        bool bEnabled;
    };
    // Only a visible, active spectrum curve in the spectra display mode enables the command;
    // changing any one of these conditions disables it.
    const Case cases[] = {
        {"shown spectrum", CRecord::kSpectra, 1, 1, CTremorDoc::kDisplaySpectra, true},
        {"hidden spectrum", CRecord::kSpectra, 0, 1, CTremorDoc::kDisplaySpectra, false},
        {"inactive spectrum", CRecord::kSpectra, 1, 0, CTremorDoc::kDisplaySpectra, false},
        {"shown accelerogram", CRecord::kAccelerograms, 1, 1, CTremorDoc::kDisplaySpectra, false},
        {"time series plotted", CRecord::kSpectra, 1, 1, CTremorDoc::kDisplayTimeSeries, false},
    };
    // With no records the command starts disabled.
    EXPECT_FALSE(frame.state(cmd::kCutoffFrequency).bEnabled);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        // The whole chain is replaced by one record of the case's kind, holding one two-point
        // curve whose flags are then set.
        doc.pFirstRecord = testsupport::makeRecord(c.nKind, {{{1.0f, 2.0f}, {0.1f, 0.2f}}});
        doc.pFirstRecord->pVisible[0] = c.nVisible;
        doc.pFirstRecord->pActive[0] = c.nActive;
        doc.setDisplayMode(c.nDisplayMode);

        EXPECT_EQ(frame.state(cmd::kCutoffFrequency).bEnabled, c.bEnabled);
    }
}

TEST_F(ZpaOperationsCommandsTest, CutoffRefreshesAndRepaintsOnlyAfterOk)
{
    // Nothing is reset between the two runs, and the cancelled run comes first: it must leave the
    // document unmodified, with no refresh and no immediate repaint. The accepted run then
    // accounts for the modification, the single refresh with mode 1 and the one immediate repaint.
    for (bool bAccepted : {false, true}) {
        SCOPED_TRACE(bAccepted);
        dialogs.bCutoffAccepted = bAccepted;

        EXPECT_TRUE(frame.run(cmd::kCutoffFrequency));

        EXPECT_EQ(doc.IsModified(), bAccepted);
        EXPECT_EQ(frame.vecRefreshModes, bAccepted ? std::vector<unsigned>{1} : std::vector<unsigned>{});
        EXPECT_EQ(frame.nImmediateRepaints, bAccepted ? 1 : 0);
    }
}

TEST_F(ZpaOperationsCommandsTest, CutoffRecordJoinsWithItsMarkerStyleAndWritesTheLine)
{
    // A spectrum with last ordinate 3, an unset ZPA and its first ordinate raised to 9, given the
    // level ZpaTimes13 with a zero user value.
    const CurveRef curve = addSpectrum(3.0f, -1.0f);
    findRecordById(doc.pFirstRecord, curve.nRecordId)->ppY[0][0] = 9.0f;
    testsupport::ConsoleCapture console;

    // Success appends a second record after the spectrum, visible and in kCutoffMarkerStyle, marks
    // the document, and writes the "Cutoff Frequency = " line the console capture sees, with no
    // message.
    EXPECT_TRUE(addCutoffRecord(doc, {curve, CutoffLevel::ZpaTimes13, 0.0}, &questions));

    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);
    const CRecord& marker = *testsupport::lastRecord(doc.pFirstRecord);
    EXPECT_EQ(marker.pMarkerStyle[0], kCutoffMarkerStyle);
    EXPECT_EQ(marker.pVisible[0], 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(console.contains("Cutoff Frequency = "));
    EXPECT_TRUE(questions.messages.empty());
}

TEST_F(ZpaOperationsCommandsTest, RefusedCutoffShowsItsMessagesAndAddsNothing)
{
    const CurveRef curve = addSpectrum(3.0f, -1.0f);

    // A user level of 100 is refused: two messages arrive, the invalid-level one first, under an
    // "Error" caption, and the chain and the modified flag stay as they were.
    EXPECT_FALSE(addCutoffRecord(doc, {curve, CutoffLevel::User, 100.0}, &questions));

    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 1);
    const std::vector<std::string> expected{loadString(kStrCutoffInvalidLevel).toStdString(),
                                            loadString(kStrCutoffFailed).toStdString()};
    EXPECT_EQ(questions.messages, expected);
    EXPECT_EQ(questions.captions.front(), "Error");
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
