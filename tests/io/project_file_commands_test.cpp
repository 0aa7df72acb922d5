/*
 * Tests the project file commands (save, save as, open, add and the installed document handlers)
 * against real files in the fixture's folder. The fixture's dialog callbacks record every request
 * in `asked` and return preset answers, so each test can check both what was asked and what was
 * written. The written format is told apart by the file's leading bytes, not by its name.
 */
#include "project_file_test_support.h"

#include "io/binary_project_file.h"
#include "io/project_file_commands.h"
#include "io/xml_project_file.h"

#include <QFileInfo>

using namespace projtest;

namespace {

class ProjectFileCommandsTest : public ProjectFileTest {
protected:
    void SetUp() override
    {
        ProjectFileTest::SetUp();
        // The open dialog logs "open" and returns strOpenAnswer, which stays empty unless a test
        // sets it.
        dialogs.chooseProjectToOpen = [this] {
            asked.push_back("open");
            return strOpenAnswer;
        };
        // The save dialog logs "save " followed by the proposed path, so tests can compare the
        // exact proposal, and returns saveAnswer.
        dialogs.chooseProjectToSave = [this](const QString& strInitial) {
            asked.push_back("save " + strInitial.toStdString());
            return saveAnswer;
        };
    }

    // Binary projects start with "Tremor" and XML projects with "<?xml"; these two checks decide
    // the format in every test.
    bool isBinaryFile(const QString& strPath) { return readBytes(strPath).startsWith("Tremor"); }
    bool isXmlFile(const QString& strPath) { return readBytes(strPath).startsWith("<?xml"); }

    ProjectFileDialogs dialogs;
    std::vector<std::string> asked;
    QString strOpenAnswer;
    ProjectFileDialogs::SaveChoice saveAnswer;
};

} // namespace

TEST_F(ProjectFileCommandsTest, SaveChoosesTheWriterByTheEndOfThePath)
{
    struct Case {
        const char* szPath;
        const char* szWritten;
        bool bXml;
    };
    // "trp" is accepted in any case, but only "trpx" or "TRPX" select XML. For example "e.Trpx" is
    // not recognised, so ".trp" is appended and a binary file "e.Trpx.trp" is written.
    const Case cases[] = {
        {"a", "a.trp", false},
        {"b.TrP", "b.TrP", false},
        {"c.trpx", "c.trpx", true},
        {"d.TRPX", "d.TRPX", true},
        {"e.Trpx", "e.Trpx.trp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szPath);
        doc.strProjectPath = filePath(QString::fromLatin1(c.szPath));

        EXPECT_TRUE(saveProject(doc, dialogs));

        const QString strWritten = filePath(QString::fromLatin1(c.szWritten));
        EXPECT_EQ(doc.strProjectPath, strWritten);
        EXPECT_TRUE(c.bXml ? isXmlFile(strWritten) : isBinaryFile(strWritten));
    }
    // A save to an existing path never opens the save dialog.
    EXPECT_TRUE(asked.empty());
}

TEST_F(ProjectFileCommandsTest, XmlSaveDeletesTheCrashBackupOnlyWhenSaved)
{
    int nBackupsDeleted = 0;
    doc.hooks.deleteBackup = [&] { ++nBackupsDeleted; };

    // A folder that does not exist makes the write fail, and the backup hook must not run on
    // failure.
    doc.strProjectPath = filePath(QStringLiteral("no folder/p.trpx"));
    EXPECT_FALSE(saveProject(doc, dialogs));
    EXPECT_EQ(nBackupsDeleted, 0);

    doc.strProjectPath = filePath(QStringLiteral("p.trpx"));
    EXPECT_TRUE(saveProject(doc, dialogs));
    EXPECT_EQ(nBackupsDeleted, 1);
}

TEST_F(ProjectFileCommandsTest, SaveAsProposesTheNameWithoutItsExtensionAndAddsTheChosenOne)
{
    struct Case {
        const char* szProject;
        const char* szProposed;
        const char* szChosen;
        int nFilterIndex;
        const char* szWritten;
        bool bXml;
    };
    // The proposal drops the extension. Filter 1 adds ".trp" and filter 2 adds ".trpx", but a
    // chosen name already ending in ".trpx" stays XML even under filter 1. "a.trp" under filter 2
    // becomes "a.trp.trpx".
    const Case cases[] = {
        {"x.trp", "x", "y", 1, "y.trp", false},
        {"x.trpx", "x", "y", 2, "y.trpx", true},
        {"x.trp", "x", "a.trpx", 1, "a.trpx", true},
        {"x.trp", "x", "a.trp", 2, "a.trp.trpx", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szChosen) + " " + std::to_string(c.nFilterIndex));
        // Cleared per case so that only this case's single dialog request is compared.
        asked.clear();
        doc.strProjectPath = filePath(QString::fromLatin1(c.szProject));
        saveAnswer = {filePath(QString::fromLatin1(c.szChosen)), c.nFilterIndex};

        EXPECT_TRUE(saveProjectAs(doc, dialogs));

        EXPECT_EQ(asked, std::vector<std::string>{"save " + filePath(QString::fromLatin1(c.szProposed)).toStdString()});
        const QString strWritten = filePath(QString::fromLatin1(c.szWritten));
        EXPECT_EQ(doc.strProjectPath, strWritten);
        EXPECT_EQ(doc.GetPathName(), strWritten);
        EXPECT_TRUE(c.bXml ? isXmlFile(strWritten) : isBinaryFile(strWritten));
    }
}

TEST_F(ProjectFileCommandsTest, SaveWithoutPathAsksAndCancelSavesNothing)
{
    doc.SetModifiedFlag(true);

    EXPECT_FALSE(saveProject(doc, dialogs));

    // An empty path gives an empty proposal. The default saveAnswer acts as a cancel, so nothing
    // is saved and the modified flag stays set.
    EXPECT_EQ(asked, std::vector<std::string>{"save "});
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ProjectFileCommandsTest, OpenTakesTheFrameworksFileNameWithoutAsking)
{
    addRecord(makeRecord(CRecord::kSpectra, 1, 3, 1, QStringLiteral("saved")));
    const QString strPath = filePath(QStringLiteral("given.trp"));
    ASSERT_TRUE(writeBinaryProject(doc, strPath, false));
    deleteRecordChain(doc.pFirstRecord);
    doc.pFirstRecord = nullptr;
    // The file name comes in through strMessage with an empty path argument. openProject uses it
    // without asking and empties it afterwards.
    doc.strMessage = strPath;
    int nReloads = 0;
    doc.hooks.reloadFromLinks = [&] { ++nReloads; };

    openProject(doc, QString(), dialogs);

    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(chainLength(doc.pFirstRecord), 1);
    EXPECT_EQ(doc.strProjectPath, strPath);
    EXPECT_EQ(doc.GetPathName(), strPath);
    EXPECT_FALSE(doc.IsModified());
    // After a successful load the reload-from-links hook runs exactly once.
    EXPECT_EQ(nReloads, 1);
    EXPECT_TRUE(doc.strMessage.isEmpty());
}

TEST_F(ProjectFileCommandsTest, OpenOfAFileThatIsNoProjectLeavesTheOpenProjectAndSaysSo)
{
    // "x.Trpx" is not one of the two spellings of the XML form: the binary reader refuses it.
    const QString strPath = writeFile(QStringLiteral("x.Trpx"), "<?xml version=\"1.0\"?><project/>");
    addRecord(makeRecord(CRecord::kSpectra, 1, 3, 1, QStringLiteral("open")));
    // This path is never read; it only has to survive the failed open unchanged.
    doc.strProjectPath = QStringLiteral("/projects/open.trp");

    openProject(doc, strPath, dialogs);

    ASSERT_EQ(chainLength(doc.pFirstRecord), 1);
    EXPECT_EQ(doc.strProjectPath, QStringLiteral("/projects/open.trp"));
    ASSERT_EQ(questions.messages.size(), 1u);
    EXPECT_EQ(questions.messages[0], "Error reading file.\nThe project can not be loaded from this file.");
}

TEST_F(ProjectFileCommandsTest, OpenOfADamagedFileKeepsWhatWasReadWithoutAPathToSaveOver)
{
    addRecord(makeRecord(CRecord::kSpectra, 1, 3, 1, QStringLiteral("kept")));
    addRecord(makeRecord(CRecord::kSpectra, 1, 3, 2, QStringLiteral("damaged")));
    QByteArray bytes;
    ASSERT_TRUE(buildBinaryProject(doc, bytes));
    // Finds the second record by its data path, then sets one byte at a fixed offset before it to
    // 0x80, so reading fails after the first record.
    const qsizetype nSecond = bytes.indexOf("/data/damaged.dat");
    bytes[nSecond - 12 + 3] = '\x80';
    const QString strPath = writeFile(QStringLiteral("damaged.trp"), bytes);
    deleteRecordChain(doc.pFirstRecord);
    doc.pFirstRecord = nullptr;

    openProject(doc, strPath, dialogs);

    ASSERT_EQ(chainLength(doc.pFirstRecord), 1);
    EXPECT_EQ(doc.pFirstRecord->strShortName, QStringLiteral("kept"));
    // The path is cleared so a later save cannot overwrite the damaged file. The document stays
    // modified and the title falls back to Untitled.
    EXPECT_TRUE(doc.strProjectPath.isEmpty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_NE(frame.strTitle.find("Untitled - Tremor-QS"), std::string::npos);
}

// When the target project is empty, adding behaves like opening: the path is taken over, the
// document is unmodified and no extra page appears.
TEST_F(ProjectFileCommandsTest, AddingIntoAnEmptyProjectIsOpening)
{
    CTremorDoc source;
    source.pFirstRecord = makeRecord(CRecord::kSpectra, 1, 3, 1, QStringLiteral("added"));
    const QString strPath = filePath(QStringLiteral("source.trp"));
    ASSERT_TRUE(writeBinaryProject(source, strPath, false));

    addProject(doc, strPath, dialogs);

    EXPECT_EQ(pageList.count(), 1);
    ASSERT_EQ(chainLength(doc.pFirstRecord), 1);
    EXPECT_EQ(doc.strProjectPath, strPath);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ProjectFileCommandsTest, AddingAnXmlProjectFailsAndAddsNoPage)
{
    // Adding reads only the binary form, so this XML file is refused. The existing record, page
    // and modified flag stay as they were.
    const QString strPath = writeFile(QStringLiteral("other.trpx"), "<?xml version=\"1.0\"?><project/>");
    addRecord(makeRecord(CRecord::kSpectra, 1, 3, 1, QStringLiteral("existing")));

    addProject(doc, strPath, dialogs);

    EXPECT_EQ(pageList.count(), 1);
    ASSERT_EQ(chainLength(doc.pFirstRecord), 1);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(questions.messages.size(), 1u);
    EXPECT_EQ(questions.messages[0], "Error reading file.\nThe project can not be loaded from this file.");
}

TEST_F(ProjectFileCommandsTest, InstalledHandlersServeTheDocumentsFileCallbacks)
{
    // After installation, Serialize with true writes and with false reads, and the saveDocument
    // hook saves and clears the modified flag.
    installProjectFileHandlers(doc, dialogs);
    addRecord(makeRecord(CRecord::kSpectra, 1, 3, 1, QStringLiteral("round")));
    const QString strPath = filePath(QStringLiteral("served.trpx"));

    ASSERT_TRUE(doc.Serialize(strPath, true));
    EXPECT_TRUE(isXmlFile(strPath));
    deleteRecordChain(doc.pFirstRecord);
    doc.pFirstRecord = nullptr;
    ASSERT_TRUE(doc.Serialize(strPath, false));

    ASSERT_EQ(chainLength(doc.pFirstRecord), 1);
    EXPECT_EQ(doc.pFirstRecord->strShortName, QStringLiteral("round"));
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(doc.hooks.saveDocument());
    EXPECT_FALSE(doc.IsModified());
}
