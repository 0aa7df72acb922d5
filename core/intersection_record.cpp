#include "core/intersection_record.h"

#include "core/curve_colors.h"
#include "core/record.h"
#include "core/record_units.h"
#include "core/segment_intersection.h"
#include "core/tremor_doc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Half-height added to the vertical test segment, so that it always spans the ordinates of
// the curve segment it is tested against.
constexpr double kVerticalMargin = 10.0;
// The last output of the walk stands between two points of its path.
constexpr std::size_t kBetweenPathPoints = std::numeric_limits<std::size_t>::max();

std::vector<PlanePoint> walkPath(const CRecord& source, int nCurve, float fMin, float fMax)
{
    const auto i = static_cast<std::size_t>(nCurve);
    const std::vector<float>& x = source.ppX[i];
    const std::vector<float>& y = source.ppY[i];
    const int n = std::min<int>(source.pNumPoints[i], static_cast<int>(std::min(x.size(), y.size())));
    std::vector<PlanePoint> path;
    for (int j = x[0] > fMin ? 0 : 1; j < n; ++j)
        path.push_back({x[static_cast<std::size_t>(j)], y[static_cast<std::size_t>(j)]});
    const float fLastX = x[static_cast<std::size_t>(n - 1)];
    const float fLastY = y[static_cast<std::size_t>(n - 1)];
    if (fMax > fLastX)
        path.push_back({fMax, fLastY});
    return path;
}

std::vector<PlanePoint> resample(const float* pTargetX, int nTargetCount, float fFirstY,
                                 const std::vector<PlanePoint>& path)
{
    // The walk's points: the first target's, then the path. The current segment runs from
    // points[nAt] to points[nAt + 1].
    std::vector<PlanePoint> points;
    points.reserve(path.size() + 1);
    points.push_back({pTargetX[0], fFirstY});
    points.insert(points.end(), path.begin(), path.end());
    std::vector<PlanePoint> out;
    out.reserve(static_cast<std::size_t>(nTargetCount));
    out.push_back(points.front());
    std::size_t nAt = 0;
    // The point the last output stands on, or kBetweenPathPoints.
    std::size_t nOn = 0;
    for (int j = 1; j < nTargetCount; ++j) {
        const double dTarget = pTargetX[j];
        // A target repeated where the curve steps (neighbours of one abscissa) climbs the step:
        // each repetition takes the next point there, so both sides of the step are kept.
        if (dTarget == static_cast<double>(pTargetX[j - 1]) && nOn != kBetweenPathPoints
            && nOn + 1 < points.size() && points[nOn + 1].x == dTarget) {
            nAt = nOn;
            ++nOn;
            out.push_back({dTarget, points[nOn].y});
            continue;
        }
        if (nAt + 1 >= points.size()) {
            out.push_back({dTarget, points[nAt].y});
            nOn = kBetweenPathPoints;
            continue;
        }
        for (;;) {
            const PlanePoint& p = points[nAt];
            const PlanePoint& q = points[nAt + 1];
            const PlanePoint lower{dTarget, std::min(p.y, q.y) - kVerticalMargin};
            const PlanePoint upper{dTarget, std::max(p.y, q.y) + kVerticalMargin};
            const SegmentIntersection r = intersectSegments(p, q, lower, upper);
            if (r.kind == SegmentIntersection::kTouching || r.kind == SegmentIntersection::kInside) {
                out.push_back({dTarget, r.y});
                break;
            }
            if (r.kind == SegmentIntersection::kCollinear) {
                out.push_back({dTarget, q.y});
                break;
            }
            if (nAt + 2 >= points.size()) {
                // End of the path: the walk stops here instead of running past it.
                out.push_back({dTarget, q.y});
                ++nAt;
                break;
            }
            ++nAt;
        }
        nOn = kBetweenPathPoints;
        if (nAt + 1 < points.size() && points[nAt + 1].x == dTarget)
            nOn = nAt + 1;
        else if (points[nAt].x == dTarget)
            nOn = nAt;
    }
    return out;
}

void dropRepeatedPoints(std::vector<PlanePoint>& points)
{
    for (std::size_t j = 1; j < points.size();) {
        const bool bRepeated = std::fabs(points[j].x - points[j - 1].x) < FLT_EPSILON &&
                               std::fabs(points[j].y - points[j - 1].y) < FLT_EPSILON;
        if (bRepeated)
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(j));
        else
            ++j;
    }
}

} // namespace

CRecord* makeIntersectionRecord(const float* pTargetX, int nTargetCount, CRecord& source, int nCurve,
                                float fMin, float fMax, const CRecord* pChain, int /*nUnused*/)
{
    if (pTargetX == nullptr || nTargetCount < 1 || nCurve < 0 || nCurve >= source.nCurveCount)
        return nullptr;
    const auto i = static_cast<std::size_t>(nCurve);
    if (source.pNumPoints[i] < 1 || source.ppX[i].empty() || source.ppY[i].empty())
        return nullptr;

    std::vector<PlanePoint> points =
        resample(pTargetX, nTargetCount, source.ppY[i][0], walkPath(source, nCurve, fMin, fMax));
    dropRepeatedPoints(points);
    const int nPoints = static_cast<int>(points.size());

    auto* pRecord = new CRecord(CRecord::kSpectra);
    pRecord->allocate(nPoints, 2);
    if (pRecord->nCurveCount != 1) {
        delete pRecord;
        return nullptr;
    }
    for (int j = 0; j < nPoints; ++j) {
        const auto k = static_cast<std::size_t>(j);
        pRecord->ppX[0][k] = static_cast<float>(points[k].x);
        pRecord->ppY[0][k] = static_cast<float>(points[k].y);
    }
    pRecord->pNumPoints[0] = nPoints;
    pRecord->pDamping[0] = source.pDamping[i];
    pRecord->pActive[0] = 1;
    pRecord->pVisible[0] = 0;
    pRecord->pMarkerStyle[0] = 0;
    pRecord->pMarkerSize[0] = 3;
    pRecord->pQuantity[0] = 0;
    const QString strName = QStringLiteral("X_INT ") + source.curveName(nCurve);
    pRecord->curveNames[0] = makeUniqueCurveName(strName, pChain);
    pRecord->nImportFormat = -1;
    pRecord->strSourceFile = strName;
    pRecord->strShortName = QStringLiteral("X_INT");
    assignCurveColors(*pRecord, pChain);
    CTremorDoc::updateRecordRanges(pRecord);

    // Walk from the source, which need not be the head of its chain.
    CRecord* pFrom = &source;
    appendRecordChain(pFrom, pRecord);

    warnZeroValues(*pRecord);
    return pRecord;
}
