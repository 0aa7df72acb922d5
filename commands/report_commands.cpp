/*
 * Hooks the create-report command into the frame's command owner, where running it opens the
 * report form.
 */
#include "commands/report_commands.h"

#include "commands/command_ids.h"
#include "commands/command_owner.h"
#include "commands/frame_host.h"
#include "core/tremor_doc.h"

void registerReportCommands(FrameHost& frame, CTremorDoc& doc, ReportFormOpener& opener)
{
    CommandOwner& owner = frame.frameCommands();
    owner.registerHandler(cmd::kCreateReport, [&opener](unsigned) { opener.openReportForm(); });
    // Enabled exactly while the document's record list is non-empty, tested through its first
    // record.
    owner.registerStateRule(cmd::kCreateReport, cmd::kCreateReport,
                            [&doc](unsigned, CommandState& state) { state.bEnabled = doc.pFirstRecord != nullptr; });
}
