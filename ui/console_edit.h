#pragma once
// The text area of the "Messages" pane: read-only, without line wrapping, tab stops every 8
// columns. It draws its text itself, a row of fixed cells per line, through an off-screen
// image: every line in black, then a line with a marker once more in the marker's colour,
// "WARNING:" blue and again one pixel lower, "ERROR:" red and again one pixel to the right,
// "NOTE:" and "ВНИМАНИЕ :" green; the selection inverted. The user can scroll, select and
// copy but not type. Keys the main frame maps (its accelerators) reach the frame's commands,
// not the console.
#include <QColor>
#include <QFont>
#include <QPlainTextEdit>

class CConsoleEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    enum class LineKind { Plain, Warning, Error, Note };

    explicit CConsoleEdit(QWidget* pParent = nullptr);

    // Appends a message at the end: "\n" starts a new line and a text that does not end with
    // one gets it, so every message starts on a line of its own. A selection is dropped and
    // the end scrolled into view.
    void appendText(const QString& strText);
    // Empties the console (a new document, an interface reload).
    void clearText();

    // The marker of a line, searched anywhere in it with exact case, in the order WARNING,
    // ERROR, NOTE; a line of blanks only is plain.
    static LineKind lineKind(const QString& strLine);
    static QColor lineColor(LineKind kind);
    // Tab stops stand every this many character columns.
    static constexpr int kTabColumns = 8;
    // The character cell of the console's font, in pixels.
    static constexpr int kCellWidth = 11;
    static constexpr int kCellHeight = 16;

    // The line with every tab replaced by the spaces up to the next tab stop.
    static QString expandTabs(QStringView line);
    // The column at which the character nIndex of the line stands once its tabs are expanded.
    static int expandedColumn(QStringView line, qsizetype nIndex);
    // A fixed-pitch "Courier New" (or the fixed-pitch face the desktop has in its place) of
    // normal weight whose character cell is kCellWidth by kCellHeight pixels.
    static QFont consoleFont();

protected:
    bool event(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    // Maximises the pane the console stands in, then selects the word as usual.
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    bool bPainting = false;
};
