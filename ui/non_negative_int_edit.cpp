/*
 * A whole-number field of the NonNegativeInt kind whose range setter never lets the minimum below
 * 0.
 */
#include "ui/non_negative_int_edit.h"

#include <algorithm>

CNonNegativeIntEdit::CNonNegativeIntEdit(QWidget* pParent) : CIntEdit(NumericFieldKind::NonNegativeInt, pParent) {}

void CNonNegativeIntEdit::setRange(int nMinimum, int nMaximum)
{
    CIntEdit::setRange(std::max(nMinimum, 0), nMaximum);
}
