/*
 * Runs qtNameFilters over table-driven filter strings, made of bar-separated text and pattern
 * pairs ended by a double bar, and compares the list of Qt name filters each one yields.
 */
#include "ui/qt_name_filters.h"

#include <gtest/gtest.h>

TEST(QtNameFilters, StringTableFiltersBecomeQtNameFilters)
{
    struct Case {
        const char* szName;
        const char* szFilter;
        NameFilterLabel eLabel;
        QStringList expected;
    };
    // FromPatterns rebuilds the bracket from the patterns, adds an uppercase twin to each one and
    // turns *.* into *, so "(*.dat;*rs)" becomes "(*.dat *.DAT *.rs *.RS)". AsWritten keeps the
    // text, adds the patterns in brackets only where the text has none, and turns semicolons into
    // blanks. An empty string yields no filters.
    const Case cases[] = {
        {"two types", "Tremor-QS project files (*.trp)|*.trp|Tremor-QS XML project files (*.trpx)|*.trpx||",
         NameFilterLabel::FromPatterns,
         {QStringLiteral("Tremor-QS project files (*.trp *.TRP)"),
          QStringLiteral("Tremor-QS XML project files (*.trpx *.TRPX)")}},
        {"patterns split at semicolons", "Spectra files (*.dat;*rs)|*.dat; *.rs||", NameFilterLabel::FromPatterns,
         {QStringLiteral("Spectra files (*.dat *.DAT *.rs *.RS)")}},
        {"every file", "All files (*.*)|*.*||", NameFilterLabel::FromPatterns, {QStringLiteral("All files (*)")}},
        {"text without parentheses", "Kelvar|*.vm||", NameFilterLabel::FromPatterns,
         {QStringLiteral("Kelvar (*.vm *.VM)")}},
        {"empty", "", NameFilterLabel::FromPatterns, {}},
        {"as written: texts with their patterns", "DAT Files (*.dat)|*.dat|All Files (*.*)|*.*||",
         NameFilterLabel::AsWritten, {QStringLiteral("DAT Files (*.dat)"), QStringLiteral("All Files (*.*)")}},
        {"as written: patterns appended", "Spectra|*.dat;*.rs||", NameFilterLabel::AsWritten,
         {QStringLiteral("Spectra (*.dat *.rs)")}},
        // Qt splits bracketed patterns at blanks: a semicolon left in would hide every .dat file.
        {"as written: semicolons in the brackets", "All accelerogram files(*.dat; *.th)|*.dat; *.th||",
         NameFilterLabel::AsWritten, {QStringLiteral("All accelerogram files(*.dat *.th)")}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE tags any failure with the case name, so the one loop still shows which row
        // broke.
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(qtNameFilters(QString::fromUtf8(c.szFilter), c.eLabel), c.expected);
    }
}
