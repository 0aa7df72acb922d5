#include "app/tremor_app.h"

#include "commands/application_commands.h"
#include "app/autosave_timer.h"
#include "dialogs/backup_restore_form.h"
#include "app/file_drop_filter.h"
#include "app/generate_commands_install.h"
#include "app/help_commands.h"
#include "app/operation_commands.h"
#include "app/accel_resample_commands_install.h"
#include "app/baseline_commands_install.h"
#include "app/accel_veldisp_filter_commands_install.h"
#include "app/damping_operations_commands_install.h"
#include "app/peak_broadening_commands_install.h"
#include "app/spectrum_statistics_commands_install.h"
#include "app/spectrum_modification_commands_install.h"
#include "app/page_tabs.h"
#include "app/plot_commands_host.h"
#include "app/plot_view_install.h"
#include "app/point_editor_commands_install.h"
#include "app/project_tree_install.h"
#include "app/edit_commands.h"
#include "app/record_commands_install.h"
#include "app/report_commands_install.h"
#include "app/record_properties_commands_install.h"
#include "app/record_names_commands_install.h"
#include "app/scaling_commands_install.h"
#include "app/settings_commands_install.h"
#include "app/seismic_margin_commands_install.h"
#include "app/spectrum_thinning_commands_install.h"
#include "app/synthesis_commands_install.h"
#include "app/unit_commands.h"
#include "app/zpa_operations_commands_install.h"
#include "app/command_table.h"
#include "app/doc_access.h"
#include "app/document_operation_install.h"
#include "app/system_clipboard.h"
#include "commands/document_command_owner.h"
#include "app/main_frame.h"
#include "app/qt_document_file_dialogs.h"
#include "app/qt_import_questions.h"
#include "app/qt_translations.h"
#include "core/console_output.h"
#include "core/log_file.h"
#include "core/settings.h"
#include "core/startup_rules.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/backup_manager.h"
#include "commands/command_line_accel.h"
#include "io/document_services.h"
#include "io/message_format.h"
#include "io/import_context.h"
#include "io/vm_import.h"
#include "dialogs/define_frequency_range_dialog.h"
#include "commands/document_commands.h"
#include "commands/project_commands.h"
#include "dialogs/paint_template_name_dlg.h"
#include "plot/graph_axes.h"
#include "plot/plot_view.h"
#include "ui/program_icon.h"
#include "ui/project_tree.h"
#include "ui/window_title.h"
#include "platform/extension_registrar.h"
#include "platform/profile_store.h"
#include "platform/atomic_save.h"
#include "platform/regular_file.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTranslator>

#include <algorithm>

namespace {
constexpr unsigned kStrLogSwitchMalformed = 61470;
constexpr unsigned kStrCannotOpenFile = 61471;
constexpr unsigned kStrUnitTablesUnread = 61472;
constexpr unsigned kStrUnitFileLinesSkipped = 61473;
constexpr unsigned kStrUnitFileReadWithoutLines = 61474;
constexpr unsigned kStrUnitFileSkippedLine = 61475;
constexpr unsigned kStrUnitFileMoreSkippedLines = 61476;
constexpr unsigned kStrErrorCaption = 61206;
constexpr unsigned kStrWarningCaption = 61210;
// "The project %1 named on the command line was not opened: the backup chosen at start-up was
// opened in its place. The project stays on disk as it was saved."
constexpr unsigned kStrNamedProjectNotOpened = 22801;
// Skipped lines of the unit file named one by one in the start-up message; the rest are counted.
constexpr std::size_t kNamedSkippedUnitLines = 10;

QRect toQRect(const WindowRect& rc)
{
    return QRect(QPoint(rc.nLeft, rc.nTop), QSize(static_cast<int>(rc.width()), static_cast<int>(rc.height())));
}

void writeLog(const QString& strLine)
{
    CLogFile& log = CLogFile::instance();
    if (log.isOpen())
        log.writeLine(strLine);
}

// The skipped lines of the unit file, one a line with its number and text.
QString skippedUnitLinesText(const std::vector<CUnits::SkippedLine>& vecLines)
{
    QStringList lines;
    for (std::size_t i = 0; i < vecLines.size() && i < kNamedSkippedUnitLines; ++i)
        lines << loadString(kStrUnitFileSkippedLine).arg(vecLines[i].nLine).arg(vecLines[i].strText.simplified());
    if (vecLines.size() > kNamedSkippedUnitLines)
        lines << loadString(kStrUnitFileMoreSkippedLines).arg(static_cast<qulonglong>(vecLines.size() - kNamedSkippedUnitLines));
    return lines.join(QLatin1Char('\n'));
}
} // namespace

CTremorApp::Environment CTremorApp::Environment::desktop()
{
    Environment environment;
    environment.strLocaleName = QLocale::system().name();
    if (QScreen* pPrimary = QGuiApplication::primaryScreen())
        environment.screens.push_back(pPrimary->availableGeometry());
    for (QScreen* pScreen : QGuiApplication::screens())
        if (pScreen != QGuiApplication::primaryScreen())
            environment.screens.push_back(pScreen->availableGeometry());
    environment.showError = [](const QString& strText) {
        QMessageBox::critical(nullptr, QStringLiteral("Tremor-QS"), strText);
    };
    environment.showErrorBox = [](const QString& strText, const QString& strCaption) {
        QMessageBox::critical(nullptr, strCaption, strText);
    };
    environment.showWarningBox = [](const QString& strText, const QString& strCaption) {
        QMessageBox::warning(nullptr, strCaption, strText);
    };
    environment.offerBackups = [](CTremorApp& app) { return offerBackupRestore(CBackupManager::instance(), &app.document()); };
    // A failure to register is of no consequence for this run.
    environment.registerExtensions = [](CTremorApp&) {
        (void)CExtensionRegistrar().registerExtensions({QStringLiteral("trp"), QStringLiteral("trpx")});
    };
    environment.acceptDroppedFiles = [](CTremorApp& app) { installFileDrop(*app.mainFrame()); };
    environment.fillUnitMenus = [](CTremorApp& app) { fitUnitMenus(*app.mainFrame()); };
    return environment;
}

CTremorApp::CTremorApp(QStringList args, Environment environment)
    : arguments(std::move(args)), env(std::move(environment)), strCommandLine(rawCommandLine(arguments))
{
    // A log that cannot be opened is shown to the user, not only to the standard error stream.
    if (env.showErrorBox)
        CLogFile::instance().setErrorReporter(env.showErrorBox);
}

CTremorApp::~CTremorApp()
{
    if (env.showErrorBox)
        CLogFile::instance().setErrorReporter({});
    // Nothing the frame still points to may go before it.
    if (pFrame != nullptr) {
        pFrame->router().attach(CommandLevel::Document, nullptr);
        pFrame->setCloseGuard({});
    }
    pDocumentOwner.reset();
    pFrame.reset();
    if (pDoc != nullptr) {
        pDoc->pQuestions = nullptr;
        pDoc->hooks = DocumentHooks{};
    }
}

QString CTremorApp::clipboardFormat()
{
    return QString::fromLatin1(kClipboardFormatName);
}

void CTremorApp::openLogFromCommandLine(bool bSecondTry)
{
    const LogFileSwitch logSwitch = logFileSwitchOf(strCommandLine);
    if (!logSwitch.bPresent)
        return;
    if (!logSwitch.bValid) {
        // Reported once, in the Messages pane, which shows queued lines when it first refreshes.
        if (!bSecondTry)
            consoleWrite(loadString(kStrLogSwitchMalformed));
        return;
    }
    CLogFile& log = CLogFile::instance();
    const QString strPath = absoluteCommandLinePath(logSwitch.strPath);
    if (!bSecondTry)
        log.open(strPath);
    else if (!log.isOpen())
        log.open(strPath);
    else
        log.writeLine(QStringLiteral("INFO: Logger is enable!"));
}

void CTremorApp::chooseLanguage()
{
    CSettings& settings = CSettings::instance();
    for (const QString& strLine : chooseLanguageIfUnset(settings, env.strLocaleName))
        writeLog(strLine);
    setThreadLanguage(settings.languageLangId());
}

void CTremorApp::setThreadLanguage(std::uint16_t nLangId)
{
    const int nLanguage = nLangId == 1049 ? kLanguageRussian : kLanguageEnglish;
    setInterfaceLanguage(nLanguage);
    // The old translation goes first: Qt asks the newest installed one first.
    pQtTranslation.reset();
    pQtTranslation = installQtTranslation(nLanguage);
    writeLog(QStringLiteral("Set LANGID: %1 (%2)").arg(nLangId).arg(QString::number(nLangId, 16).toUpper()));
    if (pFrame != nullptr)
        pFrame->UpdateGUI();
}

bool CTremorApp::createFrameAndDocument()
{
    pDoc = std::make_unique<CTremorDoc>();
    pFrame = std::make_unique<CMainFrame>();
    if (!pFrame->create())
        return false;
    pQuestions = std::make_unique<CQtImportQuestions>(pFrame.get());
    pRange = std::make_unique<CFrequencyRangeDialogQuestion>();
    pDialogs = std::make_unique<CQtDocumentFileDialogs>(pFrame.get());
    pDoc->pQuestions = pQuestions.get();
    pCommands = std::make_unique<CDocumentCommands>(*pDoc, *pQuestions, *pRange, *pDialogs);
    pCommands->installDocumentHooks();
    installDocumentServiceHandlers(*pDoc, CBackupManager::instance());
    pDoc->hooks.addToRecentFiles = [this](const QString& strPath) { recent.add(strPath); };
    pCommands->setClipboardSource(readSystemClipboard);
    pDocumentOwner = std::make_unique<CDocumentCommandOwner>(*pCommands);
    pFrame->router().attach(CommandLevel::Document, pDocumentOwner.get());
    pFrame->setRecentFileList(&recent);
    pFrame->setDocument(pDoc.get());
    pFrame->setCloseGuard([this] { return pDoc->SaveModified(); });
    registerApplicationCommands();
    installWindowParts();
    pDoc->SetTitle(QString());
    pFrame->setWindowTitle(documentWindowTitle(*pDoc));
    return true;
}

void CTremorApp::installWindowParts()
{
    CMainFrame& frame = *pFrame;
    CTremorDoc& doc = *pDoc;
    CPlotView* pView = installPlotView(frame, doc);
    // The dialogs' small plots title their axes from the active document.
    setGraphDocumentLookup([]() -> const CTremorDoc* { return CDocAccess::activeDocument(); });
    if (pView != nullptr) {
        QPointer<CPlotView> pGuardedView(pView);
        frame.setPlotQuantitySource([pGuardedView, &frame] { return pGuardedView ? pGuardedView->nQuantity : frame.nQuantity; });
        (void)installPlotCommands(frame, doc, pView);
    }
    pQuestions->setPlotTemplateNameDialog([&frame] { return CPaintTemplateNameDlg::ask(&frame); });
    CProjectTree* pTree = installProjectTree(frame, doc, *pQuestions);
    std::function<CurveSelection()> fnTreeSelection;
    if (pTree != nullptr)
        // Export accelerogram writes the chosen curves: a folder item chooses none of them.
        fnTreeSelection = [this, pTree] { return curvesOfCurveItems(pDoc->pFirstRecord, pTree->selectedItemRefs()); };
    installDocumentOperations(*pCommands, frame, doc, fnTreeSelection);
    if (pTree != nullptr) {
        pCommands->setSelectionSource(fnTreeSelection);
        CEditCommands* pEdit = installRecordCommands(frame, doc, *pTree, *pQuestions);
        // Paste goes by the keyboard focus (the frame's edit commands); into the document it
        // goes through the document's own command.
        pDocumentOwner->registerHandler(cmd::kPaste, {});
        pEdit->setDocumentPaste([this] { (void)pCommands->execute(cmd::kPaste); });
        if (pView != nullptr)
            pEdit->setViewPictureCopier([pView] { pView->exportPicture(); });
        connectProjectTreeToPages(*pTree, installPageCommands(frame, doc)->commands());
    }
    OperationCommandSources sources;
    // The curves whose own items were chosen: a chosen folder item chooses none of its curves.
    sources.chosenCurves = [this, pTree] {
        std::vector<CurveRef> curves;
        if (pTree == nullptr)
            return curves;
        for (const SelectedCurve& curve : curvesOfCurveItems(pDoc->pFirstRecord, pTree->commandItems()))
            curves.push_back(curve.ref);
        return curves;
    };
    sources.clearChosen = [pTree] {
        if (pTree != nullptr)
            pTree->clearChosenItems();
    };
    installOperationCommands(frame, doc, *pQuestions, *pRange, sources);
    installReportCommands(frame, doc);
    installSynthesisCommands(frame, doc);
    installBaselineCommands(frame, doc, *pCommands);
    installAccelResampleCommands(frame, doc, *pCommands);
    installAccelVelDispFilterCommands(frame, doc, *pCommands);
    installGenerateCommands(frame, doc);
    installSeismicMarginCommands(frame, doc, pView);
    installSpectrumModificationCommands(frame, doc, *pCommands);
    installRecordPropertiesCommands(frame, doc, pTree);
    installPeakBroadeningCommands(frame, doc);
    installRecordNamesCommands(frame, doc, pTree);
    installDampingOperationsCommands(frame, doc, sources, pTree);
    installScalingCommands(frame, doc, pTree);
    installPointEditorCommands(frame, doc, pTree);
    installSpectrumStatisticsCommands(frame, doc);
    installSpectrumThinningCommands(frame, doc);
    installZpaOperationsCommands(frame, doc, sources);
    installUnitCommands(frame);
    (void)installAutosaveCommands(frame);
    installSettingsCommands(frame, env.strLocaleName, [this](std::uint16_t nLangId) { setThreadLanguage(nLangId); });
    installHelpCommands(frame);
}

std::optional<QString> CTremorApp::shellCommandFile()
{
    const ShellCommand command = shellCommandOf(arguments);
    if (command.kind == ShellCommand::Kind::New)
        return QString();
    // Held by its absolute path, so that Save As proposes the project's own folder and name and
    // its links are resolved from where it lies.
    const QString strFileName = absoluteCommandLinePath(command.strFileName);
    if (!isRegularFile(strFileName) || !QFileInfo(strFileName).isReadable()) {
        const QString strText = formatStringId(kStrCannotOpenFile, strFileName);
        writeLog(strText);
        if (env.showError)
            env.showError(strText);
        return std::nullopt;
    }
    return strFileName;
}

bool CTremorApp::openShellCommandFile(const QString& strFileName, bool bBackupOpened)
{
    if (strFileName.isEmpty())
        return true;
    if (!bBackupOpened)
        // A project is opened, a VM file imported with its name proposed for the project.
        return pDoc->Serialize(strFileName, false);
    if (CTremorDoc::isVmFileName(strFileName)) {
        // Its records join the restored project as an import of the file does; the project
        // keeps its own name.
        ImportContext context{*pDoc, *pQuestions, {}};
        (void)importSpectraVmCommand(context, strFileName, false);
        return true;
    }
    // One project at a time: the one the user restored stays, the named one is left on disk
    // as it was saved.
    consoleWrite(loadString(kStrNamedProjectNotOpened).arg(QDir::toNativeSeparators(strFileName)));
    return true;
}

void CTremorApp::registerApplicationCommands()
{
    CApplicationCommands& commands = pFrame->applicationCommands();
    const auto chooseLanguage = [this](unsigned nId) {
        CSettings& settings = CSettings::instance();
        settings.setLanguageId(nId == cmd::kLanguageRussian ? 0 : 1);
        setThreadLanguage(settings.languageLangId());
    };
    commands.registerHandlers({cmd::kLanguageRussian, cmd::kLanguageEnglish}, chooseLanguage);
    commands.registerStateRule(cmd::kLanguageRussian, cmd::kLanguageEnglish, [](unsigned nId, CommandState& state) {
        const bool bRussian = CSettings::instance().languageId() == 0;
        state.bChecked = nId == cmd::kLanguageRussian ? bRussian : !bRussian;
    });
    commands.registerHandlerRange(cmd::kRecentFile, cmd::kRecentFileLast,
                                  [this](unsigned nId) { openRecentFile(static_cast<int>(nId - cmd::kRecentFile)); });
    commands.registerStateRule(cmd::kRecentFile, cmd::kRecentFileLast, [this](unsigned nId, CommandState& state) {
        state.bEnabled = static_cast<int>(nId - cmd::kRecentFile) < recent.paths().size();
    });
}

void CTremorApp::openRecentFile(int nIndex)
{
    if (nIndex < 0 || nIndex >= recent.paths().size())
        return;
    const QString strPath = recent.paths().at(nIndex);
    if (!isRegularFile(strPath)) {
        // A file that went away (or a folder, FIFO or device in its place) leaves the list, as
        // a missing file always has.
        recent.remove(nIndex);
        pQuestions->showMessage(formatStringId(kStrCannotOpenFile, strPath), QStringLiteral("Tremor-QS"),
                                UserQuestions::Icon::Error);
        return;
    }
    // The open flow offers a modified project for saving first.
    (void)pDoc->Serialize(strPath, false);
}

void CTremorApp::placeMainWindow()
{
    const QRect rcPrimary = env.screens.empty() ? QRect(0, 0, 1024, 768) : env.screens.front();
    WindowRect rc = startupWindowRect(CSettings::instance().windowRect(), rcPrimary.width(), rcPrimary.height());
    // A rectangle stored on a screen that is no longer attached would put the window out of
    // reach: it gets the default placement.
    const QRect rcWindow = toQRect(rc);
    const bool bOnScreen =
        env.screens.empty()
        || std::any_of(env.screens.begin(), env.screens.end(), [&](const QRect& rcScreen) {
               return rcScreen.intersects(rcWindow);
           });
    if (!bOnScreen)
        rc = defaultWindowRect(rcPrimary.width(), rcPrimary.height());
    // The same rectangle the frame stores when it closes: the window's own, without decorations.
    pFrame->setGeometry(toQRect(rc));
    pFrame->showNormal();
    pFrame->focusWorkArea();
    pFrame->repaint();
}

bool CTremorApp::initInstance()
{
    // A save beyond a file-size limit fails and is reported; the signal would end the program
    // with the user's unsaved work.
    ignoreFileSizeLimitSignal();
    if (CProfileStore::application() == nullptr)
        CProfileStore::setApplication(CProfileStore::openUserProfile());
    recent.load(CProfileStore::application());
    openLogFromCommandLine(false);
    CSettings& settings = CSettings::instance();
    (void)settings.load();
    const bool bUnitTables = settings.loadUnitTables(env.strUnitFile);
    chooseLanguage();
    // The program goes on without unit conversion; when the file is there but cannot be read, the
    // user learns why, in the chosen language. Without the file there is no unit system, and
    // nothing to report. Lines the reading skipped are named either way, so that damage is seen.
    const QString strFile = env.strUnitFile.isEmpty() ? CUnits::defaultFilePath() : env.strUnitFile;
    const std::vector<CUnits::SkippedLine>& vecSkipped = settings.units.skippedLines();
    if (!bUnitTables && env.showErrorBox && QFileInfo::exists(strFile)) {
        QString strText = loadString(kStrUnitTablesUnread).arg(QDir::toNativeSeparators(strFile));
        if (!vecSkipped.empty())
            strText += QLatin1Char('\n') + loadString(kStrUnitFileLinesSkipped).arg(skippedUnitLinesText(vecSkipped));
        env.showErrorBox(strText, loadString(kStrErrorCaption));
    } else if (bUnitTables && env.showWarningBox && !vecSkipped.empty()) {
        env.showWarningBox(loadString(kStrUnitFileReadWithoutLines)
                               .arg(QDir::toNativeSeparators(strFile), skippedUnitLinesText(vecSkipped)),
                           loadString(kStrWarningCaption));
    }
    // Every window of the program, dialogs included, carries the program's icon.
    QApplication::setWindowIcon(programIcon());
    // Titles of dialogs are longer in one language or the other than their contents are wide.
    if (pTitleFit == nullptr)
        pTitleFit.reset(fitDialogsToTheirTitles(nullptr));
    if (!createFrameAndDocument())
        return false;
    const std::optional<QString> strShellFile = shellCommandFile();
    if (!strShellFile)
        return false;
    // Backups come before anything the command line names is read: opened, a backup is the
    // project that the named files then join (see the header).
    bool bBackupOpened = false;
    if (env.offerBackups) {
        bBackupOpened = env.offerBackups(*this);
        // Nothing was open yet: a backup the reader refused leaves a new, unchanged project.
        if (!bBackupOpened)
            pDoc->SetModifiedFlag(false);
    }
    if (!openShellCommandFile(*strShellFile, bBackupOpened))
        return false;
    pFrame->hide();
    if (strCommandLine.contains(QLatin1String("-accel:")) || strCommandLine.contains(QLatin1String("-accelm:")))
        openAccelerogramsFromCommandLine(*pDoc, *pQuestions, strCommandLine,
                                         strCommandLine.contains(QLatin1String("-accelm:")));
    (void)pFrame->OnAllUpdate(0);
    openLogFromCommandLine(true);
    pDoc->vmNameToProjectName();
    pFrame->setWindowTitle(documentWindowTitle(*pDoc));
    const int nLanguage = settings.languageId();
    (void)settings.load();
    if (settings.languageId() != nLanguage)
        settings.setLanguageId(nLanguage);
    placeMainWindow();
    if (env.registerExtensions)
        env.registerExtensions(*this);
    if (env.acceptDroppedFiles)
        env.acceptDroppedFiles(*this);
    if (env.fillUnitMenus)
        env.fillUnitMenus(*this);
    return true;
}

int CTremorApp::exitInstance(int nExitCode)
{
    if (pFrame != nullptr)
        pFrame->setAcceptDrops(false);
    (void)CSettings::instance().save();
    recent.save(CProfileStore::application());
    if (CProfileStore* pProfile = CProfileStore::application())
        (void)pProfile->sync();
    return nExitCode;
}
