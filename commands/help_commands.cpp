#include "commands/help_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "core/string_resources.h"

void registerHelpCommand(FrameHost& frame)
{
    // The program's own help opens at its start page: a desktop viewer takes no topic.
    frame.frameCommands().registerHandler(cmd::kShowHelp, [](unsigned) { openHelp(nullptr, 0); });
}
