// The Export submenus of the project tree: which curves each export takes from the chosen
// items, the questions it asks and the files it writes.
#include "commands/curve_export_commands.h"

#include "commands/command_ids.h"
#include "commands/record_commands.h"
#include "core/string_resources.h"
#include "fake_frame.h"
#include "io/accel_export.h"
#include "io/export_folder_choice.h"
#include "ops/record_tree_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using commandtest::FakeFrame;
using recordtest::Page;

inline namespace curve_export_commands_test {

// The text that chooseExportFolder records as the starting folder when initialExportFolder
// resolves the initial path to the process's current folder; the tests compare strStartFolder
// against it.
const QString kCurveExportCurrentFolder = QStringLiteral("(current folder)");

// Answers from a script; every question is noted in the order asked.
class ScriptedExportQuestions : public AccelExportQuestions {
public:
    // Answer to the accelerogram file-type question; left empty it answers Cancel.
    std::optional<int> fileType;
    // Path returned by the save dialog; left empty it answers Cancel.
    std::optional<QString> saveName;
    // Folder returned by the export folder dialog; an empty string is a Cancel, as
    // CancelledFolderWritesNothing relies on.
    QString strFolder;
    // Each question as text, so a test compares the whole dialogue at once, e.g. "folder 1 A1,B2"
    // for folder kind 1 offered the names A1 and B2.
    std::vector<std::string> asked;
    // The folder the last dialog started in: the save dialog's initial folder, or the folder
    // the export folder dialog shows first for its initial path (kCurveExportCurrentFolder standing for
    // the process's current folder).
    QString strStartFolder;

    std::optional<int> chooseAccelExportFileType() override
    {
        asked.push_back("file type");
        return fileType;
    }
    std::optional<QString> askSaveFileName(const QString& strProposedName, const QString&,
                                           const QString& strInitialFolder) override
    {
        // Both the proposed name and the initial folder go into the note, so one string checks
        // both, e.g. "save B2.DAT in " followed by the temporary folder.
        asked.push_back("save " + strProposedName.toStdString() + " in " + strInitialFolder.toStdString());
        strStartFolder = strInitialFolder;
        return saveName;
    }
    QString chooseExportFolder(int nKind, const QString& strInitialPath, const QStringList& fileNames) override
    {
        // The start folder is noted even if the scripted answer is a Cancel, so the start-folder
        // test can use empty answers.
        strStartFolder = initialExportFolder(strInitialPath, kCurveExportCurrentFolder);
        asked.push_back("folder " + std::to_string(nKind) + " " + fileNames.join(u',').toStdString());
        return strFolder;
    }
    void showMessage(const QString& strText, const QString& strCaption, UserQuestions::Icon) override
    {
        // Messages are noted as "caption: text", which is how the warning "Warning: Please, select
        // spectra to copy!" is matched in the tables.
        asked.push_back(strCaption.toStdString() + ": " + strText.toStdString());
    }
};

// A page of spectra A (one curve) and B (folder of two), and an accelerogram C, over the
// export commands; the chosen items are the test's.
class CurveExportCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // English texts, so that captions and messages compare equal to the literals in the tests.
        setInterfaceLanguage(kLanguageEnglish);
        // As the fixture says, these make spectra A with one curve, B with two, and accelerogram
        // C, so the items are named A1, B, B1, B2, C1.
        page.add(1);
        page.add(2);
        page.add(1, CRecord::kAccelerograms);
        // The project path lies inside the temporary folder, so a dialog that starts in the
        // project's folder starts in folder.path().
        page.doc.SetPathName(folder.filePath(QStringLiteral("project.trp")), false);
        RecordTreeAccess access;
        // The commands read the chosen items through this lambda and empty them through the next;
        // every test checks that chosen ends empty.
        access.chosenItems = [this] { return chosen; };
        access.setChosenItems = [this](const TreeItemList& items) { chosen = items; };
        registerCurveExportCommands(frame, page.doc, access, questions);
        // By default the folder dialog answers with the temporary folder, so folder exports write
        // where writtenFiles looks.
        questions.strFolder = folder.path();
    }

    // Only files, sorted by name, so a comparison with a QStringList does not depend on directory
    // order.
    QStringList writtenFiles() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }
    // Before each case of a table: no file written, nothing asked.
    void startCase()
    {
        for (const QString& strName : writtenFiles())
            QFile::remove(folder.filePath(strName));
        // Only the noted questions are reset; the scripted answers carry over from case to case.
        questions.asked.clear();
    }
    QByteArray bytesOf(const QString& strName) const
    {
        QFile file(folder.filePath(strName));
        // A missing file reads as an empty array, so a bad result fails an expectation rather than
        // the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    Page page;
    FakeFrame frame;
    ScriptedExportQuestions questions;
    TreeItemList chosen;
};

} // namespace

TEST_F(CurveExportCommandsTest, EachTextExportWritesOneFilePerChosenCurveInTheFolderOfItsKind)
{
    struct Case {
        unsigned nId;
        const char* szFolderQuestion;
        const char* szFirstFile;
    };
    // Each export names its folder kind, 1 to 6, in the folder question and has its own extension;
    // the time-acceleration export is the one in lower case (.dat).
    const Case cases[] = {
        {cmd::kExportKelvarDat, "folder 1 A1,B2", "A1.DAT"},
        {cmd::kExportVarnikRs, "folder 2 A1,B2", "A1.RS"},
        {cmd::kExportKorundRs, "folder 3 A1,B2", "A1.RS"},
        {cmd::kExportSolvia, "folder 4 A1,B2", "A1.TRP-POS"},
        {cmd::kExportKelvarTh, "folder 5 A1,B2", "A1.TH"},
        {cmd::kExportTimeAcceleration, "folder 6 A1,B2", "A1.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szFirstFile);
        startCase();
        // Two chosen curves make each export ask for a folder once instead of a save name per
        // curve, with both proposed names listed.
        chosen = page.items({"A1", "B2"});

        ASSERT_TRUE(frame.run(c.nId));

        EXPECT_EQ(questions.asked, (std::vector<std::string>{c.szFolderQuestion}));
        const QStringList files = writtenFiles();
        ASSERT_EQ(files.size(), 2);
        EXPECT_TRUE(files.contains(QString::fromLatin1(c.szFirstFile)));
        // Chosen items are emptied even after a successful export.
        EXPECT_TRUE(chosen.empty()) << "the chosen items are emptied";
    }
}

TEST_F(CurveExportCommandsTest, DatFileHoldsThePointsWithCarriageReturnsAndLineFeeds)
{
    chosen = page.items({"B2"});
    // A name without an extension: the export appends it, so "out" becomes out.DAT.
    questions.saveName = folder.filePath(QStringLiteral("out"));

    ASSERT_TRUE(frame.run(cmd::kExportKelvarDat));

    EXPECT_EQ(questions.asked, (std::vector<std::string>{"save B2.DAT in " + folder.path().toStdString()}));
    EXPECT_EQ(writtenFiles(), QStringList{QStringLiteral("out.DAT")});
    // The expected bytes are the points of B2, one per line as x, a tab and y, every line ending
    // in CR LF.
    EXPECT_EQ(bytesOf(QStringLiteral("out.DAT")), QByteArray("1\t1\r\n2\t2\r\n"));
}

TEST_F(CurveExportCommandsTest, FolderItemsCountAsChosenItemsButSelectNoCurveOfTheirOwn)
{
    struct Case {
        const char* szName;
        std::vector<const char*> chosen;
        bool bNullItem;
        std::vector<std::string> asked;
        QStringList files;
    };
    const std::string strWarning = "Warning: Please, select spectra to copy!";
    // A chosen folder counts as an item but adds no curve: B with B1 exports B1 alone, B alone
    // gives the warning, and so does a null TreeItemRef, which is what a click beside every item
    // yields.
    const Case cases[] = {
        {"a folder and one of its curves: two items, the folder asked", {"B", "B1"}, false, {"folder 1 B1"},
         {QStringLiteral("B1.DAT")}},
        {"a folder alone: one item, no curve", {"B"}, false, {strWarning}, {}},
        {"the click beside every item", {}, true, {strWarning}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        startCase();
        // Rebuilt for each case; the null item is appended after any named items.
        chosen.clear();
        for (const char* szItem : c.chosen)
            chosen.push_back(page.item(szItem));
        if (c.bNullItem)
            chosen.push_back(TreeItemRef{});

        ASSERT_TRUE(frame.run(cmd::kExportKelvarDat));

        EXPECT_EQ(questions.asked, c.asked);
        EXPECT_EQ(writtenFiles(), c.files);
        EXPECT_TRUE(chosen.empty());
    }
}

TEST_F(CurveExportCommandsTest, CancelledFolderWritesNothing)
{
    chosen = page.items({"A1", "C1"});
    // The empty folder answer cancels the folder dialog after it was asked.
    questions.strFolder.clear();

    ASSERT_TRUE(frame.run(cmd::kExportKelvarTh));

    // The time-history export lists both the spectrum A1 and the accelerogram C1 under kind 5.
    EXPECT_EQ(questions.asked, (std::vector<std::string>{"folder 5 A1,C1"}));
    EXPECT_TRUE(writtenFiles().isEmpty());
    EXPECT_TRUE(chosen.empty());
}

TEST_F(CurveExportCommandsTest, AccelerogramExportAsksTheFileTypeFirst)
{
    chosen = page.items({"C1"});
    // With a file type answered, the export goes on to the save dialog: exactly two questions.
    questions.fileType = AccelExportQuestions::kKelvarTh;
    questions.saveName = folder.filePath(QStringLiteral("quake"));

    ASSERT_TRUE(frame.run(cmd::kExportRawAccelerogram));

    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_EQ(questions.asked[0], "file type");
    EXPECT_EQ(writtenFiles(), QStringList{QStringLiteral("quake.TH")});
    // The written file's first line is expected to be exactly "2 1" followed by CR LF.
    EXPECT_TRUE(bytesOf(QStringLiteral("quake.TH")).startsWith("2 1\r\n"));

    questions.asked.clear();
    // With no file type, the first question is a Cancel and no save dialog follows.
    questions.fileType.reset();
    // Chosen again, since the previous run emptied it.
    chosen = page.items({"C1"});
    ASSERT_TRUE(frame.run(cmd::kExportRawAccelerogram));
    EXPECT_EQ(questions.asked, (std::vector<std::string>{"file type"})) << "Cancel ends the command";
    EXPECT_TRUE(chosen.empty());
}

TEST_F(CurveExportCommandsTest, VarnikExportWritesTheCurvesOfAChosenFolderIntoOneFile)
{
    // The folder item B alone is chosen: the one-file export gathers B1 and B2 into a set named B,
    // and A1, which was not chosen, stays out.
    chosen = {page.item("B")};
    questions.saveName = folder.filePath(QStringLiteral("spectra"));

    ASSERT_TRUE(frame.run(cmd::kExportVarnikM));

    EXPECT_EQ(writtenFiles(), QStringList{QStringLiteral("spectra.VM")});
    const QByteArray bytes = bytesOf(QStringLiteral("spectra.VM"));
    EXPECT_TRUE(bytes.contains("<set name=\"B\">"));
    EXPECT_TRUE(bytes.contains("<spectrum name=\"B1\""));
    EXPECT_TRUE(bytes.contains("<spectrum name=\"B2\""));
    EXPECT_FALSE(bytes.contains("name=\"A1\""));
    EXPECT_TRUE(chosen.empty());

    // Nothing chosen at all: nothing is asked.
    questions.asked.clear();
    // The first run left chosen empty, so this run has no items and must ask nothing.
    ASSERT_TRUE(frame.run(cmd::kExportVarnikM));
    EXPECT_TRUE(questions.asked.empty());
}

TEST_F(CurveExportCommandsTest, EachExportDialogStartsInTheFolderOfTheProject)
{
    struct Case {
        unsigned nId;
        std::vector<const char*> chosen;
        const char* szDialog;
    };
    // One chosen curve leads each export to its save dialog, two to its folder dialog; the VarnikM
    // export has no folder case.
    const Case cases[] = {
        {cmd::kExportKelvarDat, {"A1"}, "save"},
        {cmd::kExportVarnikRs, {"A1"}, "save"},
        {cmd::kExportKorundRs, {"A1"}, "save"},
        {cmd::kExportSolvia, {"A1"}, "save"},
        {cmd::kExportVarnikM, {"A1"}, "save"},
        {cmd::kExportKelvarTh, {"C1"}, "save"},
        {cmd::kExportTimeAcceleration, {"C1"}, "save"},
        {cmd::kExportRawAccelerogram, {"C1"}, "save"},
        {cmd::kExportKelvarDat, {"A1", "B2"}, "folder"},
        {cmd::kExportVarnikRs, {"A1", "B2"}, "folder"},
        {cmd::kExportKorundRs, {"A1", "B2"}, "folder"},
        {cmd::kExportSolvia, {"A1", "B2"}, "folder"},
        {cmd::kExportKelvarTh, {"A1", "C1"}, "folder"},
        {cmd::kExportTimeAcceleration, {"A1", "C1"}, "folder"},
        {cmd::kExportRawAccelerogram, {"A1", "C1"}, "folder"},
    };
    const QString strSaved = folder.filePath(QStringLiteral("project.trp"));
    // A project never saved: the save dialog starts wherever it starts, the folder dialog in
    // the current folder.
    for (const QString& strProject : {strSaved, QString()}) {
        // The second pass clears the project path: the save dialog then gets an empty initial
        // folder, and the folder dialog shows the current folder.
        page.doc.SetPathName(strProject, false);
        const QString strSaveFolder = strProject.isEmpty() ? QString() : folder.path();
        const QString strFolderShown = strProject.isEmpty() ? kCurveExportCurrentFolder : folder.path();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.nId) + " " + c.szDialog + " of " + strProject.toStdString());
            startCase();
            chosen.clear();
            for (const char* szItem : c.chosen)
                chosen.push_back(page.item(szItem));
            // The file type is answered so that the raw accelerogram export reaches its save
            // dialog; every other answer cancels, so only the first file dialog is reached.
            questions.fileType = AccelExportQuestions::kKelvarTh;
            questions.saveName.reset();
            questions.strFolder.clear();
            // A start folder of "(not asked)" tells a dialog that was never reached apart from one
            // given an empty start folder.
            questions.strStartFolder = QStringLiteral("(not asked)");

            ASSERT_TRUE(frame.run(c.nId));

            ASSERT_FALSE(questions.asked.empty());
            // The last question is the file dialog; for the raw accelerogram export the file-type
            // question comes before it.
            EXPECT_TRUE(questions.asked.back().starts_with(c.szDialog)) << questions.asked.back();
            EXPECT_EQ(questions.strStartFolder, std::string(c.szDialog) == "save" ? strSaveFolder : strFolderShown);
        }
    }
}
