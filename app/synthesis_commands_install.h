#pragma once
// The frame's synthesis command (commands/synthesis_commands.h) in the main frame: the one
// synthesis window, its save question and the page commands it saves to.
class CMainFrame;
class CTremorDoc;

// Registers cmd::kSynthesizeAccelerogram on the frame's owner; when the frame closes, a run of
// the synthesis window is stopped, its worker joined and the window destroyed. Call after the
// page commands are installed. The document must outlive the frame's commands.
void installSynthesisCommands(CMainFrame& frame, CTremorDoc& doc);
