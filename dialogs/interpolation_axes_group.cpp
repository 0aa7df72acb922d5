/*
 * Builds two titled group boxes side by side, one for the X axis and one for the Y axis, each
 * holding a Linear and a Logarithmic radio button. showAxes checks one button in each group from a
 * ResampleAxes, and axes reads the two choices back.
 */
#include "dialogs/interpolation_axes_group.h"

#include "core/string_resources.h"
#include "ops/spectrum_statistics_strings.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Both buttons have the group box as parent, so Qt's auto-exclusion inside that box makes checking
// one uncheck the other. The X and Y choices stay independent of each other.
QGroupBox* axisGroup(QWidget* pParent, unsigned nTitleId, QRadioButton*& pLinear, QRadioButton*& pLog)
{
    auto* pGroup = new QGroupBox(loadString(nTitleId), pParent);
    pLinear = new QRadioButton(loadString(kStrInterpolationLinear), pGroup);
    pLog = new QRadioButton(loadString(kStrInterpolationLog), pGroup);
    auto* pLayout = new QVBoxLayout(pGroup);
    pLayout->addWidget(pLinear);
    pLayout->addWidget(pLog);
    return pGroup;
}

} // namespace

CInterpolationAxesGroup::CInterpolationAxesGroup(QWidget* pParent) : QWidget(pParent)
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(axisGroup(this, kStrInterpolationX, pLinearX, pLogX));
    pLayout->addWidget(axisGroup(this, kStrInterpolationY, pLinearY, pLogY));
    // Starts from a default-constructed ResampleAxes so that each axis has a checked button before
    // any caller sets its own.
    showAxes({});
}

void CInterpolationAxesGroup::showAxes(const ResampleAxes& axes)
{
    (axes.bLinearX ? pLinearX : pLogX)->setChecked(true);
    (axes.bLinearY ? pLinearY : pLogY)->setChecked(true);
}

// Only the linear buttons are read. False means the logarithmic button is on, because showAxes
// always checks one button of each pair.
ResampleAxes CInterpolationAxesGroup::axes() const
{
    return {pLinearX->isChecked(), pLinearY->isChecked()};
}
