/*
 * Runs the project commands (save, save as, open, add project and new) against real files in a
 * temporary folder, and checks what they leave in the document, on disk and in the fixtures'
 * recorders. Scripted dialogs supply file names and filter indexes, scripted questions answer the
 * save question, the frame records its calls as strings, and the console captures Messages-pane
 * lines. The first fixture checks format choice, dialog proposals, overwrite prompts, refused or
 * damaged files, and how the path, title, modified flag and message text change. The second has a
 * page list and checks link reloading, link rebasing and save-time warnings about linked records.
 * Several tests loop over a table of cases on the one fixture document, so state left by one case
 * reaches the next unless the case resets it.
 */
#include "commands/project_commands.h"

#include "commands/command_ids.h"
#include "commands/document_command_strings.h"
#include "core/avd_scale_service.h"
#include "core/page_list.h"
#include "core/page_state.h"
#include "core/string_resources.h"
#include "io/import_context.h"
#include "io/link_paths.h"
#include "io/link_reload.h"
#include "io/project_file_io.h"
#include "io/project_io_strings.h"
#include "platform/atomic_save.h"
#include "document_command_test_support.h"

#include "support/number_compare.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

#include <signal.h>
#include <sys/resource.h>

using namespace cmdtest;

namespace {

// Tests that attach a local CPageList to doc set pPageList back to nullptr before the list is
// destroyed, so the document is never left pointing at a dead list.
class ProjectCommandsTest : public DocumentCommandTest {
protected:
    // Reads the whole file and keeps its first n bytes; the tests compare them with the binary
    // "Tremor" signature or with an XML start.
    static QByteArray head(const QString& strPath, int n) { return testsupport::readBytes(strPath).left(n); }

    // A project of three pages, each holding one spectrum record whose curve is named "P1",
    // "P2", "P3" after its page; the last page is current. Written to strName by its
    // extension; its path.
    QString writeThreePageProject(const QString& strName)
    {
        // A separate document with its own page list, so the fixture's doc is not touched while
        // the file is made.
        CPageList otherPages;
        CTremorDoc other;
        other.pPageList = &otherPages;
        // The first page exists already, so a page is appended only from the second record on,
        // before that record is added; each record therefore lands on its own page, in order.
        for (int nPage = 1; nPage <= 3; ++nPage) {
            if (nPage > 1)
                otherPages.appendNewPage(other, nullptr);
            CRecord* pRecord = makeRecord(CRecord::kSpectra);
            pRecord->curveNames[0] = QStringLiteral("P%1").arg(nPage);
            appendRecord(other, pRecord);
        }
        other.strProjectPath = filePath(strName);
        ScriptedDialogs none;
        // The path is already set, so the save should not need a file name; none holds no scripted
        // answer.
        EXPECT_TRUE(saveProjectCommand(other, none));
        // Detached before otherPages goes out of scope at return; the path is still read from the
        // document afterwards.
        other.pPageList = nullptr;
        return other.strProjectPath;
    }
};

// Worked cases: "a" has no extension, so "a.trp" is written as binary; "b.TrP" and "d.Trpx" keep
// their mixed-case names and are written in the format their extension names. In every case the
// save clears the modified flag and posts the window title for the written path.
TEST_F(ProjectCommandsTest, SaveChoosesTheWriterByTheExtensionInAnyLetterCase)
{
    // szPath is the name the document holds, szWritten is the file that must appear, and bXml says
    // whether that file must start as XML.
    struct Case {
        const char* szName;
        const char* szPath;
        const char* szWritten;
        bool bXml;
    };
    const Case cases[] = {
        {"no extension", "a", "a.trp", false},
        {"binary mixed case", "b.TrP", "b.TrP", false},
        {"xml", "c.trpx", "c.trpx", true},
        {"xml mixed case", "d.Trpx", "d.Trpx", true},
    };
    // One record gives the save some content; it stays for every case, and each case writes a new
    // file.
    appendRecord(doc, makeRecord(CRecord::kSpectra));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        doc.strProjectPath = tempDir.filePath(QString::fromLatin1(c.szPath));
        // Set again in each case, so the clearing of the flag is checked every time and not only
        // on the first save.
        doc.SetModifiedFlag(true);
        ASSERT_TRUE(saveProjectCommand(doc, dialogs));
        const QString strWritten = tempDir.filePath(QString::fromLatin1(c.szWritten));
        EXPECT_EQ(doc.strProjectPath, strWritten);
        EXPECT_FALSE(doc.IsModified());
        const std::string strTitleCall = "title " + projectWindowTitle(strWritten).toStdString();
        // frame.calls is not cleared between cases, so the expected title call is searched for
        // anywhere in the list; the titles of the four paths all differ, so an earlier case cannot
        // satisfy a later one.
        EXPECT_NE(std::find(frame.calls.begin(), frame.calls.end(), strTitleCall), frame.calls.end());
        const QByteArray bytes = head(strWritten, 6);
        // An XML file may start with the declaration or with a UTF-8 byte-order mark; six bytes
        // cover both the five-byte and the three-byte prefix.
        EXPECT_EQ(bytes.startsWith("<?xml") || bytes.startsWith("\xEF\xBB\xBF"), c.bXml) << bytes.toStdString();
        if (!c.bXml) {
            // A binary project begins with exactly these six bytes.
            EXPECT_EQ(bytes, QByteArray("Tremor"));
        }
    }
    // No case asked for a name: a set path saves directly, whatever its extension and letter case.
    EXPECT_TRUE(dialogs.requests.empty());
}

// The dialog proposes "x" for "x.TRPX": the extension is dropped whatever its letter case. The
// dialog is given both project suffixes, binary first.
TEST_F(ProjectCommandsTest, SaveAsProposesTheNameWithoutItsExtensionAndKeepsADialogSuffix)
{
    appendRecord(doc, makeRecord(CRecord::kSpectra));
    doc.strProjectPath = tempDir.filePath(QStringLiteral("x.TRPX"));
    // Filter index 1 is the binary type, and the answer already ends in ".trp", so the name is
    // written exactly as answered.
    dialogs.answer({tempDir.filePath(QStringLiteral("y.trp"))}, 1);
    ASSERT_TRUE(saveProjectAsCommand(doc, dialogs));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(dialogs.requests[0].bSave);
    // The initial name keeps the folder and drops only the extension.
    EXPECT_EQ(dialogs.requests[0].strInitialName, tempDir.filePath(QStringLiteral("x")));
    EXPECT_EQ(dialogs.requests[0].defaultSuffixes, (QStringList{QStringLiteral("trp"), QStringLiteral("trpx")}));
    // The name as the dialog confirmed it is the file written: nothing is appended.
    EXPECT_EQ(doc.strProjectPath, tempDir.filePath(QStringLiteral("y.trp")));
    EXPECT_EQ(head(doc.strProjectPath, 6), QByteArray("Tremor"));
    // After a successful Save As, GetPathName agrees with strProjectPath.
    EXPECT_EQ(doc.GetPathName(), doc.strProjectPath);
    // y.trp did not exist, so no overwrite question was due.
    EXPECT_TRUE(dialogs.overwriteAsked.empty());
}

// The filter index picks the format, and its suffix is appended unless the name already ends in a
// project suffix. A name that ends in ".trpx" is written as XML even under the binary filter.
TEST_F(ProjectCommandsTest, SaveAsWritesTheChosenTypeWhateverTheNameEndsIn)
{
    struct Case {
        const char* szName;
        const char* szChosen;
        int nFilterIndex;
        const char* szWritten;
        bool bXml;
    };
    // Worked cases: "a.trp" under filter 2 gets ".trpx" appended and becomes "a.trp.trpx", XML;
    // "b.trpx" under filter 2 stays as it is; "c.trpx" under filter 1 stays "c.trpx" and is
    // written as XML; "d" under filter 1 becomes "d.trp", binary.
    const Case cases[] = {
        {"xml type, binary name", "a.trp", 2, "a.trp.trpx", true},
        {"xml type, xml name", "b.trpx", 2, "b.trpx", true},
        {"binary type, xml name", "c.trpx", 1, "c.trpx", true},
        {"binary type, no extension", "d", 1, "d.trp", false},
    };
    appendRecord(doc, makeRecord(CRecord::kSpectra));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        dialogs.answer({tempDir.filePath(QString::fromLatin1(c.szChosen))}, c.nFilterIndex);
        ASSERT_TRUE(saveProjectAsCommand(doc, dialogs));
        const QString strWritten = tempDir.filePath(QString::fromLatin1(c.szWritten));
        EXPECT_EQ(doc.strProjectPath, strWritten);
        ASSERT_TRUE(QFileInfo::exists(strWritten));
        // The two XML starts are compared with prefixes of their own lengths, five and three
        // bytes.
        EXPECT_EQ(head(strWritten, 5) == QByteArray("<?xml") || head(strWritten, 3) == QByteArray("\xEF\xBB\xBF"),
                  c.bXml);
    }
    // None of the four files existed before its case wrote it, so no overwrite question was due.
    EXPECT_TRUE(dialogs.overwriteAsked.empty());
}

// The chosen name "z" under the XML filter resolves to z.trpx, which already exists; the overwrite
// question is asked for that resolved path, not for the bare name the dialog returned.
TEST_F(ProjectCommandsTest, SaveAsAsksBeforeWritingOverAFileItsSuffixNamed)
{
    appendRecord(doc, makeRecord(CRecord::kSpectra));
    const QString strExisting = writeProject(QStringLiteral("z.trpx"));
    // The same 1 << 20 byte prefix is read before and after the refused save, to show the file was
    // not written.
    const QByteArray before = head(strExisting, 1 << 20);
    // The scripted dialogs answer No to the overwrite question.
    dialogs.bOverwrite = false;
    dialogs.answer({tempDir.filePath(QStringLiteral("z"))}, 2);
    // A refused overwrite makes Save As fail, and the document keeps its empty path.
    EXPECT_FALSE(saveProjectAsCommand(doc, dialogs));
    ASSERT_EQ(dialogs.overwriteAsked.size(), 1u);
    EXPECT_EQ(dialogs.overwriteAsked[0], strExisting);
    EXPECT_EQ(head(strExisting, 1 << 20), before);
    EXPECT_TRUE(doc.strProjectPath.isEmpty());
}

// Without a path, Save asks for a name as Save As does. No answer is scripted, so the dialog
// counts as cancelled: nothing is written, the flag stays set and the path stays empty.
TEST_F(ProjectCommandsTest, SaveWithoutPathAsksAndCancelLeavesTheDocumentModified)
{
    appendRecord(doc, makeRecord(CRecord::kSpectra));
    doc.SetModifiedFlag(true);
    // Cancel in the name dialog makes Save return false.
    EXPECT_FALSE(saveProjectCommand(doc, dialogs));
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.strProjectPath.isEmpty());
}

// The save question is asked from the modified flag alone, not from whether the current page holds
// records.
TEST_F(ProjectCommandsTest, OpenAsksToSaveWheneverTheProjectIsModified)
{
    // No records on the current page, yet modified (another page, titles, settings).
    doc.SetModifiedFlag(true);
    // Cancel to the save question stops the open before any file dialog is shown.
    questions.unscriptedAnswer = UserQuestions::Answer::Cancel;
    openProjectCommand(doc, dialogs);
    EXPECT_EQ(questions.asked, std::vector<std::string>{kAskSaveUntitled});
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_TRUE(doc.IsModified());
}

// A non-empty strMessage is taken as the path to open, with no dialog. After the open the path is
// the document's, the document is not modified, and strMessage is empty again.
TEST_F(ProjectCommandsTest, OpenReadsTheFileNamedByTheMessageTextWithoutADialog)
{
    const QString strPath = writeProject(QStringLiteral("p.trp"));
    // strMessage carries the path into openProjectCommand in place of a dialog answer.
    doc.strMessage = strPath;
    openProjectCommand(doc, dialogs);
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
    EXPECT_EQ(doc.strProjectPath, strPath);
    EXPECT_FALSE(doc.IsModified());
    // The message text is consumed by the open, so a later open does not read the same file again.
    EXPECT_TRUE(doc.strMessage.isEmpty());
}

// A project saved under a mixed-case XML extension holds two records of different kinds. Opening
// it through the dialog must read it as XML, so the extension test ignores letter case on reading
// as on writing.
TEST_F(ProjectCommandsTest, OpenOfAnXmlProjectInAnyLetterCase)
{
    CTremorDoc other;
    appendRecord(other, makeRecord(CRecord::kSpectra));
    appendRecord(other, makeRecord(CRecord::kAccelerograms));
    other.strProjectPath = tempDir.filePath(QStringLiteral("m.TrPx"));
    // other has a path, so this save needs no dialog answer; the next answer scripted is the one
    // the open uses.
    ASSERT_TRUE(saveProjectCommand(other, dialogs));
    dialogs.answer({other.strProjectPath});
    openProjectCommand(doc, dialogs);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 2);
    EXPECT_EQ(doc.strProjectPath, other.strProjectPath);
}

// A file with a project extension but no project inside is refused with the string resource 61367.
// The open document keeps its record and its path, which is never checked on disk here.
TEST_F(ProjectCommandsTest, OpenOfAFileThatIsNoProjectKeepsTheOpenProject)
{
    appendRecord(doc, makeRecord(CRecord::kSpectra));
    doc.strProjectPath = QStringLiteral("/keep/me.trp");
    // The content is plain text, so neither reader accepts it.
    const QString strBad = writeFile(QStringLiteral("bad.trp"), QByteArray("not a project at all"));
    dialogs.answer({strBad});
    openProjectCommand(doc, dialogs);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
    EXPECT_EQ(doc.strProjectPath, QStringLiteral("/keep/me.trp"));
    ASSERT_FALSE(questions.messages.empty());
    // The last message shown is the refusal text.
    EXPECT_EQ(questions.messages.back(), loadString(61367).toStdString());
}

// The frame's "new document" call is the clearing of the previous project's Messages pane. It must
// happen only once a file has been read successfully, so a refused file leaves the pane and the
// open project as they were.
TEST_F(ProjectCommandsTest, OpenClearsThePreviousProjectsMessagesOnceTheNewProjectIsIn)
{
    struct Case {
        const char* szName;
        const char* szFile;
        bool bCleared;
    };
    const QString strBinary = writeProject(QStringLiteral("msg.trp"));
    const QString strXml = writeProject(QStringLiteral("msg.trpx"));
    // refused.trp holds no project, so its open must fail.
    writeFile(QStringLiteral("refused.trp"), QByteArray("not a project at all"));
    const Case cases[] = {
        {"binary project", "msg.trp", true},
        {"xml project", "msg.trpx", true},
        {"refused file: the open project and its lines stay", "refused.trp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Cleared for each case, so a "new document" call from an earlier open does not count for
        // this one.
        frame.calls.clear();
        dialogs.answer({filePath(QString::fromLatin1(c.szFile))});
        openProjectCommand(doc, dialogs);
        // A membership test over every call the frame recorded during this open.
        const bool bCleared = std::find(frame.calls.begin(), frame.calls.end(), "new document") != frame.calls.end();
        EXPECT_EQ(bCleared, c.bCleared);
    }
}

// No answer is scripted, so the open dialog is cancelled. The request must be an open (not save)
// dialog using the project filter, and the record already held stays.
TEST_F(ProjectCommandsTest, OpenCancelledChangesNothing)
{
    appendRecord(doc, makeRecord(CRecord::kSpectra));
    // doc is not modified, so no save question comes before the dialog.
    openProjectCommand(doc, dialogs);
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].nFilterId, kStrProjectFilter);
    EXPECT_FALSE(dialogs.requests[0].bSave);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
}

// With no records, Add Project behaves as Open: the file's path becomes the document's and the
// document is not modified.
TEST_F(ProjectCommandsTest, AddProjectToAnEmptyDocumentOpensIt)
{
    CPageList pages;
    doc.pPageList = &pages;
    const QString strPath = writeProject(QStringLiteral("one.trp"));
    dialogs.answer({strPath});
    // The dialog answer names the file to add.
    addProjectCommand(doc, dialogs);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
    EXPECT_EQ(doc.strProjectPath, strPath);
    EXPECT_FALSE(doc.IsModified());
    doc.pPageList = nullptr;
}

// With a record already open, the added project goes onto a new page. That page becomes active at
// index 1 (zero-based), and the document is marked modified because the merged project is on no
// disk.
TEST_F(ProjectCommandsTest, AddProjectAddsAPageAndMarksTheProjectModified)
{
    CPageList pages;
    doc.pPageList = &pages;
    appendRecord(doc, makeRecord(CRecord::kAccelerograms));
    const QString strPath = writeProject(QStringLiteral("two.trp"));
    dialogs.answer({strPath});
    addProjectCommand(doc, dialogs);
    // One page for the open project and one for the added file.
    EXPECT_EQ(pages.count(), 2);
    EXPECT_EQ(pages.activePage(), 1);
    EXPECT_TRUE(doc.IsModified());
    doc.pPageList = nullptr;
}

// Whether the file is an XML project, which cannot be added (kStrXmlProjectNotAddable), or not a
// project at all (61367), the add shows exactly one message and changes nothing: one page, the
// same records, not modified.
TEST_F(ProjectCommandsTest, AddProjectFailuresLeaveTheOpenProjectAsItWas)
{
    struct Case {
        const char* szName;
        const char* szFile;
        QByteArray bytes;
        unsigned nMessage;
    };
    // "x.Trpx" is refused for its XML extension in mixed case, before its content matters.
    const Case cases[] = {
        {"xml project", "x.Trpx", QByteArray("<?xml version=\"1.0\"?><project/>"), kStrXmlProjectNotAddable},
        {"not a project", "y.trp", QByteArray("garbage"), 61367},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // A fresh page list for each case. appendRecord adds another record to doc each time, so
        // the record count is read before the add rather than fixed.
        CPageList pages;
        doc.pPageList = &pages;
        appendRecord(doc, makeRecord(CRecord::kSpectra));
        doc.SetModifiedFlag(false);
        questions.messages.clear();
        // Records accumulate across cases, so the expected count is taken here.
        const int nRecords = recordCount(doc.pFirstRecord);
        dialogs.answer({writeFile(QString::fromLatin1(c.szFile), c.bytes)});
        addProjectCommand(doc, dialogs);
        EXPECT_EQ(pages.count(), 1);
        EXPECT_EQ(recordCount(doc.pFirstRecord), nRecords);
        EXPECT_FALSE(doc.IsModified());
        ASSERT_EQ(questions.messages.size(), 1u);
        // Only the first 20 characters of the resource text are searched for, so the message shown
        // may hold more than the bare text.
        EXPECT_NE(questions.messages[0].find(loadString(c.nMessage).left(20).toStdString()), std::string::npos)
            << questions.messages[0];
        doc.pPageList = nullptr;
    }
}

// New asks to save a modified project first. Cancel returns false and keeps everything. No empties
// the records and resets the display mode, axis maximum, path, title, zoom depth and message text.
// It also asks the frame to reset its pages, start a new document and retitle for an empty path.
TEST_F(ProjectCommandsTest, NewEmptiesTheProjectAfterTheSaveQuestion)
{
    CPageList pages;
    doc.pPageList = &pages;
    appendRecord(doc, makeRecord(CRecord::kSpectra));
    frame.bMultiplePages = true;
    doc.strProjectPath = QStringLiteral("/p/a.trp");
    // Non-default display mode and axis maximum, so their reset by New can be seen.
    doc.nDisplayMode = CTremorDoc::kDisplayTimeSeries;
    doc.fAxisAMaximum = 5.0f;
    doc.SetModifiedFlag(true);
    questions.unscriptedAnswer = UserQuestions::Answer::Cancel;
    // Cancel to the save question aborts New, and the record stays.
    EXPECT_FALSE(newDocumentCommand(doc));
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);

    questions.unscriptedAnswer = UserQuestions::Answer::No;
    // Calls from the cancelled attempt are dropped, so the checks below see only the second New.
    frame.calls.clear();
    EXPECT_TRUE(newDocumentCommand(doc));
    // Records are freed and the list head is null, not an empty record.
    EXPECT_EQ(doc.pFirstRecord, nullptr);
    EXPECT_EQ(doc.nDisplayMode, CTremorDoc::kDisplaySpectra);
    EXPECT_EQ(doc.fAxisAMaximum, CTremorDoc::kUnsetMaximum);
    EXPECT_TRUE(doc.strProjectPath.isEmpty());
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Untitled"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.zoomDepth(), 0);
    EXPECT_TRUE(doc.strMessage.isEmpty());
    const auto has = [&](const std::string& strCall) {
        return std::find(frame.calls.begin(), frame.calls.end(), strCall) != frame.calls.end();
    };
    EXPECT_TRUE(has("resetPages"));
    EXPECT_TRUE(has("new document"));
    EXPECT_TRUE(has("title " + projectWindowTitle(QString()).toStdString()));
    doc.pPageList = nullptr;
}

// A project without a file that went by a name of its own (a VM file opened at start-up names
// it "targets.trp") is "Untitled" again after New, in the title bar as in the save question.
TEST_F(ProjectCommandsTest, NewAfterAProjectNamedWithoutAFileTitlesTheFrameUntitled)
{
    // A title with no path behind it; the save question and the frame would otherwise keep showing
    // it.
    doc.SetTitle(QStringLiteral("targets.trp"));
    questions.unscriptedAnswer = UserQuestions::Answer::No;
    frame.calls.clear();

    EXPECT_TRUE(newDocumentCommand(doc));

    std::vector<std::string> titles;
    // Title calls are picked out by their "title " prefix; rfind from position 0 is a starts-with
    // test.
    for (const std::string& strCall : frame.calls) {
        if (strCall.rfind("title ", 0) == 0)
            titles.push_back(strCall);
    }
    ASSERT_FALSE(titles.empty());
    // The last title posted is the one the frame is left showing.
    EXPECT_EQ(titles.back(), "title " + projectWindowTitle(QStringLiteral("Untitled")).toStdString());
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Untitled"));
}

// After a project of either format is opened, the save question names it by its file name without
// the folder, e.g. "Save changes to named.trpx?".
TEST_F(ProjectCommandsTest, OpenNamesTheProjectInTheSaveQuestionWhateverItsFormat)
{
    struct TitleCase {
        const char* szName;
        const char* szFile;
    };
    const TitleCase cases[] = {
        {"binary", "named.trp"},
        {"xml", "named.trpx"},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const QString strPath = writeProject(QString::fromLatin1(c.szFile));
        doc.SetModifiedFlag(false);
        // The third argument gives the path directly, so no dialog answer is needed.
        openProjectCommand(doc, dialogs, strPath);
        // Marked modified after the open, so SaveModified has a reason to ask.
        doc.SetModifiedFlag(true);
        questions.asked.clear();
        questions.unscriptedAnswer = UserQuestions::Answer::Cancel;
        // Cancel makes SaveModified return false; only the wording of the question is checked.
        EXPECT_FALSE(doc.SaveModified());
        EXPECT_EQ(questions.asked, std::vector<std::string>{"yes/no/cancel Save changes to " + std::string(c.szFile) + "?"});
    }
}

// A set element of unknown kind makes one record unreadable in either place. The open still loads
// all three pages and shows one severe-read-error message. It then leaves the document modified
// and without a path, so a later Save must ask for a name rather than write the loaded data over
// the damaged file.
TEST_F(ProjectCommandsTest, AnXmlRecordThatCannotBeReadKeepsTheFileFromAPlainSave)
{
    struct UnreadableRecordCase {
        const char* szName;
        // The unreadable "set" goes right after the first occurrence of this text.
        const char* szAfter;
    };
    const UnreadableRecordCase cases[] = {
        {"in the file's own section", "</AVD_scale_servive>"},
        {"in a page of the pages element", "<page title=\"Page 1\">"},
    };
    for (const UnreadableRecordCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The file is rewritten for each case, so each case damages a clean copy.
        const QString strPath = writeThreePageProject(QStringLiteral("damaged.trpx"));
        QByteArray bytes = testsupport::readBytes(strPath);
        const qsizetype nAt = bytes.indexOf(c.szAfter);
        ASSERT_GE(nAt, 0);
        // Inserted right after the end of the matched text, not before it.
        bytes.insert(nAt + qsizetype(std::strlen(c.szAfter)), "<set name=\"neither kind\"/>");
        writeFile(QStringLiteral("damaged.trpx"), bytes);
        CPageList pages;
        doc.pPageList = &pages;
        doc.SetModifiedFlag(false);
        questions.messages.clear();

        openProjectCommand(doc, dialogs, strPath);

        // Only the file's own section goes onto the current page; the damage does not cost it its
        // record.
        EXPECT_EQ(recordCount(doc.pFirstRecord), 1) << "the file's own section is open";
        EXPECT_EQ(pages.count(), 3);
        ASSERT_EQ(questions.messages.size(), 1u);
        EXPECT_TRUE(QString::fromStdString(questions.messages[0]).startsWith(loadString(kStrSevereReadError)))
            << questions.messages[0];
        EXPECT_TRUE(doc.IsModified());
        // An empty path is what keeps Save from writing over the damaged file.
        EXPECT_TRUE(doc.strProjectPath.isEmpty());
        dialogs.requests.clear();
        // With no path, Save opens the name dialog; no answer is scripted, so it is cancelled.
        EXPECT_FALSE(saveProjectCommand(doc, dialogs)) << "Save asks for a name, and Cancel writes nothing";
        EXPECT_EQ(dialogs.requests.size(), 1u);
        // The file on disk is still byte for byte the damaged version.
        EXPECT_EQ(testsupport::readBytes(strPath), bytes);
        doc.pPageList = nullptr;
    }
}

// A damping beyond the float range never enters from an XML project: the record holding it is
// left out with a word, and what the program holds then, saved as a binary project, opens again
// with every record it held.
TEST_F(ProjectCommandsTest, AProjectWithADampBeyondTheFloatRangeSavedAsTrpOpensAgainWithEveryRecord)
{
    // 1e39 and -1e39 lie just beyond the largest float magnitude, about 3.4e38, and 1e300 lies far
    // beyond it; all three are still valid doubles, so only the conversion to float can reject
    // them.
    for (const char* szDamp : {"1e39", "-1e39", "1e300"}) {
        SCOPED_TRACE(szDamp);
        CTremorDoc other;
        for (int i = 1; i <= 3; ++i) {
            CRecord* pRecord = makeRecord(CRecord::kSpectra);
            pRecord->curveNames[0] = QStringLiteral("S%1").arg(i);
            pRecord->pDamping[0] = static_cast<float>(i + 1);
            appendRecord(other, pRecord);
        }
        other.strProjectPath = filePath(QStringLiteral("damp.trpx"));
        ScriptedDialogs none;
        ASSERT_TRUE(saveProjectCommand(other, none));
        QByteArray bytes = testsupport::readBytes(other.strProjectPath);
        // Replaces the first damp="0.03" attribute, 11 bytes, with the out-of-range value. The
        // record holding it is the one expected to be left out below, S2.
        const qsizetype nAt = bytes.indexOf("damp=\"0.03\"");
        ASSERT_GE(nAt, 0);
        // The replacement may be longer than 11 bytes; QByteArray::replace grows the array to fit.
        bytes.replace(nAt, 11, QByteArray("damp=\"") + szDamp + "\"");
        writeFile(QStringLiteral("damp.trpx"), bytes);
        doc.SetModifiedFlag(false);
        questions.messages.clear();

        openProjectCommand(doc, dialogs, other.strProjectPath);

        ASSERT_EQ(questions.messages.size(), 1u);
        EXPECT_TRUE(QString::fromStdString(questions.messages[0]).startsWith(loadString(kStrSevereReadError)))
            << questions.messages[0];
        // Two of the three records remain, S1 then S3, in their saved order.
        ASSERT_EQ(recordCount(doc.pFirstRecord), 2);
        EXPECT_EQ(doc.pFirstRecord->curveName(0), QStringLiteral("S1"));
        EXPECT_EQ(doc.pFirstRecord->pNext->curveName(0), QStringLiteral("S3"));

        // Filter index 1 writes a binary project, which must then reopen with no message at all.
        dialogs.answer({tempDir.filePath(QStringLiteral("again.trp"))}, 1);
        ASSERT_TRUE(saveProjectAsCommand(doc, dialogs));
        doc.SetModifiedFlag(false);
        questions.messages.clear();
        openProjectCommand(doc, dialogs, tempDir.filePath(QStringLiteral("again.trp")));

        EXPECT_TRUE(questions.messages.empty()) << questions.messages.front();
        EXPECT_EQ(doc.strProjectPath, tempDir.filePath(QStringLiteral("again.trp")));
        ASSERT_EQ(recordCount(doc.pFirstRecord), 2);
        // S1's damping (i = 1, so 2.0f) and S3's (i = 3, so 4.0f) survive the binary round trip
        // exactly.
        EXPECT_EQ(doc.pFirstRecord->pDamping[0], 2.0f);
        EXPECT_EQ(doc.pFirstRecord->pNext->pDamping[0], 4.0f);
        // Removed so the next case's Save As does not find an existing again.trp.
        QFile::remove(tempDir.filePath(QStringLiteral("again.trp")));
    }
}

// Scale ranges are remembered by a singleton shared across tests. Opening an XML project restores
// the ranges the file holds and leaves every range it lacks as it was just before the open.
TEST_F(ProjectCommandsTest, OpeningAnXmlProjectKeepsTheRememberedScalesItDoesNotHold)
{
    CAVDScaleService& scales = CAVDScaleService::instance();
    // Each base gives a distinct pair; base 11, for example, gives (11, 12, false) and (13, 14,
    // true).
    const auto pairOf = [](float fBase) {
        return AxisMinMaxPair{AxisMinMax(fBase, fBase + 1.0f, false), AxisMinMax(fBase + 2.0f, fBase + 3.0f, true)};
    };
    // Six ranges, for two plot kinds by three quantities, get bases 0, 1, 2, 10, 11 and 12 before
    // the save, so the file holds them.
    for (int nKind = 0; nKind < 2; ++nKind)
        for (int nQuantity = 0; nQuantity < 3; ++nQuantity)
            scales.setRange(pairOf(float(10 * nKind + nQuantity)), nQuantity, nKind);
    const QString strPath = writeProject(QStringLiteral("scales.trpx"));
    QByteArray bytes = testsupport::readBytes(strPath);
    // Removes one whole element from the XML; the check below shows it is the range for kind 0,
    // quantity 1.
    const qsizetype nFrom = bytes.indexOf("<veloc_min_max_spectr>");
    const qsizetype nTo = bytes.indexOf("</veloc_min_max_spectr>");
    ASSERT_GE(nFrom, 0);
    ASSERT_GT(nTo, nFrom);
    bytes.remove(nFrom, nTo + qsizetype(std::strlen("</veloc_min_max_spectr>")) - nFrom);
    writeFile(QStringLiteral("scales.trpx"), bytes);
    // Every range is overwritten with bases from 100 upward, so a range read from the file shows
    // up as a return to its lower base.
    for (int nKind = 0; nKind < 2; ++nKind)
        for (int nQuantity = 0; nQuantity < 3; ++nQuantity)
            scales.setRange(pairOf(float(100 + 10 * nKind + nQuantity)), nQuantity, nKind);

    openProjectCommand(doc, dialogs, strPath);

    for (int nKind = 0; nKind < 2; ++nKind)
        for (int nQuantity = 0; nQuantity < 3; ++nQuantity) {
            SCOPED_TRACE(testing::Message() << "plot kind " << nKind << ", quantity " << nQuantity);
            // The five ranges the file still holds come back to their saved values, and the
            // removed one keeps 101, the value set just before the open.
            const bool bHeld = !(nKind == 0 && nQuantity == 1);
            EXPECT_EQ(scales.range(nQuantity, nKind), pairOf(float((bHeld ? 0 : 100) + 10 * nKind + nQuantity)));
        }
    // The singleton is reset, so later tests do not see these ranges.
    scales.reset();
}

// The second page of a binary three-page file has a damaged title. The add shows
// kStrPagesNotLoaded once, adds the file's first page and its own section, and drops the page that
// follows the damage.
TEST_F(ProjectCommandsTest, AddProjectWithADamagedPageBlockAddsThePagesReadAndItsOwnSection)
{
    const QString strPath = writeThreePageProject(QStringLiteral("pages.trp"));
    QByteArray bytes = testsupport::readBytes(strPath);
    // The title length of the second page becomes negative.
    const QByteArray secondTitle = QByteArray("\x06\x00\x00\x00Page 2", 10);
    const qsizetype nAt = bytes.indexOf(secondTitle);
    ASSERT_GE(nAt, 0);
    // Only the first four bytes of the match are overwritten; the title text stays in place.
    bytes.replace(nAt, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    writeFile(QStringLiteral("pages.trp"), bytes);
    CPageList pages;
    doc.pPageList = &pages;
    CRecord* pOwn = makeRecord(CRecord::kAccelerograms);
    pOwn->curveNames[0] = QStringLiteral("open");
    appendRecord(doc, pOwn);
    doc.SetModifiedFlag(false);
    dialogs.answer({strPath});

    addProjectCommand(doc, dialogs);

    ASSERT_EQ(questions.messages.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(questions.messages[0]).startsWith(loadString(kStrPagesNotLoaded)))
        << questions.messages[0];
    // The open page, the first page of the file, and the file's own section (its third page).
    ASSERT_EQ(pages.count(), 3);
    // The last page, the added file's own section, is active.
    EXPECT_EQ(pages.activePage(), 2);
    ASSERT_EQ(recordCount(doc.pFirstRecord), 1);
    // doc.pFirstRecord holds the active page's records: P3 alone.
    EXPECT_EQ(doc.pFirstRecord->curveNames[0], QStringLiteral("P3"));
    ASSERT_NE(pages.pageState(1), nullptr);
    ASSERT_NE(pages.pageState(1)->firstRecord(), nullptr);
    // Page 1 is the file's first page, which was read before the damage.
    EXPECT_EQ(pages.pageState(1)->firstRecord()->curveNames[0], QStringLiteral("P1"));
    ASSERT_NE(pages.pageState(0), nullptr);
    EXPECT_EQ(pages.pageState(0)->firstRecord()->curveNames[0], QStringLiteral("open"));
    EXPECT_TRUE(doc.IsModified());
    doc.pPageList = nullptr;
}

} // namespace

// The program as it runs, with a page list: an open reloads the links of the records. Outside
// the anonymous namespace, as a base of the tests' classes must be.
class ProjectLinksTest : public cmdtest::PagedDocumentCommandTest {
protected:
    // A spectrum record of one curve linked to a DAT file of two columns.
    static CRecord* linkedSpectrum(const QString& strLink, const QString& strName)
    {
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2}, {0, 0}}});
        pRecord->curveNames[0] = strName;
        pRecord->strShortName = strName;
        pRecord->strLinkFile = strLink;
        pRecord->nLinkType = kLinkDatSpectrum;
        return pRecord;
    }

    // Parent folders are made first, so nested names such as "proj/data/win.dat" can be written.
    QString makeFolderFile(const QString& strName, const QByteArray& bytes)
    {
        // The folder part of the full path is created below the temporary folder.
        EXPECT_TRUE(QDir(tempDir.path()).mkpath(QFileInfo(filePath(strName)).path()));
        return writeFile(strName, bytes);
    }

    // The links of every record of the project that do not name an existing file from the
    // project's link base.
    QStringList missingLinks()
    {
        // A record counts as linked only when its link type is positive. Each link is checked from
        // doc.linkBasePath(), so a relative link is resolved as the open project resolves it.
        QStringList missing;
        // projectRecords covers every page's records, not only the current page's.
        for (const CRecord* p : projectRecords(doc))
            if (p->nLinkType > 0 && !linkFileExists(*p, doc.linkBasePath()))
                missing.append(p->strLinkFile);
        return missing;
    }
};

// A FIFO where a linked file should be would hold the opening for ever (no window appears), a
// device would be read until memory runs out: in both formats such a link fails to load, and
// the rest of the project loads.
TEST_F(ProjectLinksTest, AProjectWithANonFileWhereALinkedFileShouldBeOpensWithTheRest)
{
    // The same scenario runs for both formats against every kind of non-file the helpers can make.
    const char* const projectNames[] = {"p.trp", "p.trpx"};
    // nEntry gives each case its own folder, proj0, proj1 and so on, so files left by an earlier
    // case cannot satisfy a later one.
    int nEntry = 0;
    for (const char* szProject : projectNames) {
        for (const testsupport::NotAFile kind : testsupport::kAllNotAFiles) {
            SCOPED_TRACE(std::string(szProject) + ", " + testsupport::notAFileName(kind));
            emptyProject();
            const QString strFolder = QStringLiteral("proj%1").arg(nEntry++);
            // Three DAT files with distinct second columns (10/11, 20/21, 30/31), so each record's
            // loaded values show which file it read.
            makeFolderFile(strFolder + QStringLiteral("/l0.dat"), QByteArray("1 10\n2 11\n"));
            makeFolderFile(strFolder + QStringLiteral("/l1.dat"), QByteArray("1 20\n2 21\n"));
            makeFolderFile(strFolder + QStringLiteral("/l2.dat"), QByteArray("1 30\n2 31\n"));
            doc.strProjectPath = filePath(strFolder + QLatin1Char('/') + QString::fromLatin1(szProject));
            for (int i = 0; i < 3; ++i)
                testsupport::appendRecord(doc, linkedSpectrum(QStringLiteral("l%1.dat").arg(i), QStringLiteral("r%1").arg(i)));
            ASSERT_TRUE(saveProjectCommand(doc, dialogs));
            const QString strProject = doc.strProjectPath;
            // The middle record's file is removed and a non-file of the kind under test is put in
            // its place.
            ASSERT_TRUE(QFile::remove(filePath(strFolder + QStringLiteral("/l1.dat"))));
            testsupport::makeNotAFile(tempDir, strFolder + QStringLiteral("/l1.dat"), kind);
            emptyProject();
            console.clear();
            questions.messages.clear();

            // The open reloads links, so the non-file is met during the open itself.
            openProjectCommand(doc, dialogs, strProject);

            EXPECT_EQ(doc.strProjectPath, strProject);
            ASSERT_EQ(recordCount(doc.pFirstRecord), 3);
            EXPECT_EQ(doc.pFirstRecord->ppY[0], (std::vector<float>{10.0f, 11.0f})) << console.text();
            EXPECT_EQ(doc.pFirstRecord->pNext->pNext->ppY[0], (std::vector<float>{30.0f, 31.0f})) << console.text();
            // The second record stays in the project, and the failure is reported on the console
            // by the link's file name as stored, not by its full path.
            EXPECT_TRUE(console.contains("ERROR: File l1.dat load failed.")) << console.text();
        }
    }
}

// File > Open, the recent list and a drop all end here: a path that is no regular file is
// refused with the reader's own message, and the open project is left as an empty one.
TEST_F(ProjectLinksTest, OpeningOrAddingAProjectThatIsNoFileIsRefused)
{
    // Both extensions meet every kind of non-file in place of the project itself.
    for (const char* szName : {"n.trp", "n.trpx"}) {
        for (const testsupport::NotAFile kind : testsupport::kAllNotAFiles) {
            SCOPED_TRACE(std::string(szName) + ", " + testsupport::notAFileName(kind));
            // A fresh temporary folder for each case below the test folder, so no path is reused;
            // it is removed when the iteration ends.
            QTemporaryDir folder(filePath(QStringLiteral("XXXXXX")));
            const QString strPath = testsupport::makeNotAFile(folder, QString::fromLatin1(szName), kind);
            emptyProject();
            questions.messages.clear();

            openProjectCommand(doc, dialogs, strPath);

            EXPECT_TRUE(doc.strProjectPath.isEmpty());
            EXPECT_EQ(doc.pFirstRecord, nullptr);
            ASSERT_EQ(questions.messages.size(), 1u);
            // Matched on a fragment of the reader's refusal text.
            EXPECT_NE(questions.messages[0].find("not be"), std::string::npos) << questions.messages[0];

            // Added to a project that holds records, the file is refused and the project stays.
            testsupport::appendRecord(doc, linkedSpectrum(QString(), QStringLiteral("kept")));
            // Link type 0 makes the kept record unlinked, so no reload touches it.
            doc.pFirstRecord->nLinkType = 0;
            questions.messages.clear();
            // Only the path matters to Add Project; the filter index is not used here.
            dialogs.answer({strPath}, 1);
            addProjectCommand(doc, dialogs);
            EXPECT_EQ(projectRecords(doc).size(), 1u);
            EXPECT_EQ(questions.messages.size(), 1u);
        }
    }
}

// A Save As that fails (a full disk, a size limit, a folder gone) changes nothing: the document
// keeps its path, its title, its format and its links, and the next Save writes the old file.
TEST_F(ProjectLinksTest, AFailedSaveAsChangesNothingAndTheNextSaveWritesTheOldFile)
{
    // szSavedAs is the target Save As is given; bSizeLimit lowers the file-size limit just for
    // that save.
    struct FailedSaveAsCase {
        const char* szName;
        const char* szSavedAs;
        int nFilterIndex;
        bool bSizeLimit;
    };
    // The "gone" folder is never created, so the first save cannot open its file. "other" exists,
    // but a 64-byte limit cuts the binary write short.
    const FailedSaveAsCase cases[] = {
        {"XML project into a folder that is gone", "gone/x.trpx", 2, false},
        {"binary project beyond the file-size limit", "other/x.trp", 1, true},
    };
    for (const FailedSaveAsCase& c : cases) {
        SCOPED_TRACE(c.szName);
        emptyProject();
        // The link is relative to small/, so the check on strLinkFile below shows whether the link
        // was rewritten for a new folder.
        makeFolderFile(QStringLiteral("small/lin.dat"), QByteArray("1 10\n2 11\n4 12\n"));
        ASSERT_TRUE(QDir(tempDir.path()).mkpath(QStringLiteral("other")));
        const QString strOld = filePath(QStringLiteral("small/s.trp"));
        doc.strProjectPath = strOld;
        testsupport::appendRecord(doc, linkedSpectrum(QStringLiteral("lin.dat"), QStringLiteral("plain")));
        ASSERT_TRUE(saveProjectCommand(doc, dialogs));
        doc.setPathNameAndTitle(strOld);
        const QString strTitle = doc.GetTitle();
        doc.SetModifiedFlag(true);
        frame.calls.clear();
        questions.messages.clear();
        const QString strSavedAs = filePath(QString::fromLatin1(c.szSavedAs));
        dialogs.answer({strSavedAs}, c.nFilterIndex);

        // The size limit and the SIGXFSZ action are saved here and restored right after the Save
        // As, before any assertion can return early.
        rlimit saved {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct sigaction previousAction {};
        ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &previousAction), 0);
        if (c.bSizeLimit) {
            ignoreFileSizeLimitSignal(); // as the program does at its start
            rlimit limited = saved;
            // The binary project is larger than 64 bytes, so its write exceeds the soft limit.
            // With SIGXFSZ ignored the write fails instead of the signal ending the process.
            limited.rlim_cur = 64;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        }
        const bool bSaved = saveProjectAsCommand(doc, dialogs);
        // Restored before any check, so a failed assertion cannot leave the limit in place for
        // later tests.
        setrlimit(RLIMIT_FSIZE, &saved);
        sigaction(SIGXFSZ, &previousAction, nullptr);

        EXPECT_FALSE(bSaved);
        EXPECT_EQ(questions.messages.size(), 1u);
        // No partial file is left under the new name.
        EXPECT_FALSE(QFileInfo::exists(strSavedAs));
        EXPECT_EQ(doc.strProjectPath, strOld);
        EXPECT_EQ(doc.GetPathName(), strOld);
        EXPECT_EQ(doc.GetTitle(), strTitle);
        EXPECT_EQ(doc.pFirstRecord->strLinkFile, QStringLiteral("lin.dat"));
        EXPECT_TRUE(doc.IsModified());
        // No frame call mentions the new file name, so the frame was never told of it.
        for (const std::string& strCall : frame.calls)
            EXPECT_EQ(strCall.find(QFileInfo(strSavedAs).fileName().toStdString()), std::string::npos) << strCall;

        // The old file is removed, so the following Save must write it again at the old path, in
        // the old binary format.
        ASSERT_TRUE(QFile::remove(strOld));
        EXPECT_TRUE(saveProjectCommand(doc, dialogs));
        EXPECT_EQ(testsupport::readBytes(strOld).left(6), QByteArray("Tremor"));
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(QFileInfo::exists(strSavedAs));
    }
}

// A Save As into another folder rewrites each relative link for the new folder: the project
// reopened from there names the same files, on every page and in both formats; a link written
// with backslashes keeps them.
TEST_F(ProjectLinksTest, SaveAsIntoAnotherFolderKeepsRelativeLinksNamingTheSameFiles)
{
    // Links are written as plain, backslash and "./" forms, and must still name the same files
    // after Save As moves the project to another folder.
    struct SaveAsLinkCase {
        const char* szName;
        const char* szSavedAs;
        int nFilterIndex;
    };
    // From proj/ to other/ is a sibling folder; proj/deeper/ is a folder below.
    const SaveAsLinkCase cases[] = {
        {"binary project into a sibling folder", "other/copy.trp", 1},
        {"XML project into a folder below", "proj/deeper/copy.trpx", 2},
    };
    for (const SaveAsLinkCase& c : cases) {
        SCOPED_TRACE(c.szName);
        emptyProject();
        makeFolderFile(QStringLiteral("proj/lin.dat"), QByteArray("1 10\n2 11\n4 12\n"));
        makeFolderFile(QStringLiteral("proj/data/win.dat"), QByteArray("1 20\n2 21\n"));
        makeFolderFile(QStringLiteral("proj/next.dat"), QByteArray("1 30\n2 31\n"));
        doc.strProjectPath = filePath(QStringLiteral("proj/p.trp"));
        // A plain name, a name with a backslash, and a "./" name on a second page.
        testsupport::appendRecord(doc, linkedSpectrum(QStringLiteral("lin.dat"), QStringLiteral("plain")));
        testsupport::appendRecord(doc, linkedSpectrum(QStringLiteral("data\\win.dat"), QStringLiteral("windows")));
        // The new page becomes current, so the next record goes onto it.
        pages.appendNewPage(doc, nullptr);
        testsupport::appendRecord(doc, linkedSpectrum(QStringLiteral("./next.dat"), QStringLiteral("next page")));
        // Switched back before saving, so after the reopen doc.pFirstRecord is the first page's.
        ASSERT_TRUE(pages.switchToPage(0, doc, nullptr));
        ASSERT_TRUE(saveProjectCommand(doc, dialogs));
        const QString strSavedAs = filePath(QString::fromLatin1(c.szSavedAs));
        // The target folder is made here because Save As does not create one, as the "gone" case
        // shows.
        ASSERT_TRUE(QDir(tempDir.path()).mkpath(QFileInfo(strSavedAs).path()));
        dialogs.answer({strSavedAs}, c.nFilterIndex);

        ASSERT_TRUE(saveProjectAsCommand(doc, dialogs));
        emptyProject();
        console.clear();
        openProjectCommand(doc, dialogs, strSavedAs);

        ASSERT_EQ(doc.strProjectPath, strSavedAs);
        ASSERT_EQ(pages.count(), 2);
        // Every page's links must name existing files from the reopened project's folder.
        EXPECT_TRUE(missingLinks().isEmpty()) << missingLinks().join(QStringLiteral(", ")).toStdString();
        ASSERT_EQ(recordCount(doc.pFirstRecord), 2);
        EXPECT_EQ(doc.pFirstRecord->ppY[0], (std::vector<float>{10.0f, 11.0f, 12.0f})) << console.text();
        // The second record is the one whose link was written with a backslash.
        const QString strWindows = doc.pFirstRecord->pNext->strLinkFile;
        EXPECT_TRUE(strWindows.contains(QLatin1Char('\\')) && !strWindows.contains(QLatin1Char('/')))
            << strWindows.toStdString();
        EXPECT_FALSE(console.contains("not found")) << console.text();
    }
}

// The relative links of an added project start from its own folder: merged, they start from
// the open project's folder, or are absolute where the open project has none.
TEST_F(ProjectLinksTest, AddProjectRebasesTheAddedProjectsRelativeLinks)
{
    // The added project lives in added/ with link "./lin.dat". Merged into open/c.trp, the link
    // becomes "../added/lin.dat". Merged into a never-saved project, it becomes the absolute path
    // of the file.
    struct AddedLinkCase {
        const char* szName;
        const char* szOpenProject;
        const char* szExpectedLink;
    };
    // A null expected link means the absolute path strLinked.
    const AddedLinkCase cases[] = {
        {"open project in another folder", "open/c.trp", "../added/lin.dat"},
        {"open project never saved", "", nullptr},
    };
    for (const AddedLinkCase& c : cases) {
        SCOPED_TRACE(c.szName);
        emptyProject();
        // strLinked is the full path, used for the never-saved case.
        const QString strLinked = makeFolderFile(QStringLiteral("added/lin.dat"), QByteArray("1 10\n2 11\n"));
        // An empty file, so that the open/ folder exists.
        makeFolderFile(QStringLiteral("open/placeholder.txt"), QByteArray());
        {
            // The added document and its page list end with this block, before the add reads the
            // file.
            CPageList addedPages;
            CTremorDoc added;
            added.pPageList = &addedPages;
            testsupport::appendRecord(added, linkedSpectrum(QStringLiteral("./lin.dat"), QStringLiteral("added")));
            added.strProjectPath = filePath(QStringLiteral("added/a.trp"));
            ScriptedDialogs none;
            ASSERT_TRUE(saveProjectCommand(added, none));
            added.pPageList = nullptr;
        }
        testsupport::appendRecord(doc, makeRecord(CRecord::kSpectra));
        // An empty szOpenProject stands for an open project that was never saved.
        doc.strProjectPath = std::strlen(c.szOpenProject) > 0 ? filePath(QString::fromLatin1(c.szOpenProject)) : QString();
        dialogs.answer({filePath(QStringLiteral("added/a.trp"))});

        addProjectCommand(doc, dialogs);

        ASSERT_EQ(pages.count(), 2);
        ASSERT_EQ(recordCount(doc.pFirstRecord), 1);
        EXPECT_EQ(doc.pFirstRecord->strLinkFile,
                  c.szExpectedLink != nullptr ? QString::fromLatin1(c.szExpectedLink) : strLinked);
        EXPECT_TRUE(missingLinks().isEmpty()) << missingLinks().join(QStringLiteral(", ")).toStdString();
    }
}

// A project stores no values of its linked records: those of a project added hold their files'
// values as soon as they are in the project, as after an open, their relative links taken from
// the added project's folder. The pages open before keep what they hold (their records are read
// again when they are shown), even when a file of theirs changed since.
TEST_F(ProjectLinksTest, AddProjectGivesTheAddedLinkedRecordsTheirFilesValues)
{
    // The added project stores only links; after the add its records hold the values read from
    // their files. nPagesAfter is 1 where the add opens the file into an empty project and 2 where
    // it adds a page.
    struct AddedValuesCase {
        const char* szName;
        const char* szAdded;
        // The open project holds a record; otherwise it is empty and the add opens the file.
        bool bOpenHoldsRecords;
        int nPagesAfter;
    };
    // The XML case is tried only on an empty project, since an XML project cannot be added to one
    // that holds records.
    const AddedValuesCase cases[] = {
        {"binary project added to an open project", "added/a.trp", true, 2},
        {"binary project added to an empty project", "added/b.trp", false, 1},
        {"XML project added to an empty project", "added/c.trpx", false, 1},
    };
    using Points = std::vector<std::pair<float, float>>;
    const Points spectrumPoints{{1.0f, 10.0f}, {2.0f, 20.0f}, {5.0f, 30.0f}};
    const Points thPoints{{0.0f, 0.5f}, {0.01f, -1.0f}, {0.02f, 0.25f}};
    const Points timeAccelerationPoints{{0.0f, 1.0f}, {0.02f, -2.0f}, {0.04f, 3.0f}};
    const auto expectPoints = [](const CRecord* pRecord, const Points& expected) {
        ASSERT_NE(pRecord, nullptr);
        const Points actual = testsupport::curvePoints(*pRecord, 0);
        ASSERT_EQ(actual.size(), expected.size()) << pRecord->strShortName.toStdString();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_TRUE(testsupport::isNear(actual[i].first, expected[i].first)) << pRecord->strShortName.toStdString();
            EXPECT_TRUE(testsupport::isNear(actual[i].second, expected[i].second)) << pRecord->strShortName.toStdString();
        }
    };
    for (const AddedValuesCase& c : cases) {
        SCOPED_TRACE(c.szName);
        emptyProject();
        makeFolderFile(QStringLiteral("added/spec.dat"), QByteArray("1 10\n2 20\n5 30\n"));
        // Three link kinds (DAT spectrum, single acceleration, time-acceleration pairs), each file
        // holding the three points expected below.
        makeFolderFile(QStringLiteral("added/quake.th"), QByteArray("3 0.01\n0.5\n-1\n0.25\n"));
        makeFolderFile(QStringLiteral("added/pairs.dat"), QByteArray("0 1\n0.02 -2\n0.04 3\n"));
        const QString strAdded = filePath(QString::fromLatin1(c.szAdded));
        {
            CPageList addedPages;
            CTremorDoc added;
            added.pPageList = &addedPages;
            testsupport::appendRecord(added, linkedSpectrum(QStringLiteral("./spec.dat"), QStringLiteral("spec")));
            // Values are built into the record here as well, but the project stores none of them;
            // after the add they come from the files.
            CRecord* pTh = testsupport::accelerogramRecord(QStringLiteral("quake"), {0.5f, -1.0f, 0.25f}, 0.01f);
            pTh->strLinkFile = QStringLiteral("quake.th");
            pTh->nLinkType = kLinkSingleAcceleration;
            testsupport::appendRecord(added, pTh);
            CRecord* pPairs = testsupport::accelerogramRecord(QStringLiteral("pairs"), {1.0f, -2.0f, 3.0f}, 0.02f);
            pPairs->strLinkFile = QStringLiteral("./pairs.dat");
            pPairs->nLinkType = kLinkTimeAcceleration;
            testsupport::appendRecord(added, pPairs);
            added.strProjectPath = strAdded;
            ScriptedDialogs none;
            ASSERT_TRUE(saveProjectCommand(added, none));
            added.pPageList = nullptr;
        }
        // Set up only for the case where the add goes onto a second page next to an existing one.
        if (c.bOpenHoldsRecords) {
            // The open project's own linked record, read from its file before the file changed.
            makeFolderFile(QStringLiteral("open/own.dat"), QByteArray("1 70\n2 71\n"));
            CRecord* pOwn = linkedSpectrum(QStringLiteral("./own.dat"), QStringLiteral("own"));
            // Held values 10 and 11 differ from the file's 70 and 71, so a reload of this page
            // during the add would show.
            pOwn->ppY[0] = {10.0f, 11.0f};
            testsupport::appendRecord(doc, pOwn);
            doc.strProjectPath = filePath(QStringLiteral("open/p.trp"));
        }
        console.clear();
        dialogs.answer({strAdded});

        addProjectCommand(doc, dialogs);

        // Either way the current page holds the three added records.
        ASSERT_EQ(pages.count(), c.nPagesAfter);
        ASSERT_EQ(recordCount(doc.pFirstRecord), 3);
        expectPoints(doc.pFirstRecord, spectrumPoints);
        expectPoints(doc.pFirstRecord->pNext, thPoints);
        expectPoints(doc.pFirstRecord->pNext->pNext, timeAccelerationPoints);
        EXPECT_FALSE(console.contains("ERROR")) << console.text();
        if (c.bOpenHoldsRecords) {
            EXPECT_TRUE(doc.IsModified());
            const CPageState* pOpenPage = pages.pageState(0);
            ASSERT_NE(pOpenPage, nullptr);
            // The open page still holds 10 and 11, not the file's 70 and 71.
            expectPoints(pOpenPage->firstRecord(), {{1.0f, 10.0f}, {2.0f, 11.0f}});
        }
    }
}

// A project stores no values of linked records: a save while a linked record's file is not
// there says so in the Messages pane, once for each such record of every page, naming the
// record and its file, in both formats and by Save As too. A record whose file is there is not
// named, nor is any record while every file is there.
TEST_F(ProjectLinksTest, ASaveNamesEachLinkedRecordWhoseFileIsNotThere)
{
    // Each missing linked file is named once per save, by its full path and its record name, on
    // every page and in either format, by Save or Save As.
    struct GoneLinkSaveCase {
        const char* szName;
        const char* szFolder;
        const char* szProject;
        // Saved with Save As under this name (in the folder) and filter index; null: Save.
        const char* szSavedAs;
        int nFilterIndex;
    };
    // A separate folder for each case keeps the removed files of one case from another.
    const GoneLinkSaveCase cases[] = {
        {"Save, binary project", "gone1", "p.trp", nullptr, 0},
        {"Save, XML project", "gone2", "p.trpx", nullptr, 0},
        {"Save As, binary to XML", "gone3", "p.trp", "q.trpx", 2},
        {"Save As, XML to binary in a folder below", "gone4", "p.trpx", "below/q.trp", 1},
    };
    // The expected warning line, ending in \r\n as the console holds it.
    const auto lineFor = [](const QString& strFile, const char* szRecord) {
        return "WARNING: Linked file " + strFile.toStdString() + " of the record " + szRecord +
               " not found; a project stores no values of linked records, so the record's values are not saved in "
               "the project.\r\n";
    };
    for (const GoneLinkSaveCase& c : cases) {
        SCOPED_TRACE(c.szName);
        emptyProject();
        const QString strFolder = QString::fromLatin1(c.szFolder);
        makeFolderFile(strFolder + QStringLiteral("/kept.dat"), QByteArray("1 10\n2 11\n"));
        const QString strGone = makeFolderFile(strFolder + QStringLiteral("/gone.dat"), QByteArray("1 20\n2 21\n"));
        const QString strGoneToo =
            makeFolderFile(strFolder + QStringLiteral("/data/too.dat"), QByteArray("1 30\n2 31\n"));
        doc.strProjectPath = filePath(strFolder + QLatin1Char('/') + QString::fromLatin1(c.szProject));
        testsupport::appendRecord(doc, linkedSpectrum(QStringLiteral("kept.dat"), QStringLiteral("kept")));
        testsupport::appendRecord(doc, linkedSpectrum(QStringLiteral("gone.dat"), QStringLiteral("gone")));
        pages.appendNewPage(doc, nullptr);
        testsupport::appendRecord(doc, linkedSpectrum(QStringLiteral("./data/too.dat"), QStringLiteral("next page")));
        ASSERT_TRUE(pages.switchToPage(0, doc, nullptr));
        console.clear();
        // The first save, with every file there, must warn about nothing.
        ASSERT_TRUE(saveProjectCommand(doc, dialogs));
        EXPECT_FALSE(console.contains("WARNING")) << console.text();
        // One missing file on each page; kept.dat stays.
        ASSERT_TRUE(QFile::remove(strGone));
        ASSERT_TRUE(QFile::remove(strGoneToo));
        console.clear();

        bool bSaved = false;
        if (c.szSavedAs == nullptr) {
            bSaved = saveProjectCommand(doc, dialogs);
        } else {
            const QString strSavedAs = filePath(strFolder + QLatin1Char('/') + QString::fromLatin1(c.szSavedAs));
            ASSERT_TRUE(QDir(tempDir.path()).mkpath(QFileInfo(strSavedAs).path()));
            dialogs.answer({strSavedAs}, c.nFilterIndex);
            bSaved = saveProjectAsCommand(doc, dialogs);
        }

        ASSERT_TRUE(bSaved);
        // Exactly one line for each missing file and two warnings in all; the kept record and its
        // file are never named.
        EXPECT_EQ(console.count(lineFor(strGone, "gone")), 1u) << console.text();
        EXPECT_EQ(console.count(lineFor(strGoneToo, "next page")), 1u) << console.text();
        EXPECT_EQ(console.count("WARNING"), 2u) << console.text();
        EXPECT_FALSE(console.contains("kept")) << console.text();
    }
}

// The same line in Russian with the Russian interface.
TEST_F(ProjectLinksTest, ASaveNamesALinkedRecordWhoseFileIsNotThereInRussian)
{
    // The same missing-link warning, in the Russian interface text.
    ASSERT_TRUE(QDir(tempDir.path()).mkpath(QStringLiteral("ru")));
    doc.strProjectPath = filePath(QStringLiteral("ru/p.trpx"));
    testsupport::appendRecord(doc, linkedSpectrum(QStringLiteral("none.dat"), QStringLiteral("r")));
    console.clear();
    // Russian is set only around the save and set back before any assertion, so a failure cannot
    // leave later tests in Russian.
    setInterfaceLanguage(kLanguageRussian);

    const bool bSaved = saveProjectCommand(doc, dialogs);
    setInterfaceLanguage(kLanguageEnglish);

    ASSERT_TRUE(bSaved);
    const std::string strExpected = "WARNING: Связанный файл " + filePath(QStringLiteral("ru/none.dat")).toStdString() +
                                    " записи r не найден; проект не хранит значения связанных записей, поэтому "
                                    "значения записи в проекте не сохранены.\r\n";
    EXPECT_EQ(console.count(strExpected), 1u) << console.text();
}

// The save the question asks for before a new project, another project or the end of the
// program is followed at once by an emptied or closed Messages pane: what it says of a linked
// record whose file is not there is shown in a box as well (the lines went into the pane and
// were cleared away with it, and the values were lost without a word the user could see). A
// save with every linked file there shows no box.
TEST_F(ProjectLinksTest, ASaveAskedForBeforeTheProjectGoesShowsTheLinkedRecordsWithoutFileInABox)
{
    // A save made because New asked for it also shows each missing-link warning in a message box,
    // since the Messages pane is then emptied. No box appears when every file is there.
    struct AskedSaveCase {
        const char* szName;
        const char* szFolder;
        bool bFileGone;
    };
    // The second case is the boundary: the same save with the file present.
    const AskedSaveCase cases[] = {
        {"a linked file gone", "asked1", true},
        {"boundary: every linked file there", "asked2", false},
    };
    for (const AskedSaveCase& c : cases) {
        SCOPED_TRACE(c.szName);
        emptyProject();
        const QString strFolder = QString::fromLatin1(c.szFolder);
        const QString strFile = makeFolderFile(strFolder + QStringLiteral("/data.dat"), QByteArray("1 20\n2 21\n"));
        doc.strProjectPath = filePath(strFolder + QStringLiteral("/p.trp"));
        testsupport::appendRecord(doc, linkedSpectrum(QStringLiteral("data.dat"), QStringLiteral("linked")));
        doc.SetModifiedFlag(true);
        if (c.bFileGone) {
            ASSERT_TRUE(QFile::remove(strFile));
        }
        questions.messages.clear();
        // Yes to the save question, so New saves the project before emptying it.
        questions.unscriptedAnswer = UserQuestions::Answer::Yes;

        ASSERT_TRUE(newDocumentCommand(doc));

        const std::string strExpected = "WARNING: Linked file " + strFile.toStdString() +
                                        " of the record linked not found; a project stores no values of linked "
                                        "records, so the record's values are not saved in the project.";
        // The box holds the warning line without its line end, and nothing when the file is there.
        EXPECT_EQ(questions.messages, c.bFileGone ? std::vector<std::string>{strExpected} : std::vector<std::string>{});
        // The save happened in both cases, despite the missing link in the first.
        EXPECT_TRUE(QFileInfo::exists(filePath(strFolder + QStringLiteral("/p.trp"))));
    }
}

// A linked file that is there but that the last reload could not read (cut short, or written
// over with text of another kind) leaves the record with the values it held, which a project
// does not store: the next save names it, in both formats, in the Messages pane and, for the
// save asked for before the project goes, in a box. A reload that reads the file again clears
// the mark: the save then names nothing.
TEST_F(ProjectLinksTest, ASaveNamesALinkedRecordWhoseFileIsThereButCouldNotBeRead)
{
    // A linked file that exists but fails to read on reload leaves the record's values unsaved.
    // bMended restores and reloads the file before the save; bAskedFor saves through New's
    // question instead of Save.
    struct UnreadLinkCase {
        const char* szName;
        const char* szFolder;
        const char* szProject;
        int nLinkType;
        const char* szFile;
        const char* szDamaged;
        // The file is put right and reloaded again before the save.
        bool bMended;
        // Saved as the question before a new project asks for it, not by Save.
        bool bAskedFor;
    };
    // Each damaged TH file is the good file with its last two lines removed. The other two cases
    // replace the file with text of another kind.
    const UnreadLinkCase cases[] = {
        {"TH cut short, binary project", "unread1", "p.trp", kLinkSingleAcceleration, "5 0.01\n1\n2\n3\n4\n5\n",
         "5 0.01\n1\n2\n3\n", false, false},
        {"TH cut short, XML project", "unread2", "p.trpx", kLinkSingleAcceleration, "5 0.01\n1\n2\n3\n4\n5\n",
         "5 0.01\n1\n2\n3\n", false, false},
        {"time - acceleration written over with text", "unread3", "p.trp", kLinkTimeAcceleration,
         "0 1\n0.01 2\n0.02 3\n", "<?xml version=\"1.0\"?>\n<notes>none</notes>\n", false, false},
        {"DAT spectrum written over with text", "unread4", "p.trpx", kLinkDatSpectrum, "1 10\n2 20\n5 30\n",
         "Frequency and acceleration follow\n", false, false},
        {"TH cut short, save asked for", "unread5", "p.trp", kLinkSingleAcceleration, "5 0.01\n1\n2\n3\n4\n5\n",
         "5 0.01\n1\n2\n3\n", false, true},
        {"boundary: the file put right and reloaded", "unread6", "p.trp", kLinkSingleAcceleration,
         "5 0.01\n1\n2\n3\n4\n5\n", "5 0.01\n1\n2\n3\n", true, false},
    };
    for (const UnreadLinkCase& c : cases) {
        SCOPED_TRACE(c.szName);
        emptyProject();
        const QString strFolder = QString::fromLatin1(c.szFolder);
        const QString strFile = makeFolderFile(strFolder + QStringLiteral("/lnk.txt"), QByteArray(c.szFile));
        doc.strProjectPath = filePath(strFolder + QLatin1Char('/') + QString::fromLatin1(c.szProject));
        // A DAT spectrum link gets a spectrum record, and the other link types an accelerogram
        // record with placeholder values.
        CRecord* pRecord = c.nLinkType == kLinkDatSpectrum
                               ? linkedSpectrum(QStringLiteral("lnk.txt"), QStringLiteral("lnk"))
                               : testsupport::accelerogramRecord(QStringLiteral("lnk"), {0.0f, 0.0f}, 0.01f);
        pRecord->curveNames[0] = QStringLiteral("lnk");
        pRecord->strLinkFile = QStringLiteral("lnk.txt");
        pRecord->nLinkType = c.nLinkType;
        testsupport::appendRecord(doc, pRecord);
        // The first reload reads the good file; its values are kept to show that the failed reload
        // does not change them.
        ASSERT_TRUE(commands.execute(cmd::kReloadFromLinks));
        const std::vector<float> loaded = pRecord->ppY[0];
        ASSERT_TRUE(saveProjectCommand(doc, dialogs));
        // Overwrites the linked file with the damaged content.
        makeFolderFile(strFolder + QStringLiteral("/lnk.txt"), QByteArray(c.szDamaged));
        console.clear();
        ASSERT_TRUE(commands.execute(cmd::kReloadFromLinks));
        EXPECT_TRUE(console.contains("ERROR: File lnk.txt load failed.")) << console.text();
        // The failed reload leaves the values the good file gave.
        EXPECT_EQ(pRecord->ppY[0], loaded);
        if (c.bMended) {
            // Restoring and reloading the good file clears the unread mark, so the save names
            // nothing.
            makeFolderFile(strFolder + QStringLiteral("/lnk.txt"), QByteArray(c.szFile));
            ASSERT_TRUE(commands.execute(cmd::kReloadFromLinks));
        }
        console.clear();
        questions.messages.clear();

        if (c.bAskedFor) {
            doc.SetModifiedFlag(true);
            questions.unscriptedAnswer = UserQuestions::Answer::Yes;
            ASSERT_TRUE(newDocumentCommand(doc));
        } else {
            ASSERT_TRUE(saveProjectCommand(doc, dialogs));
        }

        const std::string strLine = "WARNING: Linked file " + strFile.toStdString() +
                                    " of the record lnk could not be read; a project stores no values of linked "
                                    "records, so the record's values are not saved in the project.";
        // One "could not be read" warning line, or none once the file is mended.
        EXPECT_EQ(console.count(strLine + "\r\n"), c.bMended ? 0u : 1u) << console.text();
        EXPECT_EQ(console.count("WARNING: Linked file"), c.bMended ? 0u : 1u) << console.text();
        // A box appears only when the save was asked for by New.
        EXPECT_EQ(questions.messages, c.bAskedFor ? std::vector<std::string>{strLine} : std::vector<std::string>{});
    }
}
