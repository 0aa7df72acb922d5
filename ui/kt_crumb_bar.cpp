/*
 * Implements the breadcrumb bar. The owner's path is split into items, each item is measured with
 * the normal font, the core layout functions turn the widths into spans, and the items are painted
 * left to right after the background and any overflow item. Mouse moves pick the hot item through
 * hitTest. Button releases become click or double-click notifications for each button through
 * onItemClick, which may open the edit field first. The layout is cached and rebuilt on demand
 * whenever item, hover or size changes set bLayoutDirty. The nested edit field ends once, when it
 * loses focus, and hands the typed text, or nothing, back to endEdit.
 */
#include "ui/kt_crumb_bar.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

// The edit field laid over the bar. Enter takes the typed path, Escape or a click elsewhere
// abandons it; its keys never reach the dialog (no default button, no Escape closing it).
class KtCrumbBar::CEdit : public QLineEdit {
public:
    // pOwner is kept apart from the parent pointer so that the field can call the bar's private
    // endEdit. Being a child of the bar lets the field sit over it.
    CEdit(KtCrumbBar* pBar, const QString& strInitialText) : QLineEdit(strInitialText, pBar), pOwner(pBar) {}

    // Only Enter sets this. focusOutEvent reads it to decide whether the text is handed back or
    // the edit is abandoned.
    bool bConfirmed = false;

protected:
    // Tab and Backtab stay in the field too: the dialog's focus chain never sees them, so a
    // Tab does not end the edit.
    bool event(QEvent* pEvent) override
    {
        // Tab is caught in event() rather than keyPressEvent because QWidget::event handles Tab
        // and Backtab for focus switching before keyPressEvent would see them.
        if (pEvent->type() == QEvent::KeyPress) {
            const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
            if (nKey == Qt::Key_Tab || nKey == Qt::Key_Backtab) {
                pEvent->accept();
                return true;
            }
        }
        return QLineEdit::event(pEvent);
    }

    void keyPressEvent(QKeyEvent* pEvent) override
    {
        // Enter only marks the edit confirmed and moves focus to the bar. The edit actually ends
        // in focusOutEvent, so Enter, Escape and a click elsewhere all share one path.
        if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
            bConfirmed = true;
            pOwner->setFocus(Qt::OtherFocusReason);
            pEvent->accept();
            return;
        }
        // Escape leaves bConfirmed false, so the focus loss that follows ends the edit with no
        // text.
        if (pEvent->key() == Qt::Key_Escape) {
            pOwner->setFocus(Qt::OtherFocusReason);
            pEvent->accept();
            return;
        }
        QLineEdit::keyPressEvent(pEvent);
        // The key is accepted even after QLineEdit has handled it, so keys the field ignores do
        // not propagate up to the dialog.
        pEvent->accept();
    }

    void focusOutEvent(QFocusEvent* pEvent) override
    {
        QLineEdit::focusOutEvent(pEvent);
        // bEnded makes endEdit run once per field, even if focus leaves again before deleteLater
        // removes the field.
        if (bEnded)
            return;
        bEnded = true;
        pOwner->endEdit(bConfirmed ? std::optional<QString>(text()) : std::nullopt);
    }

private:
    KtCrumbBar* pOwner;
    bool bEnded = false;
};

KtCrumbBar::KtCrumbBar(QWidget* pParent) : QWidget(pParent)
{
    // Mouse tracking delivers move events with no button pressed, which hover lighting needs.
    // WA_OpaquePaintEvent holds because paintEvent fills the whole rect first.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // These are defaults from the palette. Both gradient colours start as the text colour, and
    // fontHot differs from fontNormal only by its underline.
    clrText = palette().color(QPalette::WindowText);
    clrHotText = palette().color(QPalette::Link);
    clrGradientFrom = clrText;
    clrGradientTo = clrText;
    fontNormal = font();
    fontHot = font();
    fontHot.setUnderline(true);
}

KtCrumbBar::~KtCrumbBar() = default;

bool KtCrumbBar::initialize(quint32 uFlags)
{
    dwFlags = uFlags;
    // Without a parent, the fonts taken from the bar's own font in the constructor remain.
    if (!parentWidget())
        return true;
    fontNormal = parentWidget()->font();
    fontHot = fontNormal;
    fontHot.setUnderline(true);
    return true;
}

void KtCrumbBar::setBackground(const QColor& clrFrom, const QColor& clrTo, bool bGradientOn)
{
    clrGradientFrom = clrFrom;
    clrGradientTo = clrTo;
    bGradient = bGradientOn;
    // clrBackground is read only while the gradient is off. If clrFrom is invalid there,
    // drawBackground falls back to the palette's Base colour.
    clrBackground = bGradientOn ? QColor() : clrFrom;
    update();
}

bool KtCrumbBar::refresh()
{
    // The items are rebuilt, so item data returns to 0 and every width is measured again.
    return setPath(strPath);
}

bool KtCrumbBar::setPath(const QString& strNewPath)
{
    // strNewPath is not stored in strPath. Notifications for clicks outside any item still report
    // the old strPath.
    return setItems(splitCrumbPath(strNewPath, strSeparator), true);
}

bool KtCrumbBar::setItems(const QStringList& texts, bool bFormat, const std::vector<quintptr>* pData)
{
    QStringList displays;
    for (int i = 0; i < texts.size(); ++i) {
        // Example: with three texts, bFormat set and CRUMB_LAST_PLAIN, items 0 and 1 are formatted
        // with nSeparatorMode and item 2 keeps its raw text.
        const bool bPlain = !bFormat || (i == texts.size() - 1 && (dwFlags & CRUMB_LAST_PLAIN));
        displays.append(bPlain ? texts[i] : formatItemText(i, texts[i], nSeparatorMode));
    }
    return setItemArrays(texts, displays, pData);
}

bool KtCrumbBar::setItemArrays(const QStringList& texts, const QStringList& displays,
                               const std::vector<quintptr>* pData)
{
    // The checks run before clearItems, so a failed call leaves the current items intact. A data
    // vector of the wrong length fails as well.
    if (texts.size() != displays.size() || (pData && pData->size() != static_cast<std::size_t>(texts.size())))
        return false;
    clearItems();
    for (int i = 0; i < texts.size(); ++i) {
        // A new item has nWidth -1, so layoutItems measures it on first use.
        auto pItem = std::make_unique<CCrumbItem>();
        pItem->strText = texts[i];
        pItem->strDisplay = displays[i];
        pItem->nIndex = i;
        pItem->dwData = pData ? (*pData)[static_cast<std::size_t>(i)] : 0;
        items.push_back(std::move(pItem));
    }
    bLayoutDirty = true;
    update();
    return true;
}

void KtCrumbBar::clearItems()
{
    // Hover and overflow state are reset because they refer to indexes that no longer exist. This
    // method does not repaint by itself.
    items.clear();
    nHotItem = -1;
    nFirstVisible = 0;
    bOverflowShown = false;
    bLayoutDirty = true;
}

quintptr KtCrumbBar::itemData(int nIndex) const
{
    // An out-of-range index reads 0, the same as an item without data.
    return nIndex >= 0 && nIndex < itemCount() ? item(nIndex).dwData : 0;
}

bool KtCrumbBar::setItemData(int nIndex, quintptr uData)
{
    if (nIndex < 0 || nIndex >= itemCount())
        return false;
    items[static_cast<std::size_t>(nIndex)]->dwData = uData;
    return true;
}

QString KtCrumbBar::itemPath(int nIndex) const
{
    QStringList texts;
    // The raw strText of each item is joined, not the display text, so formatting never enters the
    // path.
    for (const auto& pItem : items)
        texts.append(pItem->strText);
    return crumbItemPath(texts, nIndex, strSeparator);
}

QString KtCrumbBar::formatItemText(int, const QString& strText, int nMode) const
{
    return crumbDisplayText(strText, strSeparator, nMode);
}

int KtCrumbBar::measureItem(const CCrumbItem& crumb) const
{
    // Every item is measured with fontNormal, hot or not, so hovering never changes the widths.
    return QFontMetrics(fontNormal).horizontalAdvance(crumb.strDisplay);
}

int KtCrumbBar::measureOverflowItem() const
{
    return measureItem(overflowItem);
}

void KtCrumbBar::layoutItems()
{
    std::vector<int> widths;
    // Once measured, a width stays cached. A font change reaches the layout only through new
    // items, for example by calling refresh.
    for (const auto& pItem : items) {
        if (pItem->nWidth < 0)
            pItem->nWidth = measureItem(*pItem);
        widths.push_back(pItem->nWidth);
    }
    // The room starts after nLeftMargin and ends at the widget's right edge.
    const QRect rcRoom = rect().adjusted(nLeftMargin, 0, 0, 0);
    const int nRoomWidth = rcRoom.width();
    layout = CrumbLayout{};
    // The overflow item is measured only when the items do not all fit.
    long long nTotal = 0;
    for (const int nWidth : widths)
        nTotal += nWidth;
    if (!widths.empty())
        nTotal += static_cast<long long>(nSpacing) * static_cast<long long>(widths.size() - 1);
    // When everything fits, the default layout stays and overflowItem is not measured.
    if (nTotal > nRoomWidth) {
        if (overflowItem.nWidth < 0)
            overflowItem.nWidth = measureOverflowItem();
        layout = layoutCrumbs(widths, nRoomWidth, overflowItem.nWidth, nSpacing);
    }
    nFirstVisible = layout.nFirstVisible;
    bOverflowShown = layout.bOverflowShown;
    // An unmeasured overflow item, width -1, is passed as width 0.
    spans = crumbSpans(widths, layout, rcRoom.left(), std::max(overflowItem.nWidth, 0), nSpacing);
    bLayoutDirty = false;
}

int KtCrumbBar::hitTest(const QPoint& point)
{
    // Mouse events can arrive before the first paint after a change, so the layout is also rebuilt
    // here.
    if (bLayoutDirty)
        layoutItems();
    return crumbHitTest(spans, layout, point.x());
}

void KtCrumbBar::drawBackground(QPainter& painter, const QRect& rc)
{
    if (!bGradient) {
        painter.fillRect(rc, clrBackground.isValid() ? clrBackground : palette().color(QPalette::Base));
        return;
    }
    // The alpha byte is masked off, so gradientBands gets only the colour bits. Band right edges
    // are inclusive, hence the + 1 in the width.
    const unsigned uFrom = clrGradientFrom.rgb() & 0xFFFFFFu;
    const unsigned uTo = clrGradientTo.rgb() & 0xFFFFFFu;
    for (const GradientBand& band : gradientBands(uFrom, uTo, rc.left(), rc.width()))
        painter.fillRect(QRect(band.nLeft, rc.top(), band.nRight - band.nLeft + 1, rc.height()),
                         QColor(band.nRed, band.nGreen, band.nBlue));
}

void KtCrumbBar::drawItem(int nIndex, QPainter& painter, const QRect& rc)
{
    // The font is set back to fontNormal afterwards, so whatever is drawn next starts unlit.
    const bool bHot = isHot(nIndex);
    painter.setPen(bHot ? clrHotText : clrText);
    painter.setFont(bHot ? fontHot : fontNormal);
    painter.drawText(rc, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item(nIndex).strDisplay);
    painter.setFont(fontNormal);
}

void KtCrumbBar::drawOverflowItem(int nTarget, QPainter& painter, const QRect& rc)
{
    // The overflow item lights when the hot item is nTarget, the deepest hidden component, which
    // is the index hitTest returns for it.
    const bool bHot = isHot(nTarget);
    painter.setPen(bHot ? clrHotText : clrText);
    painter.setFont(bHot ? fontHot : fontNormal);
    painter.drawText(rc, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, overflowItem.strDisplay);
    painter.setFont(fontNormal);
}

void KtCrumbBar::paintEvent(QPaintEvent*)
{
    // Qt paints widgets through a back buffer, so a repaint on every mouse move does not flicker.
    QPainter painter(this);
    painter.setFont(fontNormal);
    // The background covers the whole widget before anything else, as WA_OpaquePaintEvent
    // requires.
    drawBackground(painter, rect());
    if (bLayoutDirty)
        layoutItems();
    painter.setPen(clrText);
    // This is skipped when the overflow width is 0 or unmeasured. Span right edges are exclusive,
    // hence the - 1 in the corner points.
    if (bOverflowShown && overflowItem.nWidth >= 1) {
        const QRect rc(QPoint(spans.nOverflowLeft, 0), QPoint(spans.nOverflowRight - 1, height() - 1));
        drawOverflowItem(nFirstVisible - 1, painter, rc);
    }
    // Items before nFirstVisible are not drawn, and their rcItem keeps the last rect they were
    // drawn in.
    for (int i = nFirstVisible; i < itemCount(); ++i) {
        const auto n = static_cast<std::size_t>(i);
        const QRect rc(QPoint(spans.lefts[n], 0), QPoint(spans.rights[n] - 1, height() - 1));
        drawItem(i, painter, rc);
        items[n]->rcItem = rc;
    }
}

void KtCrumbBar::mouseMoveEvent(QMouseEvent* pEvent)
{
    int nHit = hitTest(pEvent->position().toPoint());
    // Under CRUMB_LAST_NOT_HOT, the last item counts as empty space: with 4 items, a hit on index
    // 3 becomes -1.
    if ((dwFlags & CRUMB_LAST_NOT_HOT) && nHit >= 0 && nHit == itemCount() - 1)
        nHit = -1;
    if (nHit != nHotItem) {
        nHotItem = nHit;
        // Widths are cached, so a change of hot item only recomputes positions.
        bLayoutDirty = true;
    }
    update();
    QWidget::mouseMoveEvent(pEvent);
}

void KtCrumbBar::leaveEvent(QEvent* pEvent)
{
    nHotItem = -1;
    bLayoutDirty = true;
    update();
    QWidget::leaveEvent(pEvent);
}

void KtCrumbBar::resizeEvent(QResizeEvent* pEvent)
{
    bLayoutDirty = true;
    QWidget::resizeEvent(pEvent);
}

void KtCrumbBar::mousePressEvent(QMouseEvent* pEvent)
{
    // The flag is cleared on each press. Qt sends press, release, double-click, release for a
    // double click, so only the second release sees the flag set.
    bDoubleClick = false;
    QWidget::mousePressEvent(pEvent);
}

void KtCrumbBar::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    bDoubleClick = true;
    // QWidget's handler is not called because it would forward the event to mousePressEvent, which
    // would clear the flag again.
    pEvent->accept();
}

void KtCrumbBar::mouseReleaseEvent(QMouseEvent* pEvent)
{
    struct ButtonCodes {
        Qt::MouseButton button;
        quint32 uClickFlag;
        quint32 uDoubleFlag;
        int nClick;
        int nDouble;
    };
    static constexpr ButtonCodes kButtons[] = {
        {Qt::LeftButton, CRUMB_EDIT_LCLICK, CRUMB_EDIT_LDBLCLK, CRUMBN_LCLICK, CRUMBN_LDBLCLK},
        {Qt::RightButton, CRUMB_EDIT_RCLICK, CRUMB_EDIT_RDBLCLK, CRUMBN_RCLICK, CRUMBN_RDBLCLK},
        {Qt::MiddleButton, CRUMB_EDIT_MCLICK, CRUMB_EDIT_MDBLCLK, CRUMBN_MCLICK, CRUMBN_MDBLCLK},
    };
    const QPoint point = pEvent->position().toPoint();
    for (const ButtonCodes& codes : kButtons) {
        if (pEvent->button() != codes.button)
            continue;
        const int nHit = hitTest(point);
        // A double click always notifies, even on the last item under CRUMB_LAST_NO_CLICK. Only
        // single clicks honour that flag.
        if (bDoubleClick) {
            bDoubleClick = false;
            onItemClick(nHit, point, codes.uDoubleFlag, codes.nDouble);
        } else if (!(nHit >= 0 && (dwFlags & CRUMB_LAST_NO_CLICK) && nHit == itemCount() - 1)) {
            onItemClick(nHit, point, codes.uClickFlag, codes.nClick);
        }
    }
    QWidget::mouseReleaseEvent(pEvent);
}

void KtCrumbBar::onItemClick(int nItem, const QPoint& point, quint32 uEditFlag, int nCode)
{
    // Under CRUMB_EDIT_EMPTY_ONLY, the edit opens only for a click on no item (nItem -1). The
    // notification follows in either case.
    if ((dwFlags & uEditFlag) && (!(dwFlags & CRUMB_EDIT_EMPTY_ONLY) || nItem < 0))
        beginEdit();
    notifyParent(nItem, nCode, point);
}

void KtCrumbBar::contextMenuEvent(QContextMenuEvent* pEvent)
{
    // QWidget's handler is not called, so the event is not ignored and does not reach the parent.
    // A click outside the items does nothing.
    const int nHit = hitTest(pEvent->pos());
    if (nHit >= 0)
        onItemContextMenu(nHit);
}

// Does nothing here; a subclass may override it.
void KtCrumbBar::onItemContextMenu(int) {}

void KtCrumbBar::notifyParent(int nItem, int nCode, const QPoint& point)
{
    CrumbNotification notification;
    notification.nCode = nCode;
    notification.nItem = nItem;
    // With no item, the bar's strPath is reported. This is also how CRUMBN_PATHEDITED carries the
    // new path.
    notification.strPath = nItem >= 0 ? itemPath(nItem) : strPath;
    notification.pt = point;
    emit crumbNotify(notification);
}

QWidget* KtCrumbBar::editField() const
{
    return pEdit;
}

void KtCrumbBar::beginEdit()
{
    // A second call while the field is open does nothing.
    if (pEdit)
        return;
    // The field starts with strPath, not with the items joined. It covers the bar's size at this
    // moment and does not follow later resizes.
    pEdit = new CEdit(this, strPath);
    pEdit->setGeometry(rect());
    pEdit->setFont(fontNormal);
    pEdit->show();
    pEdit->setFocus(Qt::OtherFocusReason);
    pEdit->selectAll();
}

void KtCrumbBar::endEdit(const std::optional<QString>& text)
{
    // pEdit is cleared first so that editField reports none and beginEdit can open a new field at
    // once. Deletion is deferred because this runs inside the field's own focusOutEvent.
    CEdit* pEnded = pEdit;
    pEdit = nullptr;
    if (pEnded)
        pEnded->deleteLater();
    if (text)
        onPathEdited(*text);
    else if (parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

void KtCrumbBar::onPathEdited(const QString& strText)
{
    // Focus goes to the bar even when the text is unchanged, but an unchanged text sends no
    // notification.
    setFocus(Qt::OtherFocusReason);
    if (strText == strPath)
        return;
    strPath = strText;
    // The items are rebuilt before the notification, so the owner already sees them for the new
    // path.
    refresh();
    update();
    notifyParent(-1, CRUMBN_PATHEDITED, QPoint(0, 0));
}
