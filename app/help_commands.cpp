/*
 * Registers the Help command, then gives the frame's application command owner an About handler
 * that shows the about box modally over the frame.
 */
#include "app/help_commands.h"

#include "app/command_table.h"
#include "app/main_frame.h"
#include "commands/application_commands.h"
#include "commands/help_commands.h"
#include "dialogs/about_dlg.h"

void installHelpCommands(CMainFrame& frame)
{
    registerHelpCommand(frame);
    CMainFrame* pFrame = &frame;
    frame.applicationCommands().registerHandler(cmd::kAbout, [pFrame](unsigned) {
        CAboutDlg dialog(pFrame);
        dialog.exec();
    });
}
