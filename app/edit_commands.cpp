#include "app/edit_commands.h"

#include "app/command_table.h"
#include "app/main_frame.h"
#include "commands/record_commands.h"
#include "core/tremor_doc.h"
#include "ui/console_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>

CEditCommands::CEditCommands(CMainFrame& mainFrame, CTremorDoc& document, CRecordCommands& recordCommands,
                             QWidget* pTreeWidget)
    : QObject(&mainFrame), frame(mainFrame), doc(document), records(recordCommands), pTree(pTreeWidget)
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kCopy, [this](unsigned) { editCopy(); });
    owner.registerHandler(cmd::kPaste, [this](unsigned) { editPaste(); });
}

void CEditCommands::editCopy()
{
    QWidget* pFocus = focusWidget();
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
    return fnFocusWidget ? fnFocusWidget() : QApplication::focusWidget();
}

bool CEditCommands::contains(const QWidget* pContainer, const QWidget* pWidget)
{
    return pContainer != nullptr && pWidget != nullptr && (pContainer == pWidget || pContainer->isAncestorOf(pWidget));
}
