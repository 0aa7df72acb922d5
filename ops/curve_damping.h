#pragma once
// "Set damping value": one damping ratio given to chosen spectrum curves; only the damping
// attribute changes, the ordinates stay.
#include "core/curve_ref.h"

#include <QStringList>

#include <vector>

class CRecord;

// One label per chosen curve the chain from pFirst still holds, in the given order
// (chosenCurveLabel).
[[nodiscard]] QStringList dampingLabels(const CRecord* pFirst, const std::vector<CurveRef>& vecCurves);

// The dampings a curve may be given, in percent: 0 to 100, both included.
[[nodiscard]] bool isDampingInRange(float fDamping);

// Gives every chosen curve of the chain the damping; returns how many curves had another one
// before.
int setCurveDampings(CRecord* pFirst, const std::vector<CurveRef>& vecCurves, float fDamping);

// The tree icon of a curve once it has a damping: a spectrum without damping (2 shown, 3
// hidden) takes the form with damping (0, 1); every other icon stays.
[[nodiscard]] int dampedCurveIcon(int nIcon);
