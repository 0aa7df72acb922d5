#pragma once
// Many public functions: the frame, the record and page commands and the tests all reach the tree through them.
// The tree of the "Project tree" pane: the records of the current page, one item per curve,
// with a bold folder item for every record of two or more curves. Item images show each
// curve's kind and whether it is shown; a chain mark on a record's first curve shows a link,
// green when the linked file exists and red when it is missing. Items name their curves by
// record id and curve index (TreeItemRef), never by pointer, so nothing stale survives a refill.
//
// Selection: a press on an item's icon or label selects by the mouse rules below (Ctrl and Shift
// clicks, a click that keeps a multiple selection until the release so that a drag takes it all); a
// press anywhere else (empty space, the indent left of an item, the row right of its label) starts
// a band that selects the rows it touches and scrolls the tree while the pointer is outside it.
// Apart from the band no mouse gesture scrolls the tree: the row under the pointer stays there,
// wherever the caret lay before (the keys scroll to the caret they move).
// Only the items the tree shows are touched: children of a collapsed folder keep their state, also
// under the arrow keys (Shift ranges from the same anchor as the mouse, Ctrl moves the caret
// alone). Double-click or Space asks the visibility toggler to show or hide a curve, F2 renames,
// Delete hands the selected items to the remover, a right click hands the chosen items to the
// context-menu handler, and a drag of more than 15 pixels from the press point carries the curves
// as VM text (the selection when two or more items are selected, else the item under the press
// point). Text and files dropped from elsewhere go to their handlers; the tree's own drags are
// refused.
//
// Across full refills the tree keeps its scroll position, expanded folders and selection
// (matched by record id, by text when the record was replaced; a selected item gone in a refill
// of the same page passes its selection to the item that followed it, never to an item of
// another page); per page it keeps the same under the page's stable id until the page is
// dropped.
#include "core/curve_ref.h"
#include "core/tree_item_ref.h"

#include <QBasicTimer>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QSet>
#include <QStringList>
#include <QTreeWidget>

class QMimeData;

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CRecord;
class CTremorDoc;
class QRubberBand;

class CProjectTree : public QTreeWidget, public TreeIcons
{
    Q_OBJECT
public:
    // Images are the TreeIcon indexes (core/tree_item_ref.h); the placeholder's child has none.
    static constexpr int kNoImage = -1;
    // Pixels the pointer must move from the press point before a drag starts.
    static constexpr int kDragDistance = 15;
    // While the band's pointer rests outside the tree, it scrolls one line this often (ms).
    static constexpr int kBandScrollPeriod = 75;

    explicit CProjectTree(QWidget* pParent = nullptr);
    ~CProjectTree() override;

    // The document whose chain the tree shows (its project path locates linked files); may be
    // null: the tree then shows the empty project.
    void setDocument(CTremorDoc* pDocument);
    CTremorDoc* document() const { return pDoc; }

    // Refills the tree from the document's chain. bFull (or fewer than three items, or a
    // record of the tree no longer in the chain) clears and refills, keeping scroll position,
    // expanded folders and selection; otherwise only records not yet shown are appended and
    // the last one scrolled into view. The link marks are found afresh either way.
    void rebuild(bool bFull);
    // Every curve item shows its curve's current name; folder texts stay.
    void updateItemTexts();
    // Every curve item shows the image of its curve's kind, damping and visible flag.
    void updateItemImages();

    // The selected items: each top-level item when selected, then its selected children
    // (children of collapsed folders included).
    TreeItemList selectedItemRefs() const;
    // The curves of the selection, as curvesOfTreeItems gives them.
    CurveSelection selectedCurves() const;
    int selectedCount() const;
    // The first selected item in tree order; a null ref when nothing is selected.
    TreeItemRef firstSelectedItem() const;
    // Adds each item that the tree shows to the selection (nothing is deselected).
    void selectItems(const TreeItemList& items);
    // The item under a point of the viewport; a null ref over empty space or the placeholder.
    TreeItemRef itemRefAt(const QPoint& ptViewport) const;
    // The current (caret) item; null when none.
    TreeItemRef caretItem() const;
    TreeItemRef refOf(const QTreeWidgetItem* pItem) const;
    QTreeWidgetItem* itemOf(const TreeItemRef& ref) const;
    // TreeIcons: the image of an item the tree shows (-1 for any other), and a new image for it.
    int icon(const TreeItemRef& ref) const override;
    void setIcon(const TreeItemRef& ref, int nImage) override;
    // First-curve items of linked records whose file exists (green mark) and of those whose
    // file is missing (red mark), as the last refill found them.
    const TreeItemList& linkedItems() const { return vecLinked; }
    const TreeItemList& brokenLinkItems() const { return vecBrokenLinks; }
    // True while the tree shows only the empty-project root.
    bool isShowingPlaceholder() const;

    // The frame's copy of the items a command acts on: set while a context menu runs (the items
    // handed to it when it opened) and while the Delete key removes; empty otherwise.
    const TreeItemList& chosenItems() const { return vecChosen; }
    void setChosenItems(TreeItemList items) { vecChosen = std::move(items); }
    void clearChosenItems() { vecChosen.clear(); }
    // The items a command acts on: a command of the context menu acts on the items the menu was
    // opened for (the chosen items), one of the main menu, a toolbar or a key on the current
    // selection.
    TreeItemList commandItems() const { return vecChosen.empty() ? selectedItemRefs() : vecChosen; }

    // Per-page state (scroll position, expanded folders, selection) under a stable page id.
    void savePageState(std::uint64_t nPageId);
    // Puts back what was saved for the page, on top of the current state; an unknown page
    // scrolls to the top.
    void restorePageState(std::uint64_t nPageId);
    void dropPageState(std::uint64_t nPageId);
    // Drops the state of every page whose id is not listed.
    void retainPageStates(const std::vector<std::uint64_t>& vecLivePageIds);
    bool hasPageState(std::uint64_t nPageId) const { return pageStates.count(nPageId) != 0; }

    // Starts renaming the single selected item (F2); false when not exactly one item is
    // selected or it is the empty-project root.
    bool beginRename();
    // Marks a running rename as cancelled: its text is then not taken.
    void cancelLabelEdit();
    bool isRenaming() const { return bEditing; }

    // What the tree asks of the frame. A handler not set makes its gesture do nothing.
    // Context menu at a global position for the chosen items: two or more selected items, else
    // the item under the click (made the single selection), else the caret while it is selected,
    // else a vector holding one null ref, on which the menu's commands act on nothing.
    void setContextMenuHandler(std::function<void(const QPoint& ptGlobal, const TreeItemList& items)> fn);
    // Removes the records or curves of the items (each record once) and refreshes once.
    void setRemover(std::function<void(const TreeItemList& items)> fn);
    // Shows or hides the curve of the item; 1 when it did (the tree then switches the image),
    // -1 when the item names no curve.
    void setVisibilityToggler(std::function<int(const TreeItemRef& item)> fn);
    // Renames; true when the new text was taken (the item then shows it).
    void setRenamer(std::function<bool(const TreeItemRef& item, const QString& strText)> fn);
    // Enter, Escape or Tab ended a rename (Escape without taking the text).
    void setRenameKeyHandler(std::function<void()> fn);
    // Dropped text (VM text from a drag of another copy) and a dropped file (the first one).
    void setDropHandlers(std::function<void(const QString& strText)> fnText,
                         std::function<void(const QString& strPath)> fnFile);

    // The text a drag of these items carries; empty when they name no curve.
    std::string dragText(const TreeItemList& items) const;
    // What a drag of these items offers: the text, and a mark that it holds the records of a
    // copy of this program (kRecordsDragMark); null when they name no curve.
    std::unique_ptr<QMimeData> dragMimeData(const TreeItemList& items) const;
    // The format of the mark: a drag of text without it comes from another program.
    static constexpr const char* kRecordsDragMark = "application/x-tremor-qs-records";
    // True while a drag started by this program is under way (its own tree refuses it).
    static bool isOwnDragRunning();

    // Ends a rename by the editor's text (also called by the item delegate).
    void finishRename(const QString& strText);
    // The item delegate's report that Enter, Escape or Tab ended the rename.
    void renameEndedByKey();

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void timerEvent(QTimerEvent* pEvent) override;
    // The mouse never changes the selection through the view: the tree's own rules do.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* pEvent = nullptr) const override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
    void drawRow(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Runs the drag of the items' text (the tree's own drags are refused by its drop side).
    virtual void startItemDrag(const TreeItemList& items);

private:
    // Accepts a drag over the tree with the action its source is told, or refuses it; true when
    // accepted.
    bool answerDrag(QDropEvent& event);

    // What a refill or a page switch keeps of the tree's state.
    struct ViewState {
        // The page whose items the state holds: the followers serve a refill of that page only.
        std::uint64_t nPageId = 0;
        int nScroll = 0;
        // Records the tree showed: a record not among them was made afterwards.
        QSet<std::uint64_t> knownIds;
        QSet<std::uint64_t> expandedIds;
        QStringList expandedTexts;
        TreeItemList selected;
        // For each selected item the item that followed it (not itself selected), selected in
        // its place when the item is gone.
        TreeItemList following;
        QStringList selectedTexts;
        QStringList followingTexts;
    };

    ViewState captureState() const;
    void applyState(const ViewState& state, bool bScroll);
    // The id of the document's current page; 0 without a page list.
    std::uint64_t currentPageId() const;
    void clearItems();
    void showPlaceholder();
    void appendRecord(const CRecord& record);
    QTreeWidgetItem* makeItem(const QString& strText, const TreeItemRef& ref, int nImage, bool bBold);
    void findLinks();
    std::vector<QTreeWidgetItem*> visibleItems() const;
    void toggleVisibility(QTreeWidgetItem* pItem);

    // What a press at a point of the viewport meets.
    enum class PressHit { Nowhere, ExpandButton, Item };
    PressHit hitTest(const QPoint& ptViewport, QTreeWidgetItem*& pItem) const;
    // The selection of a press on an item (before the release or a drag decides the rest).
    void pressSelect(QTreeWidgetItem* pItem, bool bLeft, Qt::KeyboardModifiers modifiers);
    void makeCaret(QTreeWidgetItem* pItem);
    // The caret while it is selected, else null. A click beside every item clears the selection
    // but leaves the caret (with its focus outline) where it was: a gesture that acts on "the
    // caret" must then act on nothing, not on a curve the user has just deselected.
    QTreeWidgetItem* chosenCaret() const;
    // Up or Down: the caret moves to the next shown item and selects it alone among the shown
    // items; with Shift the shown items from the anchor to it are selected, with Ctrl the
    // tree scrolls a line and only the caret moves.
    void stepCaret(bool bDown, Qt::KeyboardModifiers modifiers);
    // Gives every shown item but pKeep (which may be null) the selected state bSelect.
    void selectVisible(bool bSelect, const QTreeWidgetItem* pKeep = nullptr);
    // Selects the shown items from one end to the other (an end that is not shown is never
    // met); bClearOthers deselects the shown items outside the range.
    void selectRange(const QTreeWidgetItem* pAnchor, const QTreeWidgetItem* pItem, bool bClearOthers);
    // The band: started by a press beside every item, moved with the pointer, ended by the
    // release or Escape.
    void startBand(const QPoint& ptPress, Qt::KeyboardModifiers modifiers);
    void moveBand(const QPoint& pt);
    void endBand();
    // Scroll offset of the rows, pixels: the band's press point is held in these coordinates.
    QPoint contentOffset() const;

    CTremorDoc* pDoc = nullptr;
    TreeItemList vecChosen;
    std::map<std::uint64_t, ViewState> pageStates;
    // The page whose records the items show (as of the last refill).
    std::uint64_t nShownPageId = 0;
    // First-curve items of linked records whose file exists, and of those whose file is missing.
    TreeItemList vecLinked;
    TreeItemList vecBrokenLinks;

    QPoint ptDragStart;
    bool bDragArmed = false;
    // Escape ended the band selection of the press: the pointer selects nothing more until
    // the button comes up.
    bool bBandCancelled = false;
    TreeItemRef pressedItem;
    // What the left button held down is doing: following a press on an item until a release
    // (a click) or a move past the drag distance, or dragging a band.
    enum class PressMode { None, Tracking, Band };
    PressMode pressMode = PressMode::None;
    QPoint ptPress;
    Qt::KeyboardModifiers pressModifiers;
    QPersistentModelIndex trackedIndex;
    // Where Shift ranges are measured from; invalid when there is none.
    QPersistentModelIndex anchorIndex;
    // The band: its press point in row coordinates, whether the pointer has left the drag
    // distance yet, and the selection it started from (Shift or Ctrl held).
    QPoint ptBandStart;
    bool bBandStarted = false;
    QSet<const QTreeWidgetItem*> bandRemembered;
    QRubberBand* pBand = nullptr;
    QBasicTimer bandTimer;

    TreeItemRef editedItem;
    bool bEditing = false;
    bool bEditCancelled = false;

    std::function<void(const QPoint&, const TreeItemList&)> fnContextMenu;
    std::function<void(const TreeItemList&)> fnRemove;
    std::function<int(const TreeItemRef&)> fnToggleVisibility;
    std::function<bool(const TreeItemRef&, const QString&)> fnRename;
    std::function<void()> fnRenameKey;
    std::function<void(const QString&)> fnDropText;
    std::function<void(const QString&)> fnDropFile;
};
