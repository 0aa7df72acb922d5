#include "app/help_commands.h"

#include "dialogs/about_dlg.h"
#include "app/application_commands.h"
#include "app/command_table.h"
#include "app/main_frame.h"
#include "core/string_resources.h"

void installHelpCommands(CMainFrame& frame)
{
    CMainFrame* pFrame = &frame;
    // The program's own help opens at its start page: a desktop viewer takes no topic.
    frame.frameCommands().registerHandler(cmd::kShowHelp, [pFrame](unsigned) { openHelp(pFrame, 0); });
    frame.applicationCommands().registerHandler(cmd::kAbout, [pFrame](unsigned) {
        CAboutDlg dialog(pFrame);
        dialog.exec();
    });
}
