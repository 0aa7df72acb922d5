#pragma once
// The frame's commands "Filter records to display" and "Replace text in records' names"
// (commands/record_names_commands.h) with their dialogs, in the main frame.
class CMainFrame;
class CProjectTree;
class CTremorDoc;

// Registers cmd::kFilterRecords and cmd::kReplaceInNames on the frame's owner; the tree (may
// be null) gives the selection and takes the new icons and texts. The document and the tree
// must outlive the frame's commands.
void installRecordNamesCommands(CMainFrame& frame, CTremorDoc& doc, CProjectTree* pTree);
