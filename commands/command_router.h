#pragma once
// Routing of command ids to their owners: the active view first, then the document, then the
// main frame, then the application. The first owner with a handler for an id runs it and
// decides its state. A command that no owner handles yet is disabled: nothing pretends to work.
//
// Owners are attached by the code that creates them (the frame attaches itself and the
// application's owner; whoever creates the view or the document attaches their owners) and must
// be detached (attach with null) before they are destroyed.
#include "commands/command_owner.h"

#include <array>

enum class CommandLevel { View = 0, Document = 1, Frame = 2, Application = 3 };

class CCommandRouter
{
public:
    void attach(CommandLevel level, CommandOwner* pOwner);
    CommandOwner* owner(CommandLevel level) const;

    // The owner that would run nId, or null.
    CommandOwner* handlerOf(unsigned nId) const;
    // Runs nId at the first owner that handles it; false when none does.
    bool route(unsigned nId);
    // Disabled and unchecked when no owner handles nId; otherwise what that owner says.
    CommandState stateOf(unsigned nId) const;

private:
    std::array<CommandOwner*, 4> owners{};
};
