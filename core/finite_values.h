#pragma once
// Whether a record holds finite numbers only. What an operation or a generation computes, and
// what an import reads, joins the document only so: a result beyond the float range (3.4E+38 in
// magnitude) is stored as an infinity, and neither a plot, a project file nor a later operation
// can take an infinity or a NaN as a value.
#include "core/document_strings.h"

#include <QString>
#include <QStringList>

class CRecord;

// True when a float holds the double: a finite number within 3.4E+38 (FLT_MAX) in magnitude.
[[nodiscard]] bool fitsFloat(double dValue);

// The gap between single-precision numbers at fValue: from its magnitude to the next float
// away from 0 (for the largest float, to the one below it). A number rounded to fValue moved
// by at most half of it. 0 for a value that is not finite.
[[nodiscard]] double floatSpacing(float fValue);
// The same for doubles: the gap from the magnitude of dValue to the next double away from 0
// (for the largest double, to the one below it); 0 for a value that is not finite.
[[nodiscard]] double doubleSpacing(double dValue);

// The names of the curves that hold a value that is not a finite number in any float the record
// stores for them: the abscissae and ordinates (the points in use), the damping, the ZPA and the
// plot region. In curve order. An unset damping or ZPA (negative) is finite.
[[nodiscard]] QStringList curvesNotFinite(const CRecord& record);

// The Messages-pane line that refuses the record, naming those curves (string nStringId, by
// default kStrResultNotFinite, with the names joined by ", "); empty when every value is finite.
[[nodiscard]] QString notFiniteRefusal(const CRecord& record, unsigned nStringId = kStrResultNotFinite);
