#pragma once
// A colour sample in the shape of an edit field: it paints its whole area in one colour and
// shows nothing else, not even text typed into it. The line setting dialog shows the line and
// marker colours in three of them; the owner sets crColor and repaints after each change.
#include "core/color.h"

#include <QLineEdit>

class CColorEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CColorEdit(QWidget* pParent = nullptr);

    COLORREF crColor = 0;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
