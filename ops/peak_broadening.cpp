#include "ops/peak_broadening.h"

#include "core/color.h"
#include "core/record.h"
#include "core/segment_intersection.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "ops/peak_broadening_strings.h"
#include "ops/picked_curves.h"
#include "ops/upper_envelope.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <utility>

namespace {

// The ray from a piece's end and the horizontal levels reach this far; a ray that hits no
// level gives this negative as its point.
constexpr double kFarDistance = 65535.0;
// A piece's end drops to the base level this far outside it (Hz), nearly vertically.
constexpr float kDropOffset = 0.001f;
// Curve points taken into a piece move this far along (three float epsilons), off the piece's
// own points.
constexpr float kAlongShift = 3.5762787e-7f;
constexpr double kThinTolerance = 1e-5;

enum PieceKind : int { kNoPiece = 0, kPeakPiece = 1, kFlatRun = 2 };

constexpr std::size_t kNoCut = static_cast<std::size_t>(-1);

// A piece's points run in the curve's order, their frequencies ascending; two neighbours may
// share a frequency (a vertical step). At the peak's own frequency the frequency cannot tell on
// which side of the peak a point lies, so the piece keeps where its peak lies among its points.
struct CurvePiece {
    double peakX = 0.0;
    double peakY = 0.0;
    std::vector<float> xs;
    std::vector<float> ys;
    int kind = kNoPiece;
    // The peak's index, or, when a lowering cut it away, the first end of the cut plus 0.5.
    double dPeakPlace = 0.0;
    // The index of the first end of the flat cut (the second follows it); kNoCut when uncut.
    std::size_t nCut = kNoCut;
    // The indices in the curve of the piece's own first and last points.
    std::size_t nCurveFirst = 0;
    std::size_t nCurveLast = 0;
};

struct Search {
    std::size_t nIndex = 0;
    bool bEnd = false;
};

std::size_t lastIndex(const std::vector<float>& y)
{
    return y.empty() ? 0 : y.size() - 1;
}

// The first i from s on with y[i] > y[i+1]; none: the last index, the end reached.
Search firstDescent(const std::vector<float>& y, std::size_t s)
{
    for (std::size_t i = s; i + 1 < y.size(); ++i)
        if (y[i] > y[i + 1])
            return {i, false};
    return {lastIndex(y), true};
}

Search firstAscent(const std::vector<float>& y, std::size_t s)
{
    for (std::size_t i = s; i + 1 < y.size(); ++i)
        if (y[i + 1] > y[i])
            return {i, false};
    return {lastIndex(y), true};
}

bool hasInteriorPeak(const std::vector<float>& y)
{
    for (std::size_t i = 1; i + 1 < y.size(); ++i)
        if (y[i] > y[i - 1] && y[i] > y[i + 1])
            return true;
    return false;
}

// The first index of the run of exactly equal ordinates that ends the piece; -1 when the last
// two ordinates differ.
long trailingPlateauStart(const std::vector<float>& ys)
{
    long nStart = -1;
    for (std::size_t k = lastIndex(ys); k >= 1 && ys[k] == ys[k - 1]; --k)
        nStart = static_cast<long>(k) - 1;
    return nStart;
}

CurvePiece pieceOf(const CurveSamples& curve, std::size_t a, std::size_t b, int nKind)
{
    CurvePiece piece;
    piece.kind = nKind;
    piece.nCurveFirst = a;
    piece.nCurveLast = b;
    piece.xs.assign(curve.x.begin() + static_cast<std::ptrdiff_t>(a), curve.x.begin() + static_cast<std::ptrdiff_t>(b) + 1);
    piece.ys.assign(curve.y.begin() + static_cast<std::ptrdiff_t>(a), curve.y.begin() + static_cast<std::ptrdiff_t>(b) + 1);
    return piece;
}

// The piece [a..b] of the curve; one that is not the last and ends in a flat run gives that run
// as a piece of its own (the point where the run starts in both).
void addPiece(std::vector<CurvePiece>& vecPieces, const CurveSamples& curve, std::size_t a, std::size_t b)
{
    const std::size_t nLast = curve.y.size() - 1;
    b = std::min(b, nLast);
    CurvePiece piece = pieceOf(curve, a, b, kPeakPiece);
    const long k = b < nLast ? trailingPlateauStart(piece.ys) : -1;
    if (k < 1) {
        vecPieces.push_back(std::move(piece));
        return;
    }
    const auto nCut = static_cast<std::size_t>(k);
    vecPieces.push_back(pieceOf(curve, a, a + nCut, kPeakPiece));
    vecPieces.push_back(pieceOf(curve, a + nCut, b, kFlatRun));
}

// From valley to valley; neighbouring pieces share their valley point.
std::vector<CurvePiece> splitIntoPieces(const CurveSamples& curve)
{
    std::vector<CurvePiece> vecPieces;
    std::size_t nStart = 0;
    for (;;) {
        const Search peak = firstDescent(curve.y, nStart);
        if (peak.bEnd) {
            addPiece(vecPieces, curve, nStart, peak.nIndex);
            return vecPieces;
        }
        const Search valley = firstAscent(curve.y, peak.nIndex);
        addPiece(vecPieces, curve, nStart, valley.nIndex);
        if (valley.bEnd)
            return vecPieces;
        nStart = valley.nIndex;
    }
}

void setPiecePeak(CurvePiece& piece)
{
    if (piece.kind != kPeakPiece || piece.ys.empty())
        return;
    const std::size_t i = firstDescent(piece.ys, 0).nIndex;
    piece.peakX = piece.xs[i];
    piece.peakY = piece.ys[i];
    piece.dPeakPlace = static_cast<double>(i);
    piece.nCut = kNoCut;
}

// From point j towards point i of the piece, of length 1; (0, 0) for two equal points, whose
// ray then hits nothing.
PlanePoint unitDirection(const CurvePiece& piece, std::size_t i, std::size_t j)
{
    const double dx = static_cast<double>(piece.xs[i]) - static_cast<double>(piece.xs[j]);
    const double dy = static_cast<double>(piece.ys[i]) - static_cast<double>(piece.ys[j]);
    const double dLength = std::hypot(dx, dy);
    if (dLength == 0.0)
        return {};
    return {dx / dLength, dy / dLength};
}

bool isHit(const SegmentIntersection& cross)
{
    return cross.kind == SegmentIntersection::kTouching || cross.kind == SegmentIntersection::kInside;
}

SegmentIntersection levelCrossing(const PlanePoint& a, const PlanePoint& b, double dLevel)
{
    return intersectSegments(a, b, {-kFarDistance, dLevel}, {kFarDistance, dLevel});
}

// Where the ray from (x0, y0) along the direction meets level 1, else level 2; (-65535, -65535)
// when it meets neither.
PlanePoint rayLevelHit(double x0, double y0, const PlanePoint& direction, double dLevel1, double dLevel2)
{
    const PlanePoint start{x0, y0};
    const PlanePoint end{x0 + kFarDistance * direction.x, y0 + kFarDistance * direction.y};
    for (const double dLevel : {dLevel1, dLevel2}) {
        const SegmentIntersection cross = levelCrossing(start, end, dLevel);
        if (isHit(cross))
            return {cross.x, cross.y};
    }
    return {-kFarDistance, -kFarDistance};
}

PlanePoint pointOf(const std::vector<float>& x, const std::vector<float>& y, std::size_t i)
{
    return {static_cast<double>(x[i]), static_cast<double>(y[i])};
}

// A drop that reaches beyond the curve's first frequency is replaced by the curve itself from
// where the piece's first segment meets it. The shifted points stay at or below the piece's own
// next frequency: where the curve steps at it (its first frequency shared by several points),
// the shift would otherwise carry them past it and the piece would go back. Only the curve up to
// the piece's own first point is sought: a run at that frequency goes on past it, inside the
// piece, as a steep ramp would.
void extendAlongCurveLeft(CurvePiece& piece, const CurveSamples& curve)
{
    if (piece.xs.size() < 2 || !(piece.xs[0] < curve.x[0]))
        return;
    const PlanePoint s1 = pointOf(piece.xs, piece.ys, 0);
    const PlanePoint s2 = pointOf(piece.xs, piece.ys, 1);
    for (std::size_t k = 1; k < curve.x.size(); ++k) {
        if (curve.x[k - 1] > piece.xs[1] || k - 1 > piece.nCurveFirst)
            return;
        const SegmentIntersection cross =
            intersectSegments(s1, s2, pointOf(curve.x, curve.y, k - 1), pointOf(curve.x, curve.y, k));
        if (!isHit(cross))
            continue;
        std::vector<float> xs;
        std::vector<float> ys;
        xs.reserve(piece.xs.size() + k);
        ys.reserve(piece.ys.size() + k);
        const float fNext = piece.xs[1];
        for (std::size_t j = 0; j < k; ++j) {
            xs.push_back(std::min(curve.x[j] + kAlongShift, fNext));
            ys.push_back(curve.y[j]);
        }
        xs.push_back(std::min(static_cast<float>(cross.x) + kAlongShift, fNext));
        ys.push_back(static_cast<float>(cross.y));
        xs.insert(xs.end(), piece.xs.begin() + 1, piece.xs.end());
        ys.insert(ys.end(), piece.ys.begin() + 1, piece.ys.end());
        piece.xs = std::move(xs);
        piece.ys = std::move(ys);
        return;
    }
}

// The same at the curve's last frequency; the crossing shifted back stays at or above the
// piece's frequency before it. Only the curve from the piece's own last point on is sought: a
// run at that frequency that rises before it lies inside the piece, and taken in again it would
// come back as a spike of its own (a run at the last frequency ending 3, 2 gave 3, 2, 3, 2).
void extendAlongCurveRight(CurvePiece& piece, const CurveSamples& curve)
{
    const std::size_t m = lastIndex(piece.xs);
    const std::size_t n = curve.x.size();
    if (piece.xs.size() < 2 || !(curve.x[n - 1] <= piece.xs[m]))
        return;
    const PlanePoint s1 = pointOf(piece.xs, piece.ys, m - 1);
    const PlanePoint s2 = pointOf(piece.xs, piece.ys, m);
    for (std::size_t k = 1; k < n; ++k) {
        if (k < piece.nCurveLast || !(curve.x[k] >= piece.xs[m - 1]))
            continue;
        if (curve.x[k] > piece.xs[m])
            return;
        const SegmentIntersection cross =
            intersectSegments(s1, s2, pointOf(curve.x, curve.y, k - 1), pointOf(curve.x, curve.y, k));
        if (!isHit(cross))
            continue;
        piece.xs.back() = std::max(static_cast<float>(cross.x) - kAlongShift, piece.xs[m - 1]);
        piece.ys.back() = static_cast<float>(cross.y);
        for (std::size_t j = k; j < n; ++j) {
            piece.xs.push_back(curve.x[j] + kAlongShift);
            piece.ys.push_back(curve.y[j]);
        }
        return;
    }
}

// Every peak piece but the first drops at its left end, and every one but the last at its right
// end, along its end segment to the curve's first or last ordinate.
void extendPieces(std::vector<CurvePiece>& vecPieces, const CurveSamples& curve)
{
    const double dFirstY = curve.y.front();
    const double dLastY = curve.y.back();
    const std::size_t nPieces = vecPieces.size();
    for (std::size_t i = 0; i < nPieces; ++i) {
        CurvePiece& piece = vecPieces[i];
        setPiecePeak(piece);
        if (piece.kind != kPeakPiece || piece.xs.size() < 2)
            continue;
        if (i > 0) {
            const PlanePoint hit = rayLevelHit(piece.xs[0], piece.ys[0], unitDirection(piece, 0, 1), dFirstY, dLastY);
            if (hit.x > -kFarDistance && hit.y > -kFarDistance) {
                const std::size_t nBefore = piece.xs.size();
                piece.xs.insert(piece.xs.begin(), piece.xs[0] - kDropOffset);
                piece.ys.insert(piece.ys.begin(), static_cast<float>(hit.y));
                extendAlongCurveLeft(piece, curve);
                // The points put in front move the peak along.
                piece.dPeakPlace += static_cast<double>(piece.xs.size() - nBefore);
            }
        }
        if (i + 1 < nPieces) {
            const std::size_t m = lastIndex(piece.xs);
            const PlanePoint hit =
                rayLevelHit(piece.xs[m], piece.ys[m], unitDirection(piece, m, m - 1), dLastY, dFirstY);
            if (hit.x > -kFarDistance && hit.y > -kFarDistance) {
                piece.xs.push_back(piece.xs[m] + kDropOffset);
                piece.ys.push_back(static_cast<float>(hit.y));
                extendAlongCurveRight(piece, curve);
            }
        }
    }
}

// Each peak piece cut flat at a fraction of its peak (never below its two valleys); flat runs
// lowered by the fraction.
void lowerPeaks(std::vector<CurvePiece>& vecPieces, double dDownPercent)
{
    const float f = 1.0f - static_cast<float>(dDownPercent / 100.0);
    for (CurvePiece& piece : vecPieces) {
        if (piece.kind == kFlatRun) {
            for (float& fY : piece.ys)
                fY *= f;
            continue;
        }
        if (piece.ys.size() < 2)
            continue;
        const std::size_t m = lastIndex(piece.ys);
        float fLevel = static_cast<float>(piece.peakY) * f;
        const float a = piece.ys[1];
        const float b = piece.ys[m - 1];
        if ((a >= fLevel || b >= fLevel) && std::max(a, b) > fLevel)
            fLevel = std::max(a, b);

        // Each hit with the segment it lies on (from point k - 1 to point k).
        struct LevelHit {
            PlanePoint at;
            std::size_t nSegment = 0;
        };
        std::vector<LevelHit> vecHits;
        for (std::size_t k = 1; k <= m; ++k) {
            const SegmentIntersection cross = levelCrossing(pointOf(piece.xs, piece.ys, k - 1),
                                                            pointOf(piece.xs, piece.ys, k), fLevel);
            if (isHit(cross))
                vecHits.push_back({{cross.x, cross.y}, k});
        }
        if (vecHits.size() < 2)
            continue;
        const float c1x = static_cast<float>(vecHits.front().at.x);
        const float c1y = static_cast<float>(vecHits.front().at.y);
        const float c2x = static_cast<float>(vecHits.back().at.x);
        const float c2y = static_cast<float>(vecHits.back().at.y);
        // A level raised to the peak meets it at one point only: nothing to cut, and the point
        // taken twice would turn back on itself once widened. Crossings at one frequency with
        // points above the level between them lie on the two vertical sides of a spike (a run of
        // points at that frequency rising above the level and falling back): the spike is cut
        // there, as its steep ramp would be.
        const auto itRiseFrom = piece.ys.begin() + static_cast<std::ptrdiff_t>(vecHits.front().nSegment);
        const auto itRiseTo = piece.ys.begin() + static_cast<std::ptrdiff_t>(vecHits.back().nSegment);
        const bool bRisesAbove = std::any_of(itRiseFrom, itRiseTo, [fLevel](float fY) { return fY > fLevel; });
        if (c1x == c2x && !bRisesAbove)
            continue;
        // The points before the first crossing's segment and after the last one's, in order:
        // with frequencies ascending, those below c1x and above c2x, and at a step on a crossing's
        // frequency also the step's other end. A vertex on the level is the crossing itself.
        const auto isCrossing = [&piece](std::size_t k, float fX, float fY) {
            return piece.xs[k] == fX && piece.ys[k] == fY;
        };
        CurvePiece cut = piece;
        cut.xs.clear();
        cut.ys.clear();
        const double dPeak = piece.dPeakPlace;
        cut.dPeakPlace = -1.0;
        const auto keep = [&cut, &piece, dPeak](std::size_t k) {
            if (static_cast<double>(k) == dPeak)
                cut.dPeakPlace = static_cast<double>(cut.xs.size());
            cut.xs.push_back(piece.xs[k]);
            cut.ys.push_back(piece.ys[k]);
        };
        for (std::size_t k = 0; k < vecHits.front().nSegment; ++k)
            if (piece.xs[k] <= c1x && !isCrossing(k, c1x, c1y))
                keep(k);
        cut.nCut = cut.xs.size();
        cut.xs.insert(cut.xs.end(), {c1x, c2x});
        cut.ys.insert(cut.ys.end(), {c1y, c2y});
        for (std::size_t k = vecHits.back().nSegment; k <= m; ++k)
            if (piece.xs[k] >= c2x && !isCrossing(k, c2x, c2y))
                keep(k);
        // A peak that the cut took away lay between its ends.
        if (cut.dPeakPlace < 0.0)
            cut.dPeakPlace = static_cast<double>(cut.nCut) + 0.5;
        piece = std::move(cut);
    }
}

// Points left of a peak piece's peak divided by (1 + left/100), right of it multiplied by
// (1 + right/100); a point at the peak's frequency that is the peak itself or an end of its cut
// becomes a plateau from the one to the other. Any other point there is the other end of a
// vertical step, left of the peak when it comes before it.
void widenPeaksLeftRight(std::vector<CurvePiece>& vecPieces, double dLeftPercent, double dRightPercent)
{
    const float rL = static_cast<float>(dLeftPercent) / 100 + 1;
    const float rR = static_cast<float>(dRightPercent) / 100 + 1;
    for (CurvePiece& piece : vecPieces) {
        if (piece.kind != kPeakPiece)
            continue;
        const float p = static_cast<float>(piece.peakX);
        const auto atPeak = [p](float x) { return std::fabs(x - p) < FLT_EPSILON; };
        // Both ends of the cut at the peak's frequency.
        const bool bSpikeCut = piece.nCut != kNoCut && piece.nCut + 1 < piece.xs.size() &&
                               atPeak(piece.xs[piece.nCut]) && atPeak(piece.xs[piece.nCut + 1]);
        std::vector<float> xs;
        std::vector<float> ys;
        xs.reserve(piece.xs.size() + 2);
        ys.reserve(piece.ys.size() + 2);
        for (std::size_t k = 0; k < piece.xs.size(); ++k) {
            const float x = piece.xs[k];
            const float y = piece.ys[k];
            const auto dPlace = static_cast<double>(k);
            // An end of a cut that took the peak away, where the peak was.
            const bool bCutEnd = piece.nCut != kNoCut && (k == piece.nCut || k == piece.nCut + 1) &&
                                 piece.dPeakPlace == static_cast<double>(piece.nCut) + 0.5;
            bool bLeft = p > x;
            if (atPeak(x)) {
                // A spike cut on its sides: its first end is left of the peak, its second right,
                // and between them they make the plateau.
                if (bCutEnd && bSpikeCut) {
                    xs.push_back(k == piece.nCut ? x / rL : x * rR);
                    ys.push_back(y);
                    continue;
                }
                if (dPlace == piece.dPeakPlace || bCutEnd) {
                    xs.insert(xs.end(), {x / rL, x * rR});
                    ys.insert(ys.end(), {y, y});
                    continue;
                }
                bLeft = dPlace < piece.dPeakPlace;
            }
            xs.push_back(bLeft ? x / rL : x * rR);
            ys.push_back(y);
        }
        piece.xs = std::move(xs);
        piece.ys = std::move(ys);
    }
}

CurveSamples envelopeOfCurves(std::vector<CurvePiece>& vecPieces)
{
    std::vector<CurveSamples> vecCurves(vecPieces.size());
    for (std::size_t k = 0; k < vecPieces.size(); ++k) {
        vecCurves[k].x = std::move(vecPieces[k].xs);
        vecCurves[k].y = std::move(vecPieces[k].ys);
    }
    return upperEnvelopeOfCurves(std::move(vecCurves));
}

bool isFinite(const CurveSamples& curve)
{
    const auto finite = [](float f) { return std::isfinite(f); };
    return std::all_of(curve.x.begin(), curve.x.end(), finite) && std::all_of(curve.y.begin(), curve.y.end(), finite);
}

} // namespace

CurveSamples broadenPeaksLeftRight(const CurveSamples& curve, double dLeftPercent, double dRightPercent,
                                   double dDownPercent)
{
    if (curve.x.size() != curve.y.size() || !hasInteriorPeak(curve.y) || !isFinite(curve))
        return {};
    std::vector<CurvePiece> vecPieces = splitIntoPieces(curve);
    for (CurvePiece& piece : vecPieces)
        setPiecePeak(piece);
    extendPieces(vecPieces, curve);
    if (dDownPercent > DBL_EPSILON)
        lowerPeaks(vecPieces, dDownPercent);
    if (dLeftPercent > DBL_EPSILON || dRightPercent > DBL_EPSILON)
        widenPeaksLeftRight(vecPieces, dLeftPercent, dRightPercent);
    return envelopeOfCurves(vecPieces);
}

QString peakBroadeningName(const CPeakBroadeningParams& params)
{
    const auto one = [](double dValue) { return QString::asprintf("%.1f", dValue); };
    QString strName = QStringLiteral("PeakWide ");
    if (std::fabs(params.dLeft - params.dRight) < DBL_EPSILON)
        strName += one(params.dLeft);
    else
        strName += QStringLiteral("L") + one(params.dLeft) + QStringLiteral(" R") + one(params.dRight);
    if (params.bReduce)
        strName += QStringLiteral(" down ") + one(params.dDown);
    return strName;
}

CurveSamples thinFlatRuns(const CurveSamples& curve)
{
    const std::size_t n = std::min(curve.x.size(), curve.y.size());
    const auto close = [&curve](std::size_t i, std::size_t j) {
        const float fDiff = std::fabs(curve.y[i] - curve.y[j]);
        const double dScale = std::max(static_cast<double>(std::fabs(curve.y[j])),
                                       static_cast<double>(std::numeric_limits<float>::min()));
        return static_cast<double>(fDiff) <= kThinTolerance * dScale;
    };
    CurveSamples thinned;
    thinned.x.reserve(n);
    thinned.y.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && i + 1 < n && close(i, i - 1) && close(i, i + 1))
            continue;
        thinned.x.push_back(curve.x[i]);
        thinned.y.push_back(curve.y[i]);
    }
    return thinned;
}

CPeakBroadeningResult makePeakBroadenedSpectra(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                               const CPeakBroadeningParams& params)
{
    CPeakBroadeningResult result;
    const QString strBase = peakBroadeningName(params);
    for (const CurveRef& ref : vecPicked) {
        const CRecord* pSource = findRecordById(pFirst, ref.nRecordId);
        if (pSource == nullptr || ref.nCurve < 0 || ref.nCurve >= pSource->nCurveCount)
            continue;
        const auto s = static_cast<std::size_t>(ref.nCurve);
        const QString strCurve = pSource->curveName(ref.nCurve);
        const std::size_t nPoints = static_cast<std::size_t>(
            std::clamp(pSource->pNumPoints[s], 0, static_cast<int>(std::min(pSource->ppX[s].size(), pSource->ppY[s].size()))));
        CurveSamples source;
        source.x.assign(pSource->ppX[s].begin(), pSource->ppX[s].begin() + static_cast<std::ptrdiff_t>(nPoints));
        source.y.assign(pSource->ppY[s].begin(), pSource->ppY[s].begin() + static_cast<std::ptrdiff_t>(nPoints));
        if (!isFinite(source)) {
            ++result.nFailed;
            result.addMessage(OpMessage::Target::Messages, kStrPeakBroadeningNotFinite,
                              formatStringId(kStrPeakBroadeningNotFinite, strCurve));
            continue;
        }
        const CurveSamples broadened =
            thinFlatRuns(broadenPeaksLeftRight(source, params.dLeft, params.dRight, params.lowering()));
        if (broadened.x.empty()) {
            ++result.nFailed;
            result.addMessageBox(kStrNoPeaks, loadString(kStrNoPeaks), kStrCaptionError, UserQuestions::Icon::Error);
            continue;
        }

        const QString strName = vecPicked.size() >= 2 ? strCurve + QLatin1Char(' ') + strBase : strBase;
        auto pRecord = std::make_unique<CRecord>(CRecord::kSpectra);
        pRecord->allocate(static_cast<int>(broadened.x.size()), 2);
        if (pRecord->nCurveCount != 1)
            continue;
        pRecord->curveNames[0] = result.uniqueCurveName(strName, pFirst);
        pRecord->strSourceFile = strName;
        pRecord->strShortName = QStringLiteral("PeakWide");
        pRecord->pDamping[0] = pSource->pDamping[s];
        setCurveQuantity(*pRecord, curveQuantity(*pSource, ref.nCurve));
        pRecord->pVisible[0] = 1;
        // Pure red, whatever colours the chain uses.
        pRecord->pLineColor[0] = makeRgb(255, 0, 0);
        std::copy(broadened.x.begin(), broadened.x.end(), pRecord->ppX[0].begin());
        std::copy(broadened.y.begin(), broadened.y.end(), pRecord->ppY[0].begin());
        result.addZeroValueWarnings(*pRecord);
        result.addRecord(std::move(pRecord));
        result.records.back().bKeepStyle = true;
    }
    return result;
}
