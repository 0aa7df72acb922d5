#include "ops/spectrum_decimation.h"

#include "core/record.h"
#include "io/message_format.h"
#include "ops/picked_curves.h"
#include "ops/spectrum_thinning_strings.h"
#include "ops/styled_curve_copy.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Points closer than this in both coordinates are one point (Hz and the ordinate's unit alike).
constexpr double kCoincidence = 0.00011;
// The mark of a point that the deviation step never removes, and the deviation of the end points.
constexpr double kProtected = 9e99;
constexpr double kProtectedFrom = 9e90;
constexpr double kEndDeviation = 9e99;

struct WorkPoint {
    double x = 0.0;
    double y = 0.0;
    double mark = 0.0;
    int nSource = 0;
};

bool isRemovable(const WorkPoint& point) { return point.mark < kProtectedFrom; }

// A run of three or more equal ordinates keeps its two end points, both protected.
void collapseFlatRuns(std::vector<WorkPoint>& points)
{
    const auto isFlat = [&points](std::size_t i) { return std::fabs(points[i].y - points[i + 1].y) < DBL_EPSILON; };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (!isFlat(i))
            continue;
        std::size_t j = i + 1;
        while (j + 1 < points.size() && isFlat(j))
            ++j;
        if (j - i < 2)
            continue;
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 1), points.begin() + static_cast<std::ptrdiff_t>(j));
        points[i].mark = kProtected;
        points[i + 1].mark = kProtected;
    }
}

// After a removal the scan goes on past the point that moved into place, as it always has.
void removeCoincidentPoints(std::vector<WorkPoint>& points)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (std::fabs(points[i].x - points[i - 1].x) < kCoincidence &&
            std::fabs(points[i].y - points[i - 1].y) < kCoincidence)
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The distance of point i from the line through its neighbours, in single precision; when the
// neighbours coincide there is no line, and the distance to the neighbour is taken.
double pointDeviation(const std::vector<WorkPoint>& points, std::size_t i)
{
    if (i == 0 || i + 1 >= points.size())
        return kEndDeviation;
    const auto x0 = static_cast<float>(points[i - 1].x);
    const auto y0 = static_cast<float>(points[i - 1].y);
    const auto x1 = static_cast<float>(points[i].x);
    const auto y1 = static_cast<float>(points[i].y);
    const auto x2 = static_cast<float>(points[i + 1].x);
    const auto y2 = static_cast<float>(points[i + 1].y);
    const float fDenominator = std::sqrt((y0 - y2) * (y0 - y2) + (x2 - x0) * (x2 - x0));
    if (!(fDenominator > 0.0f))
        return std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    return std::fabs((y0 - y2) * x1 + (x2 - x0) * y1 + (x0 * y2 - x2 * y0)) / fDenominator;
}

void removeByDeviation(std::vector<WorkPoint>& points, double dRelativeError)
{
    removeCoincidentPoints(points);
    if (points.size() < 3)
        return;
    std::vector<double> vecDeviation(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        vecDeviation[i] = pointDeviation(points, i);

    double dLargest = 0.0;
    double dSmallest = 9e9;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        dLargest = std::max(dLargest, vecDeviation[i]);
        if (isRemovable(points[i]))
            dSmallest = std::min(dSmallest, vecDeviation[i]);
    }
    const double dThreshold = dRelativeError / 100.0 * dLargest;

    for (;;) {
        std::size_t nFound = 0;
        for (std::size_t i = 1; i + 1 < points.size() && nFound == 0; ++i) {
            if (std::fabs(vecDeviation[i] - dSmallest) <= DBL_EPSILON && vecDeviation[i] < dThreshold &&
                isRemovable(points[i]))
                nFound = i;
        }
        if (nFound == 0)
            return;
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(nFound));
        vecDeviation.erase(vecDeviation.begin() + static_cast<std::ptrdiff_t>(nFound));
        for (std::size_t i = nFound - 1; i <= nFound && i < points.size(); ++i) {
            if (isRemovable(points[i]))
                vecDeviation[i] = pointDeviation(points, i);
        }
        // From here on the protected points count too: a protected point with the smallest
        // deviation ends the thinning.
        dSmallest = 9e90;
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            dSmallest = std::min(dSmallest, vecDeviation[i]);
    }
}

} // namespace

std::vector<int> keptDecimationPoints(const float* pX, const float* pY, int nPoints, double dRelativeError)
{
    std::vector<WorkPoint> points;
    for (int i = 0; i < nPoints; ++i) {
        const auto k = static_cast<std::size_t>(i);
        points.push_back({pX[k], pY[k], 0.0, i});
    }
    collapseFlatRuns(points);
    removeByDeviation(points, dRelativeError);
    std::vector<int> vecKept;
    vecKept.reserve(points.size());
    for (const WorkPoint& point : points)
        vecKept.push_back(point.nSource);
    return vecKept;
}

std::vector<CurveRef> decimationCurves(const CRecord* pFirst)
{
    return shownCurves(pFirst, CRecord::kSpectra);
}

CSpectrumDecimationResult decimateSpectra(const CRecord* pFirst, const std::vector<CurveRef>& vecCurves,
                                          const CSpectrumDecimationParams& params)
{
    CSpectrumDecimationResult result;
    for (const CurveRef& ref : vecCurves) {
        const CRecord* pSource = findRecordById(pFirst, ref.nRecordId);
        if (pSource == nullptr || ref.nCurve < 0 || ref.nCurve >= pSource->nCurveCount)
            continue;
        const auto s = static_cast<std::size_t>(ref.nCurve);
        const std::vector<float>& x = pSource->ppX[s];
        const std::vector<float>& y = pSource->ppY[s];
        const int nPoints = std::clamp(pSource->pNumPoints[s], 0, static_cast<int>(std::min(x.size(), y.size())));
        const std::vector<int> vecKept = keptDecimationPoints(x.data(), y.data(), nPoints, params.dRelativeError);

        const QString strName = pSource->curveName(ref.nCurve);
        const QString strCleaned = QStringLiteral("Cleaning ") + strName;
        std::unique_ptr<CRecord> pRecord =
            styledCurveCopy(*pSource, ref.nCurve, static_cast<int>(vecKept.size()), CRecord::kSpectra);
        if (pRecord == nullptr)
            continue;
        pRecord->curveNames[0] = result.uniqueCurveName(strCleaned, pFirst);
        pRecord->strSourceFile = strCleaned;
        pRecord->strShortName = strCleaned;
        for (std::size_t j = 0; j < vecKept.size(); ++j) {
            const auto k = static_cast<std::size_t>(vecKept[j]);
            pRecord->ppX[0][j] = x[k];
            pRecord->ppY[0][j] = y[k];
        }
        setOrdinateRangeFromPoints(*pRecord);
        result.counts.push_back({strName, nPoints, nPoints - static_cast<int>(vecKept.size())});
        result.addZeroValueWarnings(*pRecord);
        result.addRecord(std::move(pRecord), true);
        result.records.back().bKeepStyle = true;
    }
    return result;
}

QString decimationReportLine(const CDecimationCount& count)
{
    // "›" (U+203A, byte 0x9B of Windows-1251) joins the curve's name to its report, with no
    // blank either side.
    constexpr QChar kDecimationNameMark(0x203A);
    return count.strName + kDecimationNameMark +
           formatStringId(kStrDecimationReport, count.nBefore, count.nRemoved, count.nBefore - count.nRemoved);
}
