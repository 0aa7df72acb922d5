#pragma once
// The application: start-up from the command line, the interface language, the placement of
// the main window, the document with its commands and dialogs, and the shut-down.
//
// Start-up, in order: the log file of "-log_file:"; the settings and unit tables; the language
// (from the locale when none is stored); the main frame and its document; crash backups
// offered; the document new or opened from the file on the command line; the accelerograms of
// "-accel:"/"-accelm:"; a refresh; the settings read again keeping the language; the window
// placed and shown; the project extensions registered; dropped files accepted; the unit menus
// filled.
//
// The backups come before anything the command line names is read, so that a backup the user
// opens loses nothing another program or the user opened: the accelerograms of "-accel:" and
// "-accelm:" and the records of a VM file named as the argument are added to the project the
// backup restored (the reading's own lines say so in the Messages pane); a project named as the
// argument stays on disk unopened, and a line in the Messages pane says so. A file that cannot
// be opened still ends the start-up before anything is offered.
#include "core/command_line.h"
#include "core/recent_file_list.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CDocumentCommandOwner;
class CDocumentCommands;
class CFrequencyRangeDialogQuestion;
class CMainFrame;
class CQtDocumentFileDialogs;
class CQtImportQuestions;
class CTremorDoc;
class QTranslator;

class CTremorApp {
public:
    // What start-up reads from the desktop; tests give their own.
    struct Environment {
        // The locale whose language picks the interface language when none is stored.
        QString strLocaleName;
        // The available areas of the screens, the primary one first.
        std::vector<QRect> screens;
        // The unit file; empty: tremor_qs.ini beside the program.
        QString strUnitFile;
        // Shows an error that ends the start-up (the named file cannot be opened).
        std::function<void(const QString& strText)> showError;
        // Shows an error that the start-up goes on after (text, caption), such as a log file
        // that cannot be opened.
        std::function<void(const QString& strText, const QString& strCaption)> showErrorBox;
        // Shows a warning that the start-up goes on after (text, caption), such as lines of the
        // unit file that were skipped.
        std::function<void(const QString& strText, const QString& strCaption)> showWarningBox;
        // Further steps of the start-up, each run once at its place when set. offerBackups
        // answers true when the user opened a backup into the document.
        std::function<bool(CTremorApp&)> offerBackups;
        std::function<void(CTremorApp&)> registerExtensions;
        std::function<void(CTremorApp&)> acceptDroppedFiles;
        std::function<void(CTremorApp&)> fillUnitMenus;

        // The desktop's own: the system locale, the screens' available areas, a message box.
        static Environment desktop();
    };

    // arguments: the command line after the program's name.
    CTremorApp(QStringList arguments, Environment environment);
    ~CTremorApp();
    CTremorApp(const CTremorApp&) = delete;
    CTremorApp& operator=(const CTremorApp&) = delete;

    // The start-up; false ends the program before the event loop (the frame could not be made,
    // or the file named on the command line cannot be opened).
    [[nodiscard]] bool initInstance();
    // The shut-down: the settings and the recent files written to the profile. Returns
    // nExitCode.
    int exitInstance(int nExitCode);

    // Applies an interface language (1049 Russian, anything else English): the string tables,
    // the log line "Set LANGID: %d (%X)", and the menus and pane captions of the main window.
    void setThreadLanguage(std::uint16_t nLangId);

    // Name of the clipboard format of copied curves.
    static QString clipboardFormat();

    CMainFrame* mainFrame() const { return pFrame.get(); }
    CTremorDoc& document() const { return *pDoc; }
    CDocumentCommands& documentCommands() const { return *pCommands; }
    CQtImportQuestions& questions() const { return *pQuestions; }
    CQtDocumentFileDialogs& fileDialogs() const { return *pDialogs; }
    CRecentFileList& recentFiles() { return recent; }
    const QString& commandLine() const { return strCommandLine; }

private:
    void openLogFromCommandLine(bool bSecondTry);
    void chooseLanguage();
    [[nodiscard]] bool createFrameAndDocument();
    // The file the command line names (empty for a new project), made absolute; nullopt, after
    // the error was shown, when it is no readable regular file.
    [[nodiscard]] std::optional<QString> shellCommandFile();
    // Opens the named file as the document, or, when a backup was opened into it, adds a VM
    // file's records to it and leaves a project unopened with a line that says so.
    [[nodiscard]] bool openShellCommandFile(const QString& strFileName, bool bBackupOpened);
    void registerApplicationCommands();
    // The plot view, project tree, page tabs and the frame's commands that act on them.
    void installWindowParts();
    void openRecentFile(int nIndex);
    void placeMainWindow();

    QStringList arguments;
    Environment env;
    QString strCommandLine;
    CRecentFileList recent;
    // The document outlives the frame and everything that points into either.
    std::unique_ptr<CTremorDoc> pDoc;
    std::unique_ptr<CMainFrame> pFrame;
    std::unique_ptr<CQtImportQuestions> pQuestions;
    std::unique_ptr<CFrequencyRangeDialogQuestion> pRange;
    std::unique_ptr<CQtDocumentFileDialogs> pDialogs;
    std::unique_ptr<CDocumentCommands> pCommands;
    std::unique_ptr<CDocumentCommandOwner> pDocumentOwner;
    // Widens the dialogs to their titles while the program runs.
    std::unique_ptr<QObject> pTitleFit;
    // Qt's own texts in the interface language, while it is not English.
    std::unique_ptr<QTranslator> pQtTranslation;
};
