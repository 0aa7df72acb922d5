#pragma once
// The main frame's record commands: show, hide and step the curves of the page, select the
// shown ones, remove, move and unfold records, copy a curve to the clipboard and convert the
// links of the chosen records. The operations are in ops/ (record_visibility, record_structure,
// clipboard_copy, link_conversion); this class registers them on the frame's command owner,
// reads the tree through RecordTreeAccess and puts the results into the document: commands
// that only change which curves are shown switch icons and refit the plot, commands that change
// the chain mark the project modified and rebuild the tree (a full refresh). Copy and Paste
// of the Edit menu go by the keyboard focus and are routed by the application.
#include "core/tree_item_ref.h"

#include <QObject>

#include <cstdint>
#include <functional>

class CTremorDoc;
class FrameHost;
class UserQuestions;
struct CurveClipboardCopy;

// What the commands need of the project tree. Every function may be left empty: the commands
// then see an empty selection and nothing is selected or expanded.
struct RecordTreeAccess {
    // The tree's current selection in tree order (top to bottom).
    std::function<TreeItemList()> selectedItems;
    // Adds the items to the selection, and clears it.
    std::function<void(const TreeItemList&)> selectItems;
    std::function<void()> clearSelection;
    // The items a command acts on: the context menu's items (handed over when it opened) for a
    // command of that menu, else the tree's selection; setChosenItems replaces the menu's copy.
    std::function<TreeItemList()> chosenItems;
    std::function<void(const TreeItemList&)> setChosenItems;
    std::function<bool(std::uint64_t nRecordId)> isFolderExpanded;
    // The tree's item icons; null: no icons to switch.
    TreeIcons* pIcons = nullptr;
};

// Where Copy puts a curve: the system clipboard in the application.
class CurveClipboard {
public:
    virtual ~CurveClipboard() = default;
    virtual void setCurve(const CurveClipboardCopy& copy) = 0;
};

class CRecordCommands : public QObject
{
public:
    // Registers the handlers and state rules on frame.frameCommands(). The frame, the document,
    // the questions (the warning of Copy without a curve), the clipboard and what the access
    // refers to must outlive this object.
    CRecordCommands(FrameHost& frame, CTremorDoc& doc, RecordTreeAccess access, UserQuestions& questions,
                    CurveClipboard& clipboard, QObject* pParent = nullptr);

    // Whether Shift is held while Next or Previous record runs (three steps then); by default it
    // is not.
    void setShiftSource(std::function<bool()> fnShift) { fnShiftHeld = std::move(fnShift); }

    // Entry points of the tree: a double-click or Space on an item (1 when a curve was flipped,
    // -1 when the item names none; the plot is refitted and repainted either way) and the
    // Delete key on the selected items (each record removed once, one rebuild).
    int toggleCurve(const TreeItemRef& item);
    void removeItems(const TreeItemList& items);

    // Copy of the context menus: the chosen curve to the clipboard, or the warning "Please,
    // select spectra to copy!" when no curve is chosen; the chosen items are emptied.
    void copyChosenCurve();
    // Edit > Copy while the tree has the focus: the first selected item becomes the chosen one
    // and is copied.
    void copyFirstSelectedCurve();

private:
    void registerCommands();
    void registerStateRules();

    void showOrHide(bool bShow);
    void selectShown(int nKind);
    void hideAll();
    void stepShown(bool bForward);
    void remove();
    void moveRecordsBy(bool bUp);
    void moveFolders();
    void takeOut();
    void convertLinks(bool bToAbsolute);

    TreeItemList chosen() const;
    void setChosen(const TreeItemList& items);
    TreeItemList selected() const;
    void showCurveIcons();
    void refitAndRepaint();
    void rebuild();
    // After a command that removed or renumbered curves: the rebuilt tree finds its former
    // selection by record id and curve index, which may now name other curves. The selection
    // becomes exactly the items given (the chosen items in their new places), or nothing.
    void selectOnly(const TreeItemList& items);

    FrameHost& frame;
    CTremorDoc& doc;
    RecordTreeAccess tree;
    UserQuestions& questions;
    CurveClipboard& clipboard;
    std::function<bool()> fnShiftHeld;
};

// The tree's rename of an item (renameTreeItem): when the text is taken the project is marked
// modified and the frame repainted. True when it was taken.
bool renameTreeItemCommand(FrameHost& frame, CTremorDoc& doc, const TreeItemRef& item, const QString& strText);
