/*
 * Checks how the string-table filter format becomes Qt name filters; in that format, display text
 * and pattern alternate between bars and two bars end the list. Patterns split at semicolons each
 * gain an upper-case twin, and *.* becomes *. Text without parentheses gets the patterns appended,
 * and an empty string gives no filters.
 */
#include "commands/document_file_dialogs.h"

#include <gtest/gtest.h>

TEST(DocumentFileDialogs, StringTableFiltersBecomeQtNameFilters)
{
    struct Case {
        const char* szName;
        const char* szFilter;
        QStringList expected;
    };
    const Case cases[] = {
        {"two types", "Tremor-QS project files (*.trp)|*.trp|Tremor-QS XML project files (*.trpx)|*.trpx||",
         {QStringLiteral("Tremor-QS project files (*.trp *.TRP)"),
          QStringLiteral("Tremor-QS XML project files (*.trpx *.TRPX)")}},
        {"patterns split at semicolons", "Spectra files (*.dat;*rs)|*.dat; *.rs||",
         {QStringLiteral("Spectra files (*.dat *.DAT *.rs *.RS)")}},
        {"every file", "All files (*.*)|*.*||", {QStringLiteral("All files (*)")}},
        {"text without parentheses", "Kelvar|*.vm||", {QStringLiteral("Kelvar (*.vm *.VM)")}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(qtNameFilters(QString::fromUtf8(c.szFilter)), c.expected);
    }
}
