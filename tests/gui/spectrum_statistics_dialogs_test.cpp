/*
 * Tests the dialogs that make a spectrum out of several others, then the same commands installed
 * on a frame: the mutual frequency set with its average and median modes, the envelope, and the
 * change of frequency set. The dialogs work on documents filled by addLevelSpectra, whose constant
 * curves keep counts and results easy to check. They are driven by setting fields and calling
 * handlers. Modal dialogs and message boxes are answered by ModalAnswerer, while refusals routed
 * through the document go to a ScriptedQuestions set on doc.pQuestions. A repeat count makes a
 * dialog run again without being shown, lowering the count on each run.
 */
#include "app/spectrum_statistics_commands_install.h"
#include "commands/command_ids.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "dialogs/change_frequency_set_dialog.h"
#include "dialogs/envelope_spectrum_dialog.h"
#include "dialogs/frequency_set_group.h"
#include "dialogs/interpolation_axes_group.h"
#include "dialogs/mutual_frequency_set_dialog.h"
#include "dialogs/repeat_count_row.h"
#include "frame_fixture.h"
#include "modal_answerer.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"
#include "ui/int_edit.h"
#include "ui/non_negative_int_edit.h"

#include "support/scripted_questions.h"
#include "support/test_records.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Spectra on 1 and 10 Hz, spectrum k constant at k, shown, of the dampings given.
void addLevelSpectra(CTremorDoc& doc, const std::vector<float>& dampings)
{
    // Levels start at 1. For dampings {5, 2}, the first spectrum is 1 at both frequencies with
    // damping 5, and the second is 2 with damping 2.
    float fLevel = 0.0f;
    for (float fDamping : dampings) {
        fLevel += 1.0f;
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 10.0f}, {fLevel, fLevel}}});
        pRecord->pDamping[0] = fDamping;
        testsupport::appendRecord(doc, pRecord);
    }
}

TEST(MutualFrequencySetDialog, ModesShowTheirRowsAndCaptions)
{
    struct Case {
        CommonSetMode mode;
        bool bRepeat;
        bool bSigma;
        const char* caption;
    };
    // Only Resample hides the repeat row, and only MedianPlusNSigma shows the N field; each mode
    // sets its own title.
    const Case cases[] = {
        {CommonSetMode::Resample, false, false, "Make a mutual set of frequencies"},
        {CommonSetMode::Average, true, false, "Generate Average Spectrum"},
        {CommonSetMode::MedianPlusSigma, true, false, "Generate Median+Sigma Spectrum"},
        {CommonSetMode::Median, true, false, "Generate Median Spectrum"},
        {CommonSetMode::MedianPlusNSigma, true, true, "Generate Median +/- N*Sigma Spectrum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        CTremorDoc doc;
        CMutualFrequencySetDialog dialog(doc, c.mode);
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(c.caption));
        // The dialog is never shown, so isVisibleTo checks what would be visible inside it, where
        // isVisible would be false for every row.
        EXPECT_EQ(dialog.repeatRow()->isVisibleTo(&dialog), c.bRepeat);
        EXPECT_EQ(dialog.sigmaField()->isVisibleTo(&dialog), c.bSigma);
        EXPECT_EQ(dialog.repeatRow()->field()->text(), QStringLiteral("1"));
        EXPECT_FALSE(dialog.generateButton()->isEnabled()) << "no listed curve";
    }
}

TEST(MutualFrequencySetDialog, GenerateNeedsTwoPickedCurvesAndNWithinFive)
{
    CTremorDoc doc;
    addLevelSpectra(doc, {5, 5, 5});
    CMutualFrequencySetDialog dialog(doc, CommonSetMode::MedianPlusNSigma);
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.curveList()->count(), 3);
    // All three listed curves start picked, so Generate is enabled.
    EXPECT_TRUE(dialog.generateButton()->isEnabled());

    struct Case {
        const char* text;
        bool bEnabled;
    };
    // A text beyond 32 bits is no N at all, not N = 0.
    const Case cases[] = {{"-5", true},           {"5", true},           {"6", false},
                          {"-6", false},          {"", false},           {"3", true},
                          {"1000000000000", false}, {"4294967297", false}, {"-4294967296", false},
                          {"-", false},           {"0", true}};
    // Accepted N runs from -5 to 5, with 0 included; an empty text, a lone sign and numbers past
    // 32 bits are refused. 4294967297 and -4294967296 would wrap to 1 and 0 if cut to 32 bits, and
    // both of those lie inside the range. These cases check that such a text is rejected rather
    // than cut.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialog.sigmaField()->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(dialog.generateButton()->isEnabled(), c.bEnabled);
    }
    // One picked curve is not enough for Generate, even with three listed.
    dialog.curveList()->clearSelection();
    dialog.curveList()->item(0)->setSelected(true);
    EXPECT_FALSE(dialog.generateButton()->isEnabled());
}

TEST(MutualFrequencySetDialog, OneListedCurveCanBeGeneratedAndIsRefusedAsInvalid)
{
    for (CommonSetMode mode : {CommonSetMode::Resample, CommonSetMode::Average}) {
        SCOPED_TRACE(static_cast<int>(mode));
        CTremorDoc doc;
        testsupport::ScriptedQuestions questions;
        // The document sends its messages to questions, which records text and caption. The
        // pointer is set back to null before questions is destroyed at the end of each pass.
        doc.pQuestions = &questions;
        addLevelSpectra(doc, {5});
        CMutualFrequencySetDialog dialog(doc, mode);
        dialog.OnInitDialog();
        ASSERT_EQ(dialog.curveList()->count(), 1);
        // With a single listed curve, Generate stays enabled, unlike one picked of three; the
        // refusal comes only when it is pressed.
        EXPECT_TRUE(dialog.generateButton()->isEnabled());

        dialog.OnGenerate();

        ASSERT_EQ(questions.messages.size(), 1u);
        EXPECT_EQ(questions.messages[0], "Invalid parameters.");
        EXPECT_EQ(questions.captions[0], "Wrong data");
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // The refusal keeps the dialog open and adds no record.
        EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 1);
        doc.pQuestions = nullptr;
    }
}

TEST(MutualFrequencySetDialog, GenerateRefusesAnNBeyond32BitsWithTheRangeMessage)
{
    for (const char* szText : {"1000000000000", "4294967297"}) {
        SCOPED_TRACE(szText);
        CTremorDoc doc;
        addLevelSpectra(doc, {5, 5, 5});
        QString strMessage;
        // With no questions set on this document, the refusal arrives as a modal message box. The
        // callback reads its text, and answered() counts it.
        ModalAnswerer answerer([&](QDialog& box) {
            if (auto* pBox = qobject_cast<QMessageBox*>(&box))
                strMessage = pBox->text();
        });
        CMutualFrequencySetDialog dialog(doc, CommonSetMode::MedianPlusNSigma);
        dialog.OnInitDialog();
        dialog.sigmaField()->setText(QString::fromLatin1(szText));

        // Generate's button is disabled for these texts, so the handler is called directly to
        // reach its own check.
        dialog.OnGenerate();

        EXPECT_EQ(answerer.answered(), 1);
        // The message gives the range, so its lower end -5 appears in it.
        EXPECT_TRUE(strMessage.contains(QStringLiteral("-5"))) << strMessage.toStdString();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 3);
    }
}

TEST(MutualFrequencySetDialog, RepeatedDialogGeneratesAtOnceOnTheShownCurves)
{
    CTremorDoc doc;
    addLevelSpectra(doc, {5, 5, 5});
    ModalAnswerer answerer;
    CMutualFrequencySetDialog dialog(doc, CommonSetMode::Median);
    dialog.OnInitDialog();
    dialog.axesGroup()->logYButton()->setChecked(true);
    // With a repeat count of 3 and log Y checked, the first Generate is accepted and adds one
    // record.
    dialog.repeatRow()->showCount(3);
    dialog.OnGenerate();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.repeatCount(), 3u);
    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 4);

    // The next run is not shown: it lowers the count and generates with the choices kept.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // The answerer saw no dialog, yet exec() ran one more generation. It lowered the count to 2 in
    // both repeatCount and the field, and kept the log Y choice.
    EXPECT_EQ(answerer.answered(), 0);
    EXPECT_EQ(dialog.repeatCount(), 2u);
    EXPECT_EQ(dialog.repeatRow()->field()->text(), QStringLiteral("2"));
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 5);
    EXPECT_FALSE(dialog.axesGroup()->axes().bLinearY);

    dialog.reject();
    EXPECT_EQ(dialog.repeatCount(), 0u) << "Cancel ends the loop";
}

TEST(EnvelopeSpectrumDialog, DifferentDampingsAreRefusedAndTheDialogStaysOpen)
{
    CTremorDoc doc;
    addLevelSpectra(doc, {5, 2});
    ModalAnswerer answerer;
    CEnvelopeSpectrumDialog dialog(doc);
    dialog.OnInitDialog();
    ASSERT_TRUE(dialog.generateButton()->isEnabled());
    // Dampings 5 and 2 differ, so OK is refused. The dialog is not accepted and no record is
    // added.
    dialog.OnOK();
    EXPECT_EQ(answerer.answered(), 0) << "the refusal goes to the document's questions or the console";
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);

    // As in the mutual dialog, one picked curve disables Generate.
    dialog.curveList()->clearSelection();
    dialog.curveList()->item(0)->setSelected(true);
    EXPECT_FALSE(dialog.generateButton()->isEnabled());
}

class ChangeFrequencySetDialogTest : public ::testing::Test {
protected:
    CTremorDoc doc;
};

// The field the chosen kind of frequency set takes its step or count from: the last one of the
// group that can be typed in.
QLineEdit* changeSetStepField(CChangeFrequencySetDialog& dialog)
{
    // The loop walks the children in findChildren order and keeps the last match. The result is
    // therefore the last enabled, writable line edit, or null when there is none.
    QLineEdit* pStep = nullptr;
    for (QLineEdit* pEdit : dialog.frequencySet()->findChildren<QLineEdit*>())
        if (pEdit->isEnabled() && !pEdit->isReadOnly())
            pStep = pEdit;
    return pStep;
}

TEST_F(ChangeFrequencySetDialogTest, SourceGivesTheRangeAndCreateRemembersTheChoices)
{
    addLevelSpectra(doc, {5});
    CChangeFrequencySetDialog dialog(doc);
    dialog.OnInitDialog();
    ASSERT_TRUE(dialog.createButton()->isEnabled());
    EXPECT_FALSE(dialog.frequencySet()->minimumField()->isEnabled()) << "the range is the source's";
    // Picking the source fills the range with its lowest and highest frequency, 1 and 10 Hz.
    dialog.sourceList()->item(0)->setSelected(true);
    EXPECT_EQ(dialog.frequencySet()->minimumField()->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.frequencySet()->maximumField()->text(), QStringLiteral("10"));
    dialog.frequencySet()->setKind(1);
    QLineEdit* pStep = changeSetStepField(dialog);
    ASSERT_NE(pStep, nullptr);
    pStep->setText(QStringLiteral("2"));
    dialog.axesGroup()->logXButton()->setChecked(true);

    dialog.OnOK();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);
    // 1, 2, 4, 8 and 10 Hz.
    EXPECT_EQ(testsupport::lastRecord(doc.pFirstRecord)->pNumPoints[0], 5);
    // Create stores the choices in freqSetSettings: the kind, the typed value 2 and the axes, with
    // bLinearX 0 because log X was checked.
    EXPECT_EQ(doc.freqSetSettings.nFirstListChoice, 1);
    EXPECT_EQ(doc.freqSetSettings.fValue, 2.0f);
    EXPECT_EQ(doc.freqSetSettings.bLinearX, 0);
    EXPECT_EQ(doc.freqSetSettings.bLinearY, 1);
}

// A record handed over with its points out of order (the resampling's guard takes it as the
// same curve in order): its range is still its lowest to its highest frequency, and the change
// makes the same set as of the curve in order.
TEST_F(ChangeFrequencySetDialogTest, SourceStoredOutOfOrderGivesItsRangeInOrder)
{
    struct SourceOrderCase {
        const char* szName;
        std::vector<float> x;
        std::vector<float> y;
    };
    const SourceOrderCase cases[] = {
        {"ascending", {10.0f, 20.0f, 40.0f}, {6.0f, 10.0f, 8.0f}},
        {"clicked from right to left", {40.0f, 20.0f, 10.0f}, {8.0f, 10.0f, 6.0f}},
    };
    for (const SourceOrderCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CTremorDoc caseDoc;
        // Both cases hold the same three points. The second lists them from 40 down, with each y
        // kept on its own x.
        CRecord* pSource = testsupport::makeRecord(CRecord::kSpectra, {{c.x, c.y}});
        pSource->pDamping[0] = 5.0f;
        testsupport::appendRecord(caseDoc, pSource);
        CChangeFrequencySetDialog dialog(caseDoc);
        dialog.OnInitDialog();
        dialog.sourceList()->item(0)->setSelected(true);
        // The range is 10 to 40 in either order.
        EXPECT_EQ(dialog.frequencySet()->minimumField()->text(), QStringLiteral("10"));
        EXPECT_EQ(dialog.frequencySet()->maximumField()->text(), QStringLiteral("40"));
        dialog.frequencySet()->setKind(1);
        QLineEdit* pStep = changeSetStepField(dialog);
        ASSERT_NE(pStep, nullptr);
        // Ratio 2 from 10 reaches 20 and 40, exactly the source's frequencies. The made curve must
        // therefore equal the source sorted by frequency: y 6, 10, 8.
        pStep->setText(QStringLiteral("2"));

        dialog.OnOK();

        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(testsupport::recordCount(caseDoc.pFirstRecord), 2);
        // 10, 20 and 40 Hz: the source's own points.
        const CRecord* pMade = testsupport::lastRecord(caseDoc.pFirstRecord);
        ASSERT_EQ(pMade->pNumPoints[0], 3);
        EXPECT_EQ(std::vector<float>(pMade->ppX[0].begin(), pMade->ppX[0].begin() + 3),
                  (std::vector<float>{10.0f, 20.0f, 40.0f}));
        EXPECT_EQ(std::vector<float>(pMade->ppY[0].begin(), pMade->ppY[0].begin() + 3),
                  (std::vector<float>{6.0f, 10.0f, 8.0f}));
    }
}

TEST_F(ChangeFrequencySetDialogTest, RememberedPrototypeOptionEnablesThePrototypeList)
{
    addLevelSpectra(doc, {5, 5});
    // Choices remembered in the document; OnInitDialog restores kind 4, index 1 of the second list
    // and, from bLinearY 0, log Y.
    doc.freqSetSettings.nFirstListChoice = 4;
    doc.freqSetSettings.nSecondListChoice = 1;
    doc.freqSetSettings.bLinearY = 0;
    CChangeFrequencySetDialog dialog(doc);
    dialog.OnInitDialog();

    const QList<QComboBox*> combos = dialog.frequencySet()->findChildren<QComboBox*>();
    // The group holds two combo boxes: the kind list and a second list, which is enabled with kind
    // 4.
    ASSERT_EQ(combos.size(), 2);
    EXPECT_EQ(combos[0]->currentIndex(), 4);
    // The option texts are compared together with their three leading spaces.
    const QStringList options{QStringLiteral("   Linear range"), QStringLiteral("   Uniform set"),
                              QStringLiteral("   Automatic uniform set"), QStringLiteral("   Set frequencies for SNIP"),
                              QStringLiteral("   Import from existing spectra")};
    ASSERT_EQ(combos[0]->count(), options.size());
    for (int i = 0; i < options.size(); ++i)
        EXPECT_EQ(combos[0]->itemText(i), options[i]);
    EXPECT_TRUE(combos[1]->isEnabled());
    EXPECT_EQ(combos[1]->currentIndex(), 1);
    EXPECT_FALSE(dialog.axesGroup()->axes().bLinearY);
}

// The count text names the frequencies Create makes from the range (the source's own
// frequencies here are the two ends of the range, which the set holds already).
TEST_F(ChangeFrequencySetDialogTest, TheCountShownIsTheNumberOfFrequenciesMade)
{
    struct Case {
        const char* name;
        float fLower;
        float fUpper;
        int nKind;
        const char* szStep;
        int nCount;
    };
    const Case cases[] = {
        {"ratio 2, 1 to 10: 1, 2, 4, 8 and 10", 1.0f, 10.0f, 1, "2", 5},
        {"ratio 2, 0.5 to 50: powers up to 32, then 50", 0.5f, 50.0f, 1, "2", 8},
        {"ratio 1.1, 0.3 to 50", 0.3f, 50.0f, 1, "1.1", 55},
        {"steps of 0.1, 0.1 to 1", 0.1f, 1.0f, 0, "0.1", 10},
        {"steps of 0.4: no point a third of a step below the top", 0.1f, 1.0f, 0, "0.4", 3},
    };
    // Worked counts: ratio 2 from 0.5 gives 0.5, 1, 2, 4, 8, 16 and 32, then the top 50. Ratio 1.1
    // from 0.3 stays within 50 up to 0.3 times 1.1^53, which is 54 points plus 50 itself. The 0.4
    // step expects three, one fewer than 0.1, 0.5, 0.9 and 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTremorDoc caseDoc;
        // A fresh document for each case, with one spectrum whose two frequencies are the ends of
        // the range.
        testsupport::appendRecord(caseDoc, testsupport::makeRecord(CRecord::kSpectra, {{{c.fLower, c.fUpper}, {1.0f, 1.0f}}}));
        CChangeFrequencySetDialog dialog(caseDoc);
        dialog.OnInitDialog();
        dialog.frequencySet()->setKind(c.nKind);
        dialog.sourceList()->item(0)->setSelected(true);
        QLineEdit* pStep = dialog.frequencySet()->stepField();
        pStep->setText(QString::fromLatin1(c.szStep));
        // The count is refreshed when the step field loses focus. The dialog is never shown, so
        // the focus-out is sent straight to the field.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(pStep, &leave);

        EXPECT_EQ(dialog.frequencySet()->countField()->text(), QStringLiteral("Number of frequencies = %1").arg(c.nCount));
        dialog.OnOK();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(testsupport::lastRecord(caseDoc.pFirstRecord)->pNumPoints[0], c.nCount);
        // Create modified caseDoc, so its flag is cleared before it is destroyed at the end of the
        // pass.
        caseDoc.SetModifiedFlag(false);
    }
}

// A value field that looks editable takes the keys when it is clicked; one that does not is
// disabled. Min and max frequency show the source's range and are never typed.
TEST_F(ChangeFrequencySetDialogTest, AFieldTakesTheKeysWhenClickedOrIsDisabled)
{
    struct FieldCase {
        const char* szOption;
        int nKind;
        bool bStepTyped;
    };
    const FieldCase cases[] = {
        {"linear range", 0, true},
        {"uniform set", 1, true},
        {"automatic uniform set", 2, false},
        {"SNIP", 3, false},
        {"import from existing spectra", 4, false},
    };
    addLevelSpectra(doc, {5});
    CChangeFrequencySetDialog dialog(doc);
    dialog.OnInitDialog();
    dialog.sourceList()->item(0)->setSelected(true);
    CFrequencySetGroup& set = *dialog.frequencySet();
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.szOption);
        set.setKind(c.nKind);
        // Any enabled field among min, max and step must be writable and take focus on a click.
        for (QLineEdit* pEdit : {set.minimumField(), set.maximumField(), set.stepField()}) {
            SCOPED_TRACE(pEdit == set.stepField() ? "step" : "range");
            if (pEdit->isEnabled()) {
                EXPECT_FALSE(pEdit->isReadOnly());
                EXPECT_TRUE((pEdit->focusPolicy() & Qt::ClickFocus) != 0);
            }
        }
        // Min and max stay disabled for every kind; the step is open only for the linear range and
        // the uniform set.
        EXPECT_FALSE(set.minimumField()->isEnabled());
        EXPECT_FALSE(set.maximumField()->isEnabled());
        EXPECT_EQ(set.stepField()->isEnabled(), c.bStepTyped);
    }
}

TEST_F(ChangeFrequencySetDialogTest, ThePrototypeOptionShowsNoCountOfAnotherOption)
{
    addLevelSpectra(doc, {5});
    CChangeFrequencySetDialog dialog(doc);
    dialog.OnInitDialog();
    dialog.sourceList()->item(0)->setSelected(true);
    CFrequencySetGroup& set = *dialog.frequencySet();
    set.setKind(1);
    set.stepField()->setText(QStringLiteral("2"));
    // Here the count is refreshed by a direct call, without a focus-out.
    set.updateFrequencyCount();
    ASSERT_EQ(set.countField()->text(), QStringLiteral("Number of frequencies = 5"));

    // Switching to the import option must clear the 5 left over from the uniform set.
    set.setKind(4);

    EXPECT_EQ(set.countField()->text(), QString());
}

TEST_F(ChangeFrequencySetDialogTest, WithoutShownSpectraCreateIsDisabled)
{
    CChangeFrequencySetDialog dialog(doc);
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.createButton()->isEnabled());
}

// FrameFixture supplies pFrame and doc; each test installs the commands itself.
class SpectrumStatisticsFrameTest : public guitest::FrameFixture {};

TEST_F(SpectrumStatisticsFrameTest, CommandsRunTheirDialogsFromTheFrame)
{
    struct Case {
        const char* name;
        unsigned nId;
        // What the user does in the dialog before its default button is pressed.
        std::function<void(QDialog&)> fnAnswer;
        int nExpectedAdded;
    };
    const Case cases[] = {
        {"envelope repeated twice with one interaction", cmd::kEnvelope,
         [](QDialog& dialog) {
             if (auto* pEnvelope = qobject_cast<CEnvelopeSpectrumDialog*>(&dialog))
                 pEnvelope->repeatRow()->showCount(2);
         },
         2},
        {"average repeated twice with one interaction", cmd::kAverage,
         [](QDialog& dialog) {
             if (auto* pMutual = qobject_cast<CMutualFrequencySetDialog*>(&dialog))
                 pMutual->repeatRow()->showCount(2);
         },
         2},
        {"common frequency set: one record per shown curve", cmd::kCommonFrequencySet, {}, 5},
        {"change of frequency set onto the SNIP table", cmd::kChangeFrequencySet,
         [](QDialog& dialog) {
             if (auto* pChange = qobject_cast<CChangeFrequencySetDialog*>(&dialog)) {
                 pChange->frequencySet()->setKind(3);
                 pChange->sourceList()->item(0)->setSelected(true);
             }
         },
         1},
    };
    installSpectrumStatisticsCommands(*pFrame, doc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from five fresh constant spectra, all with damping 5, and with the
        // modified flag cleared. The count and the flag then show only that command's work.
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        addLevelSpectra(doc, {5, 5, 5, 5, 5});
        doc.SetModifiedFlag(false);
        int nDialogs = 0;
        ModalAnswerer answerer([&nDialogs, &c](QDialog& dialog) {
            // Message boxes are passed over, so nDialogs counts only the command's own dialog.
            if (qobject_cast<QMessageBox*>(&dialog) != nullptr)
                return;
            ++nDialogs;
            if (c.fnAnswer)
                c.fnAnswer(dialog);
        });

        ASSERT_TRUE(pFrame->runCommand(c.nId));

        // Each command shows one dialog, even when a repeat count of 2 runs it twice.
        EXPECT_EQ(nDialogs, 1);
        // Two records come from the repeated envelope or average, five from the common set (one
        // per shown spectrum), and one from the SNIP change.
        EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 5 + c.nExpectedAdded);
        EXPECT_TRUE(doc.IsModified());
    }
}

// The user enters a repeat count of 3 and presses Generate; every dialog that is then open or
// opens again for the user is cancelled. A refused run ends the command: its refusal is shown
// once, and so is every dialog.
TEST_F(SpectrumStatisticsFrameTest, ARefusalOrACancelEndsTheRepeatedCommand)
{
    struct RepeatRefusalCase {
        const char* szName;
        unsigned nId;
        // Three spectra on 1 and 10 Hz: their dampings and quantities (0 acceleration, 1
        // velocity); the first nShown are shown.
        std::vector<float> dampings;
        std::vector<int> quantities;
        int nShown;
        const char* szRefusal;
        int nDialogsShown;
        int nAdded;
    };
    const char* const szDamping = "Creating of the new spectrum requires spectra with same damping.";
    const char* const szQuantity = "Creating of the new spectrum requires spectra of one quantity: all of "
                                   "acceleration, all of velocity or all of displacement.";
    const RepeatRefusalCase cases[] = {
        {"envelope refused at once, then Cancel", cmd::kEnvelope, {5, 2, 3}, {0, 0, 0}, 3, szDamping, 1, 0},
        {"envelope refused in its second run, then Cancel", cmd::kEnvelope, {5, 5, 2}, {0, 0, 0}, 2, szDamping, 2, 1},
        {"average refused at once", cmd::kAverage, {5, 5, 5}, {0, 1, 0}, 3, szQuantity, 1, 0},
        {"average refused in its second run", cmd::kAverage, {5, 5, 5}, {0, 0, 1}, 2, szQuantity, 1, 1},
        {"median refused at once", cmd::kMedian, {5, 5, 5}, {0, 1, 0}, 3, szQuantity, 1, 0},
        {"median refused in its second run", cmd::kMedian, {5, 5, 5}, {0, 0, 1}, 2, szQuantity, 1, 1},
        {"median+sigma refused at once", cmd::kMedianPlusSigma, {5, 5, 5}, {0, 1, 0}, 3, szQuantity, 1, 0},
        {"median+sigma refused in its second run", cmd::kMedianPlusSigma, {5, 5, 5}, {0, 0, 1}, 2, szQuantity, 1, 1},
        {"median+N*sigma refused at once", cmd::kMedianNSigma, {5, 5, 5}, {0, 1, 0}, 3, szQuantity, 1, 0},
        {"median+N*sigma refused in its second run", cmd::kMedianNSigma, {5, 5, 5}, {0, 0, 1}, 2, szQuantity, 1, 1},
    };
    installSpectrumStatisticsCommands(*pFrame, doc);
    testsupport::ScriptedQuestions questions;
    doc.pQuestions = &questions;
    for (const RepeatRefusalCase& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        // Three spectra on 1 and 10 Hz, all at level 1, with pVisible hiding those past nShown. An
        // at-once case shows all three, whose dampings or quantities already differ. A second-run
        // case shows two that agree, so one record is added before the refusal.
        for (std::size_t i = 0; i < c.dampings.size(); ++i) {
            CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 10.0f}, {1.0f, 1.0f}}});
            pRecord->pDamping[0] = c.dampings[i];
            pRecord->pQuantity[0] = c.quantities[i];
            pRecord->pVisible[0] = static_cast<int>(i) < c.nShown ? 1 : 0;
            testsupport::appendRecord(doc, pRecord);
        }
        doc.SetModifiedFlag(false);
        questions.messages.clear();
        int nDialogs = 0;
        ModalAnswerer answerer([&nDialogs](QDialog& dialog) {
            if (qobject_cast<QMessageBox*>(&dialog) != nullptr)
                return;
            // A missing Cancel button ends only this callback: a fatal assertion inside the lambda
            // returns from it, and the failure is still recorded.
            QPushButton* pCancel = cancelButton(dialog.findChild<QDialogButtonBox*>());
            ASSERT_NE(pCancel, nullptr);
            // Only the first dialog gets the count of 3 and the Generate click. If the click is
            // refused, the dialog stays visible and is cancelled below. Any dialog that opens
            // later is cancelled at once.
            if (++nDialogs == 1) {
                CRepeatCountRow* pRepeat = nullptr;
                QPushButton* pGenerate = nullptr;
                if (auto* pEnvelope = qobject_cast<CEnvelopeSpectrumDialog*>(&dialog)) {
                    pRepeat = pEnvelope->repeatRow();
                    pGenerate = pEnvelope->generateButton();
                } else if (auto* pMutual = qobject_cast<CMutualFrequencySetDialog*>(&dialog)) {
                    pRepeat = pMutual->repeatRow();
                    pGenerate = pMutual->generateButton();
                }
                ASSERT_NE(pRepeat, nullptr);
                pRepeat->field()->setText(QStringLiteral("3"));
                pGenerate->click();
            }
            if (dialog.isVisible())
                pCancel->click();
        });

        ASSERT_TRUE(pFrame->runCommand(c.nId));

        // The envelope's second-run case expects its dialog shown twice; every other case expects
        // one.
        EXPECT_EQ(nDialogs, c.nDialogsShown);
        // Exactly one refusal message is expected for the whole command, repeats included.
        EXPECT_EQ(questions.messages, std::vector<std::string>{c.szRefusal});
        EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 3 + c.nAdded);
        // The document counts as modified exactly when a record was added.
        EXPECT_EQ(doc.IsModified(), c.nAdded > 0);
    }
    // Reset before questions is destroyed at the end of the test, and the flag is cleared as in
    // the other tests.
    doc.pQuestions = nullptr;
    doc.SetModifiedFlag(false);
}

} // namespace
