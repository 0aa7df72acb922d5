#pragma once
// The warning balloon of a numeric edit field: a small window under the field with a warning
// icon, a bold title and the message, kept on the screen (above the field when there is no
// room under it).
//
// It is a window of its own rather than the application's tool tip, because a tool tip goes
// away at the next mouse press, focus change or mouse leave anywhere in the program: the
// message of a dialog confirmed with the mouse would vanish before the user saw it. The
// balloon instead stays until the user edits the field, clicks the balloon, the field's window
// is moved, hidden or loses the activation, the field shows another balloon or hides it, or
// kBalloonShownMs have passed.
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLabel;

class CFieldBalloon : public QFrame {
public:
    // How long a balloon stays when nothing else takes it away.
    static constexpr int kBalloonShownMs = 10000;

    // pField: the widget the balloon points at; it owns the balloon.
    explicit CFieldBalloon(QWidget* pField);

    void showMessage(const QString& strTitle, const QString& strMessage);

    QString titleText() const;
    QString messageText() const;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    void watchWindow();
    // Top left of the balloon: under the field, moved within the screen's free area.
    QPoint placeOnScreen() const;

    QWidget* pAnchor;
    QPointer<QWidget> pWatchedWindow;
    QLabel* pTitle = nullptr;
    QLabel* pMessage = nullptr;
    QTimer hideTimer;
};
