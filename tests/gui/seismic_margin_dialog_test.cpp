/*
 * Tests the seismic margin dialog (CSMADialog) and its frame command against a CTremorDoc that the
 * fixture fills with spectrum records. Each test stores choices in the CSettings singleton, opens
 * the dialog with OnInitDialog, clicks its buttons and checks the settings, the record chain and
 * the preview records and width segments. Preview tests hand the dialog its own CPlotView through
 * openWithPreview, change the clipping group and read previewRecords and previewSegments. The
 * fixture copies the settings in SetUp and restores them in TearDown so that no test leaks its
 * choices into the next.
 */
#include "dialogs/seismic_margin_dialog.h"

#include "app/seismic_margin_commands_install.h"
#include "commands/command_ids.h"

#include "core/color.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "frame_fixture.h"
#include "modal_answerer.h"
#include "plot/plot_view.h"
#include "ui/curve_style_list_box.h"
#include "ui/float_edit.h"

#include "support/console_capture.h"
#include "support/number_compare.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Shared state for the dialog tests: a document, scripted answers for its message boxes, captured
// console output and a copy of the settings taken before each test.
class SeismicMarginDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copies the whole settings object so that TearDown can put every value a test changes
        // back.
        saved = CSettings::instance();
        // Routes the document's message boxes to the scripted questions, whose messages vector the
        // tests read.
        doc.pQuestions = &questions;
    }
    void TearDown() override
    {
        // Restores the settings and unhooks the questions; clearing the modified flag keeps the
        // document from reporting unsaved changes when it is destroyed.
        CSettings::instance() = saved;
        doc.pQuestions = nullptr;
        doc.SetModifiedFlag(false);
    }

    // Appends a one-curve acceleration spectrum at the abscissae 1, 4, 5, 6 and 20 Hz, so y must
    // hold five values. Damping 5 is what the combo texts show as "(5.0%)", and bVisible decides
    // whether the spectrum list offers the curve.
    CRecord* addSpectrum(const QString& strName, std::vector<float> y, bool bVisible = true)
    {
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1, 4, 5, 6, 20}, std::move(y)}});
        pRecord->curveNames[0] = strName;
        pRecord->pDamping[0] = 5.0f;
        pRecord->pVisible[0] = bVisible ? 1 : 0;
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }
    // Variant with its own abscissae, for spectra of any length; x and y must be the same size,
    // and the curve keeps the visibility makeRecord gives it.
    CRecord* addSpectrum(const QString& strName, std::vector<float> x, std::vector<float> y)
    {
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{std::move(x), std::move(y)}});
        pRecord->curveNames[0] = strName;
        pRecord->pDamping[0] = 5.0f;
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }
    // Clicks the group's button with that id, so the group emits its signals just as a user click
    // would; a missing id would dereference null.
    static void click(QButtonGroup* pGroup, int nId) { pGroup->button(nId)->click(); }

    // The dialog over a plot view of its own, opened with the preview on and no clipping
    // chosen (the other settings as the test set them).
    struct PreviewedDialog {
        // The view is created before the dialog and handed to it before OnInitDialog, so the
        // preview can be drawn while the dialog initialises; member order makes view outlive
        // dialog.
        explicit PreviewedDialog(CTremorDoc& doc) : view(doc), dialog(doc)
        {
            view.resize(400, 300);
            dialog.setView(&view);
            dialog.OnInitDialog();
        }
        CPlotView view;
        CSMADialog dialog;
    };
    std::unique_ptr<PreviewedDialog> openWithPreview()
    {
        // Clipping type 0 shows no clipped curves, so each preview test starts with previewRecords
        // null until it clicks a clipping button.
        CSettings::instance().setSmaClippingType(0);
        CSettings::instance().setSmaShowPreview(true);
        return std::make_unique<PreviewedDialog>(doc);
    }

    // Whether the record's first curve holds the points, its abscissae within dXTol and its
    // ordinates within 1e-5 (relative).
    static ::testing::AssertionResult holdsPoints(const CRecord* pRecord, const std::vector<SmaPoint>& points,
                                                  double dXTol = 1e-5)
    {
        // A count mismatch fails at once, before any point is indexed past the curve's end.
        if (pRecord->pNumPoints[0] != static_cast<int>(points.size()))
            return ::testing::AssertionFailure() << pRecord->pNumPoints[0] << " points, expected " << points.size();
        for (std::size_t i = 0; i < points.size(); ++i) {
            // A dXTol of 0 demands exact abscissae, as the spike test needs to prove that its
            // points stay at 40 Hz.
            const bool bSameX = dXTol == 0.0 ? pRecord->ppX[0][i] == points[i].x
                                             : static_cast<bool>(testsupport::isNear(pRecord->ppX[0][i], points[i].x, dXTol));
            if (!bSameX || !testsupport::isNear(pRecord->ppY[0][i], points[i].y, 1e-5))
                return ::testing::AssertionFailure() << "point " << i << " is (" << pRecord->ppX[0][i] << ", "
                                                     << pRecord->ppY[0][i] << "), expected (" << points[i].x << ", "
                                                     << points[i].y << ")";
        }
        return ::testing::AssertionSuccess();
    }

    CSettings saved;
    CTremorDoc doc;
    testsupport::ScriptedQuestions questions;
    testsupport::ConsoleCapture console;
};

// Each stored choice must appear in the dialog on opening, and each change made in the dialog must
// be written back to the settings by OK.
TEST_F(SeismicMarginDialogTest, OpensWithTheStoredChoicesAndStoresTheNewOnesAfterOk)
{
    // The hidden curve comes first, so item 0 of the reference combo proves that combos list
    // hidden spectra as well.
    addSpectrum(QStringLiteral("Hidden"), {1, 1, 2, 1, 1}, false);
    addSpectrum(QStringLiteral("EW"), {1, 1, 3, 1, 1});
    CSettings& settings = CSettings::instance();
    settings.setSmaReferenceSpectrumType(1);
    settings.setSmaFrequencySpectrumType(1);
    settings.setSmaMultType(4);
    settings.setSmaClippingType(2);
    settings.setSmaMultValue(1.25f);
    settings.setSmaReportFile(QString());
    settings.setSmaCheckAddToProject(true);
    settings.setSmaCheckAddClippingToProject(true);
    settings.setSmaShowPreview(true);
    settings.setSmaUserFreqRange(true);
    settings.setSmaManualMinFreq(0.5f);
    settings.setSmaManualMaxFreq(50.0f);
    CSMADialog dialog(doc);

    dialog.OnInitDialog();

    EXPECT_EQ(dialog.referenceGroup()->checkedId(), 1);
    EXPECT_EQ(dialog.frequencyGroup()->checkedId(), 1);
    EXPECT_EQ(dialog.multiplierGroup()->checkedId(), 4);
    EXPECT_EQ(dialog.clippingGroup()->checkedId(), 2);
    EXPECT_EQ(dialog.multiplierEdit()->text(), QStringLiteral("1.25"));
    EXPECT_TRUE(dialog.multiplierEdit()->isEnabled());
    EXPECT_TRUE(dialog.referenceCombo()->isEnabled());
    EXPECT_TRUE(dialog.addReferenceBox()->isChecked());
    EXPECT_TRUE(dialog.addClippedBox()->isChecked());
    EXPECT_TRUE(dialog.previewBox()->isChecked());
    EXPECT_TRUE(dialog.manualCorrectionBox()->isChecked());
    EXPECT_TRUE(dialog.manualMinEdit()->isEnabled());
    EXPECT_EQ(dialog.manualMinEdit()->text(), QStringLiteral("0.5"));
    EXPECT_EQ(dialog.manualMaxEdit()->text(), QStringLiteral("50"));
    // The combo boxes list every spectrum, the list only the shown ones, all selected.
    ASSERT_EQ(dialog.referenceCombo()->count(), 2);
    // The combo text is the curve name followed by its damping in percent with one decimal.
    EXPECT_EQ(dialog.referenceCombo()->itemText(0), QStringLiteral("Hidden (5.0%)"));
    ASSERT_EQ(dialog.spectrumList()->count(), 1);
    // The single visible spectrum is selected on opening, and that selection is what enables OK.
    EXPECT_EQ(dialog.spectrumList()->selectedItems().size(), 1);

    click(dialog.referenceGroup(), 0);
    click(dialog.frequencyGroup(), 0);
    click(dialog.multiplierGroup(), 2);
    click(dialog.clippingGroup(), 1);
    dialog.addReferenceBox()->setChecked(false);
    dialog.previewBox()->setChecked(false);
    dialog.manualCorrectionBox()->setChecked(false);
    // Only the maximum is changed; the minimum 0.5 must survive unchanged even though the manual
    // range box is cleared.
    dialog.manualMaxEdit()->setFieldText(QStringLiteral("80"));
    QTemporaryDir dir;
    const QString strReport = dir.filePath(QStringLiteral("report.txt"));
    dialog.reportFileEdit()->setText(strReport);
    // OK runs the calculation, writes the report to the temporary folder and adds the clipped
    // spectrum, because adding the clipped curve stays on while adding the reference is switched
    // off.
    dialog.OnOK();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.smaReferenceSpectrumType(), 0);
    EXPECT_EQ(settings.smaFrequencySpectrumType(), 0);
    EXPECT_EQ(settings.smaMultType(), 2);
    EXPECT_EQ(settings.smaClippingType(), 1);
    // The multiplier value is stored unchanged at 1.25 even though another multiplier type was
    // chosen.
    EXPECT_EQ(settings.smaMultValue(), 1.25f);
    EXPECT_EQ(settings.smaReportFile(), strReport);
    EXPECT_FALSE(settings.smaCheckAddToProject());
    EXPECT_TRUE(settings.smaCheckAddClippingToProject());
    EXPECT_FALSE(settings.smaShowPreview());
    EXPECT_FALSE(settings.smaUserFreqRange());
    EXPECT_EQ(settings.smaManualMinFreq(), 0.5f);
    EXPECT_EQ(settings.smaManualMaxFreq(), 80.0f);
    EXPECT_TRUE(QFile::exists(strReport));
    // The clipped spectrum joined the chain.
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 3);
}

// A quantity of 1 or 2 marks a non-acceleration spectrum; only the EW curve, which keeps its
// default quantity, may be listed or taken as reference.
TEST_F(SeismicMarginDialogTest, ListsAndTakesAsReferenceOnlyAccelerationSpectra)
{
    addSpectrum(QStringLiteral("Velocity"), {1, 1, 3, 1, 1})->pQuantity[0] = 1;
    addSpectrum(QStringLiteral("EW"), {1, 1, 3, 1, 1});
    addSpectrum(QStringLiteral("Displacement"), {1, 1, 3, 1, 1})->pQuantity[0] = 2;
    CSMADialog dialog(doc);

    dialog.OnInitDialog();

    ASSERT_EQ(dialog.spectrumList()->count(), 1);
    EXPECT_EQ(dialog.spectrumList()->item(0)->text(), QStringLiteral("EW"));
    ASSERT_EQ(dialog.referenceCombo()->count(), 1);
    EXPECT_EQ(dialog.referenceCombo()->itemText(0), QStringLiteral("EW (5.0%)"));
    // Only the frequencies of the frequency curve are used: every spectrum offers them.
    EXPECT_EQ(dialog.frequencyCombo()->count(), 3);
    // The reference defaults to the only acceptable spectrum, the second record in the chain.
    EXPECT_EQ(dialog.params().reference.nRecordId, doc.pFirstRecord->pNext->nId);
}

TEST_F(SeismicMarginDialogTest, OkNeedsASelectedSpectrumAndAMultiplier)
{
    {
        // With no spectrum in the document there is nothing to select, so OK starts disabled.
        CSMADialog empty(doc);
        empty.OnInitDialog();
        EXPECT_FALSE(empty.okButton()->isEnabled());
    }
    addSpectrum(QStringLiteral("EW"), {1, 1, 3, 1, 1});
    CSettings::instance().setSmaMultType(0);
    CSMADialog dialog(doc);
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // OK follows the list selection in both directions: clearing it disables OK, and reselecting
    // the item enables OK again.
    dialog.spectrumList()->clearSelection();
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.spectrumList()->item(0)->setSelected(true);
    EXPECT_TRUE(dialog.okButton()->isEnabled());

    // No multiplier button checked: the multiplier counts as 0 and the calculation is refused.
    dialog.multiplierGroup()->setExclusive(false);
    dialog.multiplierGroup()->button(0)->setChecked(false);
    dialog.OnOK();

    // The refused calculation leaves the dialog open, adds no record and stores nothing, so the
    // multiplier type stays 0.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(questions.messages, std::vector<std::string>{"Calculation error!\nPlease check all input parameters."});
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 1);
    EXPECT_EQ(CSettings::instance().smaMultType(), 0);
}

// The indices chosen in the frequency and reference combos must come back when the dialog is
// opened again in the same session.
TEST_F(SeismicMarginDialogTest, ComboTextsAreRememberedForTheNextOpening)
{
    addSpectrum(QStringLiteral("A"), {1, 1, 3, 1, 1});
    addSpectrum(QStringLiteral("B"), {1, 1, 2, 1, 1});
    {
        // The scope destroys the first dialog before the second one opens, so the restored choice
        // can only come from what OK stored.
        CSMADialog dialog(doc);
        dialog.OnInitDialog();
        dialog.frequencyCombo()->setCurrentIndex(1);
        dialog.referenceCombo()->setCurrentIndex(1);
        dialog.OnOK();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    CSMADialog reopened(doc);
    reopened.OnInitDialog();
    EXPECT_EQ(reopened.frequencyCombo()->currentIndex(), 1);
    EXPECT_EQ(reopened.referenceCombo()->currentIndex(), 1);
}

// The preview holds clipped copies outside the document's chain; the test checks how they are
// styled and that they are dropped when the preview is switched off or the dialog is rejected.
TEST_F(SeismicMarginDialogTest, PreviewShowsTheClippedSpectraUntilTheDialogCloses)
{
    CRecord* pSource = addSpectrum(QStringLiteral("EW"), {1, 1, 3, 1, 1});
    pSource->pLineColor[0] = makeRgb(10, 100, 200);
    pSource->pLineWidth[0] = 1;
    const auto pOpen = openWithPreview();
    CSMADialog& dialog = pOpen->dialog;
    EXPECT_EQ(dialog.previewRecords(), nullptr);

    // HCLPF clipping of the peak 3 at 5 Hz gives a level of 0.55 × 3 = 1.65. That level is crossed
    // at 4.325 on the rising side and 5.675 on the falling side, which adds one point to the five
    // for six in all.
    click(dialog.clippingGroup(), 1);

    const CRecord* pPreview = dialog.previewRecords();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->pNext, nullptr);
    EXPECT_EQ(pPreview->curveName(0), QStringLiteral("Clip_EW_HCLPF"));
    EXPECT_EQ(pPreview->pNumPoints[0], 6);
    EXPECT_EQ(pPreview->pVisible[0], 1);
    // The preview colour is the source colour shifted by +5, −25 and −25, drawn thicker and dashed
    // so that it stands apart from the source.
    EXPECT_EQ(pPreview->pLineColor[0], makeRgb(15, 75, 175));
    EXPECT_EQ(pPreview->pLineWidth[0], 3);
    EXPECT_EQ(pPreview->pLineDash[0], 2);
    EXPECT_EQ(pPreview->pMarkerSize[0], 1);
    // The preview is never appended to the document; the chain still holds only the source record.
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 1);

    dialog.previewBox()->click();
    EXPECT_EQ(dialog.previewRecords(), nullptr);
    dialog.previewBox()->click();
    ASSERT_NE(dialog.previewRecords(), nullptr);

    // Rejecting the dialog must discard the preview records as well as OK would.
    dialog.reject();
    EXPECT_EQ(dialog.previewRecords(), nullptr);
}

// The preview shows what OK makes: a spectrum whose peak cannot be clipped (a plateau at its
// peak's level, whose HCLPF clip level is the peak itself) has no curve and no width in it, and
// every width is drawn with its own curve; a dip before a peak is never raised.
TEST_F(SeismicMarginDialogTest, PreviewShowsOnlyClippedPeaksEachWithItsWidth)
{
    addSpectrum(QStringLiteral("Plateau"), {0.5f, 1, 2, 3, 4, 4.5f, 5, 5.5f, 8, 12, 16, 20, 33, 50},
                {0.3f, 0.5f, 0.9f, 1.0f, 1.1f, 1.2f, 1.2f, 1.2f, 1.0f, 0.7f, 0.55f, 0.5f, 0.4f, 0.4f});
    addSpectrum(QStringLiteral("Dip"), {1, 2, 3, 5, 6, 7, 33}, {1.5f, 0.5f, 1.5f, 1.5f, 2.4f, 1.5f, 1.5f});
    addSpectrum(QStringLiteral("EW"), {1, 4, 5, 6, 20}, {1, 1, 3, 1, 1});
    // One clipping choice: the curve names expected in the preview, the points of the first
    // curves, and the width bounds in pairs (left, right) for each clipped peak.
    struct PreviewCase {
        const char* szName;
        int nClipping;
        std::vector<std::string> curves;
        std::vector<std::vector<SmaPoint>> points;
        std::vector<SmaPoint> widths;
    };
    // The Dip cut drops the 2.4 peak at 6 Hz to the 1.5 shoulders and keeps the earlier dip at 2
    // Hz at 0.5.
    const std::vector<SmaPoint> dipCut{{1, 1.5f}, {2, 0.5f}, {3, 1.5f}, {5, 1.5f}, {7, 1.5f}, {33, 1.5f}};
    const PreviewCase cases[] = {
        {"HCLPF",
         1,
         {"Clip_Dip_HCLPF", "Clip_EW_HCLPF"},
         {dipCut, {{1, 1}, {4, 1}, {4.325f, 1.65f}, {5.675f, 1.65f}, {6, 1}, {20, 1}}},
         {{5.466667f, 1.92f}, {6.533333f, 1.92f}, {4.7f, 2.4f}, {5.3f, 2.4f}}},
        {"Am",
         2,
         {"Clip_Plateau_Am", "Clip_Dip_Am", "Clip_EW_Am"},
         {{{0.5f, 0.3f},
           {1, 0.5f},
           {2, 0.9f},
           {3, 1.0f},
           {4, 1.1f},
           {4.348f, 1.1696f},
           {5.88f, 1.1696f},
           {8, 1.0f},
           {12, 0.7f},
           {16, 0.55f},
           {20, 0.5f},
           {33, 0.4f},
           {50, 0.4f}},
          dipCut,
          {{1, 1}, {4, 1}, {4.1048f, 1.2096f}, {5.8952f, 1.2096f}, {6, 1}, {20, 1}}},
         {{2.6f, 0.96f},
          {8.533333f, 0.96f},
          {5.466667f, 1.92f},
          {6.533333f, 1.92f},
          {4.7f, 2.4f},
          {5.3f, 2.4f}}},
    };
    // A single dialog serves both cases; each click on a clipping button rebuilds the whole
    // preview.
    const auto pOpen = openWithPreview();
    CSMADialog& dialog = pOpen->dialog;
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.szName);

        click(dialog.clippingGroup(), c.nClipping);

        std::vector<std::string> curves;
        // The preview curves form a linked list in document order. Curves past those listed in
        // points are only checked by name, which lets the Am case test the Plateau curve too.
        for (const CRecord* pRecord = dialog.previewRecords(); pRecord != nullptr; pRecord = pRecord->pNext) {
            curves.push_back(pRecord->curveName(0).toStdString());
            const std::size_t k = curves.size() - 1;
            if (k < c.points.size()) {
                EXPECT_TRUE(holdsPoints(pRecord, c.points[k])) << k;
            }
        }
        EXPECT_EQ(curves, c.curves);
        // The widths are taken at 80 % of each peak: Dip 0.8 × 2.4 = 1.92, crossed at 5 + 0.42 /
        // 0.9 ≈ 5.4667, and EW 0.8 × 3 = 2.4 at 4.7 and 5.3. The Plateau width by Am is at 0.8 ×
        // 1.2 = 0.96, crossed at 2.6 and 8.5333.
        const std::vector<CFloatPoint>& widths = dialog.previewSegments();
        EXPECT_EQ(widths.size(), c.widths.size());
        for (std::size_t i = 0; i < std::min(widths.size(), c.widths.size()); ++i) {
            EXPECT_TRUE(testsupport::isNear(widths[i].x, c.widths[i].x, 1e-5)) << i;
            EXPECT_TRUE(testsupport::isNear(widths[i].y, c.widths[i].y, 1e-5)) << i;
        }
    }
    dialog.reject();
}

// A spike whose point below the top lies at 80 % of it, inside the curve and at its last
// frequency (its rows at 10 Hz as the point editor makes them): the preview shows each cut, with
// its width of no extent at the spike. Neither was shown: the peak was taken for one that cannot
// be clipped.
TEST_F(SeismicMarginDialogTest, PreviewCutsASpikeWithAPointAtEightyPercentOfIt)
{
    // Three rows at 10 Hz make a vertical spike to 4, where 3.2 is exactly 80 % of it. The second
    // curve ends at the spike, so its last point is also its last frequency.
    addSpectrum(QStringLiteral("m2"), {1, 5, 10, 10, 10, 12}, {1, 2, 3.2f, 4, 3, 1});
    addSpectrum(QStringLiteral("m2 last"), {1, 5, 10, 10, 10}, {1, 2, 3.2f, 4, 3});
    // The HCLPF level is 0.55 × 4 = 2.2. The first cut crosses it at 5.8333 and 10.8. In the curve
    // that ends at 10 Hz, that level lies below 3, the value of its last point, and the cut
    // expected for it is flat at 3 from 9.1667 Hz.
    const std::vector<std::vector<SmaPoint>> cuts{{{1, 1}, {5, 2}, {5.833333f, 2.2f}, {10.8f, 2.2f}, {12, 1}},
                                                  {{1, 1}, {5, 2}, {9.166667f, 3}, {10, 3}}};
    const auto pOpen = openWithPreview();
    CSMADialog& dialog = pOpen->dialog;

    click(dialog.clippingGroup(), 1);

    std::vector<std::string> curves;
    for (const CRecord* pRecord = dialog.previewRecords(); pRecord != nullptr; pRecord = pRecord->pNext) {
        curves.push_back(pRecord->curveName(0).toStdString());
        const std::size_t k = curves.size() - 1;
        ASSERT_LT(k, cuts.size());
        EXPECT_TRUE(holdsPoints(pRecord, cuts[k])) << k;
    }
    EXPECT_EQ(curves, (std::vector<std::string>{"Clip_m2_HCLPF", "Clip_m2 last_HCLPF"}));
    const std::vector<CFloatPoint>& widths = dialog.previewSegments();
    // Two curves give two pairs of bounds, all at 10 Hz and 3.2, so every width has no extent.
    ASSERT_EQ(widths.size(), 4u);
    for (const CFloatPoint& width : widths) {
        EXPECT_EQ(width.x, 10.0f);
        EXPECT_TRUE(testsupport::isNear(width.y, 3.2, 1e-6));
    }
    dialog.reject();
}

// A manual range around the second of two equal maxima: the preview cuts that maximum, with the
// width measured around it, and leaves the first, outside the range, as it is (it showed the
// first cut to 1.4, or 1.288 by Am, and the ranged one whole).
TEST_F(SeismicMarginDialogTest, PreviewWithAManualRangeCutsTheMaximumInsideIt)
{
    // The two equal maxima of 2 lie at 2 and 9 Hz; only the one at 9 Hz falls inside the range of
    // 7 to 11 Hz set below.
    addSpectrum(QStringLiteral("Two maxima"), {1, 2, 3, 5, 8, 9, 10, 33}, {1, 2, 1.6f, 1, 1, 2, 1, 0.5f});
    struct RangedPreviewCase {
        const char* szName;
        int nClipping;
        std::vector<SmaPoint> points;
    };
    const RangedPreviewCase cases[] = {
        {"HCLPF", 1, {{1, 1}, {2, 2}, {3, 1.6f}, {5, 1}, {8, 1}, {8.1f, 1.1f}, {9.9f, 1.1f}, {10, 1}, {33, 0.5f}}},
        {"Am", 2, {{1, 1}, {2, 2}, {3, 1.6f}, {5, 1}, {8, 1}, {10, 1}, {33, 0.5f}}},
    };
    // The manual range must be stored before the dialog opens, because OnInitDialog reads it from
    // the settings.
    CSettings& settings = CSettings::instance();
    settings.setSmaUserFreqRange(true);
    settings.setSmaManualMinFreq(7.0f);
    settings.setSmaManualMaxFreq(11.0f);
    const auto pOpen = openWithPreview();
    CSMADialog& dialog = pOpen->dialog;
    for (const RangedPreviewCase& c : cases) {
        SCOPED_TRACE(c.szName);

        click(dialog.clippingGroup(), c.nClipping);

        const CRecord* pPreview = dialog.previewRecords();
        ASSERT_NE(pPreview, nullptr);
        EXPECT_TRUE(holdsPoints(pPreview, c.points));
        const std::vector<CFloatPoint>& width = dialog.previewSegments();
        ASSERT_EQ(width.size(), 2u);
        // The width at 0.8 × 2 = 1.6 around the 9 Hz peak runs from 8.6 to 9.4, the same for both
        // clipping types.
        EXPECT_TRUE(testsupport::isNear(width[0].x, 8.6, 1e-5));
        EXPECT_TRUE(testsupport::isNear(width[1].x, 9.4, 1e-5));
    }
    dialog.reject();
}

// A spike at 40 Hz beside a lower hump that also rises above 80 % of it: the preview shows the
// spike cut to 1.65 by HCLPF, still a spike, and its width where both its sides cross 2.4, with
// the width measured around the peak and inside a manual range alike (it showed nothing without
// the range: the two crossings at one point were taken for one).
TEST_F(SeismicMarginDialogTest, PreviewShowsASpikeBesideALowerHumpClipped)
{
    // Three rows at 40 Hz form a spike to 3; the hump at 5 Hz reaches 2.45, above the 2.4 that is
    // 80 % of the spike.
    addSpectrum(QStringLiteral("Spike"), {1, 4, 5, 6, 40, 40, 40, 60}, {1, 1, 2.45f, 1, 1, 3, 1, 1});
    // The spike is cut to 0.55 × 3 = 1.65 and keeps its three rows at 40 Hz; the hump stays whole.
    const std::vector<SmaPoint> clipped{{1, 1}, {4, 1}, {5, 2.45f}, {6, 1}, {40, 1}, {40, 1.65f}, {40, 1}, {60, 1}};
    struct SpikePreviewCase {
        const char* szName;
        bool bManualRange;
    };
    const SpikePreviewCase cases[] = {{"automatic range", false}, {"manual range 30 to 50 Hz", true}};
    CSettings& settings = CSettings::instance();
    // The manual range is off at the start, with 30 to 50 Hz stored, so the second case only has
    // to tick the box.
    settings.setSmaUserFreqRange(false);
    settings.setSmaManualMinFreq(30.0f);
    settings.setSmaManualMaxFreq(50.0f);
    const auto pOpen = openWithPreview();
    CSMADialog& dialog = pOpen->dialog;
    click(dialog.clippingGroup(), 1);
    for (const SpikePreviewCase& c : cases) {
        SCOPED_TRACE(c.szName);

        // The box is clicked only when its state differs, and the click rebuilds the preview with
        // or without the range.
        if (dialog.manualCorrectionBox()->isChecked() != c.bManualRange)
            dialog.manualCorrectionBox()->click();

        const CRecord* pPreview = dialog.previewRecords();
        ASSERT_NE(pPreview, nullptr);
        EXPECT_EQ(pPreview->curveName(0), QStringLiteral("Clip_Spike_HCLPF"));
        EXPECT_TRUE(holdsPoints(pPreview, clipped, 0.0)) << "the spike stays at 40 Hz";
        const std::vector<CFloatPoint>& width = dialog.previewSegments();
        ASSERT_EQ(width.size(), 2u);
        // Both sides of the spike cross 2.4 at the single abscissa 40 Hz, yet both must be
        // reported as two bounds.
        for (const CFloatPoint& bound : width) {
            EXPECT_EQ(bound.x, 40.0f);
            EXPECT_TRUE(testsupport::isNear(bound.y, 2.4, 1e-5));
        }
    }
    dialog.reject();
}

// The injected chooser records the arguments the dialog passes and returns answer in place of a
// file dialog.
TEST_F(SeismicMarginDialogTest, BrowseProposesTheReportNameInTheProjectFolder)
{
    doc.strProjectPath = QStringLiteral("/projects/plant/unit.trp");
    CSMADialog dialog(doc);
    QString strProposed;
    QString strFolder;
    std::optional<QString> answer = QStringLiteral("/projects/plant/margin.txt");
    dialog.setReportFileChooser([&](const QString& strName, const QString& strFilter, const QString& strStart) {
        strProposed = strName;
        strFolder = strStart;
        EXPECT_EQ(strFilter, QStringLiteral("All Files (*.*)|*.*||"));
        return answer;
    });
    dialog.OnInitDialog();
    dialog.reportFileEdit()->setText(QStringLiteral("old.txt"));

    // The proposal ignores the old text in the field: the name is fixed and the start folder is
    // the project file's folder.
    dialog.OnBrowseReportFile();
    EXPECT_EQ(strProposed, QStringLiteral("sma-report"));
    EXPECT_EQ(strFolder, QStringLiteral("/projects/plant"));
    EXPECT_EQ(dialog.reportFileEdit()->text(), QStringLiteral("/projects/plant/margin.txt"));

    // An empty answer means the user cancelled, and the field must keep its last text.
    answer.reset();
    dialog.OnBrowseReportFile();
    EXPECT_EQ(dialog.reportFileEdit()->text(), QStringLiteral("/projects/plant/margin.txt"));
}

// Runs the command through the frame fixture, which supplies pFrame and doc.
class SeismicMarginCommandTest : public guitest::FrameFixture {};

TEST_F(SeismicMarginCommandTest, RunsFromTheFrameAndPrintsTheTableAndAddsTheRecords)
{
    CPlotView view(doc);
    // Wires the command to the frame and view, so the router can report its state and runCommand
    // can open the dialog.
    installSeismicMarginCommands(*pFrame, doc, &view);
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1, 4, 5, 6, 20}, {1, 1, 3, 1, 1}}});
    pRecord->curveNames[0] = QStringLiteral("EW");
    doc.pFirstRecord = pRecord;
    // Refreshing the document is what makes the router enable the command now that a spectrum
    // exists.
    doc.allUpdate(true);
    ASSERT_TRUE(pFrame->router().stateOf(cmd::kSeismicMargin).bEnabled);
    CSettings::instance().setSmaClippingType(1);
    CSettings::instance().setSmaShowPreview(true);
    CSettings::instance().setSmaCheckAddClippingToProject(true);
    testsupport::ConsoleCapture console;

    bool bPreviewShown = false;
    // Called with the dialog while it is modal; it records whether the preview is already shown
    // and closes the dialog with OK.
    ModalAnswerer answerer([&bPreviewShown](QDialog& dialog) {
        auto* pMargin = qobject_cast<CSMADialog*>(&dialog);
        ASSERT_NE(pMargin, nullptr);
        bPreviewShown = pMargin->previewRecords() != nullptr;
        pMargin->okButton()->click();
    });
    EXPECT_TRUE(pFrame->runCommand(cmd::kSeismicMargin));

    EXPECT_EQ(answerer.answered(), 1);
    EXPECT_TRUE(bPreviewShown);
    // The console must hold the clipping message and the curve name padded to a column of 20
    // characters in the printed table.
    EXPECT_TRUE(console.contains("Проводилась подрезка спектра."));
    EXPECT_TRUE(console.contains("EW                  "));
    ASSERT_NE(pRecord->pNext, nullptr);
    EXPECT_EQ(pRecord->pNext->curveNames[0], QStringLiteral("Clip_EW_HCLPF"));
    EXPECT_TRUE(doc.IsModified());
    // The test clears the modified flag itself, since the fixture's document would otherwise end
    // the test as modified.
    doc.SetModifiedFlag(false);
}

} // namespace
