/*
 * Keeps two maps keyed by command id, one of handlers and one of state rules. The register
 * functions fill both maps, execute looks up and runs a handler, and stateOf layers a command's
 * state in three steps.
 */
#include "commands/command_owner.h"

#include <utility>

void CommandOwner::registerHandler(unsigned nId, Handler handler)
{
    // An empty std::function counts as false, so passing one erases the id instead of storing a
    // handler that cannot be called.
    if (handler)
        handlers[nId] = std::move(handler);
    else
        handlers.erase(nId);
}

void CommandOwner::registerHandlerRange(unsigned nFirst, unsigned nLast, const Handler& handler)
{
    // The range includes both ends, and each id gets its own copy of the handler; when nLast is
    // below nFirst nothing is registered.
    for (unsigned nId = nFirst; nId <= nLast; ++nId)
        registerHandler(nId, handler);
}

void CommandOwner::registerHandlers(std::initializer_list<unsigned> ids, const Handler& handler)
{
    for (const unsigned nId : ids)
        registerHandler(nId, handler);
}

void CommandOwner::registerStateRule(unsigned nFirst, unsigned nLast, const StateRule& rule)
{
    for (unsigned nId = nFirst; nId <= nLast; ++nId) {
        if (rule)
            stateRules[nId] = rule;
        else
            stateRules.erase(nId);
    }
}

CommandState CommandOwner::stateOf(unsigned nId) const
{
    CommandState state;
    // The registered rule runs after the virtual override, so a rule has the last word on enabled
    // and checked.
    updateCommandState(nId, state);
    const auto it = stateRules.find(nId);
    if (it != stateRules.end())
        it->second(nId, state);
    return state;
}

bool CommandOwner::handles(unsigned nId) const
{
    return handlers.find(nId) != handlers.end();
}

bool CommandOwner::execute(unsigned nId)
{
    const auto it = handlers.find(nId);
    if (it == handlers.end())
        return false;
    // A copy: the handler may register or remove handlers while it runs.
    const Handler handler = it->second;
    handler(nId);
    return true;
}

// The default keeps the preset state: enabled and unchecked.
void CommandOwner::updateCommandState(unsigned, CommandState&) const
{
}
