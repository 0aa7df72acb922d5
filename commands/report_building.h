#pragma once
// Building a report: the commands that tell the report program, page by page, which pictures,
// tables, captions and page descriptions the report holds, with spacing and page breaks, and
// running them one after the other through a launcher whose exit codes are checked.
//
// A command is one start of the report program with its arguments as an argv list ("-ss 5" is
// the two entries "-ss" and "5"), so blanks and quotes in paths and captions cannot split or
// add arguments.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// One item of a report: the file that holds it (a PNG picture or a table index file; empty
// when it could not be written), the page's graphic or table title, the page's tab caption and
// the page's description text.
struct ReportItem {
    QString filePath;
    QString title;
    QString pageName;
    QString description;
};

// The report types of the form's list.
enum ReportType { kReportOnlyTables = 0, kReportOnlyGraphics = 1, kReportTablesAndGraphics = 2,
                  kReportGraphicsAndTables = 3 };

struct ReportLayout {
    int nReportType = kReportGraphicsAndTables;
    bool bInsertPageDescription = false;
    int nDescriptionPosition = 3;   // 1 top, 2 middle, 3 bottom of the page, 0 none
    bool bEachPageOnNewPage = true;
    bool bEachItemOnNewPage = false;
};

// The items of one included page; a picture or table the type does not use is ignored.
struct ReportPage {
    ReportItem picture;
    ReportItem table;
};

// What the building asks of the form: the captions with the report variables already replaced
// (an empty caption sends nothing), and the file of a description (empty when the description
// is empty after substitution: nothing is sent). bFromTable tells which item the text was
// taken from, as "$PageTitleTable" becomes that item's title.
struct ReportTexts {
    std::function<QString(const ReportItem&)> imageCaption;
    std::function<QString(const ReportItem&)> tableCaption;
    std::function<QString(const ReportItem&, bool bFromTable)> descriptionFile;
};

// The commands of the included pages in order, each one argv list. The last page never ends
// with a page break.
std::vector<QStringList> reportPageCommands(const std::vector<ReportPage>& vecPages, const ReportLayout& layout,
                                            const ReportTexts& texts);

// "$PageTitleGraphic" or "$PageTitleTable" (strTitleToken) replaced by the item's title and
// "$PageName" by its page name.
QString replacePageTokens(QString strText, const QString& strTitleToken, const ReportItem& item);

// The outcome of one start of the report program.
struct ReportLaunchResult {
    int nExitCode = 0;          // 0 success
    QString strErrorLine;       // the program's one-line message on failure
};

// Starts the report program once with the arguments and waits for its end.
class ReportLauncher {
public:
    virtual ReportLaunchResult run(const QStringList& vecArgs) = 0;

protected:
    ~ReportLauncher() = default;
};

// The report program "quillet" beside the running executable, given "--context" and the
// folder of this running copy before every command so that several copies of Tremor never
// share one context.
class CQuilletLauncher final : public ReportLauncher {
public:
    // The context is "<private temporary folder>/quillet-<process id>".
    CQuilletLauncher();
    CQuilletLauncher(QString strProgram, QString strContext);

    ReportLaunchResult run(const QStringList& vecArgs) override;

    const QString& contextFolder() const { return strContext; }

private:
    QString strProgram;
    QString strContext;
};

// Runs the commands in order, each to its end; the first one that fails stops the run. Empty
// on success, else the message for the user (in the interface language) naming the failed
// command's error line. onDone is called after each successful command with the count done.
[[nodiscard]] QString runReportCommands(ReportLauncher& launcher, const std::vector<QStringList>& vecCommands,
                                        const std::function<void(int)>& onDone = {});

// Writes a text as a new file "tremor_tmp<process id>_<n>.<ext>" in the folder (UTF-8 with
// byte-order mark, CR LF), created exclusively so that neither another running copy's file nor
// an earlier one is overwritten. Empty when it cannot be written.
QString writeReportTempText(const QString& strFolder, const QString& strExtension, const QString& strText);
// The same for bytes written as they are (a page picture already encoded as PNG).
QString writeReportTempFile(const QString& strFolder, const QString& strExtension, const QByteArray& bytes);

// The name pattern of this process's report temporary files, for clearing them at close
// without touching another running copy's.
QString reportTempFilePattern(const QString& strExtension);
