#pragma once
// A sample of a font and a text colour: the control's text, one line, centred both ways, in the
// widget's font and the given colour over its parent's background, cut with an ellipsis at the
// end when it does not fit.
#include "core/color.h"

#include <QWidget>

class CFontExampleCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CFontExampleCtrl(const QString& strText, QWidget* pParent = nullptr);

    const QString& text() const { return strSample; }
    COLORREF textColor() const { return clrText; }
    void setTextColor(const COLORREF& clr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QString strSample;
    COLORREF clrText = 0;
};
