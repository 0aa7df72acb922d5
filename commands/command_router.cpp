/*
 * Keeps one owner pointer per level and sends each command id to the first non-null owner, in
 * View, Document, Frame, Application order, that handles it; route and stateOf both go through
 * handlerOf, so one owner both runs a command and decides its state.
 */
#include "commands/command_router.h"

void CCommandRouter::attach(CommandLevel level, CommandOwner* pOwner)
{
    owners[static_cast<std::size_t>(level)] = pOwner;
}

CommandOwner* CCommandRouter::owner(CommandLevel level) const
{
    return owners[static_cast<std::size_t>(level)];
}

CommandOwner* CCommandRouter::handlerOf(unsigned nId) const
{
    // The array is indexed by level value, so this loop checks the view first and the application
    // last.
    for (CommandOwner* pOwner : owners) {
        if (pOwner != nullptr && pOwner->handles(nId))
            return pOwner;
    }
    return nullptr;
}

bool CCommandRouter::route(unsigned nId)
{
    CommandOwner* pOwner = handlerOf(nId);
    return pOwner != nullptr && pOwner->execute(nId);
}

CommandState CCommandRouter::stateOf(unsigned nId) const
{
    const CommandOwner* pOwner = handlerOf(nId);
    if (pOwner == nullptr)
        return CommandState{false, false};
    return pOwner->stateOf(nId);
}
