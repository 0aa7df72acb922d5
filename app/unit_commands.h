#pragma once
// The "Unit system" menu of Plot Tools (commands/unit_commands.h) in the main frame: one
// submenu per quantity (accelerations from cmd::kUnitAccelFirst, velocities from
// cmd::kUnitVelocityFirst, displacements from cmd::kUnitDisplacementFirst) whose item i stands
// for unit i of that quantity's group. Without unit tables the whole "Unit system" submenu is
// absent.

class CMainFrame;

// Registers the unit commands and their check rule on the frame's own commands, fits the unit
// menus to the unit tables of CSettings::instance() and fits them again whenever the frame
// builds its menus anew (a language switch) and whenever Plot Tools opens. Call once, after
// CMainFrame::create and after the unit tables were loaded.
void installUnitCommands(CMainFrame& frame);

// Fits the unit menus to the current unit tables: items named after the units in the interface
// language (English when the settings say English, else Russian), items beyond a group's units
// hidden, and "Unit system" hidden while the tables are not loaded.
void fitUnitMenus(CMainFrame& frame);
