/*
 * A row widget with a non-negative integer field between two labels. showCount writes a count as
 * text, confirmCount leaves the check to the field, and count converts the field's value to
 * unsigned.
 */
#include "dialogs/repeat_count_row.h"

#include "core/string_resources.h"
#include "ops/spectrum_statistics_strings.h"
#include "ui/non_negative_int_edit.h"

#include <QHBoxLayout>
#include <QLabel>

CRepeatCountRow::CRepeatCountRow(QWidget* pParent) : QWidget(pParent)
{
    pEdit = new CNonNegativeIntEdit(this);
    pEdit->setMaximumWidth(60);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(new QLabel(loadString(kStrRepeatWithShift), this));
    pLayout->addWidget(pEdit);
    pLayout->addWidget(new QLabel(loadString(kStrRepeatTimes), this));
    // The stretch keeps the labels and the field at the left of the row.
    pLayout->addStretch();
}

void CRepeatCountRow::showCount(unsigned nCount)
{
    pEdit->setFieldText(QString::number(nCount));
}

unsigned CRepeatCountRow::count() const
{
    return static_cast<unsigned>(pEdit->value());
}

bool CRepeatCountRow::confirmCount()
{
    return pEdit->confirmValue();
}
