/*
 * Bridges CDocumentCommands into the CommandOwner routing. The constructor registers one
 * forwarding handler per document command id, and updateCommandState copies the enabled and
 * checked flags from the document's state. readSystemClipboard gathers the private block and the
 * text that Paste reads.
 */
#include "app/document_command_owner.h"

#include "commands/document_commands.h"
#include "platform/code_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

CDocumentCommandOwner::CDocumentCommandOwner(CDocumentCommands& commands) : documentCommands(commands)
{
    for (const int nId : CDocumentCommands::commandIds())
        registerHandler(static_cast<unsigned>(nId), [this](unsigned nRun) { documentCommands.execute(static_cast<int>(nRun)); });
}

void CDocumentCommandOwner::updateCommandState(unsigned nId, CommandState& state) const
{
    const DocumentCommandState documentState = documentCommands.state(static_cast<int>(nId));
    state.bEnabled = documentState.bEnabled;
    state.bChecked = documentState.bChecked;
}

ClipboardContents readSystemClipboard()
{
    ClipboardContents contents;
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    const QMimeData* pData = pClipboard != nullptr ? pClipboard->mimeData() : nullptr;
    // With no clipboard or no MIME data, empty contents are returned rather than an error.
    if (pData == nullptr)
        return contents;
    const QString strFormat = QString::fromLatin1(kClipboardFormatName);
    if (pData->hasFormat(strFormat))
        contents.block = pData->data(strFormat);
    if (pData->hasText())
        contents.text = toAnsi(pData->text());
    return contents;
}
