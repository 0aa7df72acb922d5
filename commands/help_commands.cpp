#include "commands/help_commands.h"

#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "core/string_resources.h"

namespace {
constexpr unsigned kCmdShowHelp = 32873;
} // namespace

void registerHelpCommand(FrameHost& frame)
{
    // The program's own help opens at its start page: a desktop viewer takes no topic.
    frame.frameCommands().registerHandler(kCmdShowHelp, [](unsigned) { openHelp(nullptr, 0); });
}
