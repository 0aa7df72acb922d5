#pragma once
// "Create report..." (cmd::kCreateReport, File menu and main toolbar): opens the single report
// form of the project, or brings the open one to the front.
class CTremorDoc;
class FrameHost;

class ReportFormOpener {
public:
    virtual ~ReportFormOpener() = default;
    // Shows the report form: a new one when none is open, else the open one in front; never a
    // second one.
    virtual void openReportForm() = 0;
};

// Registers the handler of cmd::kCreateReport on the frame's owner, enabled while the document
// holds records. Everything passed must outlive the frame's commands.
void registerReportCommands(FrameHost& frame, CTremorDoc& doc, ReportFormOpener& opener);
