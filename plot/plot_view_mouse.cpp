// The plot view's mouse handling, context menu, plot templates and manual spectrum input.
#include "plot/plot_view.h"

#include "commands/spectrum_operation_commands.h"
#include "core/finite_values.h"
#include "core/kept_digits.h"
#include "core/plot_template.h"
#include "core/plot_template_list.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/shown_unit_factors.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/manual_spectr_param_dialog.h"
#include "ops/manual_spectrum.h"
#include "dialogs/line_setting_dialog.h"
#include "plot/plot_mouse.h"
#include "plot/plot_view_strings.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <memory>

// A left press starts a legend drag or a zoom or pan band, and the release ends it. A right press
// either ends manual input or opens the context menu. The event is passed to the base class in
// every case.
void CPlotView::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        onLeftDown(pEvent->position().toPoint());
    } else if (pEvent->button() == Qt::RightButton) {
        // During manual spectrum input the right button completes the input, and the context menu
        // is not opened.
        if (bManualInput) {
            finishManualInput();
        } else {
            // The caller owns the menu that buildContextMenu returns; the unique_ptr deletes it
            // once the modal exec returns.
            std::unique_ptr<QMenu> pMenu(buildContextMenu());
            pMenu->exec(pEvent->globalPosition().toPoint());
        }
    }
    QWidget::mousePressEvent(pEvent);
}

void CPlotView::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        onLeftUp(pEvent->position().toPoint());
    QWidget::mouseReleaseEvent(pEvent);
}

void CPlotView::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    onMove(pt);
    // No tooltip is looked up while the legend or a band is being dragged.
    if (!bLegendDragging && !bDragging)
        updateTooltip(pt, pEvent->globalPosition().toPoint());
    QWidget::mouseMoveEvent(pEvent);
}

void CPlotView::onLeftDown(QPoint pt)
{
    const int nHit = m_legend.hitTest(pt.x(), pt.y());
    // A press outside the legend starts a band only in zoom or pan mode; otherwise nothing
    // happens.
    if (nHit == CLegend::kHitNone) {
        if (bZoomMode == 0 && bPanMode == 0)
            return;
        bDragging = true;
        // All three drag points start at the press, so a release without a move gives an empty
        // band.
        ptDragStart = ptDragCurrent = ptDragPrevious = pt;
        return;
    }
    ptLegendAnchor = pt;
    const int nEdge = m_legend.edgeAt(pt);
    // Only the legend's left and right edges start a resize; any other hit moves it.
    if (nEdge == CLegend::kEdgeLeft || nEdge == CLegend::kEdgeRight)
        m_legend.setResizeEdge(nEdge);
    bLegendDragging = true;
    // Hits below kHitSample are the legend body and get the move cursor at once; sample and bulb
    // rows keep the cursor until the pointer moves.
    if (nHit < CLegend::kHitSample)
        setCursor(Qt::SizeAllCursor);
}

void CPlotView::onMove(QPoint pt)
{
    if (bLegendDragging) {
        const int dx = pt.x() - ptLegendAnchor.x();
        const int dy = pt.y() - ptLegendAnchor.y();
        if (m_legend.isResizing()) {
            setCursor(Qt::SizeHorCursor);
            // The legend changes only once isDragStep accepts the distance from the anchor. The
            // anchor then moves to the pointer, so dx and dy are increments and do not add up
            // across moves.
            if (isDragStep(ptLegendAnchor, pt)) {
                ptLegendAnchor = pt;
                m_legend.resizeBy(dx);
                update();
            }
        } else {
            setCursor(Qt::SizeAllCursor);
            if (isDragStep(ptLegendAnchor, pt)) {
                ptLegendAnchor = pt;
                m_legend.moveBy(dx, dy);
                // The mouse is kept over the view, 20 px inside the edge it left by.
                const QRect rcClient = rect();
                // Example: in a view 300 px high, a pointer at y = 320 is put back at y = 280, and
                // x is handled the same way. The anchor follows the warped point, so the next
                // delta is measured from where the cursor now is.
                if (!rcClient.contains(pt)) {
                    QPoint ptKept = pt;
                    if (pt.y() < 0)
                        ptKept.setY(20);
                    else if (pt.y() >= rcClient.height())
                        ptKept.setY(rcClient.height() - 20);
                    if (pt.x() < 0)
                        ptKept.setX(20);
                    else if (pt.x() >= rcClient.width())
                        ptKept.setX(rcClient.width() - 20);
                    QCursor::setPos(mapToGlobal(ptKept));
                    ptLegendAnchor = ptKept;
                }
                update();
            }
        }
        return;
    }
    if (bDragging) {
        ptDragPrevious = ptDragCurrent;
        ptDragCurrent = pt;
        // In zoom mode a move only updates the band end for painting. In pan mode each accepted
        // step shifts the ranges.
        if (bPanMode != 0 && isDragStep(ptDragStart, pt))
            panStep(pt);
        update();
    }
}

void CPlotView::panStep(QPoint pt)
{
    // Both points are converted with the ranges in force before this step.
    const CFloatPoint start = screenToData(ptDragStart);
    const CFloatPoint now = screenToData(pt);
    // The start moves to the current point (onMove has just set it) even when no shift follows, so
    // each step pans only by the motion since the last step.
    ptDragStart = ptDragCurrent;
    // As for a zoom, a page without data has nothing to move: shifted, the markers of its
    // axes would read as real ranges.
    if (hasNoDataAxis())
        return;
    // The ranges move against the pointer so that the data follows it. Example: a drag from x = 10
    // to x = 12 turns [0, 100] into [-2, 98]. The y difference is reversed because the sign
    // convention is opposite for the ordinate.
    const double dx = static_cast<double>(now.x) - start.x;
    const double dy = static_cast<double>(start.y) - now.y;
    const std::vector<float> ranges = doc.axisRanges();
    // The shifted ends are computed in double, so an overflow past the float range can be detected
    // before the cast.
    const std::array<double, 4> shifted{ranges[0] - dx, ranges[1] - dx, ranges[2] + dy, ranges[3] + dy};
    // The ranges are floats, as the values they show: a step that would carry an end beyond
    // the float range (past a curve that reaches the largest float) is not taken.
    if (!std::all_of(shifted.begin(), shifted.end(), fitsFloat))
        return;
    // The current ranges go onto the zoom history before they change, so every pan step is pushed
    // on its own.
    doc.zoomHistory(CTremorDoc::kZoomPush);
    doc.setAxisRanges(static_cast<float>(shifted[0]), static_cast<float>(shifted[1]), static_cast<float>(shifted[2]),
                      static_cast<float>(shifted[3]));
    imgPicture = QImage();
}

bool CPlotView::hasNoDataAxis() const
{
    // Only the markers themselves: data whose lower bound lies as far out still zooms and pans.
    const auto isNone = [](float fLo, float fHi) {
        // Both ends must equal the unset markers exactly; an axis with only one end unset still
        // counts as having data.
        return fLo == CTremorDoc::kUnsetMinimum && fHi == CTremorDoc::kUnsetMaximum;
    };
    const std::vector<float> ranges = doc.axisRanges();
    return isNone(ranges[0], ranges[1]) || isNone(ranges[2], ranges[3]);
}

void CPlotView::onLeftUp(QPoint pt)
{
    // In manual input each left release inside the plot adds a point, in click order; a release
    // that manualInputPointAt rejects adds nothing.
    if (bManualInput)
        if (const std::optional<CFloatPoint> point = manualInputPointAt(pt))
            manualPoints.push_back(*point);
    // Every left release ends a legend move or resize, whether one was running or not.
    bLegendDragging = false;
    m_legend.endResize();
    // The zoom is taken only when the band ends qualify as a zoom rectangle; a short drag or a
    // plain click leaves the ranges as they were.
    if (bDragging && bZoomMode != 0 && isZoomRectangle(ptDragStart, ptDragCurrent))
        zoomToDrag();
    bDragging = false;
    unsetCursor();
    imgPicture = QImage();
    update();
    retryPendingDeletions();
}

void CPlotView::switchAutomaticFitsOff()
{
    // With a host, the fit switches are turned off through the plot state, which carries the four
    // log flags. Without a host, the view's own three switches are cleared.
    if (pHost != nullptr)
        pHost->sendPlotState(zoomPlotStateValues(bLogXSpectra, bLogYSpectra, bLogXAccel, bLogYAccel));
    else
        ownFitSwitches = {false, false, false};
}

void CPlotView::zoomToDrag()
{
    if (hasNoDataAxis())
        return;
    switchAutomaticFitsOff();
    // The band is normalized, so a drag in any direction gives the same zoom. Screen y grows
    // downward, so the bottom-left corner gives the low data values and the top-right corner the
    // high ones.
    const QRect rcBand = QRect(ptDragStart, ptDragCurrent).normalized();
    const CFloatPoint low = screenToData(QPoint(rcBand.left(), rcBand.bottom()));
    const CFloatPoint high = screenToData(QPoint(rcBand.right(), rcBand.top()));
    // The history is pushed only after the no-data check, so a refused zoom leaves no entry.
    doc.zoomHistory(CTremorDoc::kZoomPush);
    const bool bSpectra = isSpectrumPage();
    const std::vector<float> ranges = doc.axisRanges();
    float x1 = ranges[0], x2 = ranges[1], y1 = ranges[2], y2 = ranges[3];
    // Each axis is zoomed only if the band qualifies for it; the other axis keeps its current
    // range.
    if (zoomsAbscissa(ptDragStart, ptDragCurrent)) {
        x1 = low.x;
        x2 = high.x;
        // The abscissa uses the log flag of the current page kind. The ordinate is treated as
        // logarithmic only on spectrum pages.
        zoomedRange(x1, x2, bSpectra ? bLogXSpectra != 0 : bLogXAccel != 0);
    }
    if (zoomsOrdinate(ptDragStart, ptDragCurrent)) {
        y1 = low.y;
        y2 = high.y;
        zoomedRange(y1, y2, bSpectra && bLogYSpectra != 0);
    }
    doc.setAxisRanges(x1, x2, y1, y2);
}

void CPlotView::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    // Double-clicks of any other button go to the base class unchanged.
    if (pEvent->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(pEvent);
        return;
    }
    const QPoint pt = pEvent->position().toPoint();
    const int nHit = m_legend.hitTest(pt.x(), pt.y());
    if (nHit == CLegend::kHitNone) {
        const int nAxis = axisAtMargin(pt.x(), pt.y(), height());
        // A negative axisAtMargin result means no axis margin was hit.
        if (nAxis >= 0 && pHost != nullptr)
            pHost->openAxisParameters(nAxis);
    } else {
        onLegendDoubleClick(nHit);
        update();
    }
    // The double-click stands for the second press: handing it on as a press (the base
    // handler does) would start a legend drag or a zoom band after a dialog opened here has
    // closed, and its release went to that dialog, so nothing would end the drag.
    pEvent->accept();
}

void CPlotView::onLegendDoubleClick(int nHit)
{
    if (nHit < CLegend::kHitSample)
        return;
    // Bulb hits are numbered from kHitBulb and sample hits from kHitSample. Example: kHitBulb + 2
    // is the bulb of the third shown curve.
    const bool bBulb = nHit >= CLegend::kHitBulb;
    const int nRow = nHit - (bBulb ? CLegend::kHitBulb : CLegend::kHitSample);
    const std::vector<std::pair<CRecord*, int>> curves = shownCurves();
    if (nRow < 0 || nRow >= static_cast<int>(curves.size()))
        return;
    const auto [pRecord, j] = curves[static_cast<std::size_t>(nRow)];
    if (bBulb) {
        // The active flag is saved with the project: the change marks it modified.
        pRecord->pActive[static_cast<std::size_t>(j)] = pRecord->pActive[static_cast<std::size_t>(j)] != 0 ? 0 : 1;
        doc.SetModifiedFlag(true);
        imgPicture = QImage();
        return;
    }
    editCurveLine(*pRecord, j);
}

void CPlotView::editCurveLine(CRecord& record, int nCurve)
{
    const auto i = static_cast<std::size_t>(nCurve);
    CLineSettingDialog dialog(this);
    // Negative stored widths and sizes are shown as 0, because the dialog fields are unsigned.
    dialog.nLineWidth = static_cast<unsigned>(std::max(0, record.pLineWidth[i]));
    dialog.clrLine = record.pLineColor[i];
    dialog.nMarkerStyle = record.pMarkerStyle[i];
    dialog.nMarkerSize = static_cast<unsigned>(std::max(0, record.pMarkerSize[i]));
    dialog.clrMarkerBorder = record.pMarkerBorder[i];
    dialog.clrMarkerFill = record.pMarkerBackground[i];
    dialog.nLineStyle = lineStyleOfDash(record.pLineDash[i]);
    // When fnRunLineDialog is set, it decides acceptance in place of the modal exec.
    const bool bAccepted = fnRunLineDialog ? fnRunLineDialog(dialog) : dialog.exec() == QDialog::Accepted;
    if (!bAccepted)
        return;
    record.pLineWidth[i] = static_cast<int>(dialog.nLineWidth);
    record.pLineColor[i] = dialog.clrLine;
    record.pMarkerStyle[i] = dialog.nMarkerStyle;
    record.pMarkerSize[i] = static_cast<int>(dialog.nMarkerSize);
    record.pMarkerBorder[i] = dialog.clrMarkerBorder;
    record.pMarkerBackground[i] = dialog.clrMarkerFill;
    // dashOfLineStyle receives the stored dash and whether the style was changed in the dialog, as
    // well as the chosen style.
    record.pLineDash[i] = dashOfLineStyle(dialog.nLineStyle, record.pLineDash[i], dialog.lineStyleChanged());
    doc.SetModifiedFlag(true);
    imgPicture = QImage();
}

void CPlotView::clearHover()
{
    // A record id of 0 marks that nothing is hovered; updateTooltip treats it as no previous
    // point.
    nHoverRecordId = 0;
    nHoverCurve = -1;
    nHoverPoint = -1;
    ptHover = QPoint();
    if (!strTooltipText.isEmpty())
        QToolTip::hideText();
    strTooltipTitle.clear();
    strTooltipText.clear();
}

void CPlotView::updateTooltip(QPoint pt, QPoint ptGlobal)
{
    checkChain();
    const PlotPointHit hit = m_pointIndex.findNearest(pt);
    // Only a record of the page counts: the overlay's records belong to another window.
    const CRecord* pRecord = nullptr;
    // The hit's record pointer is checked by searching the document's record chain, so a record
    // that is not in the chain is never read.
    if (!hit.isEmpty())
        for (const CRecord* p = doc.pFirstRecord; p != nullptr && pRecord == nullptr; p = p->pNext)
            if (p == hit.pRecord)
                pRecord = p;
    const bool bValid = pRecord != nullptr && hit.point.nCurve >= 0 && hit.point.nPoint >= 0
                        && hit.point.nCurve < pRecord->nCurveCount
                        && hit.point.nPoint < pRecord->pNumPoints[static_cast<std::size_t>(hit.point.nCurve)];
    if (!bValid) {
        // The record exists but the hit indices fall outside its curves or points, so the index no
        // longer matches the data and is dropped.
        if (pRecord != nullptr)
            m_pointIndex.clear();
        clearHover();
        return;
    }
    // The first point hovered gets its tip at once. When the pointer moves to another point, the
    // old tip is hidden and the new one appears only on the next move over the same point.
    const bool bHoverValid = nHoverRecordId != 0 && nHoverCurve >= 0 && nHoverPoint >= 0;
    const bool bSame = bHoverValid && nHoverRecordId == pRecord->nId && nHoverCurve == hit.point.nCurve
                       && nHoverPoint == hit.point.nPoint;
    nHoverRecordId = pRecord->nId;
    nHoverCurve = hit.point.nCurve;
    nHoverPoint = hit.point.nPoint;
    ptHover = QPoint(hit.point.nX, hit.point.nY);
    if (bHoverValid && !bSame) {
        // Another point than the one shown: the old tip goes now, the new one at the next move.
        QToolTip::hideText();
        strTooltipTitle.clear();
        strTooltipText.clear();
        return;
    }
    const auto c = static_cast<std::size_t>(hit.point.nCurve);
    const auto p = static_cast<std::size_t>(hit.point.nPoint);
    // The point as the axes show it: the ordinate in the current unit of its quantity (the one
    // plotted), the abscissa in that of frequency or time; small values keep their digits.
    const CUnits& units = CSettings::instance().units;
    const double dX = static_cast<double>(pRecord->ppX[c][p]) * shownAbscissaFactor(units, pRecord->nKind);
    const double dY = static_cast<double>(pRecord->ppY[c][p])
                      * shownOrdinateFactor(units, pRecord->pQuantity[c]);
    // The format is the point-tooltip text with its %f widened by keptDigitsFormat for the values
    // dX and dY. The arguments follow the format's order: point index, then abscissa, then
    // ordinate.
    const QByteArray format = keptDigitsFormat(loadString(kStrPointTooltip), QStringLiteral("%f"), {dX, dY}).toUtf8();
    strTooltipTitle = pRecord->curveName(hit.point.nCurve);
    // The carriage return is removed, so only the line feed breaks the tooltip's line.
    strTooltipText = QString::asprintf(format.constData(), hit.point.nPoint, dX, dY).remove(u'\r');
    QToolTip::showText(ptGlobal, strTooltipTitle + u'\n' + strTooltipText, this);
}

QMenu* CPlotView::buildContextMenu()
{
    QMenu* pMenu = pHost != nullptr ? pHost->createContextMenu(this) : new QMenu(this);
    const QList<QAction*> base = pMenu->actions();
    // The new items go before the host menu's fifth action. With four or fewer actions, before is
    // null and Qt appends them at the end.
    QAction* pBefore = base.size() > 4 ? base.at(4) : nullptr;

    // The item has a text of its own ("Page property..."; the page tab menu's item of the same
    // command reads "Property...") and runs the frame's command, in the state the frame gives it.
    auto* pPageProperty = new QAction(loadString(kStrPageProperty), pMenu);
    QAction* pPagePropertyCommand = pHost != nullptr ? pHost->commandAction(cmd::kPageProperty) : nullptr;
    if (pPagePropertyCommand == nullptr) {
        // No page property handler yet: the item is shown, but does nothing.
        pPageProperty->setEnabled(false);
    } else {
        pPageProperty->setData(pPagePropertyCommand->data());
        pPageProperty->setEnabled(pPagePropertyCommand->isEnabled());
        // The command action is the connection's context, so the link is removed if that action is
        // destroyed.
        connect(pPageProperty, &QAction::triggered, pPagePropertyCommand, [pPagePropertyCommand] {
            pPagePropertyCommand->trigger();
        });
    }

    QList<QAction*> templateCommands;
    // Only template commands the host provides are listed; if it provides none, the whole submenu
    // is left out.
    if (pHost != nullptr)
        for (unsigned nId : {cmd::kCreateTemplate, cmd::kDeleteTemplates, cmd::kImportTemplates, cmd::kExportTemplates})
            if (QAction* pAction = pHost->commandAction(nId))
                templateCommands.push_back(pAction);

    if (!templateCommands.isEmpty()) {
        auto* pTemplates = new QMenu(loadString(kStrPlotTemplateMenu), pMenu);
        pTemplates->setObjectName(QStringLiteral("PlotTemplateMenu"));
        pTemplates->addActions(templateCommands);
        const CPlotTemplateList& list = CPlotTemplateList::instance();
        if (!list.isEmpty()) {
            // Template items go before the submenu's third command, that is, after the first two.
            // With fewer than three commands they are appended. A separator then follows them.
            QAction* pAfter = pTemplates->actions().size() > 2 ? pTemplates->actions().at(2) : nullptr;
            // At most kMenuTemplateCount templates are listed, in list order.
            const int nCount = std::min(list.count(), kMenuTemplateCount);
            for (int k = 0; k < nCount; ++k) {
                const std::shared_ptr<CPlotTemplate> spTemplate = list.templateAt(k);
                auto* pItem = new QAction(spTemplate ? spTemplate->name() : QString(), pTemplates);
                pItem->setData(cmd::kTemplateFirst + static_cast<unsigned>(k));
                // The lambda captures the index, not the template, so OnApplyTemplate looks it up
                // again in the list as it is when the item is triggered.
                connect(pItem, &QAction::triggered, this, [this, k] { OnApplyTemplate(k); });
                pTemplates->insertAction(pAfter, pItem);
            }
            pTemplates->insertSeparator(pAfter);
        }
        pMenu->insertMenu(pBefore, pTemplates);
    }
    // The final order before the host's fifth action is the template submenu, then page property,
    // then a separator.
    pMenu->insertAction(pBefore, pPageProperty);
    pMenu->insertSeparator(pBefore);
    return pMenu;
}

void CPlotView::OnApplyTemplate(int nIndex)
{
    const CPlotTemplateList& list = CPlotTemplateList::instance();
    if (nIndex < 0 || nIndex >= list.count())
        return;
    const std::shared_ptr<CPlotTemplate> spTemplate = list.templateAt(nIndex);
    // A missing template, or one with no items, titles or axes, changes nothing and does not mark
    // the document modified.
    if (!spTemplate || (spTemplate->itemCount() == 0 && !spTemplate->hasPageTitles() && !spTemplate->hasAxes()))
        return;

    const std::vector<std::pair<CRecord*, int>> curves = shownCurves();
    // Styles are paired with curves in legend order: curve k gets template item k, and extra
    // curves or extra items are left alone.
    const std::size_t nItems = std::min<std::size_t>(curves.size(), static_cast<std::size_t>(spTemplate->itemCount()));
    for (std::size_t k = 0; k < nItems; ++k) {
        const CPlotTemplateItem& item = spTemplate->itemRef(static_cast<int>(k));
        const auto [pRecord, j] = curves[k];
        const auto i = static_cast<std::size_t>(j);
        pRecord->pLineColor[i] = item.pen.colour;
        pRecord->pLineWidth[i] = item.pen.width;
        pRecord->pLineDash[i] = item.pen.style;
        pRecord->pMarkerStyle[i] = item.marker.style;
        pRecord->pMarkerSize[i] = item.marker.size;
        pRecord->pMarkerBorder[i] = item.marker.borderColour;
        pRecord->pMarkerBackground[i] = item.marker.backgroundColour;
        if (item.bCommentEnable)
            pRecord->setCurveComment(j, item.strComment);
    }

    if (spTemplate->hasPageTitles()) {
        doc.setPageTitles(spTemplate->pageTitles());
        // After the titles change, the host saves the current page.
        if (pHost != nullptr)
            pHost->saveCurrentPage();
    }

    if (spTemplate->hasAxes()) {
        const CPlotTemplateAxes axes = spTemplate->axes();
        const bool bSpectra = isSpectrumPage();
        (bSpectra ? bLogXSpectra : bLogXAccel) = axes.logX ? 1 : 0;
        (bSpectra ? bLogYSpectra : bLogYAccel) = axes.logY ? 1 : 0;
        // The user chose these axes, as with a zoom: no later refresh (a page switch, the
        // report's picture of the page) may fit them to the data again.
        switchAutomaticFitsOff();
        // The ranges are set after the log flags and the fit switches, so they are kept as given.
        doc.setAxisRanges(axes.minX, axes.maxX, axes.minY, axes.maxY);
        const bool bEnglish = uLanguage == kLanguageEnglish;
        doc.updateLabel(bEnglish, bSpectra ? CTremorDoc::kLabelFrequency : CTremorDoc::kLabelTime, axes.captionX);
        doc.updateLabel(bEnglish, nQuantity + 1, axes.captionY);
    }
    doc.SetModifiedFlag(true);
    redrawNow();
}

void CPlotView::startManualInput()
{
    bManualInput = true;
    // The hint flag and the timer are set each time input starts.
    bManualHintShown = true;
    pManualTimer->start();
}

void CPlotView::finishManualInput()
{
    if (!bManualInput)
        return;
    bManualInput = false;
    pManualTimer->stop();
    const int nPoints = static_cast<int>(manualPoints.size());
    // With too few points a message reports their count and no dialog opens. The points are still
    // discarded below.
    if (nPoints < kManualSpectrumMinimumPoints) {
        showMessage(loadString(kStrManualTooFewPoints).arg(nPoints));
    } else {
        const std::optional<ManualSpectrumParams> params =
            fnAskManualParams ? fnAskManualParams(this) : CManualSpectrParamDialog::ask(this);
        if (params) {
            std::vector<float> x, y;
            x.reserve(manualPoints.size());
            y.reserve(manualPoints.size());
            for (const CFloatPoint& point : manualPoints) {
                x.push_back(point.x);
                y.push_back(point.y);
            }
            // The points keep the order in which they were clicked. The spectrum is built with the
            // document's first record and added to the document, and recordChainChanged follows
            // the change to the record chain.
            addManualSpectrum(doc, makeManualSpectrum(x, y, *params, doc.pFirstRecord));
            recordChainChanged();
        }
    }
    // The points are discarded on every path: too few, cancelled or added.
    manualPoints.clear();
    update();
}
