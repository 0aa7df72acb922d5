/*
 * Adapts CDocumentCommands to the routing: each of its ids gets a handler that calls execute with
 * the routed id, and updateCommandState replaces the whole state with CDocumentCommands::state.
 */
#include "commands/document_command_owner.h"

#include "commands/document_commands.h"

CDocumentCommandOwner::CDocumentCommandOwner(CDocumentCommands& commands) : documentCommands(commands)
{
    for (const int nId : CDocumentCommands::commandIds())
        registerHandler(static_cast<unsigned>(nId), [this](unsigned nRun) { documentCommands.execute(static_cast<int>(nRun)); });
}

void CDocumentCommandOwner::updateCommandState(unsigned nId, CommandState& state) const
{
    state = documentCommands.state(static_cast<int>(nId));
}
