#include "ui/console_edit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <iterator>

#include <gtest/gtest.h>

namespace {

TEST(ConsoleEdit, LinesAreColouredByTheirFirstMatchingMarker)
{
    struct Case {
        const char* szLine;
        CConsoleEdit::LineKind kind;
    };
    const Case cases[] = {
        {"Import data from file: a.dat", CConsoleEdit::LineKind::Plain},
        {"the file ERROR: in the middle", CConsoleEdit::LineKind::Error},
        {"WARNING: and ERROR: together", CConsoleEdit::LineKind::Warning},
        {"a warning in lower case", CConsoleEdit::LineKind::Plain},
        {"NOTE: The specified number of frequencies in the file is incorrect.", CConsoleEdit::LineKind::Note},
        {"ВНИМАНИЕ : Указанное число частот неверно.", CConsoleEdit::LineKind::Note},
        {"WARNING: Демпфирование не задано.", CConsoleEdit::LineKind::Warning},
        {"    ", CConsoleEdit::LineKind::Plain},
        {"", CConsoleEdit::LineKind::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szLine);
        EXPECT_EQ(CConsoleEdit::lineKind(QString::fromUtf8(c.szLine)), c.kind);
    }
    EXPECT_EQ(CConsoleEdit::lineColor(CConsoleEdit::LineKind::Warning), QColor(0, 0, 200));
    EXPECT_EQ(CConsoleEdit::lineColor(CConsoleEdit::LineKind::Error), QColor(200, 0, 0));
    EXPECT_EQ(CConsoleEdit::lineColor(CConsoleEdit::LineKind::Note), QColor(0, 150, 0));
    EXPECT_EQ(CConsoleEdit::lineColor(CConsoleEdit::LineKind::Plain), QColor(0, 0, 0));
}

// Where the console shows the character after a tab: at the column a line without tabs shows
// its character of that index, the next multiple of eight.
TEST(ConsoleEdit, TabsAdvanceToTheNextMultipleOfEightColumns)
{
    struct Case {
        const char* szLine;
        int nColumn; // where the last character is shown
    };
    const Case cases[] = {
        {"a\tb", 8},
        {"1234567\tx", 8},
        {"12345678\tx", 16},
        {"\tx", 8},
    };
    CConsoleEdit console;
    console.resize(600, 300);
    console.show();
    console.appendText(QStringLiteral("012345678901234567890123"));
    for (const Case& c : cases)
        console.appendText(QString::fromUtf8(c.szLine));
    QCoreApplication::processEvents();
    const auto xOf = [&console](int nBlock, int nIndex) {
        QTextCursor cursor(console.document()->findBlockByNumber(nBlock));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, nIndex);
        return console.cursorRect(cursor).left();
    };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.szLine);
        const int nLast = static_cast<int>(QString::fromUtf8(c.szLine).size()) - 1;
        EXPECT_EQ(xOf(i + 1, nLast), xOf(0, c.nColumn));
    }
}

TEST(ConsoleEdit, EveryMessageStartsOnALineOfItsOwn)
{
    struct Case {
        const char* szName;
        QStringList texts;
        const char* szShown;
    };
    const Case cases[] = {
        {"without a line feed", {QStringLiteral("one"), QStringLiteral("two")}, "one\ntwo\n"},
        {"a line feed inside and at the end", {QStringLiteral("a\nb\n")}, "a\nb\n"},
        {"the program's line ends", {QStringLiteral("a\r\nb\r\n")}, "a\nb\n"},
        {"an empty text adds an empty line", {QStringLiteral("x"), QString()}, "x\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CConsoleEdit console;
        for (const QString& strText : c.texts)
            console.appendText(strText);
        EXPECT_EQ(console.toPlainText(), QString::fromUtf8(c.szShown));
    }
}

TEST(ConsoleEdit, IsReadOnlyAndAppendingDropsTheSelection)
{
    CConsoleEdit console;
    EXPECT_TRUE(console.isReadOnly());
    console.appendText(QStringLiteral("first"));
    console.selectAll();
    console.appendText(QStringLiteral("second"));
    EXPECT_FALSE(console.textCursor().hasSelection());
    EXPECT_TRUE(console.textCursor().atEnd());
}

} // namespace

namespace {

TEST(ConsoleEdit, LeavesShortcutKeysToTheWindowAndSelectsAllOnCtrlAWhenTheyComeBack)
{
    CConsoleEdit console;
    console.appendText(QStringLiteral("one"));
    console.appendText(QStringLiteral("two"));

    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_A, Qt::ControlModifier);
    override.ignore();
    QCoreApplication::sendEvent(&console, &override);
    EXPECT_FALSE(override.isAccepted());

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&console, &escape);
    EXPECT_EQ(console.toPlainText(), QStringLiteral("one\ntwo\n"));

    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(&console, &selectAll);
    EXPECT_EQ(console.textCursor().selectedText().size(), console.toPlainText().size());

    QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&console, &letter);
    EXPECT_EQ(console.toPlainText(), QStringLiteral("one\ntwo\n"));
}

} // namespace
