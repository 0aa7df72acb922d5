#include "ui/console_edit.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

#include <iterator>
#include <map>
#include <utility>
#include <vector>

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

// The pixels of an image that are not white.
std::vector<bool> consoleInkOf(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<bool> ink;
    ink.reserve(static_cast<std::size_t>(rgb.width() * rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* pLine = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ink.push_back(qRed(pLine[x]) != 255 || qGreen(pLine[x]) != 255 || qBlue(pLine[x]) != 255);
    }
    return ink;
}

// The ink of the text drawn once in black, in the console's font, with the top left corner of
// its line at each place from kConsoleNear to kConsoleFar in both directions.
constexpr int kConsoleNear = -4;
constexpr int kConsoleFar = 9;

std::map<std::pair<int, int>, std::vector<bool>> consoleLineDrawnOnce(const QSize& size, const QFont& font,
                                                                       const QString& strText)
{
    std::map<std::pair<int, int>, std::vector<bool>> drawings;
    for (int y = kConsoleNear; y <= kConsoleFar; ++y) {
        for (int x = kConsoleNear; x <= kConsoleFar; ++x) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(x, y + QFontMetrics(font).ascent(), strText);
            painter.end();
            drawings.emplace(std::pair{x, y}, consoleInkOf(image));
        }
    }
    return drawings;
}

// A warning line is drawn a second time one pixel lower, an error line one pixel to the right,
// in the colour of its marker; a note line and a plain line are drawn once. The console's
// rendering of a single line is compared with the line drawn once by itself (wherever the
// console puts it), joined with that drawing moved by the line's offset.
TEST(ConsoleEdit, WarningAndErrorLinesAreDrawnTwiceOnePixelApartNotesOnce)
{
    struct DoubleDrawingCase {
        const char* szLine;
        QPoint offset; // of the second drawing; none for a line drawn once
        QColor colour;
    };
    const DoubleDrawingCase cases[] = {
        {"WARNING: Damping is not set.", QPoint(0, 1), QColor(0, 0, 200)},
        {"ERROR: Cannot open file", QPoint(1, 0), QColor(200, 0, 0)},
        {"NOTE: The specified number of frequencies", QPoint(), QColor(0, 150, 0)},
        {"Import data from file: a.dat", QPoint(), QColor(0, 0, 0)},
    };
    for (const DoubleDrawingCase& c : cases) {
        SCOPED_TRACE(c.szLine);
        CConsoleEdit console;
        console.resize(520, 60);
        console.show();
        const QString strLine = QString::fromUtf8(c.szLine);
        console.appendText(strLine);
        const QImage shown = console.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::vector<bool> shownInk = consoleInkOf(shown);

        bool bHasColour = false;
        for (int y = 0; y < shown.height() && !bHasColour; ++y)
            for (int x = 0; x < shown.width() && !bHasColour; ++x)
                bHasColour = shown.pixelColor(x, y) == c.colour;
        EXPECT_TRUE(bHasColour) << "the line is drawn in " << c.colour.name().toStdString();

        // Where the console puts the line is its own affair: the drawing once is tried at every
        // place near the top left corner.
        const auto drawings = consoleLineDrawnOnce(shown.size(), console.font(), strLine);
        bool bMatched = false;
        for (int y = kConsoleNear; y < kConsoleFar && !bMatched; ++y) {
            for (int x = kConsoleNear; x < kConsoleFar && !bMatched; ++x) {
                std::vector<bool> expected = drawings.at({x, y});
                const std::vector<bool>& second = drawings.at({x + c.offset.x(), y + c.offset.y()});
                for (std::size_t i = 0; i < expected.size(); ++i)
                    expected[i] = expected[i] || second[i];
                bMatched = expected == shownInk;
            }
        }
        EXPECT_TRUE(bMatched) << "the shown line is the line drawn once, joined with it moved by ("
                              << c.offset.x() << ", " << c.offset.y() << ")";
    }
}

// Every character stands in a cell 11 pixels wide and 16 high, the first line's first cell at
// the console's top left corner; a tab takes the cells up to the next multiple of eight.
TEST(ConsoleEdit, CharactersStandInCellsElevenPixelsWideAndSixteenHigh)
{
    CConsoleEdit console;
    console.resize(600, 200);
    console.show();
    console.appendText(QStringLiteral("first\nЖЖЖЖЖЖ\nab\tcd"));
    struct CellCase {
        int nLine;
        int nIndex;
        QPoint topLeft;
    };
    const CellCase cases[] = {
        {0, 0, QPoint(0, 0)},
        {0, 3, QPoint(33, 0)},
        {1, 5, QPoint(55, 16)},
        {2, 3, QPoint(88, 32)},
        {2, 4, QPoint(99, 32)},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "line " << c.nLine << ", character " << c.nIndex);
        QTextCursor cursor(console.document()->findBlockByNumber(c.nLine));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, c.nIndex);
        const QRect rcCell = console.cursorRect(cursor);
        EXPECT_EQ(console.viewport()->mapTo(&console, rcCell.topLeft()), c.topLeft);
        EXPECT_EQ(rcCell.height(), CConsoleEdit::kCellHeight);
    }
}

// The selected cells of a line are shown inverted: from the selection's start (the left edge
// for a selection that began on an earlier line) to its end, or to the end of the line's text
// for a selection that goes on.
TEST(ConsoleEdit, SelectedCellsAreShownInverted)
{
    struct InvertedCells {
        int nRow;
        int nFromColumn;
        int nToColumn;
    };
    struct SelectionCase {
        const char* szName;
        int nStart;
        int nEnd;
        std::vector<InvertedCells> cells;
    };
    // "WARNING: abc" holds positions 0 to 11, its line break 12; "plain\tline" starts at 13 and
    // shows "line" from column 8.
    const SelectionCase cases[] = {
        {"within a line", 2, 6, {{0, 2, 6}}},
        {"over a line break", 9, 15, {{0, 9, 12}, {1, 0, 2}}},
        {"after a tab", 19, 23, {{1, 8, 12}}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CConsoleEdit console;
        console.resize(400, 80);
        console.show();
        console.appendText(QStringLiteral("WARNING: abc\nplain\tline"));
        console.clearFocus();
        const QImage plain = console.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QTextCursor cursor(console.document());
        cursor.setPosition(c.nStart);
        cursor.setPosition(c.nEnd, QTextCursor::KeepAnchor);
        console.setTextCursor(cursor);
        const QImage selected = console.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

        QImage expected = plain;
        for (const InvertedCells& cells : c.cells) {
            const QRect rcCells(cells.nFromColumn * CConsoleEdit::kCellWidth, cells.nRow * CConsoleEdit::kCellHeight,
                                (cells.nToColumn - cells.nFromColumn) * CConsoleEdit::kCellWidth,
                                CConsoleEdit::kCellHeight);
            for (int y = rcCells.top(); y <= rcCells.bottom(); ++y)
                for (int x = rcCells.left(); x <= rcCells.right(); ++x)
                    expected.setPixel(x, y, plain.pixel(x, y) ^ 0x00FFFFFFU);
        }
        EXPECT_TRUE(selected == expected);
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
