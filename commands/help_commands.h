#pragma once
// Help > Help (F1): the help file of the interface language opens at its start page.
class FrameHost;

// Registers the command on the frame's own commands.
void registerHelpCommand(FrameHost& frame);
