#pragma once
// Copy and Paste of the Edit menu, routed by the keyboard focus: Copy copies the plot's picture
// while the view has the focus, the first selected curve of the project tree while the tree
// has it (the record commands), otherwise the Messages pane's selected text; Paste goes into the
// Messages pane while it has the focus, otherwise into the document. Chosen from a menu, they
// act for the widget that had the focus before the menu opened, as their keys do.
#include <QObject>
#include <QPointer>

#include <functional>

class CMainFrame;
class CRecordCommands;
class CTremorDoc;
class QWidget;

class CEditCommands : public QObject
{
    Q_OBJECT
public:
    // Registers Copy and Paste on frame.frameCommands(). The frame, the document and the record
    // commands must outlive this object (the frame is its parent).
    CEditCommands(CMainFrame& frame, CTremorDoc& doc, CRecordCommands& records, QWidget* pTreeWidget);

    // The plot's picture to the clipboard (Copy while the view has the focus); by default the
    // frame's central widget is grabbed.
    void setViewPictureCopier(std::function<void()> fnCopy) { fnCopyViewPicture = std::move(fnCopy); }
    // Paste into the document (Paste while the Messages pane does not have the focus). Without
    // it Paste works in the Messages pane only.
    void setDocumentPaste(std::function<void()> fnPaste) { fnPasteIntoDocument = std::move(fnPaste); }
    // The widget with the keyboard focus; by default the application's focus widget. A menu or
    // menu bar there stands for the widget that had the focus before it.
    void setFocusSource(std::function<QWidget*()> fnFocus) { fnFocusWidget = std::move(fnFocus); }

private:
    void editCopy();
    void editPaste();
    QWidget* focusWidget() const;
    void noteFocus(QWidget* pNow);
    static bool contains(const QWidget* pContainer, const QWidget* pWidget);
    static bool isInMenu(const QWidget* pWidget);

    CMainFrame& frame;
    CTremorDoc& doc;
    CRecordCommands& records;
    QPointer<QWidget> pTree;
    std::function<void()> fnCopyViewPicture;
    std::function<void()> fnPasteIntoDocument;
    std::function<QWidget*()> fnFocusWidget;
    // The last widget outside the menus that had the focus.
    QPointer<QWidget> pFocusBeforeMenu;
};
