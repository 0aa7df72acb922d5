/*
 * Tests the spectrum point reduction dialog and the zero-value correction dialog, first on their
 * own and then through the running application's menu commands. Each test fills a document with
 * the same two records: a spectrum with a flat run of equal ordinates, and a three-sample
 * accelerogram whose middle sample is zero. The standalone tests call OnInitDialog, set the
 * controls, then call OnOK, and check the dialog's result, the records it appended and its balloon
 * warnings. The application tests run the command ids through the frame with a ModalAnswerer
 * handling the dialog, then read the records and the Messages pane.
 */
#include "app/main_frame.h"
#include "app/tremor_app.h"
#include "commands/command_ids.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/correct_zero_values_dialog.h"
#include "dialogs/spectrum_decimation_dialog.h"
#include "modal_answerer.h"
#include "platform/profile_store.h"
#include "ui/console_edit.h"
#include "ui/curve_style_list_box.h"
#include "ui/float_edit.h"
#include "ui/non_negative_int_edit.h"

#include "support/number_compare.h"
#include "support/test_records.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "running_app.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<std::pair<float, float>>;
using testsupport::isNear;

// A spectrum "S" with a flat run of four equal ordinates, and an accelerogram "A" from time 0.
void fillPage(CTremorDoc& doc)
{
    // The abscissas run 1 to 6 and the ordinates 1,5,5,5,5,2. The points at 3 and 4 sit exactly on
    // the line between their neighbours at 2 and 5. With an error of 0, only those two go: 6
    // points, 2 deleted, 4 remain.
    CRecord* pSpectrum = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2, 3, 4, 5, 6}, {1, 5, 5, 5, 5, 2}}});
    pSpectrum->curveNames[0] = QStringLiteral("S");
    // Samples are 0.5, 0 and 0.25 at 0, 0.01 and 0.02 s. The single zero makes A the only curve
    // the zero dialog lists, and the spectrum is the only curve the decimation dialog lists.
    CRecord* pAccel = testsupport::accelerogramRecord(QStringLiteral("A"), {0.5f, 0.0f, 0.25f}, 0.01f);
    testsupport::appendRecord(doc, pSpectrum);
    testsupport::appendRecord(doc, pAccel);
}

TEST(SpectrumDecimationDialog, ListsTheShownSpectraSelectedAndCreatesTheirThinnedCopies)
{
    CTremorDoc doc;
    fillPage(doc);
    CSpectrumDecimationDialog dialog(doc);
    dialog.OnInitDialog();
    // Only the spectrum is offered; the accelerogram is not.
    ASSERT_EQ(dialog.curveList()->count(), 1);
    EXPECT_TRUE(dialog.curveList()->item(0)->isSelected());
    EXPECT_TRUE(dialog.createButton()->isEnabled());
    // The default error of 0 removes only points lying exactly on the line between their
    // neighbours.
    EXPECT_EQ(dialog.relativeErrorEdit()->text(), QStringLiteral("0"));
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.counts().size(), 1u);
    // Worked from fillPage: the two interior fives, at x = 3 and 4, are removed.
    EXPECT_EQ(dialog.counts()[0].nRemoved, 2);
    const CRecord* pCopy = testsupport::lastRecord(doc.pFirstRecord);
    EXPECT_EQ(pCopy->curveNames[0], QStringLiteral("Cleaning S"));
    // The thinned copy keeps the line colour of the curve it came from.
    EXPECT_EQ(pCopy->pLineColor[0], doc.pFirstRecord->pLineColor[0]);
    // Resets the modified flag that the appended copy set, before the document goes out of scope.
    doc.SetModifiedFlag(false);
}

TEST(SpectrumDecimationDialog, RefusesANegativeErrorAndWithoutSpectraCannotCreate)
{
    CTremorDoc doc;
    CSpectrumDecimationDialog empty(doc);
    empty.OnInitDialog();
    // With no records there is nothing to list, so the create button stays off.
    EXPECT_FALSE(empty.createButton()->isEnabled());

    fillPage(doc);
    CSpectrumDecimationDialog dialog(doc);
    dialog.OnInitDialog();
    // A negative relative error must be refused in OnOK.
    dialog.relativeErrorEdit()->setText(QStringLiteral("-1"));
    dialog.OnOK();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.relativeErrorEdit()->isBalloonShown());
    // The refusal leaves the page with only fillPage's two records: no copy was made.
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);
}

TEST(CorrectZeroValuesDialog, ListsCurvesWithZerosAndEnablesTheFactorInModeTwoOnly)
{
    CTremorDoc doc;
    fillPage(doc);
    CCorrectZeroValuesDialog dialog(doc);
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.curveList()->count(), 1);
    EXPECT_EQ(dialog.curveList()->item(0)->text(), QStringLiteral("A"));
    EXPECT_FALSE(dialog.applyButton()->isEnabled());
    EXPECT_TRUE(dialog.replaceBox()->isChecked());
    // Three modes. The factor (default 50) only matters in mode 2, as the loop below checks.
    EXPECT_EQ(dialog.modeCombo()->count(), 3);
    EXPECT_EQ(dialog.factorEdit()->text(), QStringLiteral("50"));
    struct Case {
        int nMode;
        bool bFactor;
    };
    // The modes are visited 2, 1, 0, so each step must turn the factor edit's state off again, not
    // just on.
    for (const Case& c : {Case{2, true}, Case{1, false}, Case{0, false}}) {
        SCOPED_TRACE(c.nMode);
        dialog.modeCombo()->setCurrentIndex(c.nMode);
        EXPECT_EQ(dialog.factorEdit()->isEnabled(), c.bFactor);
    }
    // Apply becomes enabled only once a curve is selected.
    dialog.curveList()->item(0)->setSelected(true);
    EXPECT_TRUE(dialog.applyButton()->isEnabled());
}

TEST(CorrectZeroValuesDialog, AppliesTheModeToACopyOrRefusesAFactorOutOfRange)
{
    CTremorDoc doc;
    fillPage(doc);
    CCorrectZeroValuesDialog dialog(doc);
    dialog.OnInitDialog();
    dialog.curveList()->selectAll();
    dialog.modeCombo()->setCurrentIndex(2);
    // With replace unticked, the result goes to a new record named A_corrected_zero; A itself is
    // left as it was.
    dialog.replaceBox()->setChecked(false);
    // 101 is refused with a balloon, and 20 is then accepted on the same dialog.
    dialog.factorEdit()->setText(QStringLiteral("101"));
    dialog.OnOK();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.factorEdit()->isBalloonShown());

    dialog.factorEdit()->setText(QStringLiteral("20"));
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const CRecord* pCopy = testsupport::lastRecord(doc.pFirstRecord);
    EXPECT_EQ(pCopy->curveNames[0], QStringLiteral("A_corrected_zero"));
    // A fifth of the way from each zero's left neighbour to its right one.
    const Points expected{{0.002f, 0.5f}, {0.01f, 0.45f}, {0.02f, 0.25f}};
    // Traced with factor 20: the time 0 moves a fifth of the way toward 0.01, giving 0.002. The
    // zero ordinate at 0.01 becomes 0.5 + 0.2 × (0.25 − 0.5) = 0.45. The last point has no zero
    // and stays.
    const Points points = testsupport::curvePoints(*pCopy, 0);
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(isNear(points[i].first, expected[i].first, 1e-6));
        EXPECT_TRUE(isNear(points[i].second, expected[i].second, 1e-6));
    }
    doc.SetModifiedFlag(false);
}

class SpectrumThinningAppTest : public testsupport::RunningAppTest {
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        fillPage(doc());
        // Refreshes the document after the records are added, before the tests query the frame's
        // command router.
        doc().allUpdate(true);
    }
};

// The removal would leave the accelerogram of three samples, two of them zeros, one point: it is
// kept as it was and the Messages pane says so, naming it.
TEST_F(SpectrumThinningAppTest, ZeroCorrectionFromTheMenuKeepsACurveItWouldLeaveOnePointAndSaysSo)
{
    CMainFrame& frame = this->frame();
    ASSERT_TRUE(frame.router().stateOf(cmd::kCorrectZeroSpectra).bEnabled);
    // Selects every listed curve in the zero dialog; any other dialog is left to the answerer's
    // default.
    ModalAnswerer answerer([](QDialog& dialog) {
        if (auto* pZero = qobject_cast<CCorrectZeroValuesDialog*>(&dialog))
            pZero->curveList()->selectAll();
    });
    EXPECT_TRUE(frame.runCommand(cmd::kCorrectZeroSpectra));
    EXPECT_EQ(answerer.answered(), 1);
    const CRecord* pAccel = doc().pFirstRecord->pNext;
    // Replace is ticked by default, so the correction works on A itself. The check is that A's
    // three points are unchanged.
    EXPECT_EQ(testsupport::curvePoints(*pAccel, 0), (Points{{0.0f, 0.5f}, {0.01f, 0.0f}, {0.02f, 0.25f}}));
    EXPECT_TRUE(frame.console()->toPlainText().contains(
        QStringLiteral("WARNING: A - fewer than two points would remain; the curve is kept as it was.")));
    // The command stays available after a run in which the curve was kept.
    EXPECT_TRUE(frame.router().stateOf(cmd::kCorrectZeroSpectra).bEnabled);
}

TEST_F(SpectrumThinningAppTest, DecimationRunsFromTheMenuAndReportsInTheMessagesPane)
{
    CMainFrame& frame = this->frame();
    ASSERT_TRUE(frame.router().stateOf(cmd::kReduceSpectrumPoints).bEnabled);
    // No callback: the dialog is answered as it opens, with S already selected as in the first
    // test.
    ModalAnswerer answerer;
    EXPECT_TRUE(frame.runCommand(cmd::kReduceSpectrumPoints));
    EXPECT_EQ(answerer.answered(), 1);
    EXPECT_EQ(testsupport::lastRecord(doc().pFirstRecord)->curveNames[0], QStringLiteral("Cleaning S"));
    EXPECT_TRUE(frame.console()->toPlainText().contains(
        QStringLiteral("S\u203AThe reducing: original - 6, deleted - 2, remaining - 4 points")));
    EXPECT_TRUE(doc().IsModified());
}

} // namespace
