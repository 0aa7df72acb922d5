/*
 * Implements the main plot widget. paintEvent renders the page through paintPlot into a cached
 * image, and that cache is reused only while a zoom band is being dragged. Every path that changes
 * what is drawn either drops the cache or repaints at once: a state restore, an overlay, a unit,
 * the colours or the marked points. Only on-screen renders refresh the point index and the drawn
 * marks, and a signature of the record chain shows when the index refers to records that have
 * since changed. Page state passes in and out through plotState and setPlotState, with the fit
 * switches held by the host when one is set. Commands reach the On handlers through the owner that
 * the constructor registers.
 */
#include "plot/plot_view.h"

#include "core/avd_scale_service.h"
#include "core/color_palette.h"
#include "core/log_file.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "plot/plot_painter.h"
#include "plot/plot_view_strings.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The language of axis titles the view starts with: the settings' language, or the
// interface language while the settings hold none.
unsigned effectiveLanguage()
{
    // Any id other than the two known ones falls through to the interface language, which becomes
    // English unless it is Russian.
    const int nLanguage = CSettings::instance().languageId();
    if (nLanguage == kLanguageRussian || nLanguage == kLanguageEnglish)
        return static_cast<unsigned>(nLanguage);
    return static_cast<unsigned>(interfaceLanguage() == kLanguageRussian ? kLanguageRussian : kLanguageEnglish);
}

} // namespace

CPlotView::CPlotView(CTremorDoc& document, QWidget* pParent)
    : QWidget(pParent), uLanguage(effectiveLanguage()), doc(document)
{
    setObjectName(QStringLiteral("PlotView"));
    // The paint event covers the whole client area with the cached picture, so Qt does not need to
    // erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // With tracking on, move events arrive even when no button is held, which the hover state
    // needs.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The timer does not start here. It only schedules repaints, and it is parented to the view,
    // so it is deleted with the view.
    pManualTimer = new QTimer(this);
    pManualTimer->setInterval(kManualHintPeriod);
    connect(pManualTimer, &QTimer::timeout, this, [this] { update(); });
    registerCommands();
    if (CLogFile::instance().isOpen())
        CLogFile::instance().writeLine(QString::asprintf(
            "View constructor. uLanguage = %d, static_cast<UINT>(CSettings::instance().languageId()) = %d",
            static_cast<int>(uLanguage), CSettings::instance().languageId()));
    // Registered last, once the view is fully built; the destructor removes it again.
    CMarkedPoints::instance().addListener(this);
}

CPlotView::~CPlotView()
{
    // The store notifies through queued calls; none may reach a destroyed view.
    CMarkedPoints::instance().removeListener(this);
    // The document may hold this view as its plot-state provider; clearing the pointer stops the
    // document from reaching a destroyed widget.
    if (doc.pPlotState == this)
        doc.pPlotState = nullptr;
}

bool CPlotView::isSpectrumPage() const
{
    return doc.displayMode() == CTremorDoc::kDisplaySpectra;
}

PlotState CPlotView::plotState() const
{
    PlotState state;
    // Without a host the switches come from ownFitSwitches, which start with Auto Zoom on and both
    // single-axis fits off.
    const std::array<bool, 3> fit = pHost != nullptr ? pHost->fitSwitches() : ownFitSwitches;
    state.bAutoZoom = fit[0];
    state.bAutoZoomXOnly = fit[1];
    state.bAutoZoomYOnly = fit[2];
    state.nLogXSpectra = bLogXSpectra;
    state.nLogYSpectra = bLogYSpectra;
    state.nLogXAccel = bLogXAccel;
    state.nLogYAccel = bLogYAccel;
    state.rcLegend = m_legend.rect();
    state.bLegendVisible = m_legend.isVisible();
    state.bShowZpa = m_legend.showZpa();
    state.nAxisTitleLanguage = static_cast<int>(uLanguage);
    return state;
}

void CPlotView::setPlotState(const PlotState& state)
{
    // The switches are written to the same place plotState reads them from, so writing a state and
    // reading it back returns the same three values.
    const std::array<bool, 3> fit{state.bAutoZoom, state.bAutoZoomXOnly, state.bAutoZoomYOnly};
    if (pHost != nullptr)
        pHost->setFitSwitches(fit);
    else
        ownFitSwitches = fit;
    bLogXSpectra = state.nLogXSpectra;
    bLogYSpectra = state.nLogYSpectra;
    bLogXAccel = state.nLogXAccel;
    bLogYAccel = state.nLogYAccel;
    // All zero means that the page never knew a placement: the legend keeps its own.
    if (!state.rcLegend.isNull())
        m_legend.setRect(state.rcLegend);
    m_legend.setVisible(state.bLegendVisible);
    m_legend.setShowZpa(state.bShowZpa);
    // A language other than Russian or English leaves the current axis-title language unchanged.
    if (state.nAxisTitleLanguage == kLanguageRussian || state.nAxisTitleLanguage == kLanguageEnglish)
        uLanguage = static_cast<unsigned>(state.nAxisTitleLanguage);
    // The quantity, scale or legend may have changed, so the index, the hover state and the cached
    // picture are dropped before the repaint is scheduled.
    recordChainChanged();
    update();
}

void CPlotView::onMarkedPointsChanged()
{
    // Every paint but a zoom band's draws the picture anew, marks included: a view, a record or
    // a unit that changed has its own paint, and a marker standing still needs none.
    if (!imgPicture.isNull() && CMarkedPoints::samePoints(CMarkedPoints::instance().points(), drawnMarks))
        return;
    redrawNow();
}

void CPlotView::redrawNow()
{
    // A null image never matches a non-empty client size, so paintEvent renders anew even in the
    // middle of a zoom drag. repaint paints synchronously instead of waiting for the event loop.
    imgPicture = QImage();
    repaint();
}

PlotPaintInput CPlotView::paintInput(QSize size) const
{
    PlotViewState state;
    state.nQuantity = nQuantity;
    state.nLanguage = static_cast<int>(uLanguage);
    state.bLogXSpectra = bLogXSpectra != 0;
    state.bLogYSpectra = bLogYSpectra != 0;
    state.bLogXAccel = bLogXAccel != 0;
    state.bLogYAccel = bLogYAccel != 0;
    PlotPaintInput input = makePlotPaintInput(doc, state, size);
    input.bLegendDragging = bLegendDragging;
    input.pOverlayRecord = pOverlayRecord;
    if (pOverlayRecord != nullptr)
        input.overlaySegments = overlaySegments;
    input.manualPoints = manualPoints;
    return input;
}

void CPlotView::renderInto(QPainter& painter, QSize size, bool bKeepIndex)
{
    PlotPaintInput input = paintInput(size);
    input.pLineCache = &lineCache;
    // Only on-screen renders keep the index. They refill the point index and record the chain
    // signature and the marks drawn, which checkChain and onMarkedPointsChanged later compare
    // against. Off-screen renders leave all three untouched.
    if (bKeepIndex) {
        input.pPointIndex = &m_pointIndex;
        indexedChain = chainSignature();
        drawnMarks = input.markedPoints;
    }
    CLegend& legend = m_legend;
    const int nDisplayMode = doc.displayMode();
    CRecord* pFirst = doc.pFirstRecord;
    const int nPlotQuantity = nQuantity;
    // The legend is captured by reference, while the first record, quantity and display mode are
    // captured by value as they stood when the render began.
    input.drawLegend = [&legend, pFirst, nPlotQuantity, nDisplayMode](QPainter& p, int nRows, const QString& strUnit) {
        legend.setUnitText(strUnit);
        legend.draw(p, nRows, pFirst, nPlotQuantity, nDisplayMode);
    };
    const PlotPaintResult result = paintPlot(painter, input);
    nShownCurves = result.nShownCurves;
}

QImage CPlotView::renderPicture()
{
    return renderPicture(size());
}

QImage CPlotView::renderPicture(QSize size, qreal dScale)
{
    if (size.isEmpty())
        size = QSize(1, 1);
    // The negated test also catches NaN; a scale below one is raised to one.
    if (!(dScale >= 1.0))
        dScale = 1.0;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dScale);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The painter works in logical units. For example, a 1000 x 600 image at scale 2 is drawn as a
    // 500 x 300 plot, with each logical pixel covering two device pixels. Either side is held at 1
    // or more.
    const QSize logical(std::max(1, qRound(size.width() / dScale)), std::max(1, qRound(size.height() / dScale)));
    renderInto(painter, logical, false);
    return image;
}

void CPlotView::exportPicture()
{
    // This off-screen render passes no point index, so copying the picture leaves the index, the
    // chain signature and the drawn marks as they were.
    const QImage image = renderPicture();
    if (!image.isNull())
        QApplication::clipboard()->setImage(image);
    update();
}

void CPlotView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only a drag in zoom mode reuses the cached picture. A drag in pan mode renders anew on each
    // paint.
    const bool bZoomDrag = bDragging && bPanMode == 0;
    if (!bZoomDrag || imgPicture.size() != size()) {
        nShownCurves = 0;
        // The cache is sized to the client area, at least 1 x 1, and rendered with the index kept,
        // so hover lookups match what is on screen.
        imgPicture = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        imgPicture.fill(Qt::white);
        QPainter picturePainter(&imgPicture);
        renderInto(picturePainter, size(), true);
    }
    painter.drawImage(0, 0, imgPicture);
    if (bZoomDrag)
        drawZoomRectangle(painter);
    // Each paint during manual input flips the hint. With the timer's update every
    // kManualHintPeriod ms, the hint shows for one period and hides for the next. A paint from any
    // other cause also flips it.
    if (bManualInput) {
        bManualHintShown = !bManualHintShown;
        if (bManualHintShown)
            drawManualInputHint(painter);
    }
}

void CPlotView::drawZoomRectangle(QPainter& painter) const
{
    // The band is drawn over the cached picture, so no exclusive-or is needed to remove the
    // previous one: the picture underneath is whole.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(QColor(255, 255, 0), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(ptDragStart, ptDragCurrent).normalized());
    painter.restore();
}

void CPlotView::drawManualInputHint(QPainter& painter) const
{
    painter.save();
    const QString strHint = loadString(kStrManualInputHint);
    const QFontMetrics metrics = painter.fontMetrics();
    // Centred on x = W / 2; the baseline at 10 px as placed before, lowered to the font's
    // ascent so that the hint is never cut by the top edge.
    const int nBaseline = std::max(10, metrics.ascent() + 1);
    painter.setPen(Qt::black);
    // The text starts half its advance left of the centre: 300 px of text in an 800 px view starts
    // at x = 250.
    painter.drawText(width() / 2 - metrics.horizontalAdvance(strHint) / 2, nBaseline, strHint);
    painter.restore();
}

void CPlotView::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    // A view with a zero side offers no area for the legend, so placement waits until the view has
    // a real size.
    if (width() > 0 && height() > 0)
        m_legend.placeIfUnplaced(width(), height());
    // The cached picture is dropped so the next paint renders at the new size.
    imgPicture = QImage();
}

CFloatPoint CPlotView::screenToData(QPoint pt) const
{
    // The geometry is rebuilt from the current state on every call, so the conversion follows any
    // change to the axes or the size without waiting for a paint.
    return plotGeometryOf(paintInput(size())).screenToData(pt);
}

std::optional<CFloatPoint> CPlotView::manualInputPointAt(QPoint pt) const
{
    const CPlotGeometry geometry = plotGeometryOf(paintInput(size()));
    // Screen y grows downward, so a point below the abscissa axis has a y greater than nBottom.
    if (pt.x() < geometry.nLeft || pt.y() > geometry.nBottom)
        return std::nullopt;
    const CFloatPoint point = geometry.screenToData(pt);
    // A non-finite coordinate is refused along with negative ones, so only points whose two
    // coordinates are both zero or more reach the input.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || point.x < 0.0f || point.y < 0.0f)
        return std::nullopt;
    return point;
}

QString CPlotView::ordinateUnit() const
{
    return ordinateUnitOf(nQuantity);
}

QString CPlotView::ordinateUnitOf(int nOfQuantity) const
{
    // The label index is the quantity plus one, so velocity (1) asks for label 2. The flag is true
    // only for English titles.
    return ::ordinateUnitOf(doc.axisLabel(uLanguage == kLanguageEnglish, nOfQuantity + 1));
}

void CPlotView::setQuantity(int nNewQuantity)
{
    // Switching to the same quantity would store its ranges and drop the index for nothing, so it
    // returns early.
    if (nNewQuantity == nQuantity)
        return;
    // The ranges are read as abscissa minimum and maximum, then ordinate minimum and maximum. They
    // are stored under the old quantity before nQuantity changes. The last argument is 0 on
    // spectrum pages and 1 on accelerogram pages.
    const std::vector<float> ranges = doc.axisRanges();
    AxisMinMaxPair pair;
    pair.axisX = AxisMinMax(ranges[0], ranges[1], bLogXSpectra != 0);
    pair.axisY = AxisMinMax(ranges[2], ranges[3], bLogYSpectra != 0);
    CAVDScaleService::instance().setRange(pair, nQuantity, isSpectrumPage() ? 0 : 1);
    nQuantity = nNewQuantity;
    recordChainChanged();
}

bool CPlotView::restoreQuantityScale()
{
    // The ranges are looked up under the new quantity and page kind, and only the spectrum log
    // flags are restored from them.
    const AxisMinMaxPair pair = CAVDScaleService::instance().range(nQuantity, isSpectrumPage() ? 0 : 1);
    if (!pair.isValid())
        return false;
    doc.setAxisRanges(pair.axisX.minimum, pair.axisX.maximum, pair.axisY.minimum, pair.axisY.maximum);
    bLogXSpectra = pair.axisX.isLog ? 1 : 0;
    bLogYSpectra = pair.axisY.isLog ? 1 : 0;
    update();
    return true;
}

std::array<bool, 2> CPlotView::legendState() const
{
    return {m_legend.isVisible(), m_legend.showZpa()};
}

void CPlotView::setLegendState(std::uint16_t uValue)
{
    // For example, 0x0101 shows the legend with ZPA, 0x0100 hides it but keeps ZPA on, and 0x0001
    // shows it without ZPA.
    if ((uValue & 0xFF) != 0)
        m_legend.showWithin(rect());
    else
        m_legend.hide();
    m_legend.setShowZpa((uValue >> 8) != 0);
    update();
}

void CPlotView::drawOverlay(const CRecord* pRecords, std::vector<CFloatPoint> segments)
{
    // The chain is checked before the overlay is set, so an index built for a chain that has
    // changed since the last paint is dropped first.
    checkChain();
    // The overlay's records belong to the caller, who keeps them until it draws another
    // overlay or clears this one: every repaint until then draws them, so that a modal
    // dialog's preview outlives the view being covered and uncovered. A tooltip never reads
    // them (they are not in the chain).
    pOverlayRecord = pRecords;
    overlaySegments = std::move(segments);
    // The cache is dropped, so the overlay appears at once, even during a zoom drag.
    redrawNow();
    (void)m_pointIndex.size();
}

std::vector<std::uintptr_t> CPlotView::chainSignature() const
{
    // Each record adds its address, its id and its curve count plus one, then three values per
    // curve: the point count and the addresses of its x and y data. Because the count comes ahead
    // of the curves, chains that split the same curves differently between records give different
    // lists. A buffer reallocated at the same length still changes the signature through its data
    // address.
    std::vector<std::uintptr_t> signature;
    for (const CRecord* pRecord = doc.pFirstRecord; pRecord != nullptr; pRecord = pRecord->pNext) {
        signature.push_back(reinterpret_cast<std::uintptr_t>(pRecord));
        signature.push_back(static_cast<std::uintptr_t>(pRecord->nId));
        signature.push_back(static_cast<std::uintptr_t>(pRecord->nCurveCount + 1));
        for (int j = 0; j < pRecord->nCurveCount; ++j) {
            const auto i = static_cast<std::size_t>(j);
            signature.push_back(static_cast<std::uintptr_t>(pRecord->pNumPoints[i]));
            signature.push_back(reinterpret_cast<std::uintptr_t>(pRecord->ppX[i].data()));
            signature.push_back(reinterpret_cast<std::uintptr_t>(pRecord->ppY[i].data()));
        }
    }
    return signature;
}

void CPlotView::checkChain()
{
    // Comparing the whole vectors catches a record that was added, removed, reordered or
    // reallocated.
    if (chainSignature() != indexedChain)
        recordChainChanged();
}

void CPlotView::recordChainChanged()
{
    // The hover state names records by id and point number, so it is cleared along with the index.
    // The emptied indexedChain makes every later checkChain on a non-empty chain call this again,
    // until an on-screen paint records a new signature.
    m_pointIndex.clear();
    indexedChain.clear();
    clearHover();
    imgPicture = QImage();
}

void CPlotView::retryPendingDeletions()
{
    // The document is asked first, so nothing is tried when there are no pending deletions.
    if (doc.hasFilesToDelete())
        doc.deletePendingFiles();
}

void CPlotView::OnZoomIn()
{
    // The two modes are kept exclusive. When a host is present, it refreshes its check marks from
    // them.
    bPanMode = 0;
    bZoomMode = 1;
    if (pHost != nullptr)
        pHost->zoomPanStateChanged();
}

void CPlotView::OnPan()
{
    bPanMode = 1;
    bZoomMode = 0;
    if (pHost != nullptr)
        pHost->zoomPanStateChanged();
}

void CPlotView::OnLangRuss()
{
    uLanguage = kLanguageRussian;
    update();
    if (CLogFile::instance().isOpen())
        CLogFile::instance().writeLine(QString::asprintf(
            "CTremorView::OnLangRuss(). uLanguage = %d, static_cast<UINT>(CSettings::instance().languageId()) = %d",
            static_cast<int>(uLanguage), CSettings::instance().languageId()));
}

void CPlotView::OnLangEngl()
{
    uLanguage = kLanguageEnglish;
    update();
    if (CLogFile::instance().isOpen())
        CLogFile::instance().writeLine(QString::asprintf(
            "CTremorView::OnLangEngl(). uLanguage = %d, static_cast<UINT>(CSettings::instance().languageId()) = %d",
            static_cast<int>(uLanguage), CSettings::instance().languageId()));
}

void CPlotView::setInterfaceLanguage(int nLanguage)
{
    // Any other id, for example 5, gives the language the constructor would pick from the settings
    // and the interface.
    uLanguage = nLanguage == kLanguageRussian || nLanguage == kLanguageEnglish ? static_cast<unsigned>(nLanguage)
                                                                               : effectiveLanguage();
    update();
}

void CPlotView::setLegendShowZpa(bool bShow)
{
    m_legend.setShowZpa(bShow);
    repaint();
}

void CPlotView::OnShowLegend()
{
    if (m_legend.isVisible())
        m_legend.hide();
    else
        m_legend.showWithin(rect());
    update();
}

void CPlotView::OnMoveLegend()
{
    m_legend.showWithin(rect());
    redrawNow();
}

void CPlotView::OnNextUnit()
{
    // The step is stored in the settings singleton for this quantity, so every reader of the
    // settings sees it.
    CSettings::instance().units.stepUnit(false, nQuantity);
    redrawNow();
}

void CPlotView::OnPrevUnit()
{
    CSettings::instance().units.stepUnit(true, nQuantity);
    redrawNow();
}

std::vector<std::pair<CRecord*, int>> CPlotView::shownCurves() const
{
    std::vector<std::pair<CRecord*, int>> curves;
    // Only records of the page's kind count, and within them only curves that are visible and plot
    // the current quantity. Record order followed by curve order gives the legend order.
    const int nKind = isSpectrumPage() ? CRecord::kSpectra : CRecord::kAccelerograms;
    for (CRecord* pRecord = doc.pFirstRecord; pRecord != nullptr; pRecord = pRecord->pNext) {
        if (pRecord->nKind != nKind)
            continue;
        for (int j = 0; j < pRecord->nCurveCount; ++j) {
            const auto i = static_cast<std::size_t>(j);
            if (pRecord->pVisible[i] != 0 && pRecord->pQuantity[i] == nQuantity)
                curves.emplace_back(pRecord, j);
        }
    }
    return curves;
}

void CPlotView::OnContrastColors()
{
    const std::vector<std::pair<CRecord*, int>> curves = shownCurves();
    if (!curves.empty()) {
        CColorPalette palette(static_cast<int>(curves.size()));
        palette.generate();
        // The palette is applied only when it produced exactly one colour per curve. Otherwise the
        // colours stay as they were and the document is not marked modified.
        if (palette.count() == static_cast<int>(curves.size())) {
            for (std::size_t k = 0; k < curves.size(); ++k) {
                const auto [pRecord, j] = curves[k];
                const auto i = static_cast<std::size_t>(j);
                const COLORREF clr = palette.color(static_cast<int>(k));
                // The line, the marker border and the marker fill all take the same colour.
                pRecord->pLineColor[i] = clr;
                pRecord->pMarkerBorder[i] = clr;
                pRecord->pMarkerBackground[i] = clr;
            }
            // The colours are saved with the project: a change that is not marked is lost.
            doc.SetModifiedFlag(true);
        }
    }
    redrawNow();
}

void CPlotView::showMessage(const QString& strText)
{
    // A sink set by a test receives the message instead of a modal box.
    if (fnMessageSink)
        fnMessageSink(strText);
    else
        QMessageBox::warning(this, QApplication::applicationDisplayName(), strText);
}

void CPlotView::registerCommands()
{
    commandOwner.registerHandler(cmd::kZoomIn, [this](unsigned) { OnZoomIn(); });
    commandOwner.registerHandler(cmd::kPan, [this](unsigned) { OnPan(); });
    commandOwner.registerHandler(cmd::kAxisLabelsRussian, [this](unsigned) { OnLangRuss(); });
    commandOwner.registerHandler(cmd::kAxisLabelsEnglish, [this](unsigned) { OnLangEngl(); });
    commandOwner.registerHandler(cmd::kShowLegend, [this](unsigned) { OnShowLegend(); });
    // Template ids form one contiguous range, and the id minus kTemplateFirst gives the index, so
    // kTemplateFirst + 2 applies template 2.
    commandOwner.registerHandlerRange(cmd::kTemplateFirst, cmd::kTemplateLast, [this](unsigned nId) {
        OnApplyTemplate(static_cast<int>(nId - cmd::kTemplateFirst));
    });
    commandOwner.registerHandler(cmd::kManualInput, [this](unsigned) { startManualInput(); });
    commandOwner.registerHandler(cmd::kMoveLegend, [this](unsigned) { OnMoveLegend(); });
    commandOwner.registerHandler(cmd::kNextUnit, [this](unsigned) { OnNextUnit(); });
    commandOwner.registerHandler(cmd::kPrevUnit, [this](unsigned) { OnPrevUnit(); });
    commandOwner.registerHandler(cmd::kContrastColors, [this](unsigned) { OnContrastColors(); });
}

void CPlotView::CViewCommands::updateCommandState(unsigned nId, CommandState& state) const
{
    // Only the listed commands get a check or enabled state; every other id leaves the state as it
    // was passed in.
    switch (nId) {
    case cmd::kZoomIn:
        state.bChecked = view.bPanMode == 0;
        break;
    case cmd::kPan:
        state.bChecked = view.bPanMode != 0;
        break;
    case cmd::kAxisLabelsRussian:
        state.bChecked = view.uLanguage == kLanguageRussian;
        break;
    case cmd::kAxisLabelsEnglish:
        state.bChecked = view.uLanguage == kLanguageEnglish;
        break;
    case cmd::kShowLegend:
        state.bChecked = view.m_legend.isVisible();
        break;
    case cmd::kMoveLegend:
        state.bEnabled = view.m_legend.isVisible();
        break;
    default:
        break;
    }
    // The frame asks for the states after every command: the retry of pending deletions
    // follows it on the user-interface thread, outside painting.
    if (nId == cmd::kZoomIn && view.doc.hasFilesToDelete())
        QTimer::singleShot(0, &view, [pView = &view] { pView->retryPendingDeletions(); });
}
