#pragma once
// "Create report..." (commands/report_commands.h) with the report form, in the main frame.
class CMainFrame;
class CTremorDoc;

// Registers cmd::kCreateReport on the frame's owner; the form opens with the frame as its report
// host, and the frame's closeReport closes it. The frame and document must outlive the frame's
// commands.
void installReportCommands(CMainFrame& frame, CTremorDoc& doc);
