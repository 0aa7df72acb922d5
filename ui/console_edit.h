#pragma once
// The text area of the "Messages" pane: read-only, fixed-pitch, without line wrapping, tab
// stops every 8 columns, and lines coloured by their marker: "WARNING:" blue, "ERROR:" red,
// "NOTE:" and "ВНИМАНИЕ :" green. The user can scroll, select and copy but not type.
// Keys the main frame maps (its accelerators) reach the frame's commands, not the console.
#include <QColor>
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

protected:
    bool event(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    // Maximises the pane the console stands in, then selects the word as usual.
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
};
