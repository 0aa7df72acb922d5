#pragma once
// Help > Help (F1) opens the help file of the interface language; Help > About shows the about
// box. Plugged into the main frame's command owners once, after the frame was created.
class CMainFrame;

void installHelpCommands(CMainFrame& frame);
