#pragma once
// "Reduce number of data points": thins spectrum curves. Runs of equal ordinates shrink to their
// two end points, nearly coincident points merge, then interior points go one by one, smallest
// deviation first, while their deviation from the line through their neighbours stays below a
// share of the largest deviation. Each thinned curve becomes a new record "Cleaning %s".
#include "core/curve_ref.h"
#include "ops/op_result.h"

#include <QString>

#include <vector>

class CRecord;

struct CSpectrumDecimationParams {
    // The share of the largest deviation below which a point may go, in percent (0 or more).
    double dRelativeError = 0.0;
};

// What the thinning of one curve did, for the report in the Messages pane.
struct CDecimationCount {
    QString strName;
    int nBefore = 0;
    int nRemoved = 0;
};

struct CSpectrumDecimationResult : OpResult {
    // One entry per processed curve, in processing order.
    std::vector<CDecimationCount> counts;
};

// The indices of the points that the thinning keeps, ascending, of the nPoints points (x, y).
// The first point always stays, and so does the last unless it coincides with the point before
// it (both coordinates closer than 0.00011); with a relative error of 0 only flat runs and
// coincident points go.
[[nodiscard]] std::vector<int> keptDecimationPoints(const float* pX, const float* pY, int nPoints,
                                                    double dRelativeError);

// The curves the dialog lists: the curves of spectra records whose visible and active flags are
// both set, in chain order.
[[nodiscard]] std::vector<CurveRef> decimationCurves(const CRecord* pFirst);

// One record per curve of vecCurves that the chain from pFirst holds, in that order: kind 0, one
// curve of the kept points named "Cleaning %s" of the source curve's name (made unique over the
// chain and the records made before; the record's source text and short name without the
// suffix), styled as its source (styledCurveCopy, kept by the document), the ordinate range from
// its points; with the zero-value warnings. A curve that loses no point is copied all the same.
[[nodiscard]] CSpectrumDecimationResult decimateSpectra(const CRecord* pFirst, const std::vector<CurveRef>& vecCurves,
                                                        const CSpectrumDecimationParams& params);

// The report line of one curve: its name, "›" and string 61267 with the points before, the
// points removed and the points remaining.
[[nodiscard]] QString decimationReportLine(const CDecimationCount& count);
