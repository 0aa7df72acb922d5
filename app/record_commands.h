#pragma once
// The main frame's record commands: show, hide and step the curves of the page, select the
// shown ones, remove, move and unfold records, copy a curve to the clipboard, route Copy and
// Paste by the keyboard focus, and convert the links of the chosen records. The logic is in
// ops/ (record_visibility, record_structure, clipboard_copy, link_conversion); this class
// registers it on the frame's command owner, reads the tree through RecordTreeAccess and does
// the refreshing: commands that only change which curves are shown switch icons and refit the
// plot, commands that change the chain rebuild the tree (a full refresh).
#include "ops/tree_item_ref.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

class CMainFrame;
class CTremorDoc;
class QWidget;

// What the commands need of the project tree. Every function may be left empty: the commands
// then see an empty selection and nothing is selected or expanded.
struct RecordTreeAccess {
    // The tree's current selection in tree order (top to bottom).
    std::function<TreeItemList()> selectedItems;
    // Adds the items to the selection, and clears it.
    std::function<void(const TreeItemList&)> selectItems;
    std::function<void()> clearSelection;
    // The frame's copy of the items a context-menu command acts on (set when the menu opens).
    std::function<TreeItemList()> chosenItems;
    std::function<void(const TreeItemList&)> setChosenItems;
    std::function<bool(std::uint64_t nRecordId)> isFolderExpanded;
    // The tree's item icons; null: no icons to switch.
    TreeIcons* pIcons = nullptr;
    // The tree widget: Copy copies the chosen curve while it (or a child) has the focus.
    QPointer<QWidget> pTreeWidget;
};

class CRecordCommands : public QObject
{
    Q_OBJECT
public:
    // Registers the handlers and state rules on frame.frameCommands(). The frame, the document
    // and what the access refers to must outlive this object (the frame is its parent).
    CRecordCommands(CMainFrame& frame, CTremorDoc& doc, RecordTreeAccess access);

    // The plot's picture to the clipboard (Copy while the view has the focus); by default the
    // frame's central widget is grabbed.
    void setViewPictureCopier(std::function<void()> fnCopy) { fnCopyViewPicture = std::move(fnCopy); }
    // Paste into the document (Paste while the Messages pane does not have the focus). Without
    // it Paste works in the Messages pane only.
    void setDocumentPaste(std::function<void()> fnPaste) { fnPasteIntoDocument = std::move(fnPaste); }
    // The warning of Copy without a chosen curve; by default a message box owned by the frame.
    void setWarningSink(std::function<void(const QString& strText, const QString& strCaption)> fnWarn)
    {
        fnWarning = std::move(fnWarn);
    }
    // The widget with the keyboard focus; by default the application's focus widget.
    void setFocusSource(std::function<QWidget*()> fnFocus) { fnFocusWidget = std::move(fnFocus); }

    // Entry points of the tree: a double-click or Space on an item (1 when a curve was flipped,
    // -1 when the item names none; the plot is refitted and repainted either way) and the
    // Delete key on the selected items (each record removed once, one rebuild).
    int toggleCurve(const TreeItemRef& item);
    void removeItems(const TreeItemList& items);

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
    void copyChosenCurve();
    void editCopy();
    void editPaste();
    void convertLinks(bool bToAbsolute);

    TreeItemList chosen() const;
    void setChosen(const TreeItemList& items);
    TreeItemList selected() const;
    TreeIcons& icons();
    QWidget* focusWidget() const;
    static bool contains(const QWidget* pContainer, const QWidget* pWidget);
    void refitAndRepaint();
    void rebuild();

    CMainFrame& frame;
    CTremorDoc& doc;
    RecordTreeAccess tree;
    std::function<void()> fnCopyViewPicture;
    std::function<void()> fnPasteIntoDocument;
    std::function<void(const QString&, const QString&)> fnWarning;
    std::function<QWidget*()> fnFocusWidget;
};
