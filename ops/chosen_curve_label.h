#pragma once
// How the dialogs that act on curves chosen in the project tree (ZPA, damping) list them: one
// label per curve, its name and its damping, split at a marker where the dialog lines up the
// damping column.
#include <QString>

class CRecord;

// Where a label is split into its name and damping columns.
inline constexpr char kCurveLabelMarker[] = "^$^";

// "   %s^$^(%.2f%%)" of the curve's name and its damping in percent (-1 when the record has no
// damping for the curve).
[[nodiscard]] QString chosenCurveLabel(const CRecord& record, int nCurve);
