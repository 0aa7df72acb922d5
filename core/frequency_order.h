#pragma once
// The order of a spectrum's points. A spectrum curve is held with its points in ascending order
// of frequency wherever the program holds it: every operation, the ZPA of an unset curve (the
// value at its highest frequency, which is its last ordinate), the ranges and the writers take
// its first point as its lowest frequency and its last as its highest. The places where points
// come in from the user or from a file in an order of their own put them in this order here;
// the spectrum imports put them in order with their own check, which reports each point it
// moves.
#include <vector>

class CRecord;

// The positions 0 .. nPoints - 1 of the points in ascending order of their frequencies x. The
// order is stable: points of one frequency (a vertical step) keep the order they were given in.
// A frequency that is not a number goes last, so that the order is a strict one.
[[nodiscard]] std::vector<int> ascendingFrequencyOrder(const float* x, int nPoints);

// Puts the first nPoints points of curve nCurve (clamped to the points its arrays hold) in
// ascending order of frequency, each abscissa with its ordinate. True when a point moved.
// Nothing else of the record depends on the order of the points: the ranges are extremes, a
// ZPA that is set stays, and one that is unset is read from the points when it is asked for.
bool sortCurveByFrequency(CRecord& record, int nCurve, int nPoints);

// Every curve of a spectra record with its points in use (pNumPoints) in ascending order of
// frequency; an accelerogram record is left as it is. True when a point moved.
bool sortSpectrumByFrequency(CRecord& record);
