#pragma once
// One owner of commands: the active view, the document, the main frame or the application.
// An owner registers a handler per command id and answers the enabled and checked state of the
// commands it handles in one function, updateCommandState. The router (CCommandRouter) offers
// a command to the owners in the order view, document, frame, application; the first one that
// has a handler for the id runs it and is the one asked for its state.
#include "core/command_state.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <unordered_map>

class CommandOwner
{
public:
    using Handler = std::function<void(unsigned nId)>;
    // Decides the state of one command; runs after updateCommandState, so code that plugs its
    // commands into an owner it does not define (units, autosave, help ...) brings its own rule.
    using StateRule = std::function<void(unsigned nId, CommandState& state)>;

    CommandOwner() = default;
    virtual ~CommandOwner() = default;
    CommandOwner(const CommandOwner&) = delete;
    CommandOwner& operator=(const CommandOwner&) = delete;

    // A handler replaces any earlier one of the same id. An empty handler removes it.
    void registerHandler(unsigned nId, Handler handler);
    // One handler for every id of a consecutive range [nFirst, nLast], as the unit, line
    // weight and autosave interval commands are; the handler is told which id ran.
    void registerHandlerRange(unsigned nFirst, unsigned nLast, const Handler& handler);
    void registerHandlers(std::initializer_list<unsigned> ids, const Handler& handler);
    // A rule for every id of [nFirst, nLast]; an empty rule removes it.
    void registerStateRule(unsigned nFirst, unsigned nLast, const StateRule& rule);
    bool handles(unsigned nId) const;
    // Runs the handler of nId; false when this owner has none.
    bool execute(unsigned nId);

    // Called only for ids this owner handles, with the state preset to enabled and unchecked.
    // The default leaves it so.
    virtual void updateCommandState(unsigned nId, CommandState& state) const;
    // Enabled and unchecked, then updateCommandState, then the registered rule of nId.
    CommandState stateOf(unsigned nId) const;

private:
    std::unordered_map<unsigned, Handler> handlers;
    std::unordered_map<unsigned, StateRule> stateRules;
};
