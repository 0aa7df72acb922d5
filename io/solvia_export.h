#pragma once
// The response-spectrum input of the finite-element program SOLVIA (its RSPECTRUM keyword):
// one file per curve, written only.
#include <QString>

class CRecord;

// The text of one curve: the title line by the curve's quantity (acceleration and velocity
// "TYPE=ACCELERATION", displacement "TYPE=DISPLACEMENT", any other quantity no title) with the
// curve's name unchanged in TITLESTRING; the line of the damping halved, as it is and doubled
// ("%.1f", single precision); then per point "%.3f %.8f %.8f %.8f" of the frequency and three
// times the ordinate. Lines end with a line feed; nothing follows the last point.
QString solviaCurveText(const CRecord& record, int nCurve);
