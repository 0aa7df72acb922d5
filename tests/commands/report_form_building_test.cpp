/*
 * Tests buildReport. It asks a report host for the pictures and tables of the ticked pages, turns
 * them into launcher commands and, when the report is saved to a file, fills a data folder beside
 * it and stores the template. The fixture builds against FakeReportHost, which logs each request
 * in vecCalls, and a RecordingLauncher, whose commands words() shortens so that expectations read
 * as word lists. Further tests cover settings loaded from a backup file, extensions added to
 * chosen file names, and the messages for a template read that found elements missing or damaged.
 */
#include "commands/report_form_building.h"

#include "commands/fake_report_host.h"
#include "core/file_helpers.h"
#include "core/string_resources.h"
#include "io/report_data_folder.h"
#include "support/language_scope.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using reporttest::FakeReportHost;
using reporttest::RecordingLauncher;

QString readText(const QString& strPath)
{
    QFile file(strPath);
    // A marker text makes an unreadable description file show up as a mismatch in the expected
    // words instead of as an empty string.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    QByteArray bytes = file.readAll();
    // Dropping the UTF-8 byte-order mark and folding "\r\n" to "\n" lets expectations be written
    // with plain "\n".
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The commands as short words: "-ss" with its size, captions by their text, descriptions as
// "text:" and the file's text, every other command by its switch.
QStringList words(const RecordingLauncher& launcher)
{
    QStringList vecWords;
    for (const QStringList& args : launcher.commands()) {
        if (args.value(0) == QLatin1String("-t"))
            vecWords << args.value(1);
        else if (args.value(0) == QLatin1String("-tf"))
            vecWords << QStringLiteral("text:") + readText(args.value(1));
        else if (args.value(0) == QLatin1String("-ss"))
            vecWords << args.join(u' ');
        else
            vecWords << args.value(0);
    }
    return vecWords;
}

class ReportFormBuilding : public ::testing::Test {
protected:
    // Both pages start with an empty description, and both are ticked, so each test changes only
    // what it checks.
    ReportFormBuilding() : host(dir.path())
    {
        host.addPage(QStringLiteral("Page A"), {QStringLiteral("graphic A"), QStringLiteral("table A"), QString()});
        host.addPage(QStringLiteral("Page B"), {QStringLiteral("graphic B"), QStringLiteral("table B"), QString()});
        settings.vecIncludedPages = {0, 1};
        // The library's default captions would add a caption to every item.
        settings.reportTemplate.variables.updateImageCaption({});
        settings.reportTemplate.variables.updateTableCaption({});
    }

    // Preview with no file unless a test asks otherwise. The backup path is the file that
    // SavedReportFillsItsDataFolderAndKeepsTheTemplate reads back.
    ReportRequest request(ReportOutput output = ReportOutput::Preview, const QString& strFile = {}) const
    {
        return {output, strFile, dir.path(), dir.path() + QStringLiteral("/backup.xml")};
    }

    QString build(RecordingLauncher& launcher, const ReportRequest& req)
    {
        // The runner sends every command through runReportCommands with the test's launcher and
        // passes buildReport's own callback on as the progress callback. The test therefore sees
        // the same stop-on-failure behaviour as a real run.
        return buildReport(host, settings, req, [&launcher](const auto& vecCommands, const auto& onDone) {
            return runReportCommands(launcher, vecCommands, onDone);
        });
    }

    QTemporaryDir dir;
    FakeReportHost host;
    ReportFormSettings settings;
    testsupport::LanguageScope english{1};
};

TEST_F(ReportFormBuilding, NoPageTickedSendsResetVariablesAndOutputOnly)
{
    settings.vecIncludedPages.clear();
    RecordingLauncher launcher;

    ASSERT_EQ(build(launcher, request()), QString());

    // With no page the host is never asked for anything. Only the reset, the variables and the
    // output command are sent.
    EXPECT_EQ(words(launcher), (QStringList{"--reset-context", "-v", "-sp"}));
    EXPECT_TRUE(host.vecCalls.empty());
}

TEST_F(ReportFormBuilding, TypeChoosesWhatIsAskedOfTheHostPicturesFirst)
{
    struct Case {
        const char* pszName;
        int nType;
        std::vector<QString> vecCalls;
        QStringList vecWords;
    };
    // The host is asked for every page's picture before any table, while the commands still go
    // page by page. Table requests name the data folder in quotes, which is empty for a preview.
    // Pages are separated by "-pb" under the default settings, and the last item group ends with
    // "-ss 20".
    const Case cases[] = {
        {"only tables", kReportOnlyTables,
         {"table 0 in ''", "table 1 in ''"},
         {"--reset-context", "-tb", "-pb", "-tb", "-ss 20", "-v", "-sp"}},
        {"only graphics", kReportOnlyGraphics,
         {"picture 0", "picture 1"},
         {"--reset-context", "-i", "-pb", "-i", "-ss 20", "-v", "-sp"}},
        {"tables and graphics", kReportTablesAndGraphics,
         {"picture 0", "picture 1", "table 0 in ''", "table 1 in ''"},
         {"--reset-context", "-tb", "-ss 20", "-i", "-pb", "-tb", "-ss 20", "-i", "-ss 20", "-v", "-sp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        RecordingLauncher launcher;
        host.vecCalls.clear();
        settings.nReportType = c.nType;

        ASSERT_EQ(build(launcher, request()), QString());

        EXPECT_EQ(host.vecCalls, c.vecCalls);
        EXPECT_EQ(words(launcher), c.vecWords);
    }
}

TEST_F(ReportFormBuilding, OneIncludedPageEndsWithSpaceWhateverTheBreakSwitches)
{
    settings.vecIncludedPages = {1};
    settings.nReportType = kReportOnlyGraphics;
    settings.bEachPageOnNewPage = true;
    settings.bEachItemOnNewPage = true;
    RecordingLauncher launcher;

    ASSERT_EQ(build(launcher, request()), QString());

    // A single page gets no page break whatever the switches say; its last item is closed with
    // "-ss 20".
    EXPECT_EQ(words(launcher), (QStringList{"--reset-context", "-i", "-ss 20", "-v", "-sp"}));
}

TEST_F(ReportFormBuilding, CaptionsAndDescriptionsTakeVariablesAndPageTokens)
{
    struct Case {
        const char* pszName;
        int nType;
        int nPosition;
        QString strDescription;
        QStringList vecWords;
    };
    // $FigureNo and $TableNo both become 1 for the first page. A description is sent as "-tf" with
    // a temp file whose "\r\n" survives into the file and whose tokens are replaced. In the middle
    // of graphics and tables it sits between the picture's caption and the table's caption and
    // takes the table's title.
    const Case cases[] = {
        {"empty description sends nothing", kReportGraphicsAndTables, 3, QString(),
         {"--reset-context", "-i", "-ss 5", "Fig. 1 graphic A on Page A", "-ss 20", "Tab. 1 table A", "-ss 5", "-tb",
          "-ss 20", "-v", "-sp"}},
        {"at the top of tables only: the table's title", kReportOnlyTables, 1,
         QStringLiteral("About $PageTitleTable\r\nof $PageName"),
         {"--reset-context", "text:About table A\nof Page A", "-ss 20", "Tab. 1 table A", "-ss 5", "-tb", "-ss 20",
          "-v", "-sp"}},
        {"in the middle of graphics and tables: from the table", kReportGraphicsAndTables, 2,
         QStringLiteral("$PageTitleTable"),
         {"--reset-context", "-i", "-ss 5", "Fig. 1 graphic A on Page A", "-ss 20", "text:table A", "-ss 20",
          "Tab. 1 table A", "-ss 5", "-tb", "-ss 20", "-v", "-sp"}},
    };
    settings.vecIncludedPages = {0};
    settings.reportTemplate.bInsertPageDescription = true;
    settings.reportTemplate.variables.updateImageCaption(L"Fig. $FigureNo $PageTitleGraphic on $PageName");
    settings.reportTemplate.variables.updateTableCaption(L"Tab. $TableNo $PageTitleTable");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        RecordingLauncher launcher;
        settings.nReportType = c.nType;
        settings.reportTemplate.nDescriptionPosition = c.nPosition;
        host.vecTitles[0].description = c.strDescription;

        ASSERT_EQ(build(launcher, request()), QString());

        EXPECT_EQ(words(launcher), c.vecWords);
    }
}

TEST_F(ReportFormBuilding, TableNoteTakesTheTableTitleForTheGraphicToken)
{
    settings.vecIncludedPages = {1};
    settings.nReportType = kReportOnlyTables;
    // $Author has no value here and becomes empty. In a tables-only report $PageTitleGraphic takes
    // the table's title, so page B's note reads "table B of Page B by ".
    host.strComment = QStringLiteral("$PageTitleGraphic of $PageName by $Author");
    RecordingLauncher launcher;

    ASSERT_EQ(build(launcher, request()), QString());

    EXPECT_EQ(host.vecNotes, (std::vector<QString>{QStringLiteral("table B of Page B by ")}));
}

TEST_F(ReportFormBuilding, FailingCommandStopsTheBuildWithItsMessage)
{
    RecordingLauncher launcher;
    launcher.strFailOn = QStringLiteral("-tb");

    const QString strMessage = build(launcher, request());

    EXPECT_TRUE(strMessage.contains(QStringLiteral("cannot do it"))) << strMessage.toStdString();
    // Commands stop at the failing "-tb", which is itself sent. No blob is stored, so a failed
    // build leaves the project's template untouched.
    EXPECT_EQ(words(launcher), (QStringList{"--reset-context", "-i", "-ss 20", "-tb"}));
    EXPECT_EQ(host.nBlobsSet, 0);
}

TEST_F(ReportFormBuilding, SavedReportFillsItsDataFolderAndKeepsTheTemplate)
{
    settings.nReportType = kReportOnlyTables;
    settings.reportTemplate.nDescriptionPosition = 2;
    const QString strReport = dir.path() + QStringLiteral("/Report.pdf");
    RecordingLauncher launcher;

    ASSERT_EQ(build(launcher, request(ReportOutput::Pdf, strReport)), QString());

    // The data folder takes the report's base name plus "_data" and sits beside the report. Every
    // table request names it, and the output command "-cp" with the report path comes last.
    const QString strData = dir.path() + QStringLiteral("/Report_data");
    EXPECT_EQ(host.vecCalls, (std::vector<QString>{"table 0 in '" + strData + "'", "table 1 in '" + strData + "'"}));
    const std::vector<QStringList> vecCommands = launcher.commands();
    ASSERT_FALSE(vecCommands.empty());
    EXPECT_EQ(vecCommands.back(), (QStringList{"-cp", strReport}));
    EXPECT_TRUE(QFile::exists(strData + QStringLiteral("/Page A/curve.txt")));
    // The project's blob and the backup file hold the template a new form starts from.
    ASSERT_EQ(host.nBlobsSet, 1);
    const ReportFormSettings next = loadReportFormSettings(dir.path() + QStringLiteral("/backup.xml"));
    EXPECT_EQ(next.reportTemplate.nDescriptionPosition, 2);
}

TEST_F(ReportFormBuilding, FolderOfForeignFilesIsLeftAndNothingRuns)
{
    const QString strData = dir.path() + QStringLiteral("/Report_data");
    ASSERT_TRUE(QDir().mkpath(strData));
    QFile foreign(strData + QStringLiteral("/mine.txt"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.close();
    RecordingLauncher launcher;

    // A folder already holding a file the program did not write is refused. The message names the
    // folder, no command runs, and the foreign file stays.
    const QString strMessage = build(launcher, request(ReportOutput::Word, dir.path() + QStringLiteral("/Report.doc")));

    EXPECT_TRUE(strMessage.contains(strData)) << strMessage.toStdString();
    EXPECT_TRUE(launcher.commands().empty());
    EXPECT_TRUE(QFile::exists(strData + QStringLiteral("/mine.txt")));
}

TEST(ReportFormSettingsFromBackup, DescriptionPositionFollowsTheFile)
{
    QTemporaryDir dir;
    const QString strWithout = dir.path() + QStringLiteral("/without.xml");
    QFile file(strWithout);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<enable>true</enable>\n");
    file.close();
    struct Case {
        const char* pszName;
        QString strFile;
        int nPosition;
        bool bInsert;
    };
    // Without a readable file the defaults are the bottom position with the switch off. A file
    // that holds only the switch keeps that switch and chooses no position (0).
    const Case cases[] = {
        {"no backup file: at the bottom, switched off", dir.path() + QStringLiteral("/missing.xml"), 3, false},
        {"no file name", QString(), 3, false},
        {"file without the position: none chosen, the switch as the file has it", strWithout, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const ReportFormSettings settings = loadReportFormSettings(c.strFile);
        EXPECT_EQ(settings.reportTemplate.nDescriptionPosition, c.nPosition);
        EXPECT_EQ(settings.reportTemplate.bInsertPageDescription, c.bInsert);
    }
}

TEST(ReportFileName, ExtensionIsAddedUnlessTheNameHoldsIt)
{
    struct Case {
        const char* pszName;
        QString strChosen;
        QString strExtension;
        QString strExpected;
    };
    // The extension test ignores case and looks at the whole name, so "Report.PDF.bak" is kept. A
    // name ending in another extension still gets the asked one appended.
    const Case cases[] = {
        {"plain name", "/a/Report", ".pdf", "/a/Report.pdf"},
        {"upper case anywhere", "/a/Report.PDF.bak", ".pdf", "/a/Report.PDF.bak"},
        {"word", "/a/Report", ".doc", "/a/Report.doc"},
        {"another extension", "/a/Report.pdf", ".doc", "/a/Report.pdf.doc"},
        {"template", "/a/t.RptX", ".rptx", "/a/t.RptX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(fileNameWithExtension(c.strChosen, c.strExtension), c.strExpected);
    }
}

TEST(ReportTemplateMessages, EachMessageNamesWhatTheReadFoundAmiss)
{
    using Found = ReportFormElementRead;
    const auto unreadable = [](const char* pszElement) { return loadString(26496).arg(QLatin1String(pszElement)); };
    struct MessagesCase {
        const char* pszName;
        ReportTemplateRead read;
        QStringList expected;
    };
    // Each case must yield exactly these messages in this order, and a fully read template yields
    // none. Missing description elements and damaged ones produce different messages, and a
    // damaged element is named through the unreadable-element format.
    const MessagesCase cases[] = {
        {"bytes that are no XML: the three parts only", {}, {loadString(61359), loadString(61360), loadString(61361)}},
        {"two library parts not read",
         {true, false, true, false, false, false, Found::Read, Found::Read}, {loadString(61359), loadString(61361)}},
        {"whole", {true, true, true, true, true, false, Found::Read, Found::Read}, {}},
        {"no description settings at all", {true, true, true, true, false, false, Found::Missing, Found::Missing},
         {loadString(26493)}},
        {"no position", {true, true, true, true, false, false, Found::Missing, Found::Read}, {loadString(26494)}},
        {"no switch", {true, true, true, true, false, false, Found::Read, Found::Missing}, {loadString(26495)}},
        {"damaged plot templates name themselves only",
         {true, true, true, true, false, true, Found::Read, Found::Read}, {unreadable("paint_template")}},
        {"damaged position and switch",
         {true, true, true, true, false, false, Found::Damaged, Found::Damaged},
         {unreadable("page_text_description_position"), unreadable("enable")}},
    };
    for (const MessagesCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(reportTemplateReadMessages(c.read), c.expected);
    }
}

} // namespace
