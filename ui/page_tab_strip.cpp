/*
 * Implements the page tab strip: the titles and the current tab are plain state, while the layout
 * (first tab in view, rectangles of the tabs in view, arrow state) is a mutable cache. The cache
 * is rebuilt by ensureLaidOut whenever the strip's width differs from the width last laid out. The
 * mutators change titles or the current tab and then call showTab, which runs scrollIntoView, then
 * layoutTabs, then layoutInto. Painting, hit tests and tabRect call ensureLaidOut first, so they
 * never read a layout made for another width. Natural tab widths are cached per index and the tab
 * height once; both are dropped on a font or style change.
 */
#include "ui/page_tab_strip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {
// One notch of a mouse wheel, eighths of a degree: one tab.
constexpr int kWheelNotch = 120;
// The strip's preferred width holds this many tabs at most.
constexpr int kHintedTabs = 10;
} // namespace

CPageTabStrip::CPageTabStrip(QWidget* pParent) : QWidget(pParent)
{
    // StrongFocus lets a click or the Tab key give the strip focus, so Left and Right reach
    // keyPressEvent; without WA_Hover the hover events handled in event() never arrive.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    // The arrows are hidden children until layoutTabs needs them; auto-repeat scrolls again while
    // an arrow is held, and NoFocus leaves the keyboard focus on the strip.
    const auto makeArrow = [this](Qt::ArrowType arrow, const char* szName, int nStep) {
        auto* pArrow = new QToolButton(this);
        pArrow->setObjectName(QLatin1String(szName));
        pArrow->setArrowType(arrow);
        pArrow->setAutoRepeat(true);
        pArrow->setFocusPolicy(Qt::NoFocus);
        pArrow->hide();
        connect(pArrow, &QToolButton::clicked, this, [this, nStep] { scrollTabs(nStep); });
        return pArrow;
    };
    pScrollBack = makeArrow(Qt::LeftArrow, "ScrollLeftButton", -1);
    pScrollOn = makeArrow(Qt::RightArrow, "ScrollRightButton", 1);
    // With no tabs, layoutInto fits at once, so this first layout hides both arrows and disables
    // them.
    layoutTabs();
}

QString CPageTabStrip::oneLineTitle(const QString& strTitle)
{
    // Every character that breaks a line: line feed, vertical tab, form feed, carriage return,
    // next line and the line and paragraph separators.
    const auto isBreak = [](QChar ch) {
        return (ch.unicode() >= 0x0A && ch.unicode() <= 0x0D) || ch.unicode() == 0x85 ||
               ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator;
    };
    // Titles without a break are returned as they are, with no copy; "a\r\nb" becomes "a b", while
    // "a\n\nb" becomes "a  b" with two spaces.
    if (std::none_of(strTitle.begin(), strTitle.end(), isBreak))
        return strTitle;
    QString strLine;
    strLine.reserve(strTitle.size());
    for (qsizetype i = 0; i < strTitle.size(); ++i) {
        const QChar ch = strTitle.at(i);
        if (!isBreak(ch)) {
            strLine.append(ch);
            continue;
        }
        strLine.append(QLatin1Char(' '));
        // A carriage return and line feed are one break.
        if (ch == QLatin1Char('\r') && i + 1 < strTitle.size() && strTitle.at(i + 1) == QLatin1Char('\n'))
            ++i;
    }
    return strLine;
}

QString CPageTabStrip::tabText(int nTab) const
{
    return nTab >= 0 && nTab < count() ? titles.at(nTab) : QString();
}

void CPageTabStrip::setTabText(int nTab, const QString& strText)
{
    if (nTab < 0 || nTab >= count())
        return;
    titles[nTab] = strText;
    // Only this tab's cached width is stale; the relayout keeps the current tab in view even if
    // this title grew or shrank.
    naturalWidths.erase(nTab);
    showTab(nCurrentTab);
    update();
}

void CPageTabStrip::setTabs(const QStringList& newTitles, int nCurrent)
{
    titles = newTitles;
    // Widths are cached by index, so new titles make every entry stale; updateGeometry is needed
    // because sizeHint measures the first tabs.
    naturalWidths.clear();
    updateGeometry();
    nCurrentTab = titles.isEmpty() ? -1 : std::clamp(nCurrent, 0, count() - 1);
    // The index under the pointer may now name another tab; the next hover event sets it again.
    nHotTab = -1;
    // New tabs are shown from the first as far as the current one allows, at whatever width the
    // strip has by the time it shows: one hidden, or not yet stretched over the window, has too
    // little room to place them now.
    nWishedFirst = 0;
    nFirstVisible = 0;
    scrollIntoView(nCurrentTab);
    update();
}

void CPageTabStrip::moveTab(int nFrom, int nTo)
{
    if (nFrom < 0 || nFrom >= count() || nTo < 0 || nTo >= count() || nFrom == nTo)
        return;
    // After QList::move the tab stands at nTo. For nFrom 1, nTo 4 and current 3, tabs 2 to 4 shift
    // left and current becomes 2; for nFrom 4, nTo 1 and current 2, it becomes 3.
    titles.move(nFrom, nTo);
    naturalWidths.clear();
    if (nCurrentTab == nFrom)
        nCurrentTab = nTo;
    else if (nFrom < nCurrentTab && nCurrentTab <= nTo)
        --nCurrentTab;
    else if (nTo <= nCurrentTab && nCurrentTab < nFrom)
        ++nCurrentTab;
    showTab(nCurrentTab);
    update();
}

void CPageTabStrip::setCurrentIndex(int nTab)
{
    if (nTab < 0 || nTab >= count())
        return;
    // The signal goes out after the state and the view are updated, so a slot sees the new tab in
    // view; selecting the current tab again still scrolls it into view but emits nothing.
    const bool bChanged = nTab != nCurrentTab;
    nCurrentTab = nTab;
    showTab(nTab);
    update();
    if (bChanged)
        emit currentChanged(nTab);
}

int CPageTabStrip::tabHeight() const
{
    if (nTabHeight >= 0)
        return nTabHeight;
    QStyleOptionTab option;
    // Index -1 fills only the widget-wide fields of the option, so the height does not depend on
    // any one tab.
    initTabOption(option, -1);
    const int nHorizontal = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int nVertical = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    nTabHeight = style()
                     ->sizeFromContents(QStyle::CT_TabBarTab, &option,
                                        QSize(nHorizontal, fontMetrics().height() + nVertical), this)
                     .height();
    return nTabHeight;
}

int CPageTabStrip::tabWidth(int nTab) const
{
    // Capping at the tab area keeps one long title from passing the arrows. The floor of 1 makes
    // the layout loop always advance: natural 500 and area 300 give 300, and area 0 gives 1.
    return std::max(1, std::min(naturalTabWidth(nTab), tabAreaWidth()));
}

int CPageTabStrip::naturalTabWidth(int nTab) const
{
    if (const auto it = naturalWidths.find(nTab); it != naturalWidths.end())
        return it->second;
    QStyleOptionTab option;
    initTabOption(option, -1);
    const int nHorizontal = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int nVertical = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    const QFontMetrics metrics = fontMetrics();
    const QSize szContents(metrics.horizontalAdvance(oneLineTitle(tabText(nTab))) + nHorizontal, metrics.height() + nVertical);
    const int nWidth = style()->sizeFromContents(QStyle::CT_TabBarTab, &option, szContents, this).width();
    naturalWidths.emplace(nTab, nWidth);
    return nWidth;
}

int CPageTabStrip::arrowWidth() const
{
    // The floor keeps a style that reports no scroll button width from collapsing the arrows and
    // the tab area computed from them.
    return std::max(1, style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, this));
}

int CPageTabStrip::tabAreaWidth() const
{
    // A strip narrower than the two arrows leaves the tabs 0, not a negative width.
    return std::max(0, bArrowsShown ? width() - 2 * arrowWidth() : width());
}

bool CPageTabStrip::layoutInto(int nWidth) const
{
    vecShown.clear();
    const int nHeight = tabHeight();
    int x = 0;
    int nTab = nFirstVisible;
    // The loop stops once x reaches nWidth, so the last tab placed may stick out. With width 250,
    // three tabs of 100 are placed at 0, 100 and 200; x ends at 300 and the result is false.
    for (; nTab < count() && x < nWidth; ++nTab) {
        const int nTabWidth = tabWidth(nTab);
        vecShown.emplace_back(x, 0, nTabWidth, nHeight);
        x += nTabWidth;
    }
    return nTab == count() && x <= nWidth;
}

void CPageTabStrip::layoutTabs() const
{
    nLaidOutWidth = width();
    // Keeps the first tab valid after the tab count shrank; with no tabs it is 0.
    nFirstVisible = std::clamp(nFirstVisible, 0, std::max(0, count() - 1));
    // Without the arrows when every tab fits; tabWidth() caps a tab at the width it is given.
    bArrowsShown = false;
    // The first attempt uses the full width without arrows; the narrower area is only laid out
    // when the strip is scrolled or the end does not fit.
    bool bEndFits = layoutInto(width());
    if (nFirstVisible > 0 || !bEndFits) {
        bArrowsShown = true;
        bEndFits = layoutInto(tabAreaWidth());
        if (bEndFits && nFirstVisible > 0) {
            // Room after the last tab (the strip grew, tabs went): earlier tabs come back into view.
            int nSpare = tabAreaWidth() - (vecShown.empty() ? 0 : vecShown.back().right() + 1);
            int nFirst = nFirstVisible;
            while (nFirst > 0 && tabWidth(nFirst - 1) <= nSpare)
                nSpare -= tabWidth(--nFirst);
            if (nFirst != nFirstVisible) {
                nFirstVisible = nFirst;
                // This recursion ends because nFirstVisible only decreases. With area 400, five
                // tabs of 100 and first tab 3, tabs 3 and 4 leave 200 spare; tabs 2 and 1 fit, so
                // tabs 1 to 4 then fill the area exactly.
                layoutTabs();
                return;
            }
        }
    }
    const int nArrow = arrowWidth();
    const int nHeight = tabHeight();
    // Both arrows are placed at the right end even while hidden, so showing them later needs no
    // new geometry.
    pScrollBack->setGeometry(width() - 2 * nArrow, 0, nArrow, nHeight);
    pScrollOn->setGeometry(width() - nArrow, 0, nArrow, nHeight);
    pScrollBack->setVisible(bArrowsShown);
    pScrollOn->setVisible(bArrowsShown);
    pScrollBack->setEnabled(nFirstVisible > 0);
    // scrollTabs refuses to scroll on while this is false, as the disabled forward arrow does.
    bTabsAfter = !bEndFits;
    pScrollOn->setEnabled(bTabsAfter);
}

void CPageTabStrip::scrollIntoView(int nTab) const
{
    // An index outside the tabs, such as -1 with no tabs, only lays the tabs out.
    if (nTab < 0 || nTab >= count()) {
        layoutTabs();
        return;
    }
    if (nTab < nFirstVisible)
        nFirstVisible = nTab;
    layoutTabs();
    const auto nShown = static_cast<std::size_t>(nTab - nFirstVisible);
    // QRect::right() is inclusive, so a right edge below the area width means the tab ends inside
    // it.
    if (nShown < vecShown.size() && vecShown[nShown].right() < tabAreaWidth())
        return;
    // The tab goes to the right end, the arrows shown: earlier tabs fill the strip before it.
    bArrowsShown = true;
    const int nArea = tabAreaWidth();
    int nFirst = nTab;
    int nUsed = tabWidth(nTab);
    // With area 300, tabs of 100 and nTab 7, tabs 6 and 5 fit before it and tab 4 would make 400,
    // so tabs 5 to 7 fill the strip.
    while (nFirst > 0 && nArea > 0 && nUsed + tabWidth(nFirst - 1) <= nArea)
        nUsed += tabWidth(--nFirst);
    nFirstVisible = nFirst;
    layoutTabs();
}

void CPageTabStrip::showTab(int nTab)
{
    // Laying out first makes nFirstBefore belong to the current width, so a width change alone is
    // not taken for a scroll.
    ensureLaidOut();
    const int nFirstBefore = nFirstVisible;
    scrollIntoView(nTab);
    // A hidden strip may have no width yet: what it would scroll to says nothing of the tabs
    // the user is to see.
    if (isVisible() && nFirstVisible != nFirstBefore)
        nWishedFirst = nFirstVisible;
    else
        nWishedFirst = std::min(nWishedFirst, std::max(nTab, 0));
}

void CPageTabStrip::ensureLaidOut() const
{
    if (nLaidOutWidth != width()) {
        // A new width starts again from the user's last view rather than the last layout, so
        // narrowing and widening again returns to the same tabs.
        nFirstVisible = nWishedFirst;
        scrollIntoView(nCurrentTab);
    }
}

int CPageTabStrip::firstVisibleTab() const
{
    ensureLaidOut();
    return nFirstVisible;
}

int CPageTabStrip::visibleTabCount() const
{
    ensureLaidOut();
    return static_cast<int>(vecShown.size());
}

bool CPageTabStrip::scrollTabs(int nSteps)
{
    ensureLaidOut();
    if (nSteps == 0 || count() == 0)
        return false;
    if (nSteps < 0 && nFirstVisible == 0)
        return false;
    if (nSteps > 0 && !bTabsAfter)
        return false;
    // Steps past the end stop at the last tab; layoutTabs may then pull the first tab back to fill
    // the strip, and the wished first tab records that adjusted value.
    nFirstVisible = std::clamp(nFirstVisible + nSteps, 0, count() - 1);
    nHotTab = -1;
    layoutTabs();
    nWishedFirst = nFirstVisible;
    update();
    return true;
}

QRect CPageTabStrip::tabRect(int nTab) const
{
    if (nTab < 0 || nTab >= count())
        return QRect();
    ensureLaidOut();
    const int nShown = nTab - nFirstVisible;
    if (nShown >= 0 && nShown < visibleTabCount())
        return vecShown[static_cast<std::size_t>(nShown)];
    int x = 0;
    if (nShown < 0) {
        // A tab scrolled out at the left gets a negative x: with first tab 5, tab 3 and widths of
        // 100, x is -200.
        for (int i = nFirstVisible - 1; i >= nTab; --i)
            x -= tabWidth(i);
    } else {
        // A later tab starts where the last shown tab ends, plus the widths of the tabs in
        // between.
        x = vecShown.empty() ? 0 : vecShown.back().right() + 1;
        for (int i = nFirstVisible + visibleTabCount(); i < nTab; ++i)
            x += tabWidth(i);
    }
    return QRect(x, 0, tabWidth(nTab), tabHeight());
}

int CPageTabStrip::tabAt(const QPoint& ptStrip) const
{
    ensureLaidOut();
    // The last shown tab may extend under the arrows, so points there are rejected before its
    // rectangle is tested.
    if (ptStrip.x() < 0 || ptStrip.x() >= tabAreaWidth())
        return -1;
    for (std::size_t i = 0; i < vecShown.size(); ++i)
        if (vecShown[i].contains(ptStrip))
            return nFirstVisible + static_cast<int>(i);
    return -1;
}

void CPageTabStrip::initTabOption(QStyleOptionTab& option, int nTab) const
{
    option.initFrom(this);
    // initFrom sets focus and hover for the whole widget; they are cleared so only the current tab
    // shows focus and only the hot tab shows hover.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.shape = QTabBar::RoundedSouth;
    option.documentMode = false;
    if (nTab < 0 || nTab >= count())
        return;
    option.rect = tabRect(nTab);
    option.row = 0;
    if (nTab == nCurrentTab) {
        option.state |= QStyle::State_Selected;
        if (hasFocus())
            option.state |= QStyle::State_HasFocus;
    }
    if (nTab == nHotTab)
        option.state |= QStyle::State_MouseOver;
    if (count() == 1)
        option.position = QStyleOptionTab::OnlyOneTab;
    else if (nTab == 0)
        option.position = QStyleOptionTab::Beginning;
    else if (nTab == count() - 1)
        option.position = QStyleOptionTab::End;
    else
        option.position = QStyleOptionTab::Middle;
    // The check on nCurrentTab keeps tab 0 from reading as "previous is selected" when there is no
    // current tab, since -1 equals 0 - 1.
    if (nCurrentTab >= 0 && nCurrentTab == nTab - 1)
        option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
    else if (nCurrentTab >= 0 && nCurrentTab == nTab + 1)
        option.selectedPosition = QStyleOptionTab::NextIsSelected;
    else
        option.selectedPosition = QStyleOptionTab::NotAdjacent;
    // The styles draw the label with mnemonics: a title's ampersand is doubled to show as it is.
    // A title wider than the strip ends in an ellipsis.
    const int nTextWidth = option.rect.width() - style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const QString strTitle = oneLineTitle(titles.at(nTab));
    const QString strShown = fontMetrics().horizontalAdvance(strTitle) > nTextWidth
                                 ? fontMetrics().elidedText(strTitle, Qt::ElideRight, std::max(0, nTextWidth))
                                 : strTitle;
    option.text = QString(strShown).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void CPageTabStrip::paintEvent(QPaintEvent*)
{
    // Hover and keys may change nothing about width, but a resize without a resize event would
    // leave vecShown stale here.
    ensureLaidOut();
    QPainter painter(this);
    QStyleOptionTabBarBase base;
    base.initFrom(this);
    base.shape = QTabBar::RoundedSouth;
    base.documentMode = false;
    // Tabs along the bottom edge hang from a base line along the strip's top.
    base.rect = QRect(0, 0, width(), style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this));
    for (const QRect& rcTab : vecShown)
        base.tabBarRect |= rcTab;
    const int nCurrentShown = nCurrentTab - nFirstVisible;
    if (nCurrentTab >= 0 && nCurrentShown >= 0 && nCurrentShown < visibleTabCount())
        base.selectedTabRect = vecShown[static_cast<std::size_t>(nCurrentShown)];
    style()->drawPrimitive(QStyle::PE_FrameTabBarBase, &base, &painter, this);

    // The clip keeps a partly shown last tab from drawing under the arrows.
    painter.setClipRect(QRect(0, 0, tabAreaWidth(), height()));
    // The current tab last: it overlaps its neighbours.
    for (int i = 0; i < visibleTabCount(); ++i) {
        const int nTab = nFirstVisible + i;
        if (nTab == nCurrentTab)
            continue;
        QStyleOptionTab option;
        initTabOption(option, nTab);
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
    }
    if (nCurrentTab >= 0 && nCurrentShown >= 0 && nCurrentShown < visibleTabCount()) {
        QStyleOptionTab option;
        initTabOption(option, nCurrentTab);
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
    }
}

bool CPageTabStrip::event(QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // The event still goes on to QWidget::event, so the base class handles hover as well.
        setHotTab(tabAt(static_cast<QHoverEvent*>(pEvent)->position().toPoint()));
        break;
    case QEvent::HoverLeave:
        setHotTab(-1);
        break;
    default:
        break;
    }
    return QWidget::event(pEvent);
}

void CPageTabStrip::setHotTab(int nTab)
{
    if (nTab == nHotTab)
        return;
    nHotTab = nTab;
    update();
}

void CPageTabStrip::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    // ensureLaidOut does nothing when the width is unchanged.
    ensureLaidOut();
}

void CPageTabStrip::changeEvent(QEvent* pEvent)
{
    QWidget::changeEvent(pEvent);
    if (pEvent->type() == QEvent::FontChange || pEvent->type() == QEvent::StyleChange) {
        naturalWidths.clear();
        nTabHeight = -1;
        updateGeometry();
        // layoutTabs is called directly: the width is the same, so ensureLaidOut would skip, yet
        // the tab widths changed.
        layoutTabs();
        update();
    }
}

void CPageTabStrip::keyPressEvent(QKeyEvent* pEvent)
{
    // Only plain Left and Right are taken; any other key or modifier goes to the base class.
    const int nStep = pEvent->key() == Qt::Key_Left ? -1 : pEvent->key() == Qt::Key_Right ? 1 : 0;
    if (nStep == 0 || pEvent->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(pEvent);
        return;
    }
    // The clamp stops at the ends: Left on tab 0 selects tab 0 again and emits nothing.
    if (nCurrentTab >= 0)
        setCurrentIndex(std::clamp(nCurrentTab + nStep, 0, count() - 1));
    pEvent->accept();
}

void CPageTabStrip::wheelEvent(QWheelEvent* pEvent)
{
    const QPoint ptAngle = pEvent->angleDelta();
    // The stronger axis counts, so a horizontal wheel or a tilted trackpad works too.
    nWheelAngle += std::abs(ptAngle.y()) >= std::abs(ptAngle.x()) ? ptAngle.y() : ptAngle.x();
    // Turned away from the user: the tab before.
    const int nSteps = nWheelAngle / kWheelNotch;
    // Small deltas add up: 50 then 80 make 130, which gives one step and keeps 10. -130 gives -1
    // and keeps -10, because division truncates toward zero.
    nWheelAngle -= nSteps * kWheelNotch;
    if (nSteps != 0 && nCurrentTab >= 0)
        setCurrentIndex(std::clamp(nCurrentTab - nSteps, 0, count() - 1));
    pEvent->accept();
}

QSize CPageTabStrip::sizeHint() const
{
    // Room for the first few tabs, as a tab bar of a few tabs asks; the tool bar stretches the
    // strip over the window's width anyway.
    const int nHinted = std::min(count(), kHintedTabs);
    // Fifteen tabs hint two arrows plus the first ten natural widths; three tabs hint their widths
    // alone and no arrows.
    int nWidth = nHinted < count() ? 2 * arrowWidth() : 0;
    for (int i = 0; i < nHinted; ++i)
        nWidth += naturalTabWidth(i);
    return QSize(std::max(nWidth, 3 * arrowWidth()), tabHeight());
}

QSize CPageTabStrip::minimumSizeHint() const
{
    // Leaves one arrow's width of tab area beside the two arrows.
    return QSize(3 * arrowWidth(), tabHeight());
}
