/*
 * Tests the report generator. CReportVariables holds a fixed set of named variables of system,
 * numbering and common types and substitutes them into text. CHeaderFooterTable is a header or
 * footer cell grid of up to 5 columns by 4 rows. The file tests save both into one XML file:
 * variables.save creates it, and the header and footer then append their own elements. A load
 * finds its part by element name among other elements and leaves the object unchanged on any
 * failure. The file also covers CStringHelper replacement, the wide/UTF-8 conversions and the
 * clearing of matching files from the private temporary folder.
 */
#include "platform/repgen/repgen.h"

#include "platform/private_temp_folder.h"
#include "platform/repgen/wide_text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include <unistd.h>

namespace {

// Chains indexOfName and variableOfIndex. Every caller passes a name from the fixed set.
std::wstring valueOf(const CReportVariables& variables, const std::wstring& strName)
{
    return variables.variableOfIndex(variables.indexOfName(strName)).value();
}

std::wstring widePath(const QString& strPath)
{
    return strPath.toStdWString();
}

// Returns true only when the file opened and every byte was written. Tests use it to lay down
// hand-made XML.
bool writeRepgenFile(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(ReportVariablesTest, FixedSetHasItsTypesAndCommonOnesStartEmpty)
{
    struct Case {
        const wchar_t* pszName;
        RVI_Type nType;
    };
    const Case cases[] = {
        {L"$Program", RVI_System},      {L"$Version", RVI_System},      {L"$Date", RVI_System},
        {L"$Time", RVI_System},         {L"$ReportId", RVI_System},     {L"$FigureNo", RVI_Numbering},
        {L"$TableNo", RVI_Numbering},   {L"$PageNo", RVI_Numbering},    {L"$PageCount", RVI_Numbering},
        {L"$Organization", RVI_Common}, {L"$Project", RVI_Common},      {L"$Object", RVI_Common},
        {L"$Author", RVI_Common},       {L"$Checker", RVI_Common},      {L"$Approver", RVI_Common},
        {L"$DocumentNo", RVI_Common},
    };
    const CReportVariables variables;
    // The count must match exactly, so an added or removed variable fails the test.
    ASSERT_EQ(variables.variablesCount(), static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.pszName).toStdString());
        const int nIndex = variables.indexOfName(c.pszName);
        ASSERT_GE(nIndex, 0);
        EXPECT_EQ(variables.variableOfIndex(nIndex).type(), c.nType);
        if (c.nType == RVI_Common) {
            EXPECT_TRUE(variables.variableOfIndex(nIndex).value().empty());
        }
    }
    // Indices below 0 or at the count give a variable of type RVI_Invalid instead of failing.
    EXPECT_EQ(variables.variableOfIndex(-1).type(), RVI_Invalid);
    EXPECT_EQ(variables.variableOfIndex(variables.variablesCount()).type(), RVI_Invalid);
}

TEST(ReportVariablesTest, SubstitutionReplacesKnownVariablesAndKeepsOtherTokens)
{
    CReportVariables variables;
    // initialize sets $Program, and refresh sets $ReportId and $Version, as the expected texts
    // below show.
    variables.initialize(L"Tremor-QS", nullptr);
    variables.refresh(L"Report 7", L"2.0");
    ASSERT_TRUE(variables.updateOfIndex(variables.indexOfName(L"$Project"), L"Блок 2"));
    // $Object holds the literal text "$Author", to show that a substituted value is not scanned
    // again.
    ASSERT_TRUE(variables.updateOfIndex(variables.indexOfName(L"$Object"), L"$Author"));

    struct Case {
        const char* pszName;
        std::wstring strText;
        std::wstring strExpected;
    };
    // A token ends at the first character that cannot belong to a name, and matching is
    // case-sensitive. $PageNo and $PageCount are known variables, yet they are left in the text.
    const Case cases[] = {
        {"plain text", L"no variables", L"no variables"},
        {"common and system", L"$Program $Version: $Project ($ReportId)", L"Tremor-QS 2.0: Блок 2 (Report 7)"},
        {"unknown tokens stay", L"$PageTitleGraphic / $PageTitleTable / $PageName",
         L"$PageTitleGraphic / $PageTitleTable / $PageName"},
        {"page numbers stay for the report program", L"$PageNo of $PageCount", L"$PageNo of $PageCount"},
        {"longer name is another token", L"$ProjectX", L"$ProjectX"},
        {"token ends at punctuation", L"[$Project]", L"[Блок 2]"},
        {"empty common variable", L"<$Author>", L"<>"},
        {"value is not substituted again", L"$Object", L"$Author"},
        {"lone dollar", L"5 $ and $", L"5 $ and $"},
        {"letter case counts", L"$project", L"$project"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(variables.replaceValiablesHisValue(c.strText).str(), c.strExpected);
    }
}

TEST(ReportVariablesTest, NumberingCountsEachReplacementAndResets)
{
    CReportVariables variables;
    // Each occurrence of $FigureNo takes the next number: 1 in the first text, then 2 and 3 in the
    // second. $TableNo has its own counter.
    EXPECT_EQ(variables.replaceValiablesHisValue(L"Fig. $FigureNo").str(), L"Fig. 1");
    EXPECT_EQ(variables.replaceValiablesHisValue(L"Fig. $FigureNo, $FigureNo").str(), L"Fig. 2, 3");
    EXPECT_EQ(variables.replaceValiablesHisValue(L"Table $TableNo").str(), L"Table 1");
    // The variable holds the last number given out, here 3.
    EXPECT_EQ(valueOf(variables, L"$FigureNo"), L"3");

    // After the reset both counters start again at 1.
    variables.resetNumericVariables();
    EXPECT_EQ(variables.replaceValiablesHisValue(L"$FigureNo/$TableNo").str(), L"1/1");

    // refresh sets both numbering values to 0.
    variables.refresh(L"id", L"1.0");
    EXPECT_EQ(valueOf(variables, L"$FigureNo"), L"0");
    EXPECT_EQ(valueOf(variables, L"$TableNo"), L"0");
}

TEST(ReportVariablesTest, RefreshStampsDateAndTime)
{
    CReportVariables variables;
    variables.refresh(L"id", L"1.0");
    const std::wstring strDate = valueOf(variables, L"$Date");
    const std::wstring strTime = valueOf(variables, L"$Time");
    // The date is 10 characters, with dots after the second and fifth, and the time is 5
    // characters with a colon after the second.
    ASSERT_EQ(strDate.size(), 10u);
    EXPECT_EQ(strDate[2], L'.');
    EXPECT_EQ(strDate[5], L'.');
    ASSERT_EQ(strTime.size(), 5u);
    EXPECT_EQ(strTime[2], L':');
}

TEST(ReportVariablesTest, OnlyCommonVariablesTakeAValue)
{
    CReportVariables variables;
    struct Case {
        const wchar_t* pszName;
        bool bAccepted;
    };
    const Case cases[] = {
        {L"$Author", true}, {L"$Program", false}, {L"$FigureNo", false}, {L"$PageNo", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.pszName).toStdString());
        const std::wstring strBefore = valueOf(variables, c.pszName);
        EXPECT_EQ(variables.updateOfIndex(variables.indexOfName(c.pszName), L"X"), c.bAccepted);
        // A refused update leaves the earlier value in place.
        EXPECT_EQ(valueOf(variables, c.pszName), c.bAccepted ? L"X" : strBefore);
    }
    EXPECT_FALSE(variables.updateOfIndex(-1, L"X"));
    EXPECT_FALSE(variables.updateOfIndex(variables.variablesCount(), L"X"));
}

TEST(StringHelperTest, ReplaceReplacesEveryOccurrence)
{
    struct Case {
        const char* pszName;
        std::wstring strText;
        std::wstring strWhat;
        std::wstring strWith;
        std::wstring strExpected;
    };
    // "aa" with a → aa gives "aaaa", which shows that the search resumes after the inserted text.
    // An empty pattern leaves the text as it was.
    const Case cases[] = {
        {"every occurrence", L"$PageName, $PageName", L"$PageName", L"P1", L"P1, P1"},
        {"replacement holds the pattern", L"aa", L"a", L"aa", L"aaaa"},
        {"empty pattern", L"abc", L"", L"x", L"abc"},
        {"not found", L"abc", L"z", L"x", L"abc"},
        {"removal", L"a-b-c", L"-", L"", L"abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CStringHelper text(c.strText);
        text.replace(c.strWhat, c.strWith);
        EXPECT_EQ(std::wstring(text.c_str()), c.strExpected);
    }
}

TEST(HeaderFooterTableTest, ResizeClampsAndKeepsHiddenCells)
{
    CHeaderFooterTable table;
    table.initialize(HFT_Header, nullptr);
    // 5 by 4 is the largest size, as the cases below show.
    table.updateSize(RP_Size(5, 4));
    table.setCellValue(3, 4, L"corner");
    table.setCellValue(0, 0, L"first");

    // Shrinking hides cells but keeps them. A hidden cell reads as empty, a write to it is
    // ignored, and growing shows the kept value again.
    table.updateSize(RP_Size(2, 1));
    EXPECT_EQ(table.size(), RP_Size(2, 1));
    EXPECT_EQ(table.cellValue(3, 4), L"");
    table.setCellValue(3, 4, L"ignored while hidden");
    table.updateSize(RP_Size(5, 4));
    EXPECT_EQ(table.cellValue(3, 4), L"corner");
    EXPECT_EQ(table.cellValue(0, 0), L"first");

    struct Case {
        const char* pszName;
        RP_Size requested;
        RP_Size expected;
    };
    // Requests beyond 5 by 4 are clamped to 5 by 4, and negative sizes to 0 by 0.
    const Case cases[] = {
        {"largest", RP_Size(5, 4), RP_Size(5, 4)},
        {"too many columns and rows", RP_Size(9, 7), RP_Size(5, 4)},
        {"empty", RP_Size(0, 0), RP_Size(0, 0)},
        {"negative", RP_Size(-1, -3), RP_Size(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        table.updateSize(c.requested);
        EXPECT_EQ(table.size(), c.expected);
    }
    // A negative row reads as the empty text.
    EXPECT_EQ(table.cellValue(-1, 0), L"");
}

class RepgenFileTest : public ::testing::Test {
protected:
    // Reads the three parts of the file at strPath into the loaded... members.
    void loadAll()
    {
        ASSERT_TRUE(loadedVariables.load(widePath(strPath)));
        ASSERT_TRUE(loadedHeader.load(HFT_Header, widePath(strPath)));
        ASSERT_TRUE(loadedFooter.load(HFT_Footer, widePath(strPath)));
    }

    QTemporaryDir dir;
    // dir is declared before this member, so it exists when filePath runs.
    QString strPath = dir.filePath(QStringLiteral("report.rptx"));
    CReportVariables loadedVariables;
    CHeaderFooterTable loadedHeader;
    CHeaderFooterTable loadedFooter;
};

TEST_F(RepgenFileTest, SaveAndTwoAppendsLoadBack)
{
    CReportVariables variables;
    variables.updateOfIndex(variables.indexOfName(L"$Author"), L"Иванов И. И.");
    // Outer blanks and the XML characters <, > and & must survive the round trip.
    variables.updateOfIndex(variables.indexOfName(L"$Organization"), L"  <A & B>  ");
    variables.updateImageCaption(L"Рис. $FigureNo — $PageTitleGraphic");
    variables.updateTableCaption(L"");
    CHeaderFooterTable header;
    header.initialize(HFT_Header, nullptr);
    header.updateSize(RP_Size(4, 2));
    header.setCellValue(1, 3, L"Строка\nдва");
    CHeaderFooterTable footer;
    footer.initialize(HFT_Footer, nullptr);
    footer.updateSize(RP_Size(1, 1));

    ASSERT_TRUE(variables.save(widePath(strPath)));
    ASSERT_TRUE(header.append(widePath(strPath)));
    ASSERT_TRUE(footer.append(widePath(strPath)));

    // loadAll reports failures with ASSERT, which only returns from the helper.
    // ASSERT_NO_FATAL_FAILURE stops this test as well.
    ASSERT_NO_FATAL_FAILURE(loadAll());

    EXPECT_EQ(valueOf(loadedVariables, L"$Author"), L"Иванов И. И.");
    EXPECT_EQ(valueOf(loadedVariables, L"$Organization"), L"  <A & B>  ");
    EXPECT_EQ(loadedVariables.imageCaption(), L"Рис. $FigureNo — $PageTitleGraphic");
    EXPECT_EQ(loadedVariables.tableCaption(), L"");
    EXPECT_EQ(loadedHeader.type(), HFT_Header);
    EXPECT_EQ(loadedHeader.size(), RP_Size(4, 2));
    // (0, 1) was never set. It holds the default that initialize gave the header and that was
    // saved with it.
    EXPECT_EQ(loadedHeader.cellValue(0, 1), L"$Project");
    EXPECT_EQ(loadedHeader.cellValue(1, 3), L"Строка\nдва");
    EXPECT_EQ(loadedFooter.type(), HFT_Footer);
    EXPECT_EQ(loadedFooter.size(), RP_Size(1, 1));
    // Cells hidden by the smaller size were saved and show again.
    loadedFooter.updateSize(RP_Size(3, 1));
    // At size 1 by 1, (0, 2) is hidden. It was still saved with its initialize default.
    EXPECT_EQ(loadedFooter.cellValue(0, 2), L"$PageNo / $PageCount");

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(strPath.toStdString().c_str()));
    // There is one top-level node per part: variables, header and footer.
    EXPECT_EQ(std::distance(document.children().begin(), document.children().end()), 3);
}

TEST_F(RepgenFileTest, AppendingTwiceKeepsOneTable)
{
    CReportVariables variables;
    CHeaderFooterTable header;
    header.initialize(HFT_Header, nullptr);
    ASSERT_TRUE(variables.save(widePath(strPath)));
    ASSERT_TRUE(header.append(widePath(strPath)));
    header.setCellValue(0, 0, L"second");
    // The second append replaces the earlier report_header rather than adding a second one.
    ASSERT_TRUE(header.append(widePath(strPath)));

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(strPath.toStdString().c_str()));
    EXPECT_EQ(std::distance(document.children("report_header").begin(), document.children("report_header").end()), 1);
    CHeaderFooterTable read;
    ASSERT_TRUE(read.load(HFT_Header, widePath(strPath)));
    EXPECT_EQ(read.cellValue(0, 0), L"second");
}

TEST_F(RepgenFileTest, LoadFindsItsElementAmongForeignOnes)
{
    // The parts come in another order and among foreign elements. The file's $Program value is not
    // taken: the value from initialize stays, and the caption missing from the file keeps its
    // default.
    ASSERT_TRUE(writeRepgenFile(strPath, "<?xml version=\"1.0\"?>\n"
                                   "<enable>true</enable>\n"
                                   "<report_footer columns=\"1\" rows=\"1\"><cell row=\"0\" column=\"0\">F</cell></report_footer>\n"
                                   "<report_variables><variable name=\"$Author\" type=\"1\">A</variable>"
                                   "<variable name=\"$Program\" type=\"2\">forged</variable></report_variables>\n"
                                   "<paint_template><templates/></paint_template>\n"
                                   "<report_header columns=\"2\" rows=\"1\"><cell row=\"0\" column=\"1\">H</cell>"
                                   "</report_header>\n"));
    loadedVariables.initialize(L"Tremor-QS", nullptr);
    ASSERT_NO_FATAL_FAILURE(loadAll());
    EXPECT_EQ(valueOf(loadedVariables, L"$Author"), L"A");
    EXPECT_EQ(valueOf(loadedVariables, L"$Program"), L"Tremor-QS");
    EXPECT_EQ(loadedVariables.imageCaption(), CReportVariables().imageCaption());
    EXPECT_EQ(loadedHeader.cellValue(0, 1), L"H");
    // Cells absent from the file are empty after loading rather than keeping the "$Organization"
    // default, so a load replaces every cell.
    EXPECT_EQ(loadedHeader.cellValue(0, 0), L"");
    EXPECT_EQ(loadedFooter.cellValue(0, 0), L"F");
}

TEST_F(RepgenFileTest, MissingPartLeavesEverythingAsItWas)
{
    struct Case {
        const char* pszName;
        QByteArray bytes;
        bool bAppends;
    };
    // Well-formed XML without the parts makes load fail but lets append add its element. Malformed
    // XML or a missing file makes append fail too.
    const Case cases[] = {
        {"no xml", "not xml <", false},
        {"no library parts", "<?xml version=\"1.0\"?>\n<enable>false</enable>\n", true},
        {"missing file", QByteArray(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        QFile::remove(strPath);
        if (!c.bytes.isEmpty()) {
            ASSERT_TRUE(writeRepgenFile(strPath, c.bytes));
        }
        CReportVariables variables;
        variables.updateOfIndex(variables.indexOfName(L"$Author"), L"kept");
        CHeaderFooterTable header;
        header.initialize(HFT_Header, nullptr);
        EXPECT_FALSE(variables.load(widePath(strPath)));
        EXPECT_FALSE(header.load(HFT_Header, widePath(strPath)));
        EXPECT_EQ(header.append(widePath(strPath)), c.bAppends);
        EXPECT_EQ(valueOf(variables, L"$Author"), L"kept");
        // "$Organization" is the header's default (0, 0) cell. It must survive a failed load.
        EXPECT_EQ(header.cellValue(0, 0), L"$Organization");
        EXPECT_EQ(header.type(), HFT_Header);
    }
}

TEST_F(RepgenFileTest, DamagedPartIsRefusedAndLeavesEverythingAsItWas)
{
    // What the writer never writes: each is a damaged file, of which the part takes nothing.
    struct DamagedPartCase {
        const char* pszName;
        const char* pszPart;
    };
    // In each case one bad entry makes the whole part refused. In the first case, for example, the
    // valid $Author is not taken either.
    const DamagedPartCase cases[] = {
        {"a variable of no known name",
         "<report_variables><variable name=\"$Author\" type=\"1\">A</variable>"
         "<variable name=\"$Unknxwn\" type=\"1\">U</variable></report_variables>"},
        {"a variable of another type", "<report_variables><variable name=\"$Author\" type=\"2\">A</variable></report_variables>"},
        {"a damaged attribute name", "<report_variables><variable name=\"$Author\" txpe=\"1\">A</variable></report_variables>"},
        {"a cell out of the table",
         "<report_header columns=\"2\" rows=\"1\"><cell row=\"9\" column=\"0\">out of the table</cell></report_header>"},
        {"a cell place that is no number",
         "<report_header columns=\"2\" rows=\"1\"><cell row=\"0x\" column=\"0\">H</cell></report_header>"},
        {"a size that is no number", "<report_header columns=\"2\" rows=\"1 \"></report_header>"},
        {"a size beyond the table", "<report_header columns=\"7\" rows=\"1\"></report_header>"},
    };
    for (const DamagedPartCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_TRUE(writeRepgenFile(strPath, QByteArray("<?xml version=\"1.0\"?>\n") + c.pszPart));
        CReportVariables variables;
        variables.updateOfIndex(variables.indexOfName(L"$Author"), L"kept");
        CHeaderFooterTable header;
        header.initialize(HFT_Header, nullptr);
        const bool bVariables = variables.load(widePath(strPath));
        const bool bHeader = header.load(HFT_Header, widePath(strPath));
        // Each file holds only one part, so the other load fails anyway. Requiring both to be
        // false checks the damaged part.
        EXPECT_FALSE(bVariables || bHeader);
        EXPECT_EQ(valueOf(variables, L"$Author"), L"kept");
        CHeaderFooterTable initial;
        initial.initialize(HFT_Header, nullptr);
        EXPECT_EQ(header.cellValue(0, 0), L"$Organization");
        EXPECT_EQ(header.size(), initial.size());
    }
}

TEST_F(RepgenFileTest, InitializeLoadsTheBackupFileWhenGiven)
{
    CReportVariables saved;
    saved.updateOfIndex(saved.indexOfName(L"$Checker"), L"Петров");
    ASSERT_TRUE(saved.save(widePath(strPath)));

    CReportVariables variables;
    // Given a backup path, initialize loads it and then sets $Program from its first argument.
    EXPECT_TRUE(variables.initialize(L"Tremor-QS", widePath(strPath).c_str()));
    EXPECT_EQ(valueOf(variables, L"$Checker"), L"Петров");
    EXPECT_EQ(valueOf(variables, L"$Program"), L"Tremor-QS");

    CHeaderFooterTable footer;
    // The file has no footer, so initialize returns false. The default cells are set all the same,
    // "$DocumentNo" at (0, 0). HFT_Undefined is refused.
    EXPECT_FALSE(footer.initialize(HFT_Footer, widePath(strPath).c_str()));
    EXPECT_EQ(footer.cellValue(0, 0), L"$DocumentNo");
    EXPECT_FALSE(footer.initialize(HFT_Undefined, nullptr));
}

TEST(WideTextTest, MalformedUtf8BecomesReplacementCharacters)
{
    struct Case {
        const char* pszName;
        std::string strUtf8;
        std::wstring strWide;
    };
    // Each invalid or cut sequence becomes one U+FFFD, and the characters after it still decode.
    const Case cases[] = {
        {"ascii and cyrillic", "a\xD0\x91", L"a\x0411"},
        {"four bytes", "\xF0\x9F\x98\x80", L"\x1F600"},
        {"cut sequence at the end", "a\xD0", L"a\xFFFD"},
        {"cut sequence before ascii", "\xE2\x82z", L"\xFFFDz"},
        {"stray continuation byte", "\x80x", L"\xFFFDx"},
        {"overlong slash", "\xC0\xAF", L"\xFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", L"\xFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", L"\xFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(detail::wideFromUtf8(c.strUtf8), c.strWide);
    }
    const std::wstring strAll = L"z\x00E9\x0416\x20AC\x1F600";
    // A four-byte character survives the round trip. A lone surrogate is written as the UTF-8 of
    // U+FFFD.
    EXPECT_EQ(detail::wideFromUtf8(detail::utf8FromWide(strAll)), strAll);
    EXPECT_EQ(detail::utf8FromWide(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
}

// Points the system temporary folder at a folder of the test, so the private folder made
// under it is the test's.
class ClearTemporaryFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base.isValid());
        // TMPDIR is saved so TearDown can restore it or unset it. Pointing it at base makes
        // privateTempFolder land there.
        strOldTmp = qgetenv("TMPDIR");
        bHadTmp = qEnvironmentVariableIsSet("TMPDIR");
        qputenv("TMPDIR", base.path().toLocal8Bit());
        strPrivate = privateTempFolder();
        ASSERT_TRUE(strPrivate.startsWith(base.path()));
    }
    void TearDown() override
    {
        if (bHadTmp)
            qputenv("TMPDIR", strOldTmp);
        else
            qunsetenv("TMPDIR");
    }

    QTemporaryDir base;
    QString strPrivate;
    QByteArray strOldTmp;
    bool bHadTmp = false;
};

TEST_F(ClearTemporaryFolderTest, DeletesOnlyMatchingFilesOfThePrivateFolder)
{
    struct File {
        QString strPath;
        bool bDeleted;
    };
    const QString strOutside = base.filePath(QStringLiteral("tremor_tmp1.png"));
    // This is a directory with a name that matches the pattern: it and the file inside it must
    // stay.
    ASSERT_TRUE(QDir(strPrivate).mkdir(QStringLiteral("tremor_tmp_dir.png")));
    const File files[] = {
        {strPrivate + QStringLiteral("/tremor_tmp1.png"), true},
        {strPrivate + QStringLiteral("/tremor_tmp.png"), true},
        {strPrivate + QStringLiteral("/tremor_tmp1.PNG"), false},
        {strPrivate + QStringLiteral("/tremor_tmp1.xml"), false},
        {strPrivate + QStringLiteral("/other.png"), false},
        {strPrivate + QStringLiteral("/tremor_tmp_dir.png/tremor_tmp2.png"), false},
        {strOutside, false},
    };
    for (const File& file : files)
        ASSERT_TRUE(writeRepgenFile(file.strPath, "x"));
    // A link in the folder goes; the file it points to, outside, stays.
    ASSERT_EQ(::symlink(QFile::encodeName(strOutside).constData(),
                        QFile::encodeName(strPrivate + QStringLiteral("/tremor_tmp_link.png")).constData()),
              0);

    // The second argument must be 0; the next test shows that 1 is refused.
    EXPECT_TRUE(clearTemporaryFolder(L"tremor_tmp*.png", 0));

    for (const File& file : files) {
        SCOPED_TRACE(file.strPath.toStdString());
        // Only the two regular files directly in the private folder match. "PNG" fails because
        // matching is case-sensitive.
        EXPECT_EQ(!QFile::exists(file.strPath), file.bDeleted);
    }
    EXPECT_FALSE(QFileInfo(strPrivate + QStringLiteral("/tremor_tmp_link.png")).isSymLink());
    EXPECT_TRUE(QFileInfo(strPrivate + QStringLiteral("/tremor_tmp_dir.png")).isDir());
}

TEST_F(ClearTemporaryFolderTest, PatternsThatLeaveTheFolderDeleteNothing)
{
    const QString strOutside = base.filePath(QStringLiteral("tremor_tmp1.png"));
    ASSERT_TRUE(writeRepgenFile(strOutside, "x"));
    ASSERT_TRUE(writeRepgenFile(strPrivate + QStringLiteral("/a.png"), "x"));
    struct Case {
        const char* pszName;
        std::wstring strPattern;
        int nReserved;
    };
    // A pattern holding a separator, a parent reference or an absolute path, an empty pattern, and
    // a reserved argument other than 0 are each refused, and nothing is deleted.
    const Case cases[] = {
        {"parent folder", L"../tremor_tmp*.png", 0},
        {"absolute path", (base.path() + QStringLiteral("/tremor_tmp*.png")).toStdWString(), 0},
        {"backslash", L"..\\tremor_tmp*.png", 0},
        {"empty pattern", L"", 0},
        {"reserved argument not 0", L"*", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_FALSE(clearTemporaryFolder(c.strPattern, c.nReserved));
        EXPECT_TRUE(QFile::exists(strOutside));
        EXPECT_TRUE(QFile::exists(strPrivate + QStringLiteral("/a.png")));
    }
}

TEST(ClearMatchingFilesTest, WildcardsMatchWholeNames)
{
    struct Case {
        const char* pszName;
        std::wstring strPattern;
        bool bDeleted;
    };
    const Case cases[] = {
        {"star in the middle", L"tremor_tmp*.TMP", true},
        {"question mark", L"tremor_tmp??.TMP", true},
        {"question mark too few", L"tremor_tmp?.TMP", false},
        {"prefix only", L"tremor_tmp", false},
        {"stars only", L"**", true},
        {"exact", L"tremor_tmp42.TMP", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        QTemporaryDir dir;
        const QString strFile = dir.filePath(QStringLiteral("tremor_tmp42.TMP"));
        ASSERT_TRUE(writeRepgenFile(strFile, "x"));
        // The call returns true even when no file matched.
        EXPECT_TRUE(detail::clearMatchingFiles(dir.path().toStdString(), c.strPattern));
        EXPECT_EQ(!QFile::exists(strFile), c.bDeleted);
    }
    // A folder that does not exist gives false.
    EXPECT_FALSE(detail::clearMatchingFiles("/nonexistent-folder-of-the-test", L"*"));
}

} // namespace
