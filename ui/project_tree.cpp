// Longer than most: one widget holding refill, kept state, keys, mouse, drag and drop together.
#include "ui/project_tree.h"

#include "core/page_list.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/link_paths.h"
#include "io/vm_export.h"
#include "ui/editor_keys.h"
#include "ui/file_drop_answer.h"
#include "ui/tree_images.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QHeaderView>
#include <QTimerEvent>
#include <QCursor>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QUrl>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {
// Text of the empty-project root ("Empty project" / "Нет данных").
constexpr unsigned kStringEmptyProject = 61295;

constexpr int kRoleRecordId = Qt::UserRole;
constexpr int kRoleCurve = Qt::UserRole + 1;
constexpr int kRoleImage = Qt::UserRole + 2;

// Chain marks of linked records, drawn on the lower edge of the first curve's row.
const QColor kLinkedColor(80, 160, 0);
const QColor kBrokenLinkColor(220, 0, 0);

// Set while a drag of this program runs; the user-interface thread alone reads and writes it.
bool bOwnDragRunning = false;

// The image of a curve as a refill shows it.
int curveImage(const CRecord& record, int nCurve)
{
    const auto i = static_cast<std::size_t>(nCurve);
    return curveIcon(record, nCurve, i < record.pVisible.size() && record.pVisible[i] != 0);
}

// The view scrolls to every new caret while its auto-scroll is on. The mouse moves the caret
// only to the item under the pointer, or back to where it was (a Ctrl press leaves it there
// until the release): were the view to scroll to either, the rows would slide under a pointer
// that is still pressed, and the next click, right click or Space would land on another record.
// So no mouse gesture scrolls the tree (nor does the view's own scroll to the pressed item a
// double-click time later); the keys still do.
class CTreeMouseScrollPause {
public:
    explicit CTreeMouseScrollPause(QAbstractItemView& view) : view(view), bAutoScroll(view.hasAutoScroll())
    {
        view.setAutoScroll(false);
    }
    ~CTreeMouseScrollPause() { view.setAutoScroll(bAutoScroll); }
    CTreeMouseScrollPause(const CTreeMouseScrollPause&) = delete;
    CTreeMouseScrollPause& operator=(const CTreeMouseScrollPause&) = delete;

private:
    QAbstractItemView& view;
    bool bAutoScroll;
};

bool contains(const TreeItemList& items, const TreeItemRef& ref)
{
    return std::find(items.begin(), items.end(), ref) != items.end();
}

// The label editor: the text goes to the tree's rename rule, never straight into the item.
class CRenameDelegate : public QStyledItemDelegate
{
public:
    explicit CRenameDelegate(CProjectTree& tree) : QStyledItemDelegate(&tree), tree(tree) {}

    void setModelData(QWidget* pEditor, QAbstractItemModel*, const QModelIndex&) const override
    {
        if (auto* pLine = qobject_cast<QLineEdit*>(pEditor))
            tree.finishRename(pLine->text());
    }

    // Keys typed into the label editor are text for the name. Enter, Escape and Tab end the
    // rename: Tab takes the text as Enter does, and no editor opens on the next item.
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (claimEditorKeys(pEvent))
            return true;
        auto* pEditor = qobject_cast<QWidget*>(pObject);
        if (pEditor != nullptr && pEvent->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(pEvent)->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                emit commitData(pEditor);
                emit closeEditor(pEditor, QAbstractItemDelegate::NoHint);
                tree.renameEndedByKey();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape: {
                const bool bHandled = QStyledItemDelegate::eventFilter(pObject, pEvent);
                tree.renameEndedByKey();
                return bHandled;
            }
            default:
                break;
            }
        }
        return QStyledItemDelegate::eventFilter(pObject, pEvent);
    }

private:
    CProjectTree& tree;
};
} // namespace

CProjectTree::CProjectTree(QWidget* pParent) : QTreeWidget(pParent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setAcceptDrops(true);
    setIconSize(QSize(16, 16));
    setItemDelegate(new CRenameDelegate(*this));
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { bEditing = false; });
    showPlaceholder();
}

CProjectTree::~CProjectTree() = default;

void CProjectTree::setDocument(CTremorDoc* pDocument)
{
    pDoc = pDocument;
}

TreeItemRef CProjectTree::refOf(const QTreeWidgetItem* pItem) const
{
    if (pItem == nullptr)
        return {};
    return TreeItemRef{pItem->data(0, kRoleRecordId).toULongLong(), pItem->data(0, kRoleCurve).toInt()};
}

QTreeWidgetItem* CProjectTree::itemOf(const TreeItemRef& ref) const
{
    if (ref.isNull())
        return nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* pTop = topLevelItem(i);
        if (refOf(pTop) == ref)
            return pTop;
        for (int j = 0; j < pTop->childCount(); ++j)
            if (refOf(pTop->child(j)) == ref)
                return pTop->child(j);
    }
    return nullptr;
}

int CProjectTree::icon(const TreeItemRef& ref) const
{
    const QTreeWidgetItem* pItem = itemOf(ref);
    return pItem == nullptr ? kNoImage : pItem->data(0, kRoleImage).toInt();
}

void CProjectTree::setIcon(const TreeItemRef& ref, int nImage)
{
    if (QTreeWidgetItem* pItem = itemOf(ref)) {
        pItem->setData(0, kRoleImage, nImage);
        pItem->setIcon(0, treeImageIcon(nImage));
    }
}

bool CProjectTree::isShowingPlaceholder() const
{
    return topLevelItemCount() == 1 && refOf(topLevelItem(0)).isNull();
}

QTreeWidgetItem* CProjectTree::makeItem(const QString& strText, const TreeItemRef& ref, int nImage, bool bBold)
{
    auto* pItem = new QTreeWidgetItem;
    pItem->setText(0, strText.left(kMaxTreeItemText));
    pItem->setData(0, kRoleRecordId, QVariant::fromValue<qulonglong>(ref.nRecordId));
    pItem->setData(0, kRoleCurve, ref.nCurve);
    pItem->setData(0, kRoleImage, nImage);
    if (nImage != kNoImage)
        pItem->setIcon(0, treeImageIcon(nImage));
    pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    if (bBold) {
        QFont font = pItem->font(0);
        font.setBold(true);
        pItem->setFont(0, font);
    }
    return pItem;
}

void CProjectTree::showPlaceholder()
{
    QTreeWidgetItem* pRoot = makeItem(loadString(kStringEmptyProject), TreeItemRef{}, kIconFolder, true);
    pRoot->setFlags(pRoot->flags() & ~Qt::ItemIsEditable);
    QTreeWidgetItem* pChild = makeItem(QString(), TreeItemRef{}, kNoImage, false);
    pChild->setFlags(pChild->flags() & ~Qt::ItemIsEditable);
    pRoot->addChild(pChild);
    addTopLevelItem(pRoot);
}

void CProjectTree::appendRecord(const CRecord& record)
{
    if (record.nCurveCount < 2) {
        // An empty record still gets its row, so that it can be chosen and removed.
        const int nImage = record.nCurveCount == 1 ? curveImage(record, 0) : kIconSpectrumHidden;
        addTopLevelItem(makeItem(treeItemText(record, 0), TreeItemRef{record.nId, 0}, nImage, false));
        return;
    }
    QTreeWidgetItem* pFolder =
        makeItem(treeItemText(record, TreeItemRef::kFolder), TreeItemRef::folder(record.nId), kIconFolder, true);
    for (int i = 0; i < record.nCurveCount; ++i)
        pFolder->addChild(makeItem(treeItemText(record, i), TreeItemRef{record.nId, i}, curveImage(record, i), false));
    addTopLevelItem(pFolder);
}

void CProjectTree::clearItems()
{
    // A refill while a name is being typed ends that edit without taking its text.
    if (bEditing)
        bEditCancelled = true;
    clear();
}

void CProjectTree::rebuild(bool bFull)
{
    const CRecord* pFirst = pDoc != nullptr ? pDoc->pFirstRecord : nullptr;
    int nItemCount = topLevelItemCount();
    bool bStale = isShowingPlaceholder();
    for (int i = 0; i < topLevelItemCount() && !bStale; ++i) {
        const QTreeWidgetItem* pTop = topLevelItem(i);
        nItemCount += pTop->childCount();
        const CRecord* pRecord = findRecordById(pFirst, refOf(pTop).nRecordId);
        // A record gone or with another number of curves than its items: refill everything.
        bStale = pRecord == nullptr || (pTop->childCount() == 0 ? pRecord->nCurveCount >= 2
                                                                 : pTop->childCount() != pRecord->nCurveCount);
    }

    if (bFull || pFirst == nullptr || nItemCount < 3 || bStale) {
        const ViewState state = captureState();
        nShownPageId = currentPageId();
        clearItems();
        if (pFirst == nullptr) {
            showPlaceholder();
        } else {
            for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
                appendRecord(*p);
            applyState(state, true);
        }
    } else {
        QSet<std::uint64_t> shown;
        for (int i = 0; i < topLevelItemCount(); ++i)
            shown.insert(refOf(topLevelItem(i)).nRecordId);
        for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
            if (!shown.contains(p->nId))
                appendRecord(*p);
        if (topLevelItemCount() > 0)
            scrollToItem(topLevelItem(topLevelItemCount() - 1));
    }
    findLinks();
    viewport()->update();
}

void CProjectTree::findLinks()
{
    vecLinked.clear();
    vecBrokenLinks.clear();
    if (pDoc == nullptr)
        return;
    for (const CRecord* p = pDoc->pFirstRecord; p != nullptr; p = p->pNext) {
        if (p->strLinkFile.isEmpty() || p->nLinkType < 1 || p->nCurveCount < 1)
            continue;
        const TreeItemRef first{p->nId, 0};
        if (linkFileExists(*p, pDoc->linkBasePath()))
            vecLinked.push_back(first);
        else
            vecBrokenLinks.push_back(first);
    }
}

void CProjectTree::updateItemTexts()
{
    const CRecord* pFirst = pDoc != nullptr ? pDoc->pFirstRecord : nullptr;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (int i = 0; i < p->nCurveCount; ++i)
            if (QTreeWidgetItem* pItem = itemOf(TreeItemRef{p->nId, i}))
                pItem->setText(0, treeItemText(*p, i));
}

void CProjectTree::updateItemImages()
{
    const CRecord* pFirst = pDoc != nullptr ? pDoc->pFirstRecord : nullptr;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (int i = 0; i < p->nCurveCount; ++i)
            setIcon(TreeItemRef{p->nId, i}, curveImage(*p, i));
}

TreeItemList CProjectTree::selectedItemRefs() const
{
    TreeItemList items;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pTop = topLevelItem(i);
        if (pTop->isSelected() && !refOf(pTop).isNull())
            items.push_back(refOf(pTop));
        for (int j = 0; j < pTop->childCount(); ++j)
            if (pTop->child(j)->isSelected() && !refOf(pTop->child(j)).isNull())
                items.push_back(refOf(pTop->child(j)));
    }
    return items;
}

CurveSelection CProjectTree::selectedCurves() const
{
    return curvesOfTreeItems(pDoc != nullptr ? pDoc->pFirstRecord : nullptr, selectedItemRefs());
}

int CProjectTree::selectedCount() const
{
    return static_cast<int>(selectedItems().size());
}

TreeItemRef CProjectTree::firstSelectedItem() const
{
    const TreeItemList items = selectedItemRefs();
    return items.empty() ? TreeItemRef{} : items.front();
}

void CProjectTree::selectItems(const TreeItemList& items)
{
    for (const TreeItemRef& ref : items)
        if (QTreeWidgetItem* pItem = itemOf(ref))
            pItem->setSelected(true);
}

TreeItemRef CProjectTree::itemRefAt(const QPoint& ptViewport) const
{
    return refOf(itemAt(ptViewport));
}

TreeItemRef CProjectTree::caretItem() const
{
    return refOf(currentItem());
}

std::vector<QTreeWidgetItem*> CProjectTree::visibleItems() const
{
    std::vector<QTreeWidgetItem*> items;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* pTop = topLevelItem(i);
        items.push_back(pTop);
        if (pTop->isExpanded())
            for (int j = 0; j < pTop->childCount(); ++j)
                items.push_back(pTop->child(j));
    }
    return items;
}

CProjectTree::ViewState CProjectTree::captureState() const
{
    ViewState state;
    state.nPageId = nShownPageId;
    if (isShowingPlaceholder())
        return state;
    state.nScroll = verticalScrollBar()->value();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pTop = topLevelItem(i);
        state.knownIds.insert(refOf(pTop).nRecordId);
        if (pTop->childCount() > 0 && pTop->isExpanded()) {
            state.expandedIds.insert(refOf(pTop).nRecordId);
            state.expandedTexts.append(pTop->text(0));
        }
    }
    state.selected = selectedItemRefs();
    for (const TreeItemRef& ref : state.selected)
        state.selectedTexts.append(itemOf(ref)->text(0));
    // For each selected item the first visible item after it that is neither selected nor
    // already taken: it stands in for the item when that item is gone after the refill.
    const std::vector<QTreeWidgetItem*> visible = visibleItems();
    for (const TreeItemRef& ref : state.selected) {
        TreeItemRef follower;
        auto it = std::find(visible.begin(), visible.end(), itemOf(ref));
        if (it != visible.end()) {
            for (++it; it != visible.end(); ++it) {
                const TreeItemRef next = refOf(*it);
                if (!contains(state.selected, next) && !contains(state.following, next)) {
                    follower = next;
                    break;
                }
            }
        }
        state.following.push_back(follower);
        const QTreeWidgetItem* pFollower = itemOf(follower);
        state.followingTexts.append(pFollower != nullptr ? pFollower->text(0) : QString());
    }
    return state;
}

void CProjectTree::applyState(const ViewState& state, bool bScroll)
{
    // Folders: by record id; a record not known when the state was taken (a record rebuilt
    // with a new id) by its folder text.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* pTop = topLevelItem(i);
        const std::uint64_t nId = refOf(pTop).nRecordId;
        if (pTop->childCount() == 0 || nId == 0)
            continue;
        if (state.expandedIds.contains(nId) || (!state.knownIds.contains(nId) && state.expandedTexts.contains(pTop->text(0))))
            pTop->setExpanded(true);
    }

    // An item by its ref, else the items of records made since the state was taken that carry
    // its text (a record rebuilt under a new id).
    const auto select = [&](const TreeItemRef& ref, const QString& strText) {
        if (QTreeWidgetItem* pItem = itemOf(ref)) {
            pItem->setSelected(true);
            return true;
        }
        bool bFound = false;
        for (QTreeWidgetItem* pCandidate : visibleItems()) {
            const TreeItemRef candidate = refOf(pCandidate);
            if (!candidate.isNull() && !state.knownIds.contains(candidate.nRecordId) && pCandidate->text(0) == strText) {
                pCandidate->setSelected(true);
                bFound = true;
            }
        }
        return bFound;
    };
    // An item that is gone passes its selection to the item that followed it, but only within
    // its own page: after a page switch an item of the page left has no place on the new page.
    const bool bSamePage = state.nPageId == nShownPageId;
    for (std::size_t k = 0; k < state.selected.size(); ++k) {
        const int n = static_cast<int>(k);
        if (!select(state.selected[k], state.selectedTexts.value(n)) && bSamePage && k < state.following.size() &&
            !state.following[k].isNull())
            select(state.following[k], state.followingTexts.value(n));
    }

    if (bScroll) {
        executeDelayedItemsLayout();
        verticalScrollBar()->setValue(state.nScroll);
    }
}

std::uint64_t CProjectTree::currentPageId() const
{
    if (pDoc == nullptr || pDoc->pPageList == nullptr || pDoc->pPageList->count() == 0)
        return 0;
    return pDoc->pPageList->pageId(pDoc->pPageList->activePage());
}

void CProjectTree::savePageState(std::uint64_t nPageId)
{
    pageStates[nPageId] = captureState();
}

void CProjectTree::restorePageState(std::uint64_t nPageId)
{
    const auto it = pageStates.find(nPageId);
    if (it == pageStates.end()) {
        verticalScrollBar()->setValue(0);
        return;
    }
    applyState(it->second, true);
}

void CProjectTree::dropPageState(std::uint64_t nPageId)
{
    pageStates.erase(nPageId);
}

void CProjectTree::retainPageStates(const std::vector<std::uint64_t>& vecLivePageIds)
{
    for (auto it = pageStates.begin(); it != pageStates.end();) {
        if (std::find(vecLivePageIds.begin(), vecLivePageIds.end(), it->first) == vecLivePageIds.end())
            it = pageStates.erase(it);
        else
            ++it;
    }
}

bool CProjectTree::beginRename()
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    if (items.size() != 1 || refOf(items.front()).isNull())
        return false;
    editedItem = refOf(items.front());
    bEditing = true;
    bEditCancelled = false;
    setCurrentItem(items.front(), 0, QItemSelectionModel::NoUpdate);
    editItem(items.front(), 0);
    return true;
}

void CProjectTree::cancelLabelEdit()
{
    if (bEditing)
        bEditCancelled = true;
}

void CProjectTree::finishRename(const QString& strText)
{
    if (!bEditing)
        return;
    const bool bTake = !bEditCancelled && !strText.isEmpty() && fnRename && fnRename(editedItem, strText);
    bEditing = false;
    if (bTake)
        if (QTreeWidgetItem* pItem = itemOf(editedItem))
            pItem->setText(0, strText.left(kMaxTreeItemText));
}

void CProjectTree::setRenameKeyHandler(std::function<void()> fn)
{
    fnRenameKey = std::move(fn);
}

void CProjectTree::renameEndedByKey()
{
    if (fnRenameKey)
        fnRenameKey();
}

void CProjectTree::setContextMenuHandler(std::function<void(const QPoint&, const TreeItemList&)> fn)
{
    fnContextMenu = std::move(fn);
}

void CProjectTree::setRemover(std::function<void(const TreeItemList&)> fn)
{
    fnRemove = std::move(fn);
}

void CProjectTree::setVisibilityToggler(std::function<int(const TreeItemRef&)> fn)
{
    fnToggleVisibility = std::move(fn);
}

void CProjectTree::setRenamer(std::function<bool(const TreeItemRef&, const QString&)> fn)
{
    fnRename = std::move(fn);
}

void CProjectTree::setDropHandlers(std::function<void(const QString&)> fnText, std::function<void(const QString&)> fnFile)
{
    fnDropText = std::move(fnText);
    fnDropFile = std::move(fnFile);
}

void CProjectTree::toggleVisibility(QTreeWidgetItem* pItem)
{
    if (pItem == nullptr || !fnToggleVisibility)
        return;
    const TreeItemRef ref = refOf(pItem);
    if (fnToggleVisibility(ref) == 1)
        setIcon(ref, flippedIcon(pItem->data(0, kRoleImage).toInt()));
}

void CProjectTree::keyPressEvent(QKeyEvent* pEvent)
{
    switch (pEvent->key()) {
    case Qt::Key_F2:
        beginRename();
        pEvent->accept();
        return;
    case Qt::Key_Delete: {
        // Every target is collected before anything is removed, so that a folder chosen with
        // some of its curves loses its record once; the remover refreshes the tree.
        const TreeItemList items = selectedItemRefs();
        if (!items.empty() && fnRemove) {
            setChosenItems(items);
            fnRemove(items);
            clearChosenItems();
        }
        pEvent->accept();
        return;
    }
    case Qt::Key_Escape:
        // Escape during a band selection deselects every item the tree shows and ends the band;
        // children of collapsed folders keep their state.
        if (pressMode == PressMode::Band) {
            endBand();
            selectVisible(false);
            bBandCancelled = true;
            pEvent->accept();
            return;
        }
        QTreeWidget::keyPressEvent(pEvent);
        return;
    case Qt::Key_Space: {
        for (const TreeItemRef& ref : selectedItemRefs())
            toggleVisibility(itemOf(ref));
        if (QTreeWidgetItem* pCaret = currentItem()) {
            if (pEvent->modifiers() & Qt::ControlModifier)
                pCaret->setSelected(!pCaret->isSelected());
            else
                pCaret->setSelected(true);
        }
        pEvent->accept();
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (pEvent->modifiers() & Qt::AltModifier) {
            QTreeWidget::keyPressEvent(pEvent);
            return;
        }
        stepCaret(pEvent->key() == Qt::Key_Down, pEvent->modifiers());
        pEvent->accept();
        return;
    default:
        QTreeWidget::keyPressEvent(pEvent);
    }
}

void CProjectTree::stepCaret(bool bDown, Qt::KeyboardModifiers modifiers)
{
    const bool bShift = (modifiers & Qt::ShiftModifier) != 0;
    const bool bControl = (modifiers & Qt::ControlModifier) != 0;
    QTreeWidgetItem* pOldCaret = currentItem();
    if (!anchorIndex.isValid())
        anchorIndex = currentIndex();
    if (!bShift && !bControl) {
        anchorIndex = QPersistentModelIndex();
        selectVisible(false);
    }
    // The shown item next to the caret in the direction of the key; the caret itself at
    // either end, the first shown item when there is no caret.
    const std::vector<QTreeWidgetItem*> items = visibleItems();
    QTreeWidgetItem* pTarget = items.empty() ? nullptr : items.front();
    const auto it = std::find(items.begin(), items.end(), pOldCaret);
    if (it != items.end()) {
        pTarget = *it;
        if (bDown && it + 1 != items.end())
            pTarget = *(it + 1);
        else if (!bDown && it != items.begin())
            pTarget = *(it - 1);
    }
    if (pTarget == nullptr)
        return;
    if (bControl && !bShift) {
        // Ctrl scrolls, and the caret moves without changing what is selected.
        verticalScrollBar()->triggerAction(bDown ? QAbstractSlider::SliderSingleStepAdd
                                                 : QAbstractSlider::SliderSingleStepSub);
        if (pOldCaret != nullptr)
            makeCaret(pTarget);
        return;
    }
    if (bShift && pOldCaret != nullptr) {
        // The range from the anchor to the new caret, and nothing else that is shown.
        selectRange(itemFromIndex(anchorIndex), pTarget, true);
    } else {
        if (pOldCaret != nullptr && pOldCaret != pTarget)
            pOldCaret->setSelected(false);
        pTarget->setSelected(true);
    }
    makeCaret(pTarget);
    scrollToItem(pTarget);
}

CProjectTree::PressHit CProjectTree::hitTest(const QPoint& ptViewport, QTreeWidgetItem*& pItem) const
{
    pItem = itemAt(ptViewport);
    if (pItem == nullptr)
        return PressHit::Nowhere;
    const QRect rcItem = visualItemRect(pItem);
    if (ptViewport.x() < rcItem.left()) {
        // The indent: the expand button sits in its last step, next to the item.
        const bool bOnButton = ptViewport.x() >= rcItem.left() - indentation() && pItem->childCount() > 0;
        return bOnButton ? PressHit::ExpandButton : PressHit::Nowhere;
    }
    // The icon and the label end where the item's drawing ends, not at the row's end.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = rcItem;
    const int nContentWidth = itemDelegate()->sizeHint(option, indexFromItem(pItem)).width();
    return ptViewport.x() < rcItem.left() + nContentWidth ? PressHit::Item : PressHit::Nowhere;
}

void CProjectTree::makeCaret(QTreeWidgetItem* pItem)
{
    selectionModel()->setCurrentIndex(pItem != nullptr ? indexFromItem(pItem) : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
}

void CProjectTree::selectVisible(bool bSelect, const QTreeWidgetItem* pKeep)
{
    for (QTreeWidgetItem* pItem : visibleItems())
        if (pItem != pKeep && pItem->isSelected() != bSelect)
            pItem->setSelected(bSelect);
}

void CProjectTree::selectRange(const QTreeWidgetItem* pAnchor, const QTreeWidgetItem* pItem, bool bClearOthers)
{
    const std::vector<QTreeWidgetItem*> items = visibleItems();
    const auto position = [&items](const QTreeWidgetItem* pEnd) -> std::ptrdiff_t {
        const auto it = std::find(items.begin(), items.end(), pEnd);
        return pEnd != nullptr && it != items.end() ? it - items.begin() : -1;
    };
    const std::ptrdiff_t nAnchor = position(pAnchor);
    const std::ptrdiff_t nItem = position(pItem);
    // An end that is not shown is never met: the range runs from the other end to the last
    // shown item, and with neither end shown it is empty.
    std::ptrdiff_t nFirst = std::min(nAnchor, nItem);
    std::ptrdiff_t nLast = std::max(nAnchor, nItem);
    if (nFirst < 0 && nLast >= 0) {
        nFirst = nLast;
        nLast = static_cast<std::ptrdiff_t>(items.size()) - 1;
    }
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(items.size()); ++i) {
        QTreeWidgetItem* pVisible = items[static_cast<std::size_t>(i)];
        const bool bInRange = nFirst >= 0 && i >= nFirst && i <= nLast;
        if (bInRange && !pVisible->isSelected())
            pVisible->setSelected(true);
        else if (!bInRange && bClearOthers && pVisible->isSelected())
            pVisible->setSelected(false);
    }
}

void CProjectTree::pressSelect(QTreeWidgetItem* pItem, bool bLeft, Qt::KeyboardModifiers modifiers)
{
    const bool bShift = (modifiers & Qt::ShiftModifier) != 0;
    const bool bControl = (modifiers & Qt::ControlModifier) != 0;
    if (bLeft && bShift) {
        if (!anchorIndex.isValid())
            anchorIndex = currentIndex();
        selectRange(itemFromIndex(anchorIndex), pItem, !bControl);
        makeCaret(pItem);
        return;
    }
    if (bLeft || (!bShift && !bControl)) {
        // With Ctrl the release or the drag decides. Without it an item already selected
        // keeps the rest of the selection for now, so that a drag takes it all.
        if (!bControl) {
            if (!pItem->isSelected())
                selectVisible(false, pItem);
            pItem->setSelected(true);
            makeCaret(pItem);
        }
        if (bLeft)
            anchorIndex = QPersistentModelIndex();
        return;
    }
    if (bControl && !bShift)
        anchorIndex = indexFromItem(pItem);
}

QPoint CProjectTree::contentOffset() const
{
    const int nTop = topLevelItemCount() > 0 ? -visualItemRect(topLevelItem(0)).top() : 0;
    return QPoint(header()->offset(), nTop);
}

void CProjectTree::startBand(const QPoint& ptPressed, Qt::KeyboardModifiers modifiers)
{
    pressMode = PressMode::Band;
    pressModifiers = modifiers;
    bBandStarted = false;
    bandRemembered.clear();
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier))
        for (const QTreeWidgetItem* pItem : selectedItems())
            bandRemembered.insert(pItem);
    ptBandStart = ptPressed + contentOffset();
    setFocus(Qt::MouseFocusReason);
    bandTimer.start(kBandScrollPeriod, this);
}

void CProjectTree::moveBand(const QPoint& pt)
{
    const bool bShift = (pressModifiers & Qt::ShiftModifier) != 0;
    const bool bControl = (pressModifiers & Qt::ControlModifier) != 0;
    if (!bBandStarted) {
        const QPoint ptDelta = pt - ptPress;
        if (std::abs(ptDelta.x()) <= QApplication::startDragDistance()
            && std::abs(ptDelta.y()) <= QApplication::startDragDistance())
            return;
        bBandStarted = true;
        if (!bShift && !bControl)
            selectVisible(false);
    }
    const QRect rcClient = viewport()->rect();
    if (pt.y() < rcClient.top())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (pt.y() > rcClient.bottom())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (pt.x() < rcClient.left())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (pt.x() > rcClient.right())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);

    const QRect rcBand = QRect(ptBandStart - contentOffset(), pt).normalized();
    for (QTreeWidgetItem* pItem : visibleItems()) {
        QRect rcRow = visualItemRect(pItem);
        rcRow.setLeft(rcClient.left());
        rcRow.setRight(std::max(rcClient.right(), rcRow.right()));
        const bool bRemembered = bandRemembered.contains(pItem);
        if (rcRow.intersects(rcBand)) {
            // Ctrl inverts the remembered items the band covers; Shift lets the band take
            // them over, so that they go once it leaves them.
            if (!pItem->isSelected() && !bRemembered)
                pItem->setSelected(true);
            else if (bControl && bRemembered)
                pItem->setSelected(false);
            else if (bShift && bRemembered)
                bandRemembered.remove(pItem);
        } else if (bRemembered) {
            pItem->setSelected(true);
        } else if (pItem->isSelected()) {
            pItem->setSelected(false);
        }
    }
    if (pBand == nullptr)
        pBand = new QRubberBand(QRubberBand::Rectangle, viewport());
    pBand->setGeometry(rcBand.intersected(rcClient.adjusted(0, 0, 1, 1)));
    pBand->show();
}

void CProjectTree::endBand()
{
    bandTimer.stop();
    if (pBand != nullptr)
        pBand->hide();
    bandRemembered.clear();
    pressMode = PressMode::None;
}

void CProjectTree::timerEvent(QTimerEvent* pEvent)
{
    if (pEvent->timerId() != bandTimer.timerId()) {
        QTreeWidget::timerEvent(pEvent);
        return;
    }
    // A pointer resting outside the tree keeps the band scrolling.
    const QPoint pt = viewport()->mapFromGlobal(QCursor::pos());
    if (pressMode == PressMode::Band && !viewport()->rect().contains(pt))
        moveBand(pt);
}

QItemSelectionModel::SelectionFlags CProjectTree::selectionCommand(const QModelIndex& index, const QEvent* pEvent) const
{
    if (pEvent != nullptr) {
        switch (pEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return QItemSelectionModel::NoUpdate;
        default:
            break;
        }
    }
    return QTreeWidget::selectionCommand(index, pEvent);
}

void CProjectTree::mousePressEvent(QMouseEvent* pEvent)
{
    const CTreeMouseScrollPause noScroll(*this);
    bBandCancelled = false;
    bDragArmed = false;
    endBand();
    const bool bLeft = pEvent->button() == Qt::LeftButton;
    if (!bLeft && pEvent->button() != Qt::RightButton) {
        QTreeWidget::mousePressEvent(pEvent);
        return;
    }
    const QPoint pt = pEvent->position().toPoint();
    QTreeWidgetItem* pItem = nullptr;
    const PressHit hit = hitTest(pt, pItem);
    if (hit == PressHit::ExpandButton) {
        QTreeWidget::mousePressEvent(pEvent);
        return;
    }
    // The view keeps its own account of the press (for the double-click and its signals); it
    // changes no selection, and the caret moves only by the rules below.
    const QModelIndex caretBefore = currentIndex();
    QTreeWidget::mousePressEvent(pEvent);
    makeCaret(itemFromIndex(caretBefore));
    setFocus(Qt::MouseFocusReason);

    ptPress = pt;
    pressModifiers = pEvent->modifiers();
    if (hit == PressHit::Item) {
        pressSelect(pItem, bLeft, pressModifiers);
        if (bLeft) {
            pressMode = PressMode::Tracking;
            trackedIndex = indexFromItem(pItem);
            pressedItem = refOf(pItem);
            // The placeholder has nothing to drag.
            bDragArmed = !pressedItem.isNull();
            ptDragStart = pt;
        }
    } else if (bLeft) {
        startBand(pt, pressModifiers);
    } else if (!(pressModifiers & (Qt::ShiftModifier | Qt::ControlModifier))) {
        // A right click beside every item is a band that never started.
        selectVisible(false);
    }
    pEvent->accept();
}

void CProjectTree::mouseMoveEvent(QMouseEvent* pEvent)
{
    const CTreeMouseScrollPause noScroll(*this);
    if (!(pEvent->buttons() & Qt::LeftButton)) {
        bBandCancelled = false;
        bDragArmed = false;
        if (pressMode == PressMode::Band)
            endBand();
        pressMode = PressMode::None;
        QTreeWidget::mouseMoveEvent(pEvent);
        return;
    }
    const QPoint pt = pEvent->position().toPoint();
    if (pressMode == PressMode::Band) {
        moveBand(pt);
        return;
    }
    if (pressMode == PressMode::Tracking) {
        const QPoint ptMoved = pt - ptPress;
        if (std::abs(ptMoved.x()) <= QApplication::startDragDistance()
            && std::abs(ptMoved.y()) <= QApplication::startDragDistance())
            return;
        // Past the drag distance the pressed item is selected and made the caret.
        pressMode = PressMode::None;
        if (QTreeWidgetItem* pTracked = itemFromIndex(trackedIndex)) {
            pTracked->setSelected(true);
            makeCaret(pTracked);
        }
    }
    if (!bDragArmed)
        return;
    const QPoint ptDelta = pt - ptDragStart;
    if (std::abs(ptDelta.x()) <= kDragDistance && std::abs(ptDelta.y()) <= kDragDistance)
        return;
    bDragArmed = false;
    TreeItemList items;
    if (selectedCount() >= 2) {
        items = selectedItemRefs();
    } else {
        // The item under the press point, not the one the pointer has reached by now.
        if (QTreeWidgetItem* pPressed = itemOf(pressedItem))
            setCurrentItem(pPressed);
        items = {pressedItem};
    }
    startItemDrag(items);
}

void CProjectTree::mouseReleaseEvent(QMouseEvent* pEvent)
{
    const CTreeMouseScrollPause noScroll(*this);
    bDragArmed = false;
    const bool bShift = (pressModifiers & Qt::ShiftModifier) != 0;
    const bool bControl = (pressModifiers & Qt::ControlModifier) != 0;
    if (pressMode == PressMode::Tracking && pEvent->button() == Qt::LeftButton) {
        // A click: the item alone, or with Ctrl the item inverted; a Shift click is done.
        pressMode = PressMode::None;
        QTreeWidgetItem* pTracked = itemFromIndex(trackedIndex);
        if (pTracked != nullptr && !bShift) {
            if (bControl) {
                pTracked->setSelected(!pTracked->isSelected());
            } else {
                selectVisible(false, pTracked);
                pTracked->setSelected(true);
            }
            makeCaret(pTracked);
        }
    } else if (pressMode == PressMode::Band) {
        // A click beside every item without Shift or Ctrl clears the shown selection.
        const bool bStarted = bBandStarted;
        endBand();
        if (!bStarted && !bShift && !bControl)
            selectVisible(false);
    }
    if (bBandCancelled) {
        // The band was abandoned: the release selects nothing.
        bBandCancelled = false;
        pEvent->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(pEvent);
}

void CProjectTree::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    // The view opens or closes a folder; a curve item has no children, so only its
    // visibility changes.
    const CTreeMouseScrollPause noScroll(*this);
    QTreeWidget::mouseDoubleClickEvent(pEvent);
    if (pEvent->button() == Qt::LeftButton)
        toggleVisibility(chosenCaret());
}

QTreeWidgetItem* CProjectTree::chosenCaret() const
{
    QTreeWidgetItem* pCaret = currentItem();
    return pCaret != nullptr && pCaret->isSelected() ? pCaret : nullptr;
}

void CProjectTree::contextMenuEvent(QContextMenuEvent* pEvent)
{
    const CTreeMouseScrollPause noScroll(*this);
    TreeItemList items;
    if (selectedCount() < 2) {
        // The item under the cursor becomes the single selection whatever keys are held (a
        // plain setCurrentItem would let a held Ctrl deselect it).
        if (QTreeWidgetItem* pItem = itemAt(viewport()->mapFromGlobal(pEvent->globalPos())))
            setCurrentItem(pItem, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        items = {refOf(chosenCaret())};
    } else {
        items = selectedItemRefs();
    }
    if (fnContextMenu)
        fnContextMenu(pEvent->globalPos(), items);
    pEvent->accept();
}

std::string CProjectTree::dragText(const TreeItemList& items) const
{
    const CRecord* pFirst = pDoc != nullptr ? pDoc->pFirstRecord : nullptr;
    return buildDragText(pFirst, curvesOfTreeItems(pFirst, items));
}

bool CProjectTree::isOwnDragRunning()
{
    return bOwnDragRunning;
}

std::unique_ptr<QMimeData> CProjectTree::dragMimeData(const TreeItemList& items) const
{
    const std::string strText = dragText(items);
    if (strText.empty())
        return nullptr;
    auto pMime = std::make_unique<QMimeData>();
    pMime->setText(QString::fromStdString(strText));
    pMime->setData(QString::fromLatin1(kRecordsDragMark), QByteArray());
    return pMime;
}

void CProjectTree::startItemDrag(const TreeItemList& items)
{
    std::unique_ptr<QMimeData> pMime = dragMimeData(items);
    if (pMime == nullptr)
        return;
    auto* pDrag = new QDrag(this);
    pDrag->setMimeData(pMime.release());
    bOwnDragRunning = true;
    // A move leaves the records here too: the receiver gets copies either way.
    pDrag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    bOwnDragRunning = false;
    setState(QAbstractItemView::NoState);
}

bool CProjectTree::answerDrag(QDropEvent& event)
{
    const QMimeData* pMime = event.mimeData();
    if (bOwnDragRunning || pMime == nullptr) {
        event.ignore();
        return false;
    }
    // Files (a URL list) and text from another program are only read here: taken as a copy, so
    // that their source never removes them.
    if (pMime->hasUrls() || !pMime->hasFormat(QString::fromLatin1(kRecordsDragMark)))
        return acceptFilesAsCopy(event);
    // The records of another copy of the program: a move leaves them in their source as well.
    event.setDropAction((event.modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction);
    event.accept();
    return true;
}

void CProjectTree::dragEnterEvent(QDragEnterEvent* pEvent)
{
    (void)answerDrag(*pEvent);
}

void CProjectTree::dragMoveEvent(QDragMoveEvent* pEvent)
{
    (void)answerDrag(*pEvent);
}

void CProjectTree::dropEvent(QDropEvent* pEvent)
{
    // The drop gets the answer its drag got over the tree: it is what its source is told.
    if (!answerDrag(*pEvent))
        return;
    const QMimeData* pMime = pEvent->mimeData();
    // File managers here offer a dropped file's path as text as well: a local file is taken
    // as a file, and only the first one of a list.
    for (const QUrl& url : pMime->urls()) {
        if (!url.isLocalFile())
            continue;
        if (fnDropFile)
            fnDropFile(url.toLocalFile());
        return;
    }
    if (pMime->hasText()) {
        if (fnDropText)
            fnDropText(pMime->text());
        return;
    }
    pEvent->setDropAction(Qt::IgnoreAction);
    pEvent->ignore();
}

void CProjectTree::drawRow(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeWidget::drawRow(pPainter, option, index);
    const TreeItemRef ref = refOf(itemFromIndex(index));
    const bool bLinked = contains(vecLinked, ref);
    if (ref.isNull() || (!bLinked && !contains(vecBrokenLinks, ref)))
        return;
    // Two linked rings, each two pixels thick, on the lower edge of the row: each ring 7 by 5
    // pixels with its last row two pixels above the row's end, joined by a 6-pixel line. A
    // stroked shape covers its rectangle plus the pen, so the rectangles are one pixel smaller.
    const QRect rcRow = option.rect;
    const int nTop = rcRow.bottom() + 1 - 6;
    const int nLeft = rcRow.left() + 23;
    pPainter->save();
    pPainter->setRenderHint(QPainter::Antialiasing, false);
    pPainter->setPen(QPen(bLinked ? kLinkedColor : kBrokenLinkColor, 1));
    pPainter->setBrush(Qt::NoBrush);
    for (int nShift : {0, 1, 7, 6})
        pPainter->drawEllipse(QRect(nLeft + nShift, nTop, 6, 4));
    pPainter->drawLine(nLeft + 4, nTop + 2, nLeft + 9, nTop + 2);
    pPainter->restore();
}
