/*
 * Tests opening files dropped on the window. A single dropped project opens under its own path,
 * and a modified open project is offered for saving first. A file that looks like a project but is
 * not one is refused with one message before any question, and other drops are ignored. The
 * fixture installs the project command hooks with the scripted dialogs, and openSomething sets up
 * the modified two-record project that a refused or cancelled drop must leave as it is.
 */
#include "commands/dropped_files.h"

#include "core/string_resources.h"
#include "document_command_test_support.h"

#include <QDir>

using namespace cmdtest;

namespace {

class DroppedFilesTest : public DocumentCommandTest {
protected:
    void SetUp() override
    {
        DocumentCommandTest::SetUp();
        installProjectCommandHooks(doc, dialogs);
    }

    // The open project, which a refused drop must leave exactly so.
    void openSomething()
    {
        appendRecord(doc, makeRecord(CRecord::kSpectra));
        appendRecord(doc, makeRecord(CRecord::kAccelerograms));
        doc.strProjectPath = QStringLiteral("/keep/me.trp");
        doc.SetModifiedFlag(true);
    }
};

// The extension is matched in any letter case, and an unmodified project opens without a question.
TEST_F(DroppedFilesTest, AProjectIsOpenedUnderItsOwnPathInAnyLetterCase)
{
    const char* names[] = {"plant.trpx", "Plant.TRP", "Mixed.TrPx"};
    for (const char* szName : names) {
        SCOPED_TRACE(szName);
        const QString strPath = writeProject(QString::fromLatin1(szName));

        EXPECT_EQ(openDroppedFiles(doc, {strPath}), DropAction::OpenProject);

        EXPECT_EQ(doc.strProjectPath, strPath);
        EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
        EXPECT_TRUE(questions.asked.empty()) << "an unmodified project is not asked about";
    }
}

// The save question is asked once. Cancel keeps the open project and its path, and No discards the
// changes and opens the dropped one.
TEST_F(DroppedFilesTest, AModifiedProjectIsOfferedForSavingFirst)
{
    const QString strPath = writeProject(QStringLiteral("dropped.trp"));
    openSomething();

    questions.unscriptedAnswer = UserQuestions::Answer::Cancel;
    EXPECT_EQ(openDroppedFiles(doc, {strPath}), DropAction::OpenProject);
    EXPECT_EQ(questions.asked, std::vector<std::string>{kAskSaveUntitled});
    EXPECT_EQ(recordCount(doc.pFirstRecord), 2) << "Cancel keeps the open project";
    EXPECT_EQ(doc.strProjectPath, QStringLiteral("/keep/me.trp"));

    questions.unscriptedAnswer = UserQuestions::Answer::No;
    EXPECT_EQ(openDroppedFiles(doc, {strPath}), DropAction::OpenProject);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
    EXPECT_EQ(doc.strProjectPath, strPath);
}

// Each name fails either the extension check or the content check: .trp not at the end, binary
// content under .trpx, XML under .trp, a folder, plain text, XML of another root, an empty file
// and a missing path. Each one gets exactly string 25810 with its path, and the project, with its
// records, path and modified flag, stays as it was.
TEST_F(DroppedFilesTest, AFileThatIsNoProjectIsRefusedBeforeAnyQuestion)
{
    const QString strBinary = writeProject(QStringLiteral("real.trp"));
    const QString strXml = writeProject(QStringLiteral("real.trpx"));
    QFile::copy(strBinary, tempDir.filePath(QStringLiteral("report.trp.txt")));
    QFile::copy(strBinary, tempDir.filePath(QStringLiteral("binary.trpx")));
    QFile::copy(strXml, tempDir.filePath(QStringLiteral("xml.trp")));
    ASSERT_TRUE(QDir(tempDir.path()).mkdir(QStringLiteral("folder.trp")));
    writeFile(QStringLiteral("text.trp"), "not a project at all");
    writeFile(QStringLiteral("other.trpx"), "<?xml version=\"1.0\"?><templates/>");
    writeFile(QStringLiteral("empty.trpx"), "");

    const char* names[] = {"report.trp.txt", "binary.trpx", "xml.trp",   "folder.trp",
                           "text.trp",       "other.trpx",  "empty.trpx", "missing.trp"};
    openSomething();
    for (const char* szName : names) {
        SCOPED_TRACE(szName);
        // Cleared for each case so the size check counts only this drop's message.
        questions.messages.clear();
        const QString strPath = tempDir.filePath(QString::fromLatin1(szName));

        EXPECT_EQ(openDroppedFiles(doc, {strPath}), DropAction::NotAProject);

        EXPECT_TRUE(questions.asked.empty()) << "no save question for a file that cannot be opened";
        EXPECT_EQ(recordCount(doc.pFirstRecord), 2);
        EXPECT_EQ(doc.strProjectPath, QStringLiteral("/keep/me.trp"));
        EXPECT_TRUE(doc.IsModified());
        ASSERT_EQ(questions.messages.size(), 1u);
        EXPECT_EQ(questions.messages[0], loadString(25810).arg(strPath).toStdString());
    }
}

// Ignore covers an empty drop, several files, another extension, and a name that is only the
// extension. None of them asks a question, shows a message or changes the open project.
TEST_F(DroppedFilesTest, DropsOfOtherFilesOrSeveralFilesArePassedOverSilently)
{
    const QString strFirst = writeProject(QStringLiteral("first.trp"));
    const QString strSecond = writeProject(QStringLiteral("second.trp"));
    struct Case {
        const char* szName;
        QStringList paths;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"two projects", {strFirst, strSecond}},
        {"a picture", {tempDir.filePath(QStringLiteral("plot.png"))}},
        {"a name that only begins with .trp", {QStringLiteral(".trp")}},
    };
    openSomething();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(openDroppedFiles(doc, c.paths), DropAction::Ignore);
    }
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(questions.messages.empty());
    EXPECT_EQ(recordCount(doc.pFirstRecord), 2);
}

} // namespace
