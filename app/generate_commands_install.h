#pragma once
// The frame's Generate command (commands/generate_commands.h) in the main frame: the generation
// window, the question "Save results..." and the frame's message boxes.
class CMainFrame;
class CTremorDoc;

// Registers cmd::kGenerateAccelerogram on the frame's owner; the generation window is closed
// when the frame closes. Call after the project tree and the page commands are installed. The
// document must outlive the frame's commands.
void installGenerateCommands(CMainFrame& frame, CTremorDoc& doc);
