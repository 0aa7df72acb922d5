#pragma once
// The document's place in the command routing: every command of CDocumentCommands registered
// with its handler, and their enabled and checked states from the document's rules.
#include "commands/command_owner.h"

class CDocumentCommands;

class CDocumentCommandOwner : public CommandOwner {
public:
    // The commands must outlive the owner.
    explicit CDocumentCommandOwner(CDocumentCommands& commands);

    void updateCommandState(unsigned nId, CommandState& state) const override;

private:
    CDocumentCommands& documentCommands;
};
