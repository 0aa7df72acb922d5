/*
 * Tests three accelerogram dialogs on a small document, then runs them from the main frame. The
 * Fourier spectrum dialog is checked for the curves it lists, the spectrum it computes, its plot
 * and text listing in the shown unit, and when that listing is written. The sinc interpolation
 * dialog is checked for point counts, the count or multiplier it asks for, its refusals and the
 * records it adds, and the thinning dialog for its step and records. The last test answers each
 * dialog through ModalAnswerer as the frame's commands open them.
 */
#include "dialogs/furie_spectrum_dlg.h"
#include "dialogs/sinc_interpolation_dlg.h"
#include "dialogs/thin_out_dlg.h"

#include "commands/command_ids.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "plot/graph_axes.h"
#include "plot/graphic_ctrl.h"
#include "ui/console_edit.h"
#include "ui/curve_style_list_box.h"
#include "ui/float_edit.h"
#include "ui/non_negative_int_edit.h"

#include "modal_answerer.h"
#include "running_app.h"
#include "support/number_compare.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <QCheckBox>
#include <QLabel>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QStringList>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A page in English with accelerograms "A" (80 points) and "B" (120 points) shown, "Hidden"
// and a spectrum.
class AccelResampleDialogTest : public ::testing::Test {
protected:
    // Four records: accelerograms of constant 0.25 at 0.01 s, the third hidden, then a spectrum
    // that none of the dialogs lists.
    void SetUp() override
    {
        setInterfaceLanguage(kLanguageEnglish);
        add(QStringLiteral("A"), 80);
        add(QStringLiteral("B"), 120);
        add(QStringLiteral("Hidden"), 64)->pVisible[0] = 0;
        testsupport::appendRecord(doc, testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {1.0f, 1.0f}}}));
    }
    // Clears the modified flag that records added by the dialogs set.
    void TearDown() override { doc.SetModifiedFlag(false); }

    CRecord* add(const QString& strName, int nPoints)
    {
        CRecord* pRecord = testsupport::accelerogramRecord(
            strName, std::vector<float>(static_cast<std::size_t>(nPoints), 0.25f), 0.01f);
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }
    // The text of every row, in list order.
    static std::vector<QString> rowTexts(const CCurveStyleListBox& list)
    {
        std::vector<QString> texts;
        for (int i = 0; i < list.count(); ++i)
            texts.push_back(list.item(i)->text());
        return texts;
    }
    // Indices of the selected rows, in ascending order.
    static std::vector<int> selectedRows(const CCurveStyleListBox& list)
    {
        std::vector<int> rows;
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->isSelected())
                rows.push_back(i);
        return rows;
    }

    CTremorDoc doc;
};

TEST_F(AccelResampleDialogTest, FourierListsTheShownAccelerogramsAndPlotsTheFirst)
{
    // The Fourier dialog takes the first record and walks the chain from it.
    CFurieSpectrumDlg dialog(doc.pFirstRecord);
    dialog.OnInitDialog();

    EXPECT_EQ(rowTexts(*dialog.curveList()), (std::vector<QString>{QStringLiteral("A"), QStringLiteral("B")}));
    // Only A and B are listed: Hidden and the spectrum are left out, and the first row is picked.
    EXPECT_EQ(selectedRows(*dialog.curveList()), std::vector<int>{0});
    EXPECT_TRUE(dialog.onlyActiveBox()->isChecked());
    EXPECT_EQ(dialog.plot()->mode(), CGraphicCtrl::kModeFourier);
    // 80 points pad to 128: 65 amplitudes.
    EXPECT_EQ(dialog.spectrum().pointCount(), 65);
    EXPECT_TRUE(dialog.digitizationButton()->isEnabled());
    // Digitization writes the listing: a header naming the unit, then one row per amplitude
    // starting at 0 Hz.
    dialog.digitizationButton()->click();
    // Without unit tables the values are shown as held, in the unit the document's title names.
    EXPECT_TRUE(dialog.listingEdit()->toPlainText().startsWith(QStringLiteral("  Freq. \t\tValue, ")))
        << dialog.listingEdit()->toPlainText().left(40).toStdString();
    EXPECT_TRUE(dialog.listingEdit()->toPlainText().contains(QStringLiteral("\n  0.000000")));
}

// An accelerogram imported in m/s² with a spike of 7.25 while the program shows accelerations
// in g: the plot draws the amplitudes in g under "A, g", and "Digitization" lists them in g under
// a header that names g.
TEST_F(AccelResampleDialogTest, FourierPlotAndListingGiveTheAmplitudesInTheShownUnit)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    CUnits& units = CSettings::instance().units;
    // Shows accelerations as unit 2, g, of the loaded table; unit 0 is restored at the end.
    units.setCurrentUnit(2, 0);
    const double dG = units.acceleration().factorAt(2);
    std::vector<float> vecSpike(512, 0.0f);
    vecSpike[100] = 7.25f;
    vecSpike[101] = -3.5f;
    testsupport::appendRecord(doc, testsupport::accelerogramRecord(QStringLiteral("Spike"), vecSpike, 0.01f));
    CFurieSpectrumDlg dialog(doc.pFirstRecord);
    dialog.OnInitDialog();
    // Spike is the third row, since Hidden and the spectrum are not listed.
    dialog.curveList()->setCurrentRow(2);
    ASSERT_EQ(dialog.curveList()->item(2)->text(), QStringLiteral("Spike"));
    const CFourierSpectrum& held = dialog.spectrum();
    // 512 samples need no padding: 512 / 2 + 1 = 257 amplitudes.
    ASSERT_EQ(held.pointCount(), 257);
    dialog.digitizationButton()->click();

    const QStringList lines = dialog.listingEdit()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    EXPECT_EQ(dialog.plot()->ordinateTitle(), QStringLiteral("A, g"));
    EXPECT_TRUE(testsupport::isNear(dialog.plot()->ordinateFactor(), dG, 1e-12, 0.0));
    // The header plus one line per amplitude.
    ASSERT_EQ(lines.size(), held.pointCount() + 1);
    EXPECT_EQ(lines[0], QStringLiteral("  Freq. \t\tValue, g"));
    for (int k = 0; k < held.pointCount(); ++k) {
        SCOPED_TRACE(k);
        // Columns are separated by tabs; SkipEmptyParts drops the empty part between double tabs.
        const QStringList columns = lines[k + 1].split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        ASSERT_EQ(columns.size(), 2);
        // Printed with six decimals: within half a unit of the last one.
        EXPECT_TRUE(testsupport::isNear(columns[1].trimmed().toDouble(),
                                        static_cast<double>(held.vecAmplitude[static_cast<std::size_t>(k)]) * dG, 0.0,
                                        5.01e-7));
    }
    units.setCurrentUnit(0, 0);
}

// The listing of a record of millions of samples took seconds to write and lay out, far more
// than its transform, and it was written at every pick while hidden: now it is written when
// "Digitization" shows it, and while it is on show it follows every pick.
TEST_F(AccelResampleDialogTest, FourierListingIsWrittenWhenShownAndFollowsThePickWhileShown)
{
    CFurieSpectrumDlg dialog(doc.pFirstRecord);
    const auto listingOfTheShownSpectrum = [&dialog] {
        const CFourierSpectrum& shown = dialog.spectrum();
        // The listing as the dialog should write it, built from the same factor and unit helpers;
        // carriage returns are removed because the edit's plain text has none.
        return fourierListing(shown, graphOrdinateFactor(shown.nQuantity), graphOrdinateUnit(shown.nQuantity))
            .remove(QLatin1Char('\r'));
    };
    dialog.OnInitDialog();
    dialog.curveList()->setCurrentRow(1);
    ASSERT_FALSE(dialog.spectrum().empty());
    EXPECT_TRUE(dialog.listingEdit()->toPlainText().isEmpty()) << "nothing written while hidden";

    dialog.digitizationButton()->click();
    const QString strListingOfB = dialog.listingEdit()->toPlainText();
    EXPECT_EQ(strListingOfB, listingOfTheShownSpectrum());
    // One newline after the header and after each amplitude row.
    EXPECT_EQ(strListingOfB.count(QLatin1Char('\n')), dialog.spectrum().pointCount() + 1);

    // On show, it follows the pick and the check box at once.
    dialog.curveList()->setCurrentRow(0);
    EXPECT_EQ(dialog.listingEdit()->toPlainText(), listingOfTheShownSpectrum());
    EXPECT_NE(dialog.listingEdit()->toPlainText(), strListingOfB);
    dialog.curveList()->setCurrentRow(1);
    // Unchecking the box lists Hidden too and moves the pick to row 0, A, so the listing shown
    // changes to A's at once.
    dialog.onlyActiveBox()->click();
    ASSERT_EQ(dialog.curveList()->count(), 3);
    EXPECT_EQ(dialog.listingEdit()->toPlainText(), listingOfTheShownSpectrum());
    EXPECT_NE(dialog.listingEdit()->toPlainText(), strListingOfB);

    // Back in the plot a pick leaves it unwritten until it is shown again.
    dialog.graphicButton()->click();
    dialog.curveList()->setCurrentRow(1);
    // While the plot is shown, picking B writes nothing; showing the listing writes B's listing
    // again, equal to the first one.
    EXPECT_TRUE(dialog.listingEdit()->toPlainText().isEmpty());
    dialog.digitizationButton()->click();
    EXPECT_EQ(dialog.listingEdit()->toPlainText(), strListingOfB);
}

TEST_F(AccelResampleDialogTest, FourierWithNothingShownListsEveryAccelerogramWithTheFlagCleared)
{
    for (CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
        p->pVisible[0] = 0;
    CFurieSpectrumDlg dialog(doc.pFirstRecord);
    dialog.OnInitDialog();

    // With no accelerogram shown the box starts unchecked and every accelerogram is listed, Hidden
    // included.
    EXPECT_FALSE(dialog.onlyActiveBox()->isChecked());
    EXPECT_EQ(rowTexts(*dialog.curveList()),
              (std::vector<QString>{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Hidden")}));
    EXPECT_EQ(dialog.spectrum().pointCount(), 65);
}

TEST_F(AccelResampleDialogTest, FourierCheckBoxRefillsAndRecomputesForTheFirstEntry)
{
    CFurieSpectrumDlg dialog(doc.pFirstRecord);
    dialog.OnInitDialog();
    dialog.curveList()->setCurrentRow(1);
    // 120 points pad to 128, giving 128 / 2 + 1 = 65 amplitudes.
    ASSERT_EQ(dialog.spectrum().pointCount(), 65) << "B: 120 points pad to 128";

    dialog.onlyActiveBox()->click();

    EXPECT_FALSE(dialog.onlyActive());
    EXPECT_EQ(dialog.curveList()->count(), 3);
    // Refilling the list picks the first row again and computes its spectrum.
    EXPECT_EQ(selectedRows(*dialog.curveList()), std::vector<int>{0});
    EXPECT_EQ(dialog.spectrum().pointCount(), 65);
}

TEST_F(AccelResampleDialogTest, DigitizationAndGraphicSwapTheListingAndThePlot)
{
    CFurieSpectrumDlg dialog(doc.pFirstRecord);
    dialog.OnInitDialog();
    // The dialog must be shown for isVisible to report the swap.
    dialog.show();
    ASSERT_TRUE(dialog.plot()->isVisible());
    ASSERT_FALSE(dialog.listingEdit()->isVisible());

    dialog.digitizationButton()->click();

    EXPECT_TRUE(dialog.listingEdit()->isVisible());
    EXPECT_FALSE(dialog.plot()->isVisible());
    EXPECT_TRUE(dialog.graphicButton()->isVisible());
    EXPECT_FALSE(dialog.digitizationButton()->isVisible());
    EXPECT_TRUE(dialog.isVisible()) << "neither button closes";

    // Lets the pending layout run before the scroll positions are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.listingEdit()->verticalScrollBar()->value(), 0) << "the column titles are in view";
    EXPECT_EQ(dialog.listingEdit()->horizontalScrollBar()->value(), 0);

    dialog.graphicButton()->click();

    EXPECT_TRUE(dialog.plot()->isVisible());
    EXPECT_TRUE(dialog.digitizationButton()->isVisible());
    EXPECT_FALSE(dialog.graphicButton()->isVisible());
}

TEST_F(AccelResampleDialogTest, FourierRefusesACurveOfOnePointNamingIt)
{
    // A's curve now has 1 point, too few for a spectrum.
    doc.pFirstRecord->pNumPoints[0] = 1;
    std::vector<QString> messages;
    CFurieSpectrumDlg dialog(doc.pFirstRecord);
    // The sink receives the message in place of a message box.
    dialog.setMessageSink([&messages](const QString& strText) { messages.push_back(strText); });

    dialog.OnInitDialog();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("The accelerogram A has fewer than 2 points: it has no Fourier spectrum."));
    EXPECT_TRUE(dialog.spectrum().empty());
    EXPECT_TRUE(dialog.listingEdit()->toPlainText().isEmpty());
}

TEST_F(AccelResampleDialogTest, SincListsPointCountsAndSetsTheCountAboveTheLargestSelected)
{
    CSincInterpolationDlg dialog(doc);
    dialog.OnInitDialog();

    EXPECT_EQ(rowTexts(*dialog.curveList()),
              (std::vector<QString>{QStringLiteral("  (80 points)     A "), QStringLiteral("  (120 points)     B ")}));
    EXPECT_EQ(selectedRows(*dialog.curveList()), std::vector<int>{0});
    // The count starts one above the largest selected curve: 80 + 1 = 81; selecting all gives 120
    // + 1 = 121.
    EXPECT_EQ(dialog.pointCountEdit()->text(), QStringLiteral("81"));
    EXPECT_TRUE(dialog.pointCountEdit()->isEnabled());
    EXPECT_FALSE(dialog.factorEdit()->isEnabled());

    dialog.curveList()->selectAll();

    EXPECT_EQ(dialog.pointCountEdit()->text(), QStringLiteral("121"));
    EXPECT_EQ(dialog.largestSelectedPointCount(), 121);

    // Checking the multiplier enables the factor and its label and disables the point count and
    // its label.
    dialog.multiplierBox()->click();

    EXPECT_TRUE(dialog.factorEdit()->isEnabled());
    EXPECT_TRUE(dialog.factorLabel()->isEnabled());
    EXPECT_FALSE(dialog.pointCountEdit()->isEnabled());
    EXPECT_FALSE(dialog.pointCountLabel()->isEnabled());
}

TEST_F(AccelResampleDialogTest, SincChecksItsValuesAndStaysOpen)
{
    struct Case {
        const char* szName;
        bool bMultiplier;
        QString strFactor;
        QString strCount;
        QString strMessage;
    };
    // A factor must be above 1, and a count above the largest selected curve's, so 1 and 120 are
    // both refused.
    const Case cases[] = {
        {"factor of exactly 1", true, QStringLiteral("1"), QStringLiteral("200"),
         QStringLiteral("Incorrect multiplier value.\nThe value must be greater than 1!")},
        {"count not above the largest", false, QStringLiteral("2"), QStringLiteral("120"),
         QStringLiteral("Incorrect value for the number of points.\nThe value must be greater than the number of points in "
                        "the original record!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        std::vector<std::pair<QString, QString>> messages;
        CSincInterpolationDlg dialog(doc);
        dialog.setMessageSink(
            [&messages](const QString& strCaption, const QString& strText) { messages.emplace_back(strCaption, strText); });
        dialog.OnInitDialog();
        dialog.curveList()->selectAll();
        dialog.multiplierBox()->setChecked(c.bMultiplier);
        dialog.factorEdit()->setText(c.strFactor);
        dialog.pointCountEdit()->setText(c.strCount);

        dialog.applyButton()->click();

        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].first, QStringLiteral("Incorrect value"));
        EXPECT_EQ(messages[0].second, c.strMessage);
        // The dialog stays open and the document keeps its 4 records.
        EXPECT_EQ(dialog.result(), 0) << "still open";
        EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 4);
    }
}

TEST_F(AccelResampleDialogTest, SincApplyAddsOneRecordPerSelectedCurveAndCloses)
{
    CSincInterpolationDlg dialog(doc);
    dialog.OnInitDialog();
    dialog.curveList()->selectAll();
    dialog.multiplierBox()->click();
    // Each selected curve is resampled to its count times 2.5: 80 → 200 and 120 → 300, used in the
    // new names.
    dialog.factorEdit()->setText(QStringLiteral("2.5"));

    dialog.applyButton()->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
    // The two new records follow the four existing ones, in list order.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[4]->curveNames[0], QStringLiteral("Sinc_200_A"));
    EXPECT_EQ(records[5]->curveNames[0], QStringLiteral("Sinc_300_B"));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(AccelResampleDialogTest, SincApplyIsDisabledWithoutAShownAccelerogram)
{
    for (CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
        p->pVisible[0] = 0;
    CSincInterpolationDlg dialog(doc);
    dialog.OnInitDialog();

    EXPECT_EQ(dialog.curveList()->count(), 0);
    EXPECT_FALSE(dialog.applyButton()->isEnabled());
    // With nothing listed the count shows 0, not one above a curve.
    EXPECT_EQ(dialog.pointCountEdit()->text(), QStringLiteral("0"));
}

TEST_F(AccelResampleDialogTest, ThinningSelectsTheFirstAndAddsTheSelectedInListOrder)
{
    CThinOutDlg dialog(doc);
    dialog.OnInitDialog();
    ASSERT_EQ(selectedRows(*dialog.curveList()), std::vector<int>{0});
    EXPECT_EQ(dialog.stepEdit()->text(), QStringLiteral("1"));
    dialog.curveList()->item(1)->setSelected(true);
    // Both listed rows are now selected, with a step of 10.
    dialog.stepEdit()->setText(QStringLiteral("10"));

    dialog.okButton()->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[4]->curveNames[0], QStringLiteral("Thin out from A"));
    // Keeping every tenth of A's 80 points gives 8.
    EXPECT_EQ(records[4]->pNumPoints[0], 8);
    EXPECT_EQ(records[5]->curveNames[0], QStringLiteral("Thin out from B"));
    EXPECT_EQ(records[5]->strShortName, QStringLiteral("Thin out (10 points)"));
}

TEST_F(AccelResampleDialogTest, ThinningRefusesAnOutOfRangeStepAndStaysOpen)
{
    CThinOutDlg dialog(doc);
    dialog.OnInitDialog();
    // 10001 is out of the step's range: a balloon shows on the edit, the dialog stays open, and no
    // record is added.
    dialog.stepEdit()->setText(QStringLiteral("10001"));

    dialog.okButton()->click();

    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.stepEdit()->isBalloonShown());
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 4);
}

class AccelResampleAppTest : public testsupport::ShownAccelerogramAppTest {};

TEST_F(AccelResampleAppTest, TheThreeCommandsRunFromTheMainFrame)
{
    CMainFrame& frame = this->frame();
    int nFourier = 0;
    // Called for each modal dialog: a Fourier dialog adds its amplitude count and is rejected,
    // sinc applies a count of 400, thinning applies a step of 4.
    ModalAnswerer answerer([&nFourier](QDialog& dialog) {
        if (auto* pFourier = qobject_cast<CFurieSpectrumDlg*>(&dialog)) {
            nFourier += pFourier->spectrum().pointCount();
            dialog.reject();
        } else if (auto* pSinc = qobject_cast<CSincInterpolationDlg*>(&dialog)) {
            pSinc->pointCountEdit()->setText(QStringLiteral("400"));
            pSinc->applyButton()->click();
        } else if (auto* pThin = qobject_cast<CThinOutDlg*>(&dialog)) {
            pThin->stepEdit()->setText(QStringLiteral("4"));
            pThin->okButton()->click();
        }
    });

    for (unsigned nId : {cmd::kFourierSpectra, cmd::kSincInterpolation, cmd::kReducePoints}) {
        SCOPED_TRACE(nId);
        // Each command must be enabled, and runCommand must report that it ran.
        ASSERT_TRUE(frame.router().stateOf(nId).bEnabled);
        EXPECT_TRUE(frame.runCommand(nId));
    }

    EXPECT_EQ(answerer.answered(), 3);
    // One Fourier dialog opened, on the first accelerogram, and it held 129 amplitudes.
    EXPECT_EQ(nFourier, 129);
    const std::vector<const CRecord*> records = testsupport::chainRecords(doc().pFirstRecord);
    // The first record, then one record from sinc and one from thinning, each made from A.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1]->curveNames[0], QStringLiteral("Sinc_400_A"));
    EXPECT_EQ(records[2]->curveNames[0], QStringLiteral("Thin out from A"));
    EXPECT_TRUE(doc().IsModified());
}

} // namespace
