#pragma once
// The document's place in the command routing: every command of CDocumentCommands registered
// with its handler, and their enabled and checked states from the document's rules. Paste is
// taken at the document for now (the system clipboard read by readSystemClipboard); routing it
// by the keyboard focus comes with the project tree.
#include "commands/command_owner.h"
#include "commands/import_commands.h"

class CDocumentCommands;

class CDocumentCommandOwner : public CommandOwner {
public:
    // The commands must outlive the owner.
    explicit CDocumentCommandOwner(CDocumentCommands& commands);

    void updateCommandState(unsigned nId, CommandState& state) const override;

private:
    CDocumentCommands& documentCommands;
};

// The clipboard's private block and its text (as Windows-1251 bytes), as Paste reads them.
ClipboardContents readSystemClipboard();
