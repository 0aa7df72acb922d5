/*
 * Routes Copy and Paste by keyboard focus. The constructor registers both on the frame's command
 * owner and follows focusChanged to remember the last focused widget outside any menu. focusWidget
 * substitutes that widget while a menu holds the focus. editCopy then tests the focus against the
 * central widget, the tree and the console in that order, and editPaste tests it against the
 * console.
 */
#include "app/edit_commands.h"

#include "app/command_table.h"
#include "app/main_frame.h"
#include "commands/record_commands.h"
#include "core/tremor_doc.h"
#include "ui/console_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

CEditCommands::CEditCommands(CMainFrame& mainFrame, CTremorDoc& document, CRecordCommands& recordCommands,
                             QWidget* pTreeWidget)
    : QObject(&mainFrame), frame(mainFrame), doc(document), records(recordCommands), pTree(pTreeWidget)
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kCopy, [this](unsigned) { editCopy(); });
    owner.registerHandler(cmd::kPaste, [this](unsigned) { editPaste(); });
    // A menu takes the focus while it is open, and its command runs before the focus goes
    // back: the widget the user worked in is the one that had the focus before.
    noteFocus(QApplication::focusWidget());
    // The connection lasts as long as this object, which the frame deletes as its child.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* pNow) { noteFocus(pNow); });
}

void CEditCommands::editCopy()
{
    QWidget* pFocus = focusWidget();
    // The view is tested first, then the tree; any other focus, including none, falls through to
    // the console's copy.
    if (contains(frame.centralWidget(), pFocus)) {
        if (fnCopyViewPicture) {
            fnCopyViewPicture();
        } else if (QClipboard* pClipboard = QGuiApplication::clipboard()) {
            pClipboard->setImage(frame.centralWidget()->grab().toImage());
        }
        return;
    }
    if (contains(pTree, pFocus)) {
        records.copyFirstSelectedCurve();
        return;
    }
    if (CConsoleEdit* pConsole = frame.console())
        pConsole->copy();
}

void CEditCommands::editPaste()
{
    CConsoleEdit* pConsole = frame.console();
    if (pConsole != nullptr && contains(pConsole, focusWidget())) {
        // The pane is read-only: nothing is inserted, but Paste there counts as a change.
        pConsole->paste();
        doc.SetModifiedFlag(true);
        return;
    }
    if (fnPasteIntoDocument)
        fnPasteIntoDocument();
}

QWidget* CEditCommands::focusWidget() const
{
    QWidget* pFocus = fnFocusWidget ? fnFocusWidget() : QApplication::focusWidget();
    // pFocusBeforeMenu is a QPointer, so this yields null once the remembered widget has been
    // destroyed.
    return isInMenu(pFocus) ? pFocusBeforeMenu.data() : pFocus;
}

void CEditCommands::noteFocus(QWidget* pNow)
{
    // Null and menu widgets are skipped, so the last real widget survives a menu opening and
    // closing.
    if (pNow != nullptr && !isInMenu(pNow))
        pFocusBeforeMenu = pNow;
}

bool CEditCommands::isInMenu(const QWidget* pWidget)
{
    // The walk up the parent chain makes widgets inside a menu or menu bar count as in the menu.
    for (const QWidget* p = pWidget; p != nullptr; p = p->parentWidget())
        if (qobject_cast<const QMenu*>(p) != nullptr || qobject_cast<const QMenuBar*>(p) != nullptr)
            return true;
    return false;
}

bool CEditCommands::contains(const QWidget* pContainer, const QWidget* pWidget)
{
    return pContainer != nullptr && pWidget != nullptr && (pContainer == pWidget || pContainer->isAncestorOf(pWidget));
}
