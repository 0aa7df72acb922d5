#include "ui/int_edit.h"

#include <limits>
#include <optional>

CIntEdit::CIntEdit(QWidget* pParent) : CNumericEdit(NumericFieldKind::Int, pParent) {}

CIntEdit::CIntEdit(NumericFieldKind kind, QWidget* pParent) : CNumericEdit(kind, pParent) {}

void CIntEdit::setRange(int nMinimum, int nMaximum)
{
    setLimits(nMinimum, nMaximum);
}

int CIntEdit::value() const
{
    const QString strText = text();
    if (const std::optional<double> number = fieldTextNumber(kind(), strText))
        return static_cast<int>(*number);
    // Only digits and a leading minus sign reach the field, so a text without a number of 32
    // bits is a longer number: it stands for the nearest 32-bit limit, which every range
    // below it refuses, never for 0.
    return strText.startsWith(u'-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}
