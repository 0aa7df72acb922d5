#pragma once
// A small button in a pane's caption (close and maximise). A click counts only when the button
// was pressed and released over it; moving off while pressed ends the press, so a release after
// coming back does nothing. The state bits follow the pane's needs: hot (the mouse is over it),
// pressed (a press began on it) and drawn (painted since the last change).
#include <QToolButton>

class CCaptionButton : public QToolButton
{
    Q_OBJECT
public:
    enum StateBit : unsigned { kHot = 1, kPressed = 2, kDrawn = 4 };

    CCaptionButton(int nId, const QString& strGlyph, QWidget* pParent = nullptr);

    int id() const { return nId; }
    unsigned state() const { return dwState; }
    void resetState();
    // The glyph: "r" close, "1" maximise, "2" restore; drawn as a small picture of its own.
    void setGlyph(const QString& strGlyph);
    QString glyph() const { return strGlyph; }

    // The state machine, with a point in the button's own coordinates; each returns the id when
    // the event hit the button in a way that counts (onButtonUp: a completed click), else 0.
    int onMouseMove(const QPoint& pt);
    int onButtonDown(const QPoint& pt);
    int onButtonUp(const QPoint& pt);

signals:
    void activated(int nId);

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    bool hit(const QPoint& pt) const { return rect().contains(pt); }
    void changeState(unsigned dwNew);

    int nId;
    unsigned dwState = 0;
    QString strGlyph;
};
