#pragma once
// The change of ZPA of the spectrum curves chosen in the project tree: what the dialog is
// opened with, and the values it sets.
#include "core/curve_ref.h"
#include "ops/chosen_curve_label.h"

#include <QString>
#include <QStringList>

#include <vector>

class CRecord;

struct CZpaChoice {
    // One label per chosen curve (chosenCurveLabel).
    QStringList labels;
    // The mean of their ZPAs in single precision; 0 without a curve.
    float fMeanZpa = 0.0f;
    // The quantity the curves share (0 acceleration, 1 velocity, 2 displacement), which decides
    // the unit the dialog shows their ZPA in; -1 without a curve or when they differ.
    int nQuantity = -1;
};

// The chosen curves of spectra records that the chain from pFirst still holds, in the order
// given. Their ZPAs are read through CRecord::zpa, so an unset one is stored as the curve's
// last ordinate already here, whatever the dialog's answer.
[[nodiscard]] CZpaChoice collectZpaChoice(CRecord* pFirst, const std::vector<CurveRef>& vecChosen);

// A ZPA the command accepts: 0 < fZpa ≤ 100.
[[nodiscard]] bool isAcceptedZpa(float fZpa);

// Sets the ZPA of every chosen spectrum curve that the chain still holds: its own last ordinate
// with bDefault (a curve without points keeps its ZPA), else fZpa, unchecked. Returns the
// number of curves whose ZPA changed.
int setChosenZpa(CRecord* pFirst, const std::vector<CurveRef>& vecChosen, float fZpa, bool bDefault);
