/*
 * Tests the string-resource helpers: building the product version text, finding the help file,
 * reading texts by id from tab-separated tables in two languages, and the process-wide interface
 * language. Table cases run under SCOPED_TRACE, and the help-file test builds its folders in a
 * temporary directory that is removed with it.
 */
#include "core/string_resources.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(ProductVersionText, FormsWithAndWithoutBuildDate)
{
    struct Case {
        const char* szVersion;
        bool bWithDate;
        const char* szExpected;
    };
    const Case cases[] = {
        {"2.0.24.1001", true, " v2.0_20241001"},
        {"2.0.24.101", true, " v2.0_20240101"},   // day below 1000: a zero is put before it
        {"3.1.23.512", true, " v3.1_20230512"},
        {"3.1.23.1215", true, " v3.1_20231215"},
        {"2.0.24.101", false, " v2.0.24.101"},
        {"", true, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szVersion);
        EXPECT_EQ(productVersionTextFrom(QString::fromUtf8(c.szVersion), c.bWithDate),
                  QString::fromUtf8(c.szExpected));
    }
}

TEST(ProductVersionText, BuildVersionHasTheDatedForm)
{
    // The real build version changes between builds, so only the shape of the dated form is
    // checked.
    const QString strText = productVersionText(true);
    EXPECT_TRUE(strText.startsWith(QStringLiteral(" v"))) << strText.toStdString();
    EXPECT_TRUE(strText.contains(QStringLiteral("_20"))) << strText.toStdString();
}

TEST(HelpFilePath, LanguageFolderFirstThenProgramFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("en-US")));
    QFile english(dir.path() + QStringLiteral("/en-US/TREMOR.CHM"));
    ASSERT_TRUE(english.open(QIODevice::WriteOnly));
    english.close();

    // With true the file inside the en-US folder is returned, since that folder and file exist.
    EXPECT_EQ(helpFilePath(dir.path(), true), dir.path() + QStringLiteral("/en-US/TREMOR.CHM"));
    // No ru-RU folder: the language-neutral file beside the program.
    EXPECT_EQ(helpFilePath(dir.path(), false), dir.path() + QStringLiteral("/TREMOR.CHM"));
}

TEST(LoadString, MissingIdGivesEmptyText)
{
    // An id found in no table gives empty text rather than failing.
    EXPECT_TRUE(loadString(0xFFFFFFF0u).isEmpty());
}

TEST(LoadString, TableLinesAndEscapes)
{
    // Each line is an id, a tab, the English text, a tab and the Russian text in UTF-8; '#' lines
    // and lines without a numeric id are skipped, and a "\r\n" ending is dropped before the last
    // column is read.
    const char* szTable =
        "# comment line\n"
        "100\tOpen\t\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C\n"
        "101\tLine one\\nline two\tA\\tB\r\n"
        "102\tOnly English\n"
        "bad\tignored\tignored\n";
    struct Case {
        unsigned nId;
        int nLanguage;
        QString strExpected;
    };
    // Escaped "\n" and "\t" become real characters, a missing Russian column falls back to the
    // English text, and an absent id gives a null QString.
    const Case cases[] = {
        {100, kLanguageEnglish, QStringLiteral("Open")},
        {100, kLanguageRussian, QString::fromUtf8("\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C")},
        {101, kLanguageEnglish, QStringLiteral("Line one\nline two")},
        {101, kLanguageRussian, QStringLiteral("A\tB")},
        {102, kLanguageRussian, QStringLiteral("Only English")},
        {103, kLanguageEnglish, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nId);
        EXPECT_EQ(detail::lookUpInTableText(szTable, c.nId, c.nLanguage), c.strExpected);
    }
}

TEST(InterfaceLanguage, AnythingButRussianIsEnglish)
{
    // The setting is process-wide; any value but Russian, -1 included, counts as English, and the
    // test leaves English set when it ends.
    setInterfaceLanguage(kLanguageRussian);
    EXPECT_FALSE(isInterfaceEnglish());
    setInterfaceLanguage(-1);
    EXPECT_TRUE(isInterfaceEnglish());
    setInterfaceLanguage(kLanguageEnglish);
    EXPECT_EQ(interfaceLanguage(), kLanguageEnglish);
}

} // namespace
