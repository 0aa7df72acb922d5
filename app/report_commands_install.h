#pragma once
// "Create report..." (commands/report_commands.h) with the report form, in the main frame.
class CMainFrame;
class CTremorDoc;
class ReportSourceManager;

// Registers cmd::kCreateReport on the frame's owner; the form opens for host (the frame's
// report host). The frame, document and host must outlive the frame's commands.
void installReportCommands(CMainFrame& frame, CTremorDoc& doc, ReportSourceManager& host);
