#pragma once
// The report form's work without its window: its settings read from the variables backup file,
// a building (the items collected from the host, the commands in order, the description and
// variables files, the report program run command by command) and the names of the files a
// report and a template are saved to.
#include "commands/report_building.h"
#include "io/report_template_file.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class ReportSourceManager;

// What the form's controls hold and a building reads.
struct ReportFormSettings {
    // Variables, captions, header, footer, description switch and position.
    ReportTemplate reportTemplate;
    int nReportType = kReportGraphicsAndTables;
    bool bEachPageOnNewPage = true;
    bool bEachItemOnNewPage = false;
    // The ticked lines of the pages list (page indices of the host), ascending.
    std::vector<int> vecIncludedPages;
};

// The settings a new form starts from: the variables ($Program "Tremor-QS"), header, footer,
// description switch and position of the backup file (a file without the position: none chosen;
// without the switch: off); without it (or with an empty name) the defaults, with the
// description at the bottom of the page and switched off.
ReportFormSettings loadReportFormSettings(const QString& strBackupFile);

// Stamps the report variables (identification, version, date and time) and resets their
// numbering, as at the start of every building.
void refreshReportVariables(CReportVariables& variables);

enum class ReportOutput { Preview, Pdf, Word };

struct ReportRequest {
    ReportOutput output = ReportOutput::Preview;
    // The report file (PDF and Word); its data folder is reportDataFolderPath of it.
    QString strReportFile;
    // Where the description and variables files go (the private temporary folder); this
    // process's report temporary files there are cleared when a building starts.
    QString strTempFolder;
    // The variables backup file, rewritten after a successful building; empty: none.
    QString strBackupFile;
};

// nDone of nTotal steps of a building are complete.
using ReportProgress = std::function<void(int nDone, int nTotal)>;
// Runs the commands in order as runReportCommands does (empty, or the message for the user),
// calling onDone with the count done after each one.
using ReportCommandRunner =
    std::function<QString(const std::vector<QStringList>&, const std::function<void(int)>& onDone)>;

// The commands of the included pages from "--reset-context" to "-v" with the variables file:
// every picture is asked of the host before the first table; tables of a saved report get
// their data files in strDataFolder. Empty when a description or the variables file could not
// be written. The variables are refreshed first, and their numbering counts in command order.
std::vector<QStringList> planReportCommands(ReportSourceManager& host, ReportFormSettings& settings,
                                            const QString& strDataFolder, const QString& strTempFolder,
                                            const ReportProgress& progress = {});

// A whole building: the data folder of a saved report made ready, the commands planned, the
// output command added ("-sp", "-cp" or "-cw" with the file) and every command run; then the
// template (without plot templates) written to the backup file and handed to the host as the
// project's blob. Empty on success, else the message for the user; nothing is run when the
// data folder or a file could not be prepared.
[[nodiscard]] QString buildReport(ReportSourceManager& host, ReportFormSettings& settings,
                                  const ReportRequest& request, const ReportCommandRunner& run,
                                  const ReportProgress& progress = {});

// The messages, in the interface language, of what a read of a template file found amiss: the
// parts that could not be read (variables, header, footer, in this order); then, for a file that
// is XML, the description settings it lacks (one message) and each of its elements
// (description position, enable, paint_template) whose value cannot be read.
QStringList reportTemplateReadMessages(const ReportTemplateRead& read);
