/*
 * Runs a seismic margin assessment on spectra picked from a list of the shown acceleration curves.
 * Radio groups choose the reference, multiplier, frequencies and clipping, with a combo or field
 * beside some options. exec calls OnInitDialog, which restores choices from CSettings, fills the
 * combos from every spectra curve and fills the list. Clipping changes rebuild a preview of
 * clipped records that the plot view draws as an overlay; done() and the destructor clear it. OnOK
 * validates the number fields and calls runSeismicMargin. Only if that succeeds does it store the
 * settings, remember the combo texts in a static state and accept.
 */
#include "dialogs/seismic_margin_dialog.h"

#include "commands/seismic_margin_commands.h"
#include "core/console_output.h"
#include "core/curve_colors.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/listed_curves.h"
#include "ops/op_result.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"
#include "ops/seismic_margin_strings.h"
#include "plot/float_point.h"
#include "plot/plot_view.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"
#include "ui/float_edit.h"
#include "ui/qt_export_questions.h"
#include "ui/radio_button_group.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// The smallest multiplier the field takes: 2 to the power -22.
constexpr float kMinMultiplier = 2.3841858e-07f;
// Extra pixels added to the widest entry when sizing the drop-down lists of both combos.
constexpr int kDropDownAllowance = 10;
// The preview: line colour moved away from the curve's, thicker, dotted, small markers.
constexpr int kPreviewColourShift = 25;
constexpr int kPreviewWidthGain = 2;
constexpr int kPreviewDash = 2;
constexpr int kPreviewMarkerSize = 1;

// The texts of the two combo boxes as the user last left them, until the program ends.
struct CSMADialogState {
    QString strReference;
    QString strFrequency;
};

CSMADialogState& dialogState()
{
    // A function-local static is created on first use and lives until the program ends; it is
    // never written to the settings.
    static CSMADialogState state;
    return state;
}

// The fields hold single-precision values (the settings keep them so): shown with the digits a
// float carries, 0.1 reads "0.1".
QString marginFieldText(float fValue)
{
    // The C locale always writes a decimal point, whatever the user's locale. With 'g' and FLT_DIG
    // significant digits, the float's binary noise stays hidden.
    return QLocale::c().toString(static_cast<double>(fValue), 'g', FLT_DIG);
}

int checkedIndex(const QButtonGroup* pGroup)
{
    // Returns -1 when no button is checked, which updatePreview treats like no clipping.
    return pGroup->checkedId();
}

void selectRemembered(QComboBox* pCombo, const QString& strText)
{
    // The remembered text is matched as a prefix, and the first match wins; with no match the
    // first entry is chosen.
    const int nFound = pCombo->findText(strText, Qt::MatchStartsWith);
    pCombo->setCurrentIndex(nFound >= 0 ? nFound : 0);
}

COLORREF previewColour(COLORREF clr)
{
    // Each channel is moved by 25, and the absolute value reflects at 0; for example, red 200
    // becomes 175 and red 10 becomes 15, so no channel goes negative.
    return makeRgb(std::abs(redOf(clr) - kPreviewColourShift), std::abs(greenOf(clr) - kPreviewColourShift),
                   std::abs(blueOf(clr) - kPreviewColourShift));
}

// Every curve of the spectra records, visible or not, in chain order.
std::vector<CurveRef> allSpectrumCurves(const CRecord* pFirst)
{
    std::vector<CurveRef> vecCurves;
    // Only spectra records count, and every curve index from 0 to nCurveCount-1 is taken, whether
    // shown or hidden.
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        if (p->nKind == CRecord::kSpectra)
            for (int c = 0; c < p->nCurveCount; ++c)
                vecCurves.push_back({p->nId, c});
    return vecCurves;
}

// The curves of vecCurves that hold accelerations (quantity 0), in their order.
std::vector<CurveRef> marginAccelerationCurves(const CRecord* pFirst, const std::vector<CurveRef>& vecCurves)
{
    std::vector<CurveRef> vecAcceleration;
    for (const CurveRef& ref : vecCurves) {
        // A curve whose record is not found is dropped from the result.
        const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
        if (pRecord != nullptr && pRecord->pQuantity[static_cast<std::size_t>(ref.nCurve)] == 0)
            vecAcceleration.push_back(ref);
    }
    return vecAcceleration;
}

// The combo's entry of a curve: "%s (%.1f%%)" of its name and damping.
QString marginComboText(const CRecord* pFirst, const CurveRef& ref)
{
    const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
    // The name goes through UTF-8 because asprintf's %s takes a byte string. For example, a
    // damping value of 5 gives "name (5.0%)".
    return QString::asprintf("%s (%.1f%%)", pRecord->curveName(ref.nCurve).toUtf8().constData(),
                             static_cast<double>(pRecord->pDamping[static_cast<std::size_t>(ref.nCurve)]));
}

std::optional<QString> chooseWithFileDialog(QWidget* pParent, const QString& strProposed, const QString& strFilter,
                                            const QString& strFolder)
{
    CQtExportQuestions questions(pParent);
    return questions.askSaveFileName(strProposed, strFilter, strFolder);
}

} // namespace

CSMADialog::CSMADialog(CTremorDoc& doc, QWidget* pParent) : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrSmaCaption));
    // By default the report file is chosen with a save-file dialog; setReportFileChooser can
    // replace this, for example with a chooser that needs no dialog.
    fnChooseReportFile = [this](const QString& strProposed, const QString& strFilter, const QString& strFolder) {
        return chooseWithFileDialog(this, strProposed, strFilter, strFolder);
    };

    pList = new CCurveStyleListBox(this);
    // MultiSelection toggles an item on each click without modifier keys, so several spectra can
    // be picked.
    pList->setSelectionMode(QAbstractItemView::MultiSelection);
    pList->setMinimumWidth(pList->fontMetrics().averageCharWidth() * 36);

    // radioButtonGroup builds the group box with one radio button per text and hands back its
    // button group through pReferenceGroup.
    QGroupBox* pReferenceBox = radioButtonGroup(
        this, loadString(kStrSmaReferenceGroup), {loadString(kStrSmaStandardGip), loadString(kStrSmaOther)}, pReferenceGroup);
    pReferenceCombo = new QComboBox(pReferenceBox);
    // The combo is appended below the radio buttons in the layout radioButtonGroup made.
    pReferenceBox->layout()->addWidget(pReferenceCombo);

    QGroupBox* pMultiplierBox =
        radioButtonGroup(this, loadString(kStrSmaMultiplierGroup),
                         {loadString(kStrSmaHclpfA), loadString(kStrSmaHclpfB), loadString(kStrSmaFcA),
                          loadString(kStrSmaFcB), loadString(kStrSmaOther)},
                         pMultiplierGroup);
    pMultiplier = new CFloatEdit(pMultiplierBox);
    pMultiplierBox->layout()->addWidget(pMultiplier);

    QGroupBox* pFrequencyBox =
        radioButtonGroup(this, loadString(kStrSmaFrequencyGroup),
                         {loadString(kStrSmaBasicFrequencies), loadString(kStrSmaFromSpectrum)}, pFrequencyGroup);
    pFrequencyCombo = new QComboBox(pFrequencyBox);
    pFrequencyBox->layout()->addWidget(pFrequencyCombo);

    QGroupBox* pClippingBox =
        radioButtonGroup(this, loadString(kStrSmaClippingGroup),
                         {loadString(kStrSmaNoClipping), loadString(kStrSmaHclpf), loadString(kStrSmaAm)}, pClippingGroup);
    pManual = new QCheckBox(loadString(kStrSmaManualCorrection), pClippingBox);
    pFromLabel = new QLabel(loadString(kStrSmaFrequenciesFrom), pClippingBox);
    pManualMin = new CFloatEdit(pClippingBox);
    pToLabel = new QLabel(loadString(kStrSmaFrequenciesTo), pClippingBox);
    pManualMax = new CFloatEdit(pClippingBox);
    pPreview = new QCheckBox(loadString(kStrSmaPreview), pClippingBox);
    auto* pRangeRow = new QHBoxLayout;
    pRangeRow->addWidget(pFromLabel);
    pRangeRow->addWidget(pManualMin);
    pRangeRow->addWidget(pToLabel);
    pRangeRow->addWidget(pManualMax);
    // The cast assumes radioButtonGroup gave the box a QVBoxLayout; the manual range row and
    // preview box are stacked under the clipping options.
    auto* pClippingLayout = static_cast<QVBoxLayout*>(pClippingBox->layout());
    pClippingLayout->addWidget(pManual);
    pClippingLayout->addLayout(pRangeRow);
    pClippingLayout->addWidget(pPreview);

    auto* pReportBox = new QGroupBox(loadString(kStrSmaReportGroup), this);
    pReportFile = new QLineEdit(pReportBox);
    auto* pBrowse = new QPushButton(loadString(kStrSmaBrowse), pReportBox);
    auto* pReportRow = new QHBoxLayout(pReportBox);
    pReportRow->addWidget(pReportFile, 1);
    pReportRow->addWidget(pBrowse);

    pAddReference = new QCheckBox(loadString(kStrSmaAddReference), this);
    pAddClipped = new QCheckBox(loadString(kStrSmaAddClipped), this);

    QDialogButtonBox* pButtons = acceptCancelButtons(this, QStringLiteral("OK"), loadString(kStrRgCancel), [this] { OnOK(); });
    pOk = acceptButton(pButtons);

    auto* pChoices = new QGridLayout;
    pChoices->addWidget(pReferenceBox, 0, 0);
    pChoices->addWidget(pFrequencyBox, 1, 0);
    pChoices->addWidget(pMultiplierBox, 0, 1);
    pChoices->addWidget(pClippingBox, 1, 1);
    auto* pTop = new QHBoxLayout;
    pTop->addWidget(pList, 1);
    pTop->addLayout(pChoices);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pTop, 1);
    pLayout->addWidget(pReportBox);
    pLayout->addWidget(pAddReference);
    pLayout->addWidget(pAddClipped);
    pLayout->addWidget(pButtons);

    connect(pBrowse, &QPushButton::clicked, this, [this] { OnBrowseReportFile(); });
    // The reference combo is enabled only for the second option, the other spectrum, at id 1.
    connect(pReferenceGroup, &QButtonGroup::idClicked, this, [this] {
        pReferenceCombo->setEnabled(checkedIndex(pReferenceGroup) == 1);
    });
    // The frequency combo is enabled only for the second option, frequencies taken from a
    // spectrum.
    connect(pFrequencyGroup, &QButtonGroup::idClicked, this, [this] {
        pFrequencyCombo->setEnabled(checkedIndex(pFrequencyGroup) == 1);
    });
    connect(pMultiplierGroup, &QButtonGroup::idClicked, this, [this] {
        pMultiplier->setEnabled(checkedIndex(pMultiplierGroup) == sma::kUserMultiplier);
    });
    // "Add clipped" and the preview only mean something while a clipping is chosen; the preview is
    // rebuilt for the new choice.
    connect(pClippingGroup, &QButtonGroup::idClicked, this, [this] {
        const bool bClipping = checkedIndex(pClippingGroup) != sma::kNoClipping;
        pAddClipped->setEnabled(bClipping);
        pPreview->setEnabled(bClipping);
        updatePreview();
    });
    connect(pList, &QListWidget::itemSelectionChanged, this, [this] { OnSpectrumListSelChange(); });
    connect(pManual, &QCheckBox::clicked, this, [this] {
        enableManualRange();
        updatePreview();
    });
    // editingFinished rebuilds the preview once per edit rather than on every keystroke.
    connect(pManualMin, &QLineEdit::editingFinished, this, [this] { updatePreview(); });
    connect(pManualMax, &QLineEdit::editingFinished, this, [this] { updatePreview(); });
    connect(pPreview, &QCheckBox::clicked, this, [this] { updatePreview(); });
}

CSMADialog::~CSMADialog()
{
    // vecPreview owns the records the view was given, so the overlay is taken away before they are
    // destroyed.
    clearPreview();
}

void CSMADialog::setView(CPlotView* pPlotView)
{
    // Without a view, pView stays null and updatePreview never builds a preview.
    pView = pPlotView;
}

void CSMADialog::setReportFileChooser(ReportFileChooser fnChooser)
{
    fnChooseReportFile = std::move(fnChooser);
}

int CSMADialog::exec()
{
    // The controls are filled here so each run starts from the current settings and document.
    OnInitDialog();
    return QDialog::exec();
}

void CSMADialog::OnInitDialog()
{
    // The multiplier field takes values from 2^-22 up to the largest float.
    pMultiplier->setRange(kMinMultiplier, FLT_MAX);
    const CSettings& settings = CSettings::instance();
    // The radio choices are restored before any enabled state is computed from them.
    checkRadioButton(pReferenceGroup, settings.smaReferenceSpectrumType());
    checkRadioButton(pFrequencyGroup, settings.smaFrequencySpectrumType());
    checkRadioButton(pMultiplierGroup, settings.smaMultType());
    checkRadioButton(pClippingGroup, settings.smaClippingType());
    pMultiplier->setFieldText(marginFieldText(settings.smaMultValue()));
    pReportFile->setText(settings.smaReportFile());
    pPreview->setChecked(settings.smaShowPreview());
    pManual->setChecked(settings.smaUserFreqRange());
    pManualMin->setFieldText(marginFieldText(settings.smaManualMinFreq()));
    pManualMax->setFieldText(marginFieldText(settings.smaManualMaxFreq()));
    pAddReference->setChecked(settings.smaCheckAddToProject());
    pAddClipped->setChecked(settings.smaCheckAddClippingToProject());

    // The combos list every spectra curve, shown or hidden, while the list holds only the shown
    // acceleration curves.
    fillSpectrumCombos();
    vecListed = marginAccelerationCurves(doc.pFirstRecord, shownCurves(doc.pFirstRecord, CRecord::kSpectra));
    pList->fillCurves(doc.pFirstRecord, vecListed);
    // Every listed spectrum starts picked.
    pList->selectAll();
    // The records made here take the colours after those of the listed spectra.
    resetCurveColorIndex();
    // The colour index is moved past the listed spectra, so the new records get the colours that
    // follow them.
    advanceCurveColorIndex(static_cast<int>(vecListed.size()));

    // The idClicked handlers run only on clicks, so the enabled states for the restored choices
    // are set here.
    pReferenceCombo->setEnabled(checkedIndex(pReferenceGroup) == 1);
    pMultiplier->setEnabled(checkedIndex(pMultiplierGroup) == sma::kUserMultiplier);
    OnSpectrumListSelChange();
    enableManualRange();
    // The preview is drawn at opening when the restored settings ask for it.
    updatePreview();
}

void CSMADialog::fillSpectrumCombos()
{
    // These vectors are kept so that params() can map a combo row back to its curve; each combo's
    // rows follow its vector in order.
    vecAllSpectra = allSpectrumCurves(doc.pFirstRecord);
    vecReferenceSpectra = marginAccelerationCurves(doc.pFirstRecord, vecAllSpectra);
    int nWidest = 0;
    // nWidest is measured across both combos, so both drop-downs get the same minimum width.
    for (const auto& [pCombo, pCurves] : {std::pair{pReferenceCombo, &vecReferenceSpectra},
                                          std::pair{pFrequencyCombo, &vecAllSpectra}}) {
        pCombo->clear();
        for (const CurveRef& ref : *pCurves) {
            const QString strText = marginComboText(doc.pFirstRecord, ref);
            pCombo->addItem(strText);
            nWidest = std::max(nWidest, pCombo->fontMetrics().horizontalAdvance(strText));
        }
    }
    // For example, a widest entry of 200 px and a frame width of 1 give 200 + 3 + 10 = 213 px.
    const int nDropDown = nWidest + 3 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + kDropDownAllowance;
    if (nDropDown > 0)
        for (QComboBox* pCombo : {pReferenceCombo, pFrequencyCombo})
            pCombo->view()->setMinimumWidth(nDropDown);
    // After refilling, each combo is set back to the entry the user left at the last successful
    // OK.
    selectRemembered(pReferenceCombo, dialogState().strReference);
    selectRemembered(pFrequencyCombo, dialogState().strFrequency);
}

void CSMADialog::enableManualRange()
{
    const bool bManual = pManual->isChecked();
    for (QWidget* pControl : {static_cast<QWidget*>(pFromLabel), static_cast<QWidget*>(pToLabel),
                              static_cast<QWidget*>(pManualMin), static_cast<QWidget*>(pManualMax)})
        pControl->setEnabled(bManual);
    // Only the range controls follow the box; the box itself always stays enabled.
    pManual->setEnabled(true);
}

void CSMADialog::OnSpectrumListSelChange()
{
    // OK requires at least one picked spectrum.
    pOk->setEnabled(pList->count() > 0 && !pList->selectedItems().isEmpty());
}

std::vector<CurveRef> CSMADialog::pickedSpectra() const
{
    // pickedListedCurves maps the selected rows of the list to the curves in vecListed, the same
    // order the list was filled in.
    return pickedListedCurves(*pList, vecListed);
}

CSeismicMarginParams CSMADialog::params() const
{
    CSeismicMarginParams params;
    params.nMultiplierChoice = checkedIndex(pMultiplierGroup);
    params.fUserMultiplier = pMultiplier->value();
    params.nReferenceChoice = checkedIndex(pReferenceGroup);
    // A row of -1, or one past the vector, gives a default CurveRef.
    const auto comboCurve = [](const QComboBox* pCombo, const std::vector<CurveRef>& vecCurves) {
        const int nIndex = pCombo->currentIndex();
        return nIndex >= 0 && nIndex < static_cast<int>(vecCurves.size()) ? vecCurves[static_cast<std::size_t>(nIndex)]
                                                                          : CurveRef{};
    };
    params.reference = comboCurve(pReferenceCombo, vecReferenceSpectra);
    params.nFrequencyChoice = checkedIndex(pFrequencyGroup);
    params.frequencies = comboCurve(pFrequencyCombo, vecAllSpectra);
    params.nClippingChoice = checkedIndex(pClippingGroup);
    params.bManualRange = pManual->isChecked();
    params.dManualMin = pManualMin->value();
    params.dManualMax = pManualMax->value();
    params.bAddReference = pAddReference->isChecked();
    params.bAddClipped = pAddClipped->isChecked();
    return params;
}

const CRecord* CSMADialog::previewRecords() const
{
    // The first record heads the chain that updatePreview links through pNext.
    return vecPreview.empty() ? nullptr : vecPreview.front().get();
}

void CSMADialog::clearPreview()
{
    vecPreview.clear();
    vecPreviewSegments.clear();
    // A null record chain and no segments remove the overlay from the view.
    if (pView)
        pView->drawOverlay(nullptr, {});
}

void CSMADialog::updatePreview()
{
    // The old preview is dropped first, so each call rebuilds it from the current choices.
    vecPreview.clear();
    vecPreviewSegments.clear();
    const CSeismicMarginParams choices = params();
    // No preview is built without a view, without a clipping (including no button checked, -1), or
    // while the preview box is unticked.
    if (!pView || choices.nClippingChoice == sma::kNoClipping || choices.nClippingChoice < 0 || !pPreview->isChecked()) {
        clearPreview();
        return;
    }
    OpResult made;
    SmaPoints markers;
    const auto range = manualPeakRange(choices);
    for (const CurveRef& ref : pickedSpectra()) {
        const CRecord* pSource = findRecordById(doc.pFirstRecord, ref.nRecordId);
        const auto c = static_cast<std::size_t>(ref.nCurve);
        // The clip works on this copy of the curve's points; the source record is not changed.
        SmaPoints points = curvePoints(doc.pFirstRecord, ref);
        float fBeta = 0.0f;
        SmaPoints width;
        // A peak that cannot be clipped is assessed unclipped and makes no clipped record: the
        // preview shows neither a curve nor a width for it. The view draws the k-th pair of
        // markers with the k-th record, so a width joins the markers with its record only.
        if (!clipPeak(choices.nClippingChoice, points, fBeta, width, range))
            continue;
        // A clipped record can fail to be made; that curve is skipped, like one whose peak cannot
        // be clipped.
        std::unique_ptr<CRecord> pRecord = makeClippedRecord(made, doc.pFirstRecord, points, pSource->curveName(ref.nCurve),
                                                             pSource->pDamping[c], choices.nClippingChoice);
        if (pRecord == nullptr)
            continue;
        markers.insert(markers.end(), width.begin(), width.end());
        // Warnings collect in made and are written to the console once the loop is done.
        made.addZeroValueWarnings(*pRecord);
        const COLORREF clr = previewColour(pSource->pLineColor[c]);
        pRecord->pVisible[0] = 1;
        pRecord->pLineColor[0] = clr;
        pRecord->pMarkerBorder[0] = clr;
        pRecord->pMarkerBackground[0] = clr;
        // The width is raised only from a positive source width; otherwise the new record keeps
        // its own width.
        if (pSource->pLineWidth[c] > 0)
            pRecord->pLineWidth[0] = pSource->pLineWidth[c] + kPreviewWidthGain;
        pRecord->pMarkerStyle[0] = 0;
        pRecord->pMarkerSize[0] = kPreviewMarkerSize;
        pRecord->pLineDash[0] = kPreviewDash;
        // Linking through the raw pointer stays valid after the move, because moving the
        // unique_ptr does not move the record.
        if (!vecPreview.empty())
            vecPreview.back()->pNext = pRecord.get();
        vecPreview.push_back(std::move(pRecord));
    }
    // Preview records are made as result records, so their zero-value warnings show as theirs do.
    for (const OpMessage& message : made.messages)
        consoleWrite(message.strText);
    // The markers of all kept records become one flat list of points, in record order.
    for (const SmaPoint& p : markers)
        vecPreviewSegments.emplace_back(p.x, p.y);
    // The view gets the chain head and the points, while vecPreview keeps ownership of the
    // records.
    pView->drawOverlay(previewRecords(), vecPreviewSegments);
}

void CSMADialog::done(int nResult)
{
    // Accept and reject both pass through done, so the overlay is gone however the dialog closes.
    clearPreview();
    QDialog::done(nResult);
}

void CSMADialog::OnBrowseReportFile()
{
    // Proposes the project file's folder; with no project path the folder is empty and the chooser
    // picks its own.
    const QString strFolder = doc.strProjectPath.isEmpty() ? QString() : QFileInfo(doc.strProjectPath).absolutePath();
    const std::optional<QString> strChosen =
        fnChooseReportFile(QStringLiteral("sma-report"), loadString(kStrSmaFileFilter), strFolder);
    // A cancelled choice gives no value, and the field keeps its text.
    if (strChosen)
        pReportFile->setText(*strChosen);
}

void CSMADialog::storeSettings() const
{
    CSettings& settings = CSettings::instance();
    settings.setSmaReferenceSpectrumType(checkedIndex(pReferenceGroup));
    settings.setSmaFrequencySpectrumType(checkedIndex(pFrequencyGroup));
    settings.setSmaMultType(checkedIndex(pMultiplierGroup));
    settings.setSmaClippingType(checkedIndex(pClippingGroup));
    settings.setSmaMultValue(pMultiplier->value());
    settings.setSmaReportFile(pReportFile->text());
    settings.setSmaCheckAddToProject(pAddReference->isChecked());
    settings.setSmaCheckAddClippingToProject(pAddClipped->isChecked());
    settings.setSmaShowPreview(pPreview->isChecked());
    settings.setSmaUserFreqRange(pManual->isChecked());
    // Manual correction is always stored as enabled.
    settings.setSmaEnableManualCorrection(true);
    settings.setSmaManualMinFreq(pManualMin->value());
    settings.setSmaManualMaxFreq(pManualMax->value());
}

void CSMADialog::OnOK()
{
    // If any of the three number fields is not confirmed, the dialog stays open with nothing run
    // or stored.
    if (!confirmNumericFields({pMultiplier, pManualMin, pManualMax}))
        return;
    // A failed run keeps the dialog open and leaves the settings and remembered combo texts
    // unchanged.
    if (!runSeismicMargin(doc, pickedSpectra(), params(), pReportFile->text()))
        return;
    storeSettings();
    // Remembered only after a successful run, for fillSpectrumCombos to reselect at the next
    // opening.
    dialogState().strFrequency = pFrequencyCombo->currentText();
    dialogState().strReference = pReferenceCombo->currentText();
    accept();
}
