/*
 * Tests the helpers that build and run a report. reportPageCommands turns the included pages into
 * a list of command argument lists, guided by a ReportLayout and by the caption and description
 * callbacks of ReportTexts. runReportCommands hands such a list to a ReportLauncher one command at
 * a time, and the temp-file helpers write numbered files that never overwrite an existing one.
 * Page command lists are compared through shortForm, which folds each command into one word so
 * that a whole sequence reads as a line such as "T0 | T1 _". CRecordingLauncher stands in for the
 * real program so the tests can see the order of commands, the progress count and the stop on
 * failure.
 */
#include "commands/report_building.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Page i's items are named so that a command sequence reads as a short text: picture "I<i>",
// table "T<i>", description from the table "d<i>t", from the picture "d<i>i".
std::vector<ReportPage> pages(int nCount, bool bDescription = true)
{
    std::vector<ReportPage> vecPages;
    for (int i = 0; i < nCount; ++i) {
        const QString strIndex = QString::number(i);
        const QString strDescription = bDescription ? QStringLiteral("about $PageName") : QString();
        // Each page holds a picture item and then a table item. The first field is the argument
        // shortForm prints for the item's own command. The second is its title and the third is
        // its page name, which is the index here, as the caption test shows ("graphic" and "0").
        vecPages.push_back({{u'I' + strIndex, QStringLiteral("graphic"), strIndex, strDescription},
                            {u'T' + strIndex, QStringLiteral("table"), strIndex, strDescription}});
    }
    return vecPages;
}

ReportTexts textsWithoutCaptions()
{
    ReportTexts texts;
    // Empty captions add neither "-t" nor the small spacing around it, so the sequences show only
    // items, descriptions and breaks.
    texts.imageCaption = [](const ReportItem&) { return QString(); };
    texts.tableCaption = [](const ReportItem&) { return QString(); };
    // The returned name encodes the page and the item the description came from: page "1" taken
    // from a table gives "d1t". An empty description gives an empty name, which the builder must
    // drop along with its break (see EmptyDescriptionSendsNothingAndItsClosingBreakGoes).
    texts.descriptionFile = [](const ReportItem& item, bool bFromTable) {
        if (item.description.isEmpty())
            return QString();
        return u'd' + item.pageName + (bFromTable ? u't' : u'i');
    };
    return texts;
}

// Folds each command into one word: "-pb" becomes "|", "-ss 20" becomes "_", any other "-ss"
// becomes "s", a caption becomes "c:" plus its text, and every other command becomes its first
// argument.
std::string shortForm(const std::vector<QStringList>& vecCommands)
{
    QStringList vecWords;
    for (const QStringList& args : vecCommands) {
        const QString& strCommand = args.value(0);
        if (strCommand == QLatin1String("-pb"))
            vecWords << QStringLiteral("|");
        else if (strCommand == QLatin1String("-ss"))
            vecWords << (args.value(1) == QLatin1String("20") ? QStringLiteral("_") : QStringLiteral("s"));
        else if (strCommand == QLatin1String("-t"))
            vecWords << QStringLiteral("c:") + args.value(1);
        else
            vecWords << args.value(1);
        // A page break must stand alone and every other command must carry exactly one argument,
        // so a caption holding spaces or "-pb" has to arrive as a single argument.
        EXPECT_EQ(args.size(), strCommand == QLatin1String("-pb") ? 1 : 2) << strCommand.toStdString();
    }
    return vecWords.join(u' ').toStdString();
}

TEST(ReportPageCommands, FollowTypeDescriptionPositionAndBreaksForTwoPages)
{
    struct Case {
        int nType;
        int nPosition;
        const char* pszEachPage;   // each page on a new page, items not
        const char* pszEachItem;   // each item on a new page
    };
    // Type 0 is tables only, 1 graphics only, 2 a table then a picture, and 3 a picture then a
    // table. Position 0 is no description, 1 the top, 2 the middle and 3 the bottom. For the mixed
    // types the top description comes from the picture, the bottom one from the table, and the
    // middle one from the item that follows it. A description that follows its item stays joined
    // by "_" even when every item is broken.
    const Case cases[] = {
        {0, 0, "T0 | T1 _", "T0 | T1 _"},
        {0, 1, "d0t _ T0 | d1t _ T1 _", "d0t | T0 | d1t | T1 _"},
        {0, 2, "T0 _ d0t | T1 _ d1t _", "T0 _ d0t | T1 _ d1t _"},
        {0, 3, "T0 _ d0t | T1 _ d1t _", "T0 _ d0t | T1 _ d1t _"},
        {1, 0, "I0 | I1 _", "I0 | I1 _"},
        {1, 1, "d0i _ I0 | d1i _ I1 _", "d0i | I0 | d1i | I1 _"},
        {1, 2, "I0 _ d0i | I1 _ d1i _", "I0 _ d0i | I1 _ d1i _"},
        // Only graphics with the description at the bottom keeps its page break.
        {1, 3, "I0 _ d0i | I1 _ d1i _", "I0 _ d0i | I1 _ d1i _"},
        {2, 0, "T0 _ I0 | T1 _ I1 _", "T0 | I0 | T1 | I1 _"},
        {2, 1, "d0i _ T0 _ I0 | d1i _ T1 _ I1 _", "d0i | T0 | I0 | d1i | T1 | I1 _"},
        {2, 2, "T0 _ d0i _ I0 | T1 _ d1i _ I1 _", "T0 | d0i | I0 | T1 | d1i | I1 _"},
        {2, 3, "T0 _ I0 _ d0t | T1 _ I1 _ d1t _", "T0 | I0 _ d0t | T1 | I1 _ d1t _"},
        {3, 0, "I0 _ T0 | I1 _ T1 _", "I0 | T0 | I1 | T1 _"},
        {3, 1, "d0i _ I0 _ T0 | d1i _ I1 _ T1 _", "d0i | I0 | T0 | d1i | I1 | T1 _"},
        {3, 2, "I0 _ d0t _ T0 | I1 _ d1t _ T1 _", "I0 | d0t | T0 | I1 | d1t | T1 _"},
        {3, 3, "I0 _ T0 _ d0t | I1 _ T1 _ d1t _", "I0 | T0 _ d0t | I1 | T1 _ d1t _"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.nType << ", position " << c.nPosition);
        // The cases bear out the field order: type, the description switch, the position, then the
        // each-page and each-item break switches.
        ReportLayout layout{c.nType, true, c.nPosition, true, false};
        EXPECT_EQ(shortForm(reportPageCommands(pages(2), layout, textsWithoutCaptions())), c.pszEachPage);
        layout.bEachPageOnNewPage = false;
        layout.bEachItemOnNewPage = true;
        EXPECT_EQ(shortForm(reportPageCommands(pages(2), layout, textsWithoutCaptions())), c.pszEachItem);
    }
}

TEST(ReportPageCommands, PageEndsWithoutBreakWhenAloneOrBreaksAreOff)
{
    struct Case {
        const char* pszName;
        int nPages;
        ReportLayout layout;
        const char* pszExpected;
    };
    // The last page always ends with "_" rather than a break. With the description switch off, a
    // position is ignored, and a position of 0 ignores the switch. With no page at all the list is
    // empty.
    const Case cases[] = {
        {"one page, every break on", 1, {3, true, 3, true, true}, "I0 | T0 _ d0t _"},
        {"one page, only graphics", 1, {1, false, 0, true, true}, "I0 _"},
        {"two pages, no break", 2, {2, false, 0, false, false}, "T0 _ I0 _ T1 _ I1 _"},
        {"two pages, descriptions off", 2, {3, false, 1, true, false}, "I0 _ T0 | I1 _ T1 _"},
        {"two pages, switch on but no position", 2, {0, true, 0, true, false}, "T0 | T1 _"},
        {"no page ticked", 0, {3, true, 3, true, true}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(shortForm(reportPageCommands(pages(c.nPages), c.layout, textsWithoutCaptions())), c.pszExpected);
    }
}

TEST(ReportPageCommands, EmptyDescriptionSendsNothingAndItsClosingBreakGoes)
{
    // A page with a description at the bottom would end with "|". Here the break goes with the
    // missing description, so the pages run on with "_" alone even though each-page breaks are on.
    const ReportLayout layout{0, true, 3, true, false};

    EXPECT_EQ(shortForm(reportPageCommands(pages(2, false), layout, textsWithoutCaptions())), "T0 _ T1 _");
}

TEST(ReportPageCommands, CaptionFollowsPictureAndPrecedesTableAsSingleArguments)
{
    ReportTexts texts = textsWithoutCaptions();
    // The caption keeps its quotes and the literal "-pb" after token replacement. The expected
    // line shows both inside one "c:" word, so neither splits the caption nor causes a break.
    texts.imageCaption = [](const ReportItem& item) {
        return replacePageTokens(QStringLiteral("Fig. \"$PageTitleGraphic\" of $PageName -pb"),
                                 QStringLiteral("$PageTitleGraphic"), item);
    };
    texts.tableCaption = [](const ReportItem& item) {
        return replacePageTokens(QStringLiteral("$PageTitleTable"), QStringLiteral("$PageTitleTable"), item);
    };

    const auto vecCommands = reportPageCommands(pages(1), {3, false, 0, true, false}, texts);

    // The picture's caption comes after it, joined by the small spacing "s". The table's caption
    // comes before the table. "_" separates the two item groups and ends the page.
    EXPECT_EQ(shortForm(vecCommands), "I0 s c:Fig. \"graphic\" of 0 -pb _ c:table s T0 _");
}

class CRecordingLauncher final : public ReportLauncher {
public:
    // Records every call. The nFailAt-th call, counted from 1, returns exit code 3 with an error
    // line, and 0 never fails. Any other call returns the default result, which the first run test
    // treats as success.
    ReportLaunchResult run(const QStringList& vecArgs) override
    {
        vecRuns.push_back(vecArgs);
        if (static_cast<int>(vecRuns.size()) == nFailAt)
            return {3, QStringLiteral("cannot read /tmp/a b.png")};
        return {};
    }

    std::vector<QStringList> vecRuns;
    int nFailAt = 0;
};

TEST(RunReportCommands, RunsEveryCommandInOrderAndCountsProgress)
{
    CRecordingLauncher launcher;
    const std::vector<QStringList> vecCommands{{"--reset-context"}, {"-i", "/tmp/a b.png"}, {"-sp"}};
    std::vector<int> vecProgress;

    const QString strMessage = runReportCommands(launcher, vecCommands, [&](int n) { vecProgress.push_back(n); });

    EXPECT_TRUE(strMessage.isEmpty());
    EXPECT_EQ(launcher.vecRuns, vecCommands);
    // The progress callback receives the number of commands run so far, once after each command.
    EXPECT_EQ(vecProgress, (std::vector<int>{1, 2, 3}));
}

TEST(RunReportCommands, FailingCommandStopsTheBuildWithItsMessage)
{
    CRecordingLauncher launcher;
    launcher.nFailAt = 2;
    const std::vector<QStringList> vecCommands{{"--reset-context"}, {"-i", "/tmp/a b.png"}, {"-sp"}};

    // The run stops after the failing second command, so "-sp" is never sent. The message names
    // the failing command's switch and carries the launcher's error line.
    const QString strMessage = runReportCommands(launcher, vecCommands);

    EXPECT_EQ(launcher.vecRuns.size(), 2u);
    EXPECT_TRUE(strMessage.contains(QLatin1String("-i"))) << strMessage.toStdString();
    EXPECT_TRUE(strMessage.contains(QLatin1String("cannot read /tmp/a b.png"))) << strMessage.toStdString();
}

TEST(CQuilletLauncher, MissingProgramIsAFailureWithALine)
{
    CQuilletLauncher launcher(QStringLiteral("/nonexistent/quillet"), QStringLiteral("/nonexistent/context"));

    // A program path that does not exist must report a nonzero exit code and a non-empty error
    // line instead of passing for success.
    const ReportLaunchResult result = launcher.run({QStringLiteral("--reset-context")});

    EXPECT_NE(result.nExitCode, 0);
    EXPECT_FALSE(result.strErrorLine.isEmpty());
}

TEST(ReportTempFiles, NewFilesOfThisProcessNeverOverwriteAnExistingOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The pattern holds a '*' where the file number goes, so replacing it gives the name of file
    // n, and QDir::match accepts any numbered name.
    const auto numbered = [](QChar n) { return QString(reportTempFilePattern(QStringLiteral("png"))).replace(u'*', n); };
    const QString strTaken = numbered(u'1');
    QFile taken(dir.filePath(strTaken));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("other");
    taken.close();
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);

    // File 1 already exists with foreign content, so the picture must take number 2 and leave file
    // 1 as it was.
    const QString strPicture = writeReportTempFile(dir.path(), QStringLiteral("png"), png);
    const QString strText = writeReportTempText(dir.path(), QStringLiteral("png"), QStringLiteral("Опора\n"));

    EXPECT_EQ(QFileInfo(strPicture).fileName(), numbered(u'2'));
    EXPECT_TRUE(QDir::match(reportTempFilePattern(QStringLiteral("png")), QFileInfo(strText).fileName()));
    const auto bytesOf = [](const QString& strPath) {
        QFile file(strPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    EXPECT_EQ(bytesOf(dir.filePath(strTaken)), QByteArray("other"));
    EXPECT_EQ(bytesOf(strPicture), png);
    // The text writer prepends the UTF-8 byte-order mark and turns each "\n" into "\r\n" before
    // encoding non-ASCII text as UTF-8.
    EXPECT_EQ(bytesOf(strText), QByteArray("\xEF\xBB\xBF") + QStringLiteral("Опора\r\n").toUtf8());
    // With no folder nothing is written and the returned path is empty.
    EXPECT_TRUE(writeReportTempFile(QString(), QStringLiteral("png"), png).isEmpty());
}

} // namespace
