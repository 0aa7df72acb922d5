#pragma once
// Merging of points with coincident frequencies in a freshly imported spectrum: each run of
// neighbouring points whose frequencies lie within FLT_EPSILON of each other becomes one point
// at the frequency of the run's last point, with the minimum, maximum or mean of the run's
// ordinates.
#include <QString>

#include <vector>

class CRecord;

// Treatments of coincident frequencies (the modes of the choice dialog).
constexpr int kCoincidentNotChosen = 0;
constexpr int kCoincidentRefuse = 1;
constexpr int kCoincidentKeepMinimum = 2;
constexpr int kCoincidentKeepMaximum = 3;
constexpr int kCoincidentKeepMean = 4;

// Merges every curve of the record in place (methods 2, 3, 4; any other method merges each
// run into an ordinate 0). The curve's arrays keep their size: the merged points fill their
// start, the rest becomes 0, and the curve's number of points drops to the merged count; the
// record's point count stays. One line per curve goes to the Messages pane, also for a curve
// that had no run.
void mergeCoincidentFrequencies(CRecord& record, int nMethod);

// The ordinate of one run: its minimum (method 2), maximum (3) or mean in double precision
// rounded to single (4); 0 for any other method or an empty run.
float coincidentGroupOrdinate(const std::vector<float>& values, int nMethod);

// The name of the treatment in the language of the settings (built in, not a string-table
// text); "Method not found!" for a method outside 1 to 4.
QString coincidentMethodName(int nMethod);
