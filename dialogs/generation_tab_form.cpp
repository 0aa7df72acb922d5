/*
 * Builds the generation page, binds its fields to the session's result record, and lays out the
 * parameter grid beside the three result views. Each edit, and each click of a check box, saves
 * the fields into the session at once. loadFields refreshes the units before it loads, so the ZPA
 * field is always loaded with the current acceleration factor. Generate saves with prompting, lets
 * the session check the inputs and then starts a run. The session's progress calls refresh the
 * statistics and plots and enable Generate again once the requested iterations are done. Cancel, a
 * failed run and Reset all return through showIdle.
 */
#include "dialogs/generation_tab_form.h"

#include "dialogs/frequency_scale_dialog.h"
#include "dialogs/generation_window_strings.h"

#include "core/settings.h"
#include "core/shown_unit_factors.h"
#include "core/string_resources.h"
#include "generation/generation_session.h"
#include "ops/record_properties.h"
#include "plot/graphic_ctrl.h"
#include "ui/float_edit.h"
#include "ui/non_negative_int_edit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Indexes into plots and kPlotModes; indexes 1 to 3 are the three histories, in the order of
// historyLabels.
constexpr int kPlotSpectrum = 0;
constexpr int kPlotDeviation = 4;
// The modes of the five plots: target on the grid, the three histories, the deviation.
constexpr int kPlotModes[5] = {CGraphicCtrl::kModeTargetOnGrid, CGraphicCtrl::kModeAcceleration,
                               CGraphicCtrl::kModeVelocity, CGraphicCtrl::kModeDisplacement,
                               CGraphicCtrl::kModeError};
// Shares of the list's client width: parameter, value.
constexpr double kNameShare = 0.66;
// The shares add up to 0.99 of the width: a client width of 300 pixels gives columns of 198 and
// 99.
constexpr double kValueShare = 0.33;
// The parameter fields show a seed of ten digits: digits and padding, pixels.
constexpr int kFieldDigits = 11;
// Each parameter field is as wide as eleven '0' glyphs plus ten pixels, one digit more than the
// seed shows.
constexpr int kFieldPadding = 10;
// The statistics list is this many button heights high.
constexpr int kStatisticsButtonHeights = 4;
// The number of the ZPA among the inputs the generator refuses.
constexpr int kZpaErrorNumber = 4;

} // namespace

CGenerationTabForm::CGenerationTabForm(CGenerationSession* pGenerationSession, QWidget* pParent)
    : QWidget(pParent), pSession(pGenerationSession)
{
    pTimeStep = new CFloatEdit(this);
    pCutoff = new CFloatEdit(this);
    pFftPeriod = new CFloatEdit(this);
    pZpaBox = new QCheckBox(loadString(kStrZpaCorrection), this);
    pZpa = new CFloatEdit(this);
    pHighPassBox = new QCheckBox(loadString(kStrHighPassFilter), this);
    pLowCut = new CFloatEdit(this);
    pSeed = new CNonNegativeIntEdit(this);
    pNewSeed = new QPushButton(QStringLiteral(">>"), this);
    pIterations = new CNonNegativeIntEdit(this);
    pGenerate = new QPushButton(loadString(kStrGenerate), this);
    pSave = new QPushButton(loadString(kStrGenerationSave), this);
    pCancel = new QPushButton(loadString(kStrButtonCancelText), this);
    pReset = new QPushButton(loadString(kStrGenerationReset), this);
    // The bindings keep pointers into the session's result record, so the fields are only as
    // current as the last loadFields or saveFields.
    fields.bind(pTimeStep, &pSession->result.dTimeStep);
    fields.bind(pCutoff, &pSession->result.dCutoff);
    fields.bind(pFftPeriod, &pSession->result.dFftPeriod);
    // The session holds the ZPA in the base unit; the page shows and takes it in the current
    // unit of acceleration.
    fields.bindShown(pZpa, &pSession->result.dZpa, &dAccelerationFactor);
    fields.bind(pLowCut, &pSession->result.dLowCut);
    fields.bind(pSeed, &pSession->result.nSeed);
    fields.bind(pIterations, &pSession->result.nIterations);

    const QString strSeconds = loadString(kStrSecondsUnit);
    const QString strHz = loadString(kStrBuiltInFrequencyUnit);
    auto* pGrid = new QGridLayout;
    addFieldRow(pGrid, 0, loadString(kStrTimeStep), pTimeStep, strSeconds);
    addFieldRow(pGrid, 1, loadString(kStrCutoffFrequency), pCutoff, strHz);
    addFieldRow(pGrid, 2, loadString(kStrFftPeriod), pFftPeriod, strSeconds);
    // Its text is set by showUnits at each load, not here.
    pZpaUnit = new QLabel(this);
    pGrid->addWidget(pZpaBox, 3, 0);
    pGrid->addWidget(pZpa, 3, 1);
    pGrid->addWidget(pZpaUnit, 3, 2);
    pGrid->addWidget(pHighPassBox, 4, 0);
    pGrid->addWidget(pLowCut, 4, 1);
    pGrid->addWidget(new QLabel(strHz, this), 4, 2);
    addFieldRow(pGrid, 5, loadString(kStrSeed), pSeed);
    pGrid->addWidget(pNewSeed, 5, 2);
    addFieldRow(pGrid, 6, loadString(kStrIterationCount), pIterations);
    for (QWidget* pField : std::initializer_list<QWidget*>{pTimeStep, pCutoff, pFftPeriod, pZpa, pLowCut, pSeed,
                                                           pIterations})
        pField->setFixedWidth(pField->fontMetrics().horizontalAdvance(QString(kFieldDigits, u'0')) + kFieldPadding);
    // Sixteen pixels beyond the width of the ">>" text.
    pNewSeed->setFixedWidth(pNewSeed->fontMetrics().horizontalAdvance(pNewSeed->text()) + 16);
    auto* pRunButtons = new QHBoxLayout;
    pRunButtons->addWidget(pGenerate);
    pRunButtons->addWidget(pSave);
    pRunButtons->addWidget(pCancel);
    auto* pFields = new QVBoxLayout;
    pFields->addLayout(pGrid);
    pFields->addLayout(pRunButtons);
    // makeView creates pChange and pViews, which the connects below use, so the layout has to be
    // built before them.
    layOutPage(this, pFields, pReset, makeView());

    for (CNumericEdit* pEdit : std::initializer_list<CNumericEdit*>{pTimeStep, pCutoff, pFftPeriod, pZpa, pLowCut,
                                                                    pSeed, pIterations})
        connect(pEdit, &QLineEdit::textEdited, this, [this] { (void)saveFields(); });
    for (QCheckBox* pBox : {pZpaBox, pHighPassBox}) {
        // clicked is not emitted by setChecked, so the code below and OnReset, which set the boxes
        // themselves, call enableValueFields directly.
        connect(pBox, &QCheckBox::clicked, this, [this] {
            (void)saveFields();
            enableValueFields();
        });
    }
    connect(pGenerate, &QPushButton::clicked, this, [this] { OnGenerate(); });
    connect(pSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(pReset, &QPushButton::clicked, this, [this] { OnReset(); });
    connect(pNewSeed, &QPushButton::clicked, this, [this] { OnNewSeed(); });
    connect(pChange, &QPushButton::clicked, this, [this] { OnChangeScale(); });
    connect(pViews, &QButtonGroup::idClicked, this, [this](int nView) { showView(static_cast<View>(nView)); });

    // The destructor removes the page from the listeners again.
    pSession->addListener(this);
    // The boxes start out checked when the session reports the correction or filter as available.
    pZpaBox->setChecked(pSession->zpaCorrectionAvailable());
    pHighPassBox->setChecked(pSession->highPassAvailable());
    loadFields();
    (void)saveFields();
    enableValueFields();
    // plots and kPlotModes both hold five entries, matched by index.
    for (std::size_t i = 0; i < plots.size(); ++i)
        plots[i]->setSource(pSession, kPlotModes[i]);
    pSave->setEnabled(false);
    pCancel->setEnabled(false);
    // Set from the iteration count just loaded; OnGenerate and showIdle set it again from the
    // saved value.
    nProgressMaximum = pSession->result.nIterations;
    // The history and deviation views stay disabled until a run has started; OnGenerate enables
    // them and showIdle disables them again.
    radioViews[kViewHistories]->setEnabled(false);
    radioViews[kViewDeviation]->setEnabled(false);
    showView(kViewSpectrum);
}

CGenerationTabForm::~CGenerationTabForm()
{
    pSession->removeListener(this);
}

QWidget* CGenerationTabForm::makeView()
{
    auto* pView = new QWidget(this);
    pViews = new QButtonGroup(this);
    auto* pRadios = new QHBoxLayout;
    // The ids 0 to 2 match the View enumerators and the stack order below, so the idClicked
    // handler can cast an id to View and showView can use it as the stack index.
    const QString strViews[3] = {QStringLiteral("RS"), QStringLiteral("TH"), QStringLiteral("ERR")};
    for (int i = 0; i < 3; ++i) {
        radioViews[i] = new QRadioButton(strViews[i], pView);
        pViews->addButton(radioViews[i], i);
        pRadios->addWidget(radioViews[i]);
    }
    pRadios->addStretch(1);
    for (CGraphicCtrl*& pPlot : plots)
        pPlot = new CGraphicCtrl(pView);

    pViewStack = new QStackedWidget(pView);
    // The stack pages are added in View order: spectrum, histories, deviation.
    pViewStack->addWidget(plots[kPlotSpectrum]);
    auto* pHistories = new QWidget(pViewStack);
    auto* pHistoryRows = new QVBoxLayout(pHistories);
    pHistoryRows->setContentsMargins(0, 0, 0, 0);
    // Each history has its title and then plot i + 1 with stretch 1, so the three plots share the
    // height equally.
    for (int i = 0; i < 3; ++i) {
        historyLabels[static_cast<std::size_t>(i)] = new QLabel(pHistories);
        pHistoryRows->addWidget(historyLabels[static_cast<std::size_t>(i)]);
        pHistoryRows->addWidget(plots[static_cast<std::size_t>(i) + 1], 1);
    }
    pViewStack->addWidget(pHistories);

    auto* pDeviation = new QWidget(pViewStack);
    pInfo = new QLabel(loadString(kStrCheckPlaceholder), pDeviation);
    pInfo->setWordWrap(true);
    pChange = new QPushButton(loadString(kStrChangeScale), pDeviation);
    pStatistics = new QTableWidget(pDeviation);
    pStatistics->verticalHeader()->hide();
    // One line a row: the three rows stay visible beneath the header, and the columns share out
    // the width without a scroll bar.
    pStatistics->verticalHeader()->setDefaultSectionSize(pStatistics->fontMetrics().height() + 6);
    pStatistics->setWordWrap(false);
    pStatistics->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pStatistics->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Four button heights fit the header plus the three rows, each at the font height plus six
    // pixels.
    pStatistics->setFixedHeight(kStatisticsButtonHeights * pChange->sizeHint().height());
    // eventFilter fits the columns to each resize of the list.
    pStatistics->installEventFilter(this);
    auto* pInfoRow = new QHBoxLayout;
    pInfoRow->addWidget(pInfo, 1);
    pInfoRow->addWidget(pChange);
    auto* pDeviationRows = new QVBoxLayout(pDeviation);
    pDeviationRows->setContentsMargins(0, 0, 0, 0);
    pDeviationRows->addWidget(plots[kPlotDeviation], 1);
    pDeviationRows->addLayout(pInfoRow);
    pDeviationRows->addWidget(pStatistics);
    pViewStack->addWidget(pDeviation);

    auto* pRows = new QVBoxLayout(pView);
    pRows->setContentsMargins(0, 0, 0, 0);
    pRows->addLayout(pRadios);
    pRows->addWidget(pViewStack, 1);
    return pView;
}

void CGenerationTabForm::showUnits()
{
    const CUnits& units = CSettings::instance().units;
    dAccelerationFactor = shownOrdinateFactor(units, 0);
    strAccelerationUnit = shownOrdinateUnitName(units, 0);
    pZpaUnit->setText(strAccelerationUnit);
    const unsigned nQuantityTexts[3] = {kStrQuantityAcceleration, kStrQuantityVelocity, kStrQuantityDisplacement};
    // The ordinate index i follows the order of nQuantityTexts; index 0 is the acceleration, whose
    // factor the ZPA field uses.
    for (int i = 0; i < 3; ++i)
        historyLabels[static_cast<std::size_t>(i)]->setText(loadString(nQuantityTexts[i]) + QStringLiteral(", ") +
                                                            shownOrdinateUnitName(units, i));
}

void CGenerationTabForm::loadFields()
{
    // The unit may have changed in the main window since the last load: the fields and the
    // labels follow it together.
    showUnits();
    // This comes after showUnits because bindShown reads dAccelerationFactor at each load.
    fields.load();
    for (CGraphicCtrl* pPlot : plots)
        pPlot->update();
}

bool CGenerationTabForm::saveFields(QWidget* pPromptParent)
{
    return fields.save(pPromptParent);
}

void CGenerationTabForm::refresh()
{
    loadFields();
    // Enter in the window clicks Generate, the OK button of this page.
    pGenerate->setFocus();
}

void CGenerationTabForm::enableValueFields()
{
    // During a run, enableParameters disables the boxes, so the value fields are disabled then
    // too, even when their boxes are checked.
    pZpa->setEnabled(pZpaBox->isEnabled() && pZpaBox->isChecked());
    pLowCut->setEnabled(pHighPassBox->isEnabled() && pHighPassBox->isChecked());
}

void CGenerationTabForm::enableParameters(bool bEnable)
{
    // The ZPA and low-cut fields are not in this list; they follow their boxes through
    // enableValueFields. Save, Cancel and Reset are not touched here.
    for (QWidget* pControl : std::initializer_list<QWidget*>{pGenerate, pTimeStep, pCutoff, pFftPeriod, pZpaBox,
                                                             pHighPassBox, pSeed, pNewSeed, pIterations})
        pControl->setEnabled(bEnable);
    enableValueFields();
}

void CGenerationTabForm::showView(View view)
{
    radioViews[view]->setChecked(true);
    pViewStack->setCurrentIndex(view);
}

void CGenerationTabForm::OnGenerate()
{
    // With a prompt parent, the first field holding no number is reported and focused, and
    // Generate stops there.
    if (!saveFields(this))
        return;
    const bool bZpa = pZpaBox->isChecked();
    const bool bLowCut = pHighPassBox->isChecked();
    // On a refusal, showRefusal shows the message, reloads the fields, because the session may
    // have adjusted them, and focuses the field that fieldOfError names.
    if (!pSession->checkGeneration(bZpa, bLowCut)) {
        // The generator quotes the ZPA's range in the base unit it works in: the range is shown
        // in the unit of the field.
        showRefusal(
            this, *pSession, [this] { loadFields(); }, [this](int nNumber) { return fieldOfError(nNumber); },
            [this](int nNumber, const QString& strText) {
                // Only the ZPA refusal is converted. With a factor of 10, for example, a quoted
                // 0.4875 becomes 4.875 followed by the unit name.
                return nNumber == kZpaErrorNumber ? quotedInShownUnit(strText, dAccelerationFactor, strAccelerationUnit)
                                                  : strText;
            });
        return;
    }
    // The progress range comes from the iteration count saved just above.
    nProgressMaximum = pSession->result.nIterations;
    nProgressPosition = 0;
    // bRunning is set before start, so from here on the window refuses to leave the page.
    enableParameters(false);
    bRunning = true;
    if (!pSession->start(bZpa, bLowCut)) {
        showPageMessage(this, loadString(kStrGenerationNotStarted));
        return;
    }
    // Cancel and the two result views become available only after the session has accepted the
    // start.
    pCancel->setEnabled(true);
    radioViews[kViewHistories]->setEnabled(true);
    radioViews[kViewDeviation]->setEnabled(true);
    // Generate and the parameter fields are now disabled, so the focus moves to the page itself.
    setFocus();
}

void CGenerationTabForm::onGenerationProgress(int nDone, int nRequested)
{
    // Save becomes available once the record holds at least one iteration.
    if (nDone > 0)
        pSave->setEnabled(true);
    (void)pSession->info();
    refreshStatistics();
    plots[kPlotSpectrum]->setMode(CGraphicCtrl::kModeGeneratedSpectrum);
    for (std::size_t i = 1; i < plots.size(); ++i)
        plots[i]->update();
    nProgressPosition = nDone;
    // Only Generate is enabled again; the parameters stay locked, and a further Generate continues
    // the same record, so nProgressPosition can pass nProgressMaximum.
    if (nDone >= nRequested)
        pGenerate->setEnabled(true);
}

void CGenerationTabForm::refreshStatistics()
{
    // The block is copied while the session is locked; the table is then filled from the copies
    // without holding the lock.
    pSession->lock();
    const std::vector<QString> vecNames = pSession->infoBlock.vecNames;
    const std::vector<QString> vecValues = pSession->infoBlock.vecValues;
    const QString strRange = pSession->infoBlock.strRange;
    pSession->unlock();

    // A row count of 0 marks a list not yet set up; with an empty block, the setup simply runs
    // again on the next refresh.
    if (pStatistics->rowCount() == 0) {
        pStatistics->setColumnCount(2);
        pStatistics->setHorizontalHeaderLabels({loadString(kStrStatisticsParameter), loadString(kStrStatisticsValue)});
        fitStatisticsColumns(pStatistics->viewport()->width());
        pStatistics->setShowGrid(true);
        pStatistics->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    pStatistics->setRowCount(static_cast<int>(vecNames.size()));
    // Existing items are reused, so a refresh creates items only for rows that are new.
    const auto setCell = [this](int nRow, int nColumn, const QString& strText) {
        if (QTableWidgetItem* pItem = pStatistics->item(nRow, nColumn))
            pItem->setText(strText);
        else
            pStatistics->setItem(nRow, nColumn, new QTableWidgetItem(strText));
    };
    for (std::size_t i = 0; i < vecNames.size(); ++i) {
        const int nRow = static_cast<int>(i);
        setCell(nRow, 0, vecNames[i]);
        // A name without a matching value gets an empty value cell.
        setCell(nRow, 1, i < vecValues.size() ? vecValues[i] : QString());
    }
    pInfo->setText(strRange);
    plots[kPlotDeviation]->update();
}

void CGenerationTabForm::fitStatisticsColumns(int nClientWidth)
{
    // Resizes before the first refresh find no columns and are ignored; the widths are applied
    // once refreshStatistics has created the two columns.
    if (pStatistics->columnCount() != 2)
        return;
    pStatistics->setColumnWidth(0, static_cast<int>(nClientWidth * kNameShare));
    pStatistics->setColumnWidth(1, static_cast<int>(nClientWidth * kValueShare));
}

bool CGenerationTabForm::event(QEvent* pEvent)
{
    // A new unit of acceleration reloads the ZPA field with its unit; one of velocity or
    // displacement only renames the titles over their histories.
    if (pEvent->type() == QEvent::WindowActivate) {
        // Only a changed acceleration factor needs a reload, because only the ZPA field depends on
        // it.
        if (shownOrdinateFactor(CSettings::instance().units, 0) != dAccelerationFactor)
            loadFields();
        else
            showUnits();
    }
    return QWidget::event(pEvent);
}

bool CGenerationTabForm::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The list's own resize comes before its viewport follows: its client width from the new size.
    if (pWatched == pStatistics && pEvent->type() == QEvent::Resize) {
        // The frame is counted on both sides. For a width of 320 with a 1-pixel frame, the client
        // width is 318 and the columns are 209 and 104 pixels.
        const int nFrames = 2 * pStatistics->frameWidth();
        fitStatisticsColumns(static_cast<QResizeEvent*>(pEvent)->size().width() - nFrames);
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CGenerationTabForm::showIdle()
{
    // The progress range is reset from the session's current iteration count.
    nProgressMaximum = pSession->result.nIterations;
    nProgressPosition = 0;
    plots[kPlotSpectrum]->setMode(CGraphicCtrl::kModeTargetOnGrid);
    radioViews[kViewHistories]->setEnabled(false);
    radioViews[kViewDeviation]->setEnabled(false);
    showView(kViewSpectrum);
    pSave->setEnabled(false);
    pCancel->setEnabled(false);
    enableParameters(true);
    // enableParameters(true) has already re-enabled the fields, and the reload shows the session's
    // values in the current units.
    loadFields();
    bRunning = false;
}

void CGenerationTabForm::onGenerationFailed()
{
    // The page goes back to idle before the message box, so the page is already idle while the
    // session's error text is shown.
    showIdle();
    showPageMessage(this, pSession->lastErrorText());
}

void CGenerationTabForm::OnCancel()
{
    // The running batch is discarded and the next Generate starts a new record.
    pSession->stop();
    showIdle();
}

void CGenerationTabForm::OnReset()
{
    // Any run is stopped and its record discarded before the library's values are restored.
    OnCancel();
    if (!resetSession(this, *pSession)) {
        // resetSession has already shown the session's text; the window cancels itself and deletes
        // the pages later, so nothing more is done here.
        emit windowCancelRequested();
        return;
    }
    pZpaBox->setChecked(pSession->zpaCorrectionAvailable());
    pHighPassBox->setChecked(pSession->highPassAvailable());
    loadFields();
    // The boxes were set with setChecked, which emits no clicked signal, so the value fields are
    // enabled here.
    enableValueFields();
    plots[kPlotSpectrum]->update();
}

void CGenerationTabForm::OnSave()
{
    pSession->saveResults();
}

void CGenerationTabForm::OnNewSeed()
{
    (void)saveFields();
    pSession->newSeed();
    loadFields();
}

void CGenerationTabForm::OnChangeScale()
{
    // A modal dialog; the statistics are fetched again only when it is accepted.
    CFrequencyScaleDialog dialog(pSession, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    (void)pSession->info();
    refreshStatistics();
}

QWidget* CGenerationTabForm::fieldOfError(int nNumber) const
{
    // The numbers 1 to 7 follow the order of the grid rows; any other number gives null.
    switch (nNumber) {
    case 1: return pTimeStep;
    case 2: return pCutoff;
    case 3: return pFftPeriod;
    case kZpaErrorNumber: return pZpa;
    case 5: return pLowCut;
    case 6: return pSeed;
    case 7: return pIterations;
    default: return nullptr;
    }
}
