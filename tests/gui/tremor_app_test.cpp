#include "app/tremor_app.h"

#include "app/command_table.h"
#include "app/main_frame.h"
#include "app/project_tree_install.h"
#include "core/log_file.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/backup_restore_form.h"
#include "io/backup_manager.h"
#include "io/binary_project_file.h"
#include "io/document_services.h"
#include "modal_answerer.h"
#include "plot/plot_view.h"
#include "platform/profile_store.h"
#include "ui/console_edit.h"
#include "ui/project_tree.h"

#include "support/current_folder_scope.h"
#include "support/test_files.h"
#include "support/test_records.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QMenu>
#include <QTableWidget>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

#include <signal.h>
#include <sys/resource.h>

namespace {

using testsupport::recordCount;

// What comes between the start and the first Paste.
enum class BeforePaste { Nothing, NewFromTheMessagesPane, OpenFromTheMessagesPane };

struct FirstPasteCase {
    const char* szName;
    BeforePaste before;
};
const FirstPasteCase kFirstPasteCases[] = {
    {"right after start-up", BeforePaste::Nothing},
    {"after New chosen in the Messages pane", BeforePaste::NewFromTheMessagesPane},
    {"after Open chosen in the Messages pane", BeforePaste::OpenFromTheMessagesPane},
};

class TremorAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfileStore::setApplication(std::make_unique<CProfileStore>(dir.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance().reset();
        strTh = testsupport::writeFile(dir, QStringLiteral("a.th"), "3 0.01\n1\n2\n3\n");
    }
    void TearDown() override
    {
        CLogFile::instance().open(QString());
        // The settings as a new process has them: reset() keeps the unit tables the start read.
        CSettings::instance() = CSettings();
        CProfileStore::setApplication(nullptr);
        setInterfaceLanguage(kLanguageEnglish);
    }

    CTremorApp::Environment environment(const char* szLocale = "en_US")
    {
        CTremorApp::Environment env;
        env.strLocaleName = QString::fromLatin1(szLocale);
        env.screens = {QRect(0, 0, 1600, 1000)};
        env.showError = [this](const QString& strText) { errors << strText; };
        return env;
    }
    QString writeProject(const QString& strName)
    {
        CTremorDoc doc;
        doc.pFirstRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f, 5.0f}, {0.1f, 0.3f, 0.2f}}});
        QByteArray bytes;
        EXPECT_TRUE(buildBinaryProject(doc, bytes));
        return testsupport::writeFile(dir, strName, bytes);
    }
    static QString logText(const QString& strPath)
    {
        const QByteArray bytes = testsupport::readBytes(strPath);
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    }

    // An accelerogram "A" of 400 points at 0.01 s as the document's page.
    static CRecord* showAccelerogram(CTremorDoc& doc)
    {
        testsupport::CurvePoints points;
        for (int i = 0; i < 400; ++i) {
            points.x.push_back(0.01f * static_cast<float>(i));
            points.y.push_back(static_cast<float>((i * 37) % 11) - 5.0f);
        }
        CRecord* pRecord = testsupport::makeRecord(CRecord::kAccelerograms, {points});
        pRecord->curveNames[0] = QStringLiteral("A");
        doc.pFirstRecord = pRecord;
        doc.allUpdate(true);
        return pRecord;
    }

    // Starts the program, does what comes before, puts four points on the clipboard as text and
    // presses Ctrl+V where the keyboard focus is: they must come in as a new record.
    void expectTheFirstPasteAddsTheRecord(BeforePaste before)
    {
        const QString strProject = writeProject(QStringLiteral("open.trp"));
        CTremorApp app({}, environment());
        ASSERT_TRUE(app.initInstance());
        CMainFrame& frame = *app.mainFrame();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        if (before != BeforePaste::Nothing) {
            // The user clicked into the Messages pane, then chose New or Open.
            frame.console()->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([&frame] { return QApplication::focusWidget() == frame.console(); }));
            ModalAnswerer answerer([&strProject](QDialog& dialog) {
                if (auto* pOpen = qobject_cast<QFileDialog*>(&dialog))
                    chooseFileInDialog(*pOpen, strProject);
            });
            ASSERT_TRUE(frame.runCommand(before == BeforePaste::NewFromTheMessagesPane ? cmd::kNew : cmd::kOpenProject));
            ASSERT_EQ(recordCount(app.document().pFirstRecord), before == BeforePaste::NewFromTheMessagesPane ? 0 : 1);
            // The desktop activates the main window again when the file dialog has gone;
            // offscreen nothing does.
            if (QGuiApplication::platformName() != QLatin1String("xcb"))
                frame.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        }
        const int nRecordsBefore = recordCount(app.document().pFirstRecord);
        QApplication::clipboard()->setText(QStringLiteral("1 2\n2 3\n5 4\n10 2\n"));

        {
            ModalAnswerer answerer; // the units of the pasted spectrum, as the dialog proposes them
            QWidget* pFocus = QApplication::focusWidget();
            QTest::keyClick(pFocus != nullptr ? pFocus : &frame, Qt::Key_V, Qt::ControlModifier);
        }

        QApplication::clipboard()->clear();
        ASSERT_EQ(recordCount(app.document().pFirstRecord), nRecordsBefore + 1);
        const CRecord* pPasted = app.document().pFirstRecord;
        while (pPasted->pNext != nullptr)
            pPasted = pPasted->pNext;
        EXPECT_EQ(pPasted->ppX[0], (std::vector<float>{1.0f, 2.0f, 5.0f, 10.0f}));
        EXPECT_EQ(pPasted->ppY[0], (std::vector<float>{2.0f, 3.0f, 4.0f, 2.0f}));
        app.document().SetModifiedFlag(false);
    }

    QTemporaryDir dir;
    QString strTh;
    QStringList errors;
};

TEST_F(TremorAppTest, WithoutArgumentsStartsAnUntitledProjectInTheLocaleLanguage)
{
    CTremorApp app({}, environment("ru_RU"));
    ASSERT_TRUE(app.initInstance());
    EXPECT_TRUE(app.mainFrame()->isVisible());
    EXPECT_EQ(app.document().pFirstRecord, nullptr);
    EXPECT_TRUE(app.mainFrame()->windowTitle().startsWith(QStringLiteral("Untitled - Tremor-QS")));
    EXPECT_EQ(CSettings::instance().languageId(), 0);
    EXPECT_EQ(interfaceLanguage(), kLanguageRussian);
    EXPECT_EQ(app.mainFrame()->router().stateOf(cmd::kLanguageRussian).bChecked, true);
    (void)app.exitInstance(0);
}

TEST_F(TremorAppTest, QtsOwnButtonsAndFileDialogsSpeakTheInterfaceLanguage)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm")))
        GTEST_SKIP() << "Qt's Russian translation is not installed";
    const auto questionButtons = [] {
        QMessageBox box(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return QStringList{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                           box.button(QMessageBox::Cancel)->text()};
    };
    const auto fileNameLabel = [] {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        return dialog.labelText(QFileDialog::FileName);
    };
    const QStringList english = questionButtons();
    const QString strEnglishFileName = fileNameLabel();
    {
        CTremorApp app({}, environment("ru_RU"));
        ASSERT_TRUE(app.initInstance());
        EXPECT_EQ(questionButtons(), (QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет"), QStringLiteral("Отмена")}));
        EXPECT_EQ(fileNameLabel(), QStringLiteral("&Имя файла:"));

        // Choosing English from the View menu brings Qt's texts back with it.
        app.mainFrame()->runCommand(cmd::kLanguageEnglish);
        EXPECT_EQ(questionButtons(), english);
        app.mainFrame()->runCommand(cmd::kLanguageRussian);
        EXPECT_EQ(questionButtons().front(), QStringLiteral("&Да"));
        (void)app.exitInstance(0);
    }
    // Nor does a finished program leave them behind.
    EXPECT_EQ(questionButtons(), english);
    EXPECT_EQ(fileNameLabel(), strEnglishFileName);
}

TEST_F(TremorAppTest, OpensTheProjectAndWritesTheLogOfTheCommandLine)
{
    const QString strProject = writeProject(QStringLiteral("p.Trp"));
    const QString strLog = dir.filePath(QStringLiteral("start log.txt"));
    CTremorApp app({QStringLiteral("-log_file:"), strLog, strProject}, environment());
    ASSERT_TRUE(app.initInstance());
    EXPECT_EQ(recordCount(app.document().pFirstRecord), 1);
    EXPECT_EQ(app.document().GetPathName(), strProject);
    EXPECT_FALSE(app.document().IsModified());
    const QString strText = logText(strLog);
    for (const char* szLine : {"Load language is NOT VALID.", "Set default locale is English", "Set LANGID: 1033 (409)",
                               "INFO: Logger is enable!"}) {
        SCOPED_TRACE(szLine);
        EXPECT_TRUE(strText.contains(QString::fromLatin1(szLine)));
    }
    // Choosing Russian from the View menu reloads the menus and logs the new language.
    app.mainFrame()->runCommand(cmd::kLanguageRussian);
    EXPECT_TRUE(logText(strLog).contains(QStringLiteral("Set LANGID: 1049 (419)")));
    EXPECT_EQ(interfaceLanguage(), kLanguageRussian);
    (void)app.exitInstance(0);
}

TEST_F(TremorAppTest, AVmFileOfTheCommandLineNamesTheTitleAsTheSaveQuestionDoes)
{
    const QString strVm = testsupport::writeFile(
        dir, QStringLiteral("targets.vm"),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project version=\"2\"><set name=\"s\"><spectrums>"
        "<spectrum name=\"T\" damp=\"0.05\">1 2 10 3</spectrum></spectrums></set></project>\n");
    QStringList asked;
    ModalAnswerer answerer([&asked](QDialog& dialog) {
        if (auto* pBox = qobject_cast<QMessageBox*>(&dialog)) {
            asked << pBox->text();
            if (QAbstractButton* pNo = pBox->button(QMessageBox::No))
                pNo->click();
        } else if (qobject_cast<QFileDialog*>(&dialog) != nullptr) {
            asked << QStringLiteral("file dialog");
            dialog.reject();
        }
    });
    CTremorApp app({strVm}, environment());
    ASSERT_TRUE(app.initInstance());
    ASSERT_EQ(recordCount(app.document().pFirstRecord), 1);

    EXPECT_TRUE(app.mainFrame()->windowTitle().startsWith(QStringLiteral("targets.trp - Tremor-QS")))
        << app.mainFrame()->windowTitle().toStdString();

    // Save asks where: the project has no file yet, and none is written beside the VM file.
    asked.clear();
    app.mainFrame()->runCommand(cmd::kSave);
    EXPECT_EQ(asked, QStringList{QStringLiteral("file dialog")});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("targets.trp"))));

    asked.clear();
    app.document().SetModifiedFlag(true);
    EXPECT_TRUE(app.document().SaveModified());
    EXPECT_EQ(asked, QStringList{QStringLiteral("Save changes to targets.trp?")});
    app.document().SetModifiedFlag(false);
    (void)app.exitInstance(0);
}

TEST_F(TremorAppTest, ALogThatCannotBeOpenedIsShownInAnErrorBoxAtEachTry)
{
    QStringList boxes;
    CTremorApp::Environment env = environment();
    env.showErrorBox = [&boxes](const QString& strText, const QString& strCaption) {
        boxes << strCaption + QStringLiteral(": ") + strText;
    };
    const QString strLog = dir.filePath(QStringLiteral("no such folder/start.log"));
    {
        CTremorApp app({QStringLiteral("-log_file:"), strLog}, env);
        ASSERT_TRUE(app.initInstance());
        EXPECT_FALSE(CLogFile::instance().isOpen());
    }
    // Tried at the start and once more after the command line was processed.
    // A missing folder is a bad path (3).
    const QString strBox = QStringLiteral("Error: File could not be opened 3\n");
    EXPECT_EQ(boxes, (QStringList{strBox, strBox}));
    // The program gone, the reporter goes with it.
    CLogFile::instance().open(strLog);
    EXPECT_EQ(boxes.size(), 2);
}

TEST_F(TremorAppTest, AUnitFileThatCannotBeReadWhollyIsReportedWithTheLinesItSkipped)
{
    const char* const szWhole = "$UNIT_ACC m m 1\n$UNIT_VEL m m 1\n$UNIT_DSP m m 1\n$UNIT_FRQ Hz Hz 1\n$UNIT_PRD s s 1\n"
                                "$UNIT_TME s s 1\n";
    struct UnitFileCase {
        const char* szName;
        QByteArray text; // empty: no file
        bool bLoaded;
        const char* szBoxStart; // nullptr: no box
        const char* szBoxPart;
    };
    const UnitFileCase cases[] = {
        {"whole", szWhole, true, nullptr, nullptr},
        {"lines skipped, the rest read", QByteArray("[Units]\n") + szWhole + "$UNIT_ACC g g 1,5\n", true,
         "Warning: WARNING: These lines of the unit file ", ":\nline 1: [Units]\nline 8: $UNIT_ACC g g 1,5"},
        {"more lines skipped than are named", QByteArray(szWhole) + QByteArray("#\n").repeated(12), true,
         "Warning: WARNING: These lines of the unit file ", "\nline 16: #\n... and 2 more lines"},
        {"a skipped line leaves a group without a unit", "$UNIT_ACC m m 1\n$UNIT_VEL m m 1x0\n", false,
         "Error: The unit tables could not be read from the file ",
         "These lines of the file could not be read and were skipped:\nline 2: $UNIT_VEL m m 1x0"},
        {"cut short, a group left without a unit", "$UNIT_ACC m m 1\n$UNIT_VEL m m 1\n", false,
         "Error: The unit tables could not be read from the file ", "without unit conversion."},
        // No file, no unit system: nothing is damaged, so nothing is said.
        {"missing", QByteArray(), false, nullptr, nullptr},
    };
    const CUnits saved = CSettings::instance().units;
    for (const UnitFileCase& c : cases) {
        SCOPED_TRACE(c.szName);
        QStringList boxes;
        CTremorApp::Environment env = environment();
        env.showErrorBox = [&boxes](const QString& strText, const QString& strCaption) {
            boxes << strCaption + QStringLiteral(": ") + strText;
        };
        env.showWarningBox = env.showErrorBox;
        env.strUnitFile = !c.text.isEmpty() ? testsupport::writeFile(dir, QStringLiteral("units.ini"), c.text)
                                            : dir.filePath(QStringLiteral("absent.ini"));
        CTremorApp app({}, env);

        ASSERT_TRUE(app.initInstance());

        EXPECT_EQ(CSettings::instance().units.isLoaded(), c.bLoaded);
        if (c.szBoxStart == nullptr) {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
        } else {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].startsWith(QString::fromLatin1(c.szBoxStart) + QDir::toNativeSeparators(env.strUnitFile)))
                << boxes[0].toStdString();
            EXPECT_TRUE(boxes[0].endsWith(QString::fromLatin1(c.szBoxPart))) << boxes[0].toStdString();
        }
        (void)app.exitInstance(0);
    }
    CSettings::instance().units = saved;
}

TEST_F(TremorAppTest, AMalformedLogSwitchIsReportedAndIgnored)
{
    CTremorApp app({QStringLiteral("-log_file:")}, environment());
    ASSERT_TRUE(app.initInstance());
    EXPECT_FALSE(CLogFile::instance().isOpen());
    EXPECT_TRUE(app.mainFrame()->console()->toPlainText().contains(QStringLiteral("-log_file:")));
}

TEST_F(TremorAppTest, AFileThatCannotBeOpenedEndsTheStartUp)
{
    CTremorApp app({dir.filePath(QStringLiteral("missing.trp"))}, environment());
    EXPECT_FALSE(app.initInstance());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("missing.trp")));
}

// Under a file-size limit (ulimit -f) the signal of the write beyond it would end the program
// with the user's unsaved work; started, the program ignores it, and the save reports that the
// file could not be written.
TEST_F(TremorAppTest, ASaveBeyondTheFileSizeLimitIsReportedAndTheProgramGoesOn)
{
    struct sigaction previousAction {};
    ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &previousAction), 0);
    std::signal(SIGXFSZ, SIG_DFL); // as a new process has it
    const QString strProject = writeProject(QStringLiteral("s.trp"));
    const QByteArray before = testsupport::readBytes(strProject);
    CTremorApp app({strProject}, environment());
    ASSERT_TRUE(app.initInstance());
    testsupport::CurvePoints points;
    for (int i = 1; i <= 2000; ++i) {
        points.x.push_back(0.01f * static_cast<float>(i));
        points.y.push_back(static_cast<float>(i % 7));
    }
    testsupport::appendRecord(app.document(), testsupport::makeRecord(CRecord::kSpectra, {points}));
    app.document().SetModifiedFlag(true);
    QStringList boxes;
    ModalAnswerer answerer([&boxes](QDialog& dialog) {
        if (auto* pBox = qobject_cast<QMessageBox*>(&dialog))
            boxes << pBox->text();
    });
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = static_cast<rlim_t>(before.size()) + 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    app.mainFrame()->runCommand(cmd::kSave);

    setrlimit(RLIMIT_FSIZE, &saved);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front().contains(QStringLiteral("Not enough space on the disk."))) << boxes.front().toStdString();
    EXPECT_EQ(testsupport::readBytes(strProject), before);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("s.trp*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("s.trp")});
    EXPECT_TRUE(app.document().IsModified());
    EXPECT_EQ(recordCount(app.document().pFirstRecord), 2);
    (void)app.exitInstance(0);
    sigaction(SIGXFSZ, &previousAction, nullptr);
}

TEST_F(TremorAppTest, AccelerogramsOfTheCommandLineAreAddedAndScaled)
{
    ModalAnswerer answerer; // the units of the added records
    CTremorApp plain({QStringLiteral("-accel:%1;0;%1;1").arg(strTh)}, environment());
    ASSERT_TRUE(plain.initInstance());
    ASSERT_EQ(recordCount(plain.document().pFirstRecord), 1); // a TH file read as Time - Acceleration is refused
    EXPECT_FLOAT_EQ(plain.document().pFirstRecord->ppY[0][2], 3.0f);

    CTremorApp scaled({QStringLiteral("-accelm:%1;0;9.81").arg(strTh)}, environment());
    ASSERT_TRUE(scaled.initInstance());
    ASSERT_EQ(recordCount(scaled.document().pFirstRecord), 1);
    EXPECT_FLOAT_EQ(scaled.document().pFirstRecord->ppY[0][2], 3.0f * 9.81f);
    EXPECT_TRUE(scaled.document().IsModified());
    scaled.document().SetModifiedFlag(false);
}

// A copy with autosave crashed; the program is started again by another program with
// accelerograms to show ("-accel:"), or with a VM file or a project named as its argument, and
// the backup form appears. Open keeps everything that was opened: the backup is the project, the
// command line's accelerograms and the VM file's records join it (the Messages pane says so, as
// it does without a backup), and a named project stays on disk unopened with a line that says so.
// Cancel opens what the command line names as before. (Start-up used to read the command line
// first and let the backup replace it without a word.)
TEST_F(TremorAppTest, OpeningABackupAtStartUpKeepsWhatTheCommandLineOpened)
{
    const QString strAccVm = testsupport::writeFile(
        dir, QStringLiteral("acc.vm"),
        "<?xml version=\"1.0\"?><project version=\"3\"><set name=\"s\"><accels>"
        "<accel name=\"VA\" time_step=\"0.01\" num_points=\"2\"><data>1 2</data></accel></accels></set></project>");
    const QString strSpectraVm = testsupport::writeFile(
        dir, QStringLiteral("x.vm"),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project version=\"2\"><set name=\"s\"><spectrums>"
        "<spectrum name=\"T\" damp=\"0.05\">1 2 10 3</spectrum></spectrums></set></project>\n");
    const QString strNamedProject = writeProject(QStringLiteral("named.trp"));
    const QString strAccelList = QStringLiteral("-accel:%1;3;%2;TH;").arg(strAccVm, strTh);
    struct StartUpBackupCase {
        const char* szName;
        QStringList arguments;
        bool bOpen;
        int nRecords;
        bool bBackupProject; // the project is the crashed copy's
        QString strTitle;  // empty: a new project's
        QString strLine; // in the Messages pane
    };
    const QString strCrashed = dir.filePath(QStringLiteral("crashed.trp"));
    const StartUpBackupCase cases[] = {
        {"accelerograms of the command line, Open", {strAccelList}, true, 3, true, QStringLiteral("crashed.trp"),
         QStringLiteral("Accelerogramms from file: %1 added from projects.").arg(strAccVm)},
        {"a VM file named as the argument, Open", {strSpectraVm}, true, 2, true, QStringLiteral("crashed.trp"), {}},
        {"a project named as the argument, Open", {strNamedProject}, true, 1, true, QStringLiteral("crashed.trp"),
         loadString(22801).arg(strNamedProject).trimmed()},
        {"accelerograms of the command line, Cancel", {strAccelList}, false, 2, false, {},
         QStringLiteral("Accelerogramms from file: %1 added from projects.").arg(strAccVm)},
        {"a VM file named as the argument, Cancel", {strSpectraVm}, false, 1, false, QStringLiteral("x.trp"), {}},
        {"a project named as the argument, Cancel", {strNamedProject}, false, 1, false, QStringLiteral("named.trp"), {}},
    };
    int nCase = 0;
    for (const StartUpBackupCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The crashed copy's store, its backup and the project it belongs to.
        const QString strStore = dir.filePath(QStringLiteral("store%1").arg(++nCase));
        const auto storeFor = [&strStore](qint64 nPid) {
            CBackupManager::Setup setup;
            setup.strFolder = strStore;
            setup.ownProcess = ProcessStamp{nPid, 10};
            setup.isAlive = [nPid](const ProcessStamp& stamp) { return stamp.nPid == nPid; };
            return std::make_unique<CBackupManager>(setup);
        };
        {
            QFile project(strCrashed);
            ASSERT_TRUE(project.open(QIODevice::WriteOnly));
            project.write("saved before the crash");
        }
        {
            const std::unique_ptr<CBackupManager> crashed = storeFor(2001);
            CTremorDoc crashedDoc;
            crashedDoc.strProjectPath = strCrashed;
            crashedDoc.pFirstRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {3.0f, 4.0f}}});
            crashedDoc.pFirstRecord->curveNames[0] = QStringLiteral("Backed up");
            ASSERT_TRUE(writeBackup(crashedDoc, *crashed));
        }
        const std::unique_ptr<CBackupManager> store = storeFor(3001);
        CTremorApp::Environment env = environment();
        env.offerBackups = [&store](CTremorApp& app) { return offerBackupRestore(*store, &app.document()); };
        int nForms = 0;
        ModalAnswerer answerer([&](QDialog& dialog) {
            auto* pForm = qobject_cast<CBackupRestoreForm*>(&dialog);
            if (pForm == nullptr)
                return; // the units of the added records, as proposed
            ++nForms;
            if (!c.bOpen) {
                pForm->reject();
                return;
            }
            pForm->list()->selectRow(0);
            pForm->openButton()->click();
        });

        CTremorApp app(c.arguments, env);
        ASSERT_TRUE(app.initInstance());

        EXPECT_EQ(nForms, 1);
        CTremorDoc& doc = app.document();
        EXPECT_EQ(recordCount(doc.pFirstRecord), c.nRecords);
        EXPECT_EQ(doc.pFirstRecord != nullptr && doc.pFirstRecord->curveName(0) == QStringLiteral("Backed up"),
                  c.bBackupProject);
        if (c.bBackupProject) {
            EXPECT_EQ(doc.strProjectPath, strCrashed);
            EXPECT_TRUE(doc.IsModified()) << "the restored project is not on disk";
        }
        if (!c.strTitle.isEmpty()) {
            EXPECT_EQ(doc.GetTitle(), c.strTitle);
        }
        const QString strPane = app.mainFrame()->console()->toPlainText();
        if (!c.strLine.isEmpty()) {
            EXPECT_TRUE(strPane.contains(c.strLine)) << strPane.toStdString();
        }
        doc.SetModifiedFlag(false);
        (void)app.exitInstance(0);
    }
}

// Started from a shell in another folder with VM files named relative to it: each gets the lines
// the command "Import accelerogram from VM file" writes, in the Messages pane (never a box), and
// names the file by its absolute path. Read whole, cut short and of spectra only.
TEST_F(TremorAppTest, VmFilesOfTheCommandLineAreReportedInTheMessagesPane)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("vm")));
    const auto vmFile = [this](const char* szName, const char* szBody) {
        (void)testsupport::writeFile(dir, QString::fromLatin1(szName),
                                     QByteArray("<?xml version=\"1.0\"?><project version=\"3\"><set name=\"s\">") +
                                         szBody + "</set></project>");
    };
    vmFile("vm/whole.vm", "<accels><accel name=\"w\" time_step=\"0.01\" num_points=\"2\"><data>1 2</data></accel>"
                          "</accels>");
    vmFile("vm/short.vm", "<accels><accel name=\"s1\" time_step=\"0.01\" num_points=\"2\"><data>1 2</data></accel>"
                          "<accel name=\"s2\" time_step=\"0.01\" num_points=\"4\"><data>1 2</data></accel></accels>");
    vmFile("vm/spectra.vm", "<spectrums><spectrum name=\"T\" damp=\"0.05\">1 2 10 3</spectrum></spectrums>");
    const testsupport::CCurrentFolderScope shellFolder(dir.path());
    const QString strFolder = QDir::currentPath() + QStringLiteral("/vm/");
    QStringList boxes;
    ModalAnswerer answerer([&boxes](QDialog& dialog) {
        if (auto* pBox = qobject_cast<QMessageBox*>(&dialog))
            boxes << pBox->text();
    });
    CTremorApp app({QStringLiteral("-accel:vm/whole.vm;3;vm/short.vm;3;vm/spectra.vm;3")}, environment());
    ASSERT_TRUE(app.initInstance());

    EXPECT_EQ(recordCount(app.document().pFirstRecord), 2);
    const QString strPane = app.mainFrame()->console()->toPlainText();
    // %1 stands for the folder of the files.
    for (const char* szLine : {"Accelerogramms from file: %1whole.vm added from projects.",
                               "When loading accelerograms from file:%1short.vm - not all accelerograms  loaded.",
                               "ERROR: File %1spectra.vm load failed."}) {
        const QString strLine = QString::fromLatin1(szLine).arg(strFolder);
        SCOPED_TRACE(strLine.toStdString());
        EXPECT_EQ(strPane.count(strLine), 1) << strPane.toStdString();
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    app.document().SetModifiedFlag(false);
    (void)app.exitInstance(0);
}

// "cd /data && Tremor dmg/x.trp": the project is held by its absolute path, so that Save As
// starts in its folder proposing its name, and Enter there writes the project where it lies
// (the dialog started in "dmg/" proposing "dmg/x" and the save into "dmg/dmg/x.trp" failed).
TEST_F(TremorAppTest, SaveAsOfAProjectNamedByARelativePathWritesWhereItLies)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("dmg")));
    (void)writeProject(QStringLiteral("dmg/x.trp"));
    const testsupport::CCurrentFolderScope shellFolder(dir.path());
    const QString strProject = QDir::currentPath() + QStringLiteral("/dmg/x.trp");
    CTremorApp app({QStringLiteral("dmg/x.trp")}, environment());
    ASSERT_TRUE(app.initInstance());
    EXPECT_EQ(app.document().strProjectPath, strProject);
    EXPECT_EQ(app.document().GetPathName(), strProject);
    testsupport::appendRecord(app.document(),
                              testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 3.0f}, {0.5f, 0.25f}}}));
    app.document().SetModifiedFlag(true);
    QString strProposedFolder;
    QString strProposedName;
    QStringList boxes;
    const auto answerBox = [&boxes](QDialog& dialog) {
        if (auto* pBox = qobject_cast<QMessageBox*>(&dialog)) {
            boxes << pBox->text();
            // The project is written over.
            if (QAbstractButton* pYes = pBox->button(QMessageBox::Yes))
                pYes->click();
        }
    };
    ModalAnswerer answerer([&](QDialog& dialog) {
        auto* pFileDialog = qobject_cast<QFileDialog*>(&dialog);
        if (pFileDialog == nullptr) {
            answerBox(dialog);
            return;
        }
        strProposedFolder = pFileDialog->directory().absolutePath();
        if (auto* pName = pFileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            strProposedName = pName->text();
        // Enter on the proposed name (the dialog's own accept, through its base); the dialog
        // asks before it names an existing file, answered from a timer of its own while this
        // one waits.
        ModalAnswerer overwriteAnswerer(answerBox);
        dialog.accept();
    });

    ASSERT_TRUE(app.mainFrame()->runCommand(cmd::kSaveAs));

    EXPECT_EQ(strProposedFolder, QDir::currentPath() + QStringLiteral("/dmg"));
    EXPECT_EQ(strProposedName, QStringLiteral("x"));
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes.front().contains(QStringLiteral("already exists"))) << boxes.front().toStdString();
    EXPECT_FALSE(app.document().IsModified());
    EXPECT_EQ(app.document().strProjectPath, strProject);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("dmg/dmg")));
    CTremorDoc written;
    ASSERT_TRUE(readBinaryProject(written, strProject, false));
    EXPECT_EQ(recordCount(written.pFirstRecord), 2);
    (void)app.exitInstance(0);
}

// The Messages pane comes first in the window's chain of focus, and a Paste there adds nothing:
// after start-up, New and Open the focus is in the plot, so the first Paste adds the record.
TEST_F(TremorAppTest, TheFirstPasteAfterStartNewOrOpenAddsTheClipboardRecord)
{
    for (const FirstPasteCase& c : kFirstPasteCases) {
        SCOPED_TRACE(c.szName);
        expectTheFirstPasteAddsTheRecord(c.before);
    }
}

// The same where the window manager activates the window and gives it the focus.
TEST_F(TremorAppTest, OnTheDesktopTheFirstPasteAfterStartNewOrOpenAddsTheClipboardRecord)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display with a window manager";
    for (const FirstPasteCase& c : kFirstPasteCases) {
        SCOPED_TRACE(c.szName);
        expectTheFirstPasteAddsTheRecord(c.before);
    }
}

TEST_F(TremorAppTest, TheStoredWindowPlaceIsUsedOnlyWhenItLiesOnAScreen)
{
    struct Case {
        WindowRect rcStored;
        QRect rcExpected;
    };
    const Case cases[] = {
        {{-10, -10, 1000, 700}, QRect(-10, -10, 1010, 710)},
        // Off to the left, too narrow, on a screen that is no longer attached: the default.
        {{-11, 10, 1000, 700}, QRect(80, 50, 1120, 700)},
        {{10, 10, 266, 700}, QRect(80, 50, 1120, 700)},
        {{5000, 100, 6000, 800}, QRect(80, 50, 1120, 700)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rcStored.nLeft);
        CSettings::instance().reset();
        CSettings::instance().setWindowRect(c.rcStored);
        (void)CSettings::instance().save();
        CTremorApp app({}, environment());
        ASSERT_TRUE(app.initInstance());
        EXPECT_EQ(app.mainFrame()->geometry(), c.rcExpected);
    }
}

// The interface reload gives the axis titles the new interface language; the view's own axis
// language commands still choose them afterwards.
TEST_F(TremorAppTest, AxisTitlesFollowALanguageSwitch)
{
    CTremorApp app({}, environment());
    ASSERT_TRUE(app.initInstance());
    auto* pView = app.mainFrame()->findChild<CPlotView*>();
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pView->uLanguage, static_cast<unsigned>(kLanguageEnglish));
    app.mainFrame()->runCommand(cmd::kLanguageRussian);
    EXPECT_EQ(pView->uLanguage, static_cast<unsigned>(kLanguageRussian));
    app.mainFrame()->runCommand(cmd::kAxisLabelsEnglish);
    EXPECT_EQ(pView->uLanguage, static_cast<unsigned>(kLanguageEnglish));
    app.mainFrame()->runCommand(cmd::kLanguageEnglish);
    app.mainFrame()->runCommand(cmd::kLanguageRussian);
    EXPECT_EQ(pView->uLanguage, static_cast<unsigned>(kLanguageRussian));
    (void)app.exitInstance(0);
}

// Show ZPA in legend reaches the legend of the open page at once, also after it was drawn.
TEST_F(TremorAppTest, ShowZpaInLegendReachesTheOpenPage)
{
    CTremorApp app({}, environment());
    ASSERT_TRUE(app.initInstance());
    auto* pView = app.mainFrame()->findChild<CPlotView*>();
    ASSERT_NE(pView, nullptr);
    ASSERT_FALSE(pView->legendState()[1]);
    app.mainFrame()->runCommand(cmd::kShowZpaInLegend);
    EXPECT_TRUE(CSettings::instance().zpaInLegend());
    EXPECT_TRUE(pView->legendState()[1]);
    app.mainFrame()->runCommand(cmd::kShowZpaInLegend);
    EXPECT_FALSE(pView->legendState()[1]);
    (void)app.exitInstance(0);
}

// The frame stores the rectangle that start-up places again, so restarts never move or grow it.
TEST_F(TremorAppTest, TenStartsKeepTheWindowRectangle)
{
    const WindowRect rcStored{120, 90, 1020, 790};
    CSettings::instance().setWindowRect(rcStored);
    (void)CSettings::instance().save();
    for (int nStart = 0; nStart < 10; ++nStart) {
        SCOPED_TRACE(nStart);
        CSettings::instance().reset();
        CTremorApp app({}, environment());
        ASSERT_TRUE(app.initInstance());
        EXPECT_EQ(app.mainFrame()->geometry(), QRect(120, 90, 900, 700));
        ASSERT_TRUE(app.mainFrame()->close());
        (void)app.exitInstance(0);
        EXPECT_EQ(CSettings::instance().windowRect(), rcStored);
    }
}

TEST_F(TremorAppTest, RecentProjectsAreListedAndReopened)
{
    const QString strProject = writeProject(QStringLiteral("r.trp"));
    {
        CTremorApp app({strProject}, environment());
        ASSERT_TRUE(app.initInstance());
        (void)app.exitInstance(0);
    }
    CTremorApp app({}, environment());
    ASSERT_TRUE(app.initInstance());
    ASSERT_EQ(app.recentFiles().paths(), QStringList{strProject});
    EXPECT_TRUE(app.mainFrame()->router().stateOf(cmd::kRecentFile).bEnabled);
    EXPECT_FALSE(app.mainFrame()->router().stateOf(cmd::kRecentFile + 1).bEnabled);
    app.mainFrame()->runCommand(cmd::kRecentFile);
    EXPECT_EQ(recordCount(app.document().pFirstRecord), 1);
}

TEST_F(TremorAppTest, Rg161SpectraAreBuiltFromTheMenuAndMarkTheProjectModified)
{
    constexpr unsigned kRg161 = cmd::kSpectrumFromAccelerogramRg161;
    CTremorApp app({}, environment());
    ASSERT_TRUE(app.initInstance());
    EXPECT_FALSE(app.mainFrame()->router().stateOf(kRg161).bEnabled);
    showAccelerogram(app.document());
    ASSERT_TRUE(app.mainFrame()->router().stateOf(kRg161).bEnabled);

    // The dialog's default button builds the spectrum of the accelerogram it selects.
    ModalAnswerer answerer;
    EXPECT_TRUE(app.mainFrame()->runCommand(kRg161));
    EXPECT_EQ(answerer.answered(), 1);
    ASSERT_EQ(recordCount(app.document().pFirstRecord), 2);
    EXPECT_EQ(app.document().pFirstRecord->pNext->curveNames[0], QStringLiteral("ACC_RG_1_6_A"));
    EXPECT_TRUE(app.document().IsModified());
    app.document().SetModifiedFlag(false);
}

TEST_F(TremorAppTest, SelectedAccelerogramIsExportedFromTheMenu)
{
    constexpr unsigned kExportAccelerogram = cmd::kExportAccelerogram;
    CTremorApp app({}, environment());
    ASSERT_TRUE(app.initInstance());
    const CRecord* pAccel = showAccelerogram(app.document());
    EXPECT_FALSE(app.mainFrame()->router().stateOf(kExportAccelerogram).bEnabled);
    CProjectTree* pTree = projectTreeOf(*app.mainFrame());
    ASSERT_NE(pTree, nullptr);
    pTree->selectItems({TreeItemRef::curve(pAccel->nId, 0)});
    ASSERT_TRUE(app.mainFrame()->router().stateOf(kExportAccelerogram).bEnabled);

    // The file type (Kelvar TH, as the dialog opens), then the file's name.
    const QString strPath = dir.filePath(QStringLiteral("out.TH"));
    QStringList asked;
    ModalAnswerer answerer([&](QDialog& dialog) {
        asked << QString::fromLatin1(dialog.metaObject()->className());
        if (auto* pSave = qobject_cast<QFileDialog*>(&dialog)) {
            chooseFileInDialog(*pSave, strPath);
            static_cast<QDialog*>(pSave)->accept();
        }
    });
    EXPECT_TRUE(app.mainFrame()->runCommand(kExportAccelerogram));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("CChooseFileTypeForExportDialog"), QStringLiteral("QFileDialog")}));
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readLine().startsWith("400 "));
    app.document().SetModifiedFlag(false);
}

TEST_F(TremorAppTest, ExportAccelerogramTakesCurveItemsOnly)
{
    constexpr unsigned kExportAccelerogram = cmd::kExportAccelerogram;
    CTremorApp app({}, environment());
    ASSERT_TRUE(app.initInstance());
    testsupport::CurvePoints points;
    points.x = {0.0f, 0.01f, 0.02f};
    points.y = {1.0f, 2.0f, 3.0f};
    CRecord* pFolder = testsupport::makeRecord(CRecord::kAccelerograms, {points, points, points});
    app.document().pFirstRecord = pFolder;
    app.document().allUpdate(true);
    CProjectTree* pTree = projectTreeOf(*app.mainFrame());
    ASSERT_NE(pTree, nullptr);
    pTree->selectItems({TreeItemRef::folder(pFolder->nId)});
    EXPECT_FALSE(app.mainFrame()->router().stateOf(kExportAccelerogram).bEnabled);
    pTree->selectItems({TreeItemRef::curve(pFolder->nId, 0), TreeItemRef::curve(pFolder->nId, 2)});
    EXPECT_TRUE(app.mainFrame()->router().stateOf(kExportAccelerogram).bEnabled);
}

} // namespace
