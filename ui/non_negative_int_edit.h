#pragma once
// The whole-number edit field that takes no minus sign at all: digits only, 0 to INT_MAX by
// default.
#include "ui/int_edit.h"

class CNonNegativeIntEdit : public CIntEdit {
    Q_OBJECT
public:
    explicit CNonNegativeIntEdit(QWidget* pParent = nullptr);

    // A negative minimum is raised to 0 first.
    void setRange(int nMinimum, int nMaximum);
};
