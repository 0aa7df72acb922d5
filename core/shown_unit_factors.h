#pragma once
// The factors that bring a record's values from the base units they are held in to the units
// the plot shows them in: the current unit of the curve's quantity for ordinates, the current
// unit of frequency (spectra) or time (accelerograms) for abscissae. A shown value is the held
// value times the factor; a value typed in the shown unit is held as the typed value divided by
// it. Without unit tables every factor is 1, as the plot then draws the held values.
class CUnits;

// Quantity kinds 0 acceleration, 1 velocity, 2 displacement; 1 for any other kind and for a
// factor that is not a finite number above 0.
[[nodiscard]] double shownOrdinateFactor(const CUnits& units, int nQuantity);
// nRecordKind as CRecord::nKind: spectra over frequency, accelerograms (any other kind) over
// time; 1 for a factor that is not a finite number above 0.
[[nodiscard]] double shownAbscissaFactor(const CUnits& units, int nRecordKind);
