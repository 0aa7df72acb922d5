#pragma once
// A drop-down list that shows pictures instead of texts: in picture mode each entry is a
// short black line with one marker shape in its middle (entries 0 to 6: none, cross, diamond,
// square, triangle, circle, hourglass); in pen-style mode each entry is a 3 px line in the
// control's colour and one dash pattern (0 solid, 1 dash, 2 dash-dot, 3 dash-dot-dot; 4 to
// 10 solid). The owner fills the entries, selects one by index and reads the index back; the
// control only draws. A disabled control draws in light grey.
#include "core/color.h"

#include <QComboBox>

class CLineStyleComboBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kPictureMode = 1;
    static constexpr int kPenStyleMode = 2;
    // Every entry is measured as 20 x 20 px.
    static constexpr int kEntrySize = 20;

    explicit CLineStyleComboBox(QWidget* pParent = nullptr);

    void setPenStyleMode() { nMode = kPenStyleMode; }
    int mode() const { return nMode; }
    // The line colour of pen-style mode; the owner redraws the list after a change.
    void setColor(COLORREF clr);
    COLORREF color() const { return clrLine; }

    // Draws entry nIndex into rc (the list's rows and the closed box share it). An index
    // without a picture (below 0, above 6 in picture mode, above 10 in pen-style mode) draws
    // nothing, and so does a mode other than the two.
    void drawEntry(QPainter& painter, const QRect& rc, int nIndex, bool bEnabled) const;

    // The dash pattern of a pen-style entry.
    static Qt::PenStyle penStyleOfEntry(int nIndex);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int nMode = kPictureMode;
    COLORREF clrLine = 0;
};
