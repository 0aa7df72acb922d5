// Axis ranges of the document, the zoom history behind Rollback, the per-curve ranges of
// records and the fitting of the axes to the curves on show.
#include "core/tremor_doc.h"

#include "core/avd_scale_service.h"
#include "core/main_frame_link.h"
#include "core/nice_range.h"
#include "core/plot_state_provider.h"
#include "core/record.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

constexpr double kRangeMargin = 1.05;
// A range bound beyond this is a sentinel, not data.
constexpr float kSentinelMagnitude = 90000.0f;

bool isSet(float fMinimum, float fMaximum)
{
    return fMinimum != CTremorDoc::kUnsetMinimum && fMaximum != CTremorDoc::kUnsetMaximum;
}

// A fitted axis of no width (curves that are 0 everywhere) gets one unit, or its own magnitude
// below a negative value, above its minimum, so that it can be drawn.
void widenEmptyPair(float fMinimum, float& fMaximum)
{
    if (fMinimum == fMaximum)
        fMaximum = fMinimum + std::max(std::fabs(fMinimum), 1.0f);
}

// eRemember: whether the rounding's steps are kept for the axis' ticks (the fitted axes are;
// a curve's own range is not).
void roundPair(float& fMinimum, float& fMaximum, CNiceRange::Remember eRemember)
{
    if (std::fabs(fMinimum) > kSentinelMagnitude || std::fabs(fMaximum) > kSentinelMagnitude)
        return;
    CNiceRange::roundRange(fMinimum, fMaximum, kRangeMargin, eRemember);
}

// Calls fn(record, curve index) for every curve a fit of plot kind nKind (a record kind) and
// quantity nQuantity takes part in: shown, of that quantity, and with points.
template <class Fn>
void forEachFittedCurve(const CRecord* pFirst, int nKind, int nQuantity, Fn fn)
{
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        if (p->nKind != nKind)
            continue;
        for (int c = 0; c < p->nCurveCount; ++c) {
            const auto i = static_cast<std::size_t>(c);
            if (p->pVisible[i] != 0 && p->pQuantity[i] == nQuantity && CTremorDoc::curveHasRanges(*p, c))
                fn(*p, i);
        }
    }
}

// An automatic limit beside a fixed one, on an axis whose fit switch is off: while the fixed
// end is still the one the axis settings hold (the view OK in the axis dialog left, on this or
// another visit to the page, before or after a save and reopen), the automatic end holds the
// curves shown as OK fitted it (CTremorDoc::automaticLimit), whatever was shown, hidden, added or
// edited since. A zoom, a pan or a Rollback to another view moves the fixed end away from the
// setting, and such a view stays as it is. The setting's double and the document's float are
// both kept exactly by the project files (a double in the binary block and "%.17g", a float
// and nine digits), so the comparison holds through a save and reopen.
void fitAutomaticLimitBesideFixed(const CRecord* pFirst, int nKind, int nQuantity, bool bOrdinate,
                                  const CAxisRange& range, float& fMinimum, float& fMaximum)
{
    if (range.minimum.isAuto == range.maximum.isAuto)
        return;
    const bool bMaximumAuto = range.maximum.isAuto;
    const double dFixedSetting = bMaximumAuto ? range.minimum.value : range.maximum.value;
    // As OK takes the setting into the document.
    const auto fFixedSetting = static_cast<float>(
        std::clamp(dFixedSetting, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    const float fFixed = bMaximumAuto ? fMinimum : fMaximum;
    if (fFixed != fFixedSetting)
        return;
    (bMaximumAuto ? fMaximum : fMinimum) =
        CTremorDoc::automaticLimit(pFirst, nKind, nQuantity, bOrdinate, bMaximumAuto, fFixed);
}

// The four ranges of a view: those of the plot kind it was taken in (as axisRanges reads them).
std::array<float, 4> zoomViewRanges(const ZoomSnapshot& view)
{
    const std::size_t nFirst = view.nDisplayMode == CTremorDoc::kDisplaySpectra ? 0 : 4;
    return {view.ranges[nFirst], view.ranges[nFirst + 1], view.ranges[nFirst + 2], view.ranges[nFirst + 3]};
}

bool sameZoomPlot(const ZoomSnapshot& a, const ZoomSnapshot& b)
{
    return a.nDisplayMode == b.nDisplayMode && a.nQuantity == b.nQuantity;
}

// The same view on screen: one plot kind and quantity, and the same ranges (a bound that is no
// number counts as the same as another such).
bool sameZoomView(const ZoomSnapshot& a, const ZoomSnapshot& b)
{
    if (!sameZoomPlot(a, b))
        return false;
    const std::array<float, 4> rangesA = zoomViewRanges(a);
    const std::array<float, 4> rangesB = zoomViewRanges(b);
    for (std::size_t i = 0; i < rangesA.size(); ++i)
        if (rangesA[i] != rangesB[i] && !(std::isnan(rangesA[i]) && std::isnan(rangesB[i])))
            return false;
    return true;
}

int nextZoomSlot(int nSlot)
{
    return (nSlot + 1) % CTremorDoc::kZoomSlots;
}

int previousZoomSlot(int nSlot)
{
    return nSlot == 0 ? CTremorDoc::kZoomSlots - 1 : nSlot - 1;
}

// The text a printf conversion would give, in the "C" locale.
template <class... Format>
std::string numberText(double dValue, Format... format)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, dValue, format...);
    return std::string(buffer, result.ptr);
}

} // namespace

namespace detail {

float roundUpAxisMaximum(float fMaximum)
{
    const float v = fMaximum / 10.0f;
    if (v >= 1.0f) {
        // "%.1f" of v read back as a float.
        const std::string text = numberText(v, std::chars_format::fixed, 1);
        float p = 0.0f;
        std::from_chars(text.data(), text.data() + text.size(), p);
        const float fRounded = v > p + 0.05f ? 10.0f * (p + 0.1f) : 10.0f * p;
        // v to the nearest tenth may lie below it (12.34 gives 12): a tenth more then, so that
        // the fitted axis holds its largest value.
        if (fRounded >= fMaximum)
            return fRounded;
        return std::max(10.0f * (p + 0.1f), fMaximum);
    }

    int n = 0;
    float u = v;
    while (n < 12 && u + 0.000005f < 1.0f) {
        u = u * 10.0f;
        ++n;
    }
    // The leading integer of "%g" of u (six significant digits).
    const std::string text = numberText(u, std::chars_format::general, 6);
    int k = 0;
    std::from_chars(text.data(), text.data() + text.size(), k);
    float w = static_cast<float>(k + 1);
    if (w >= 1.99f * static_cast<float>(k))
        w = static_cast<float>(k);
    while (u > w)
        w = w + 1.0f;
    for (int i = 0; i < n; ++i)
        w = w / 10.0f;
    // w is at least u; the divisions in single precision may leave the result a unit in the
    // last place below the maximum.
    return std::max(10.0f * w, fMaximum);
}

} // namespace detail

std::vector<float> CTremorDoc::axisRanges() const
{
    if (pFirstRecord == nullptr)
        return {0.0f, 100.0f, 0.0f, 100.0f};
    if (nDisplayMode == kDisplaySpectra)
        return {fAxisFMinimum, fAxisFMaximum, fAxisAMinimum, fAxisAMaximum};
    return {fAxisFMinimumAccel, fAxisFMaximumAccel, fAxisAMinimumAccel, fAxisAMaximumAccel};
}

bool CTremorDoc::axisRangesSet() const
{
    if (nDisplayMode == kDisplaySpectra)
        return isSet(fAxisFMinimum, fAxisFMaximum) && isSet(fAxisAMinimum, fAxisAMaximum);
    return isSet(fAxisFMinimumAccel, fAxisFMaximumAccel) && isSet(fAxisAMinimumAccel, fAxisAMaximumAccel);
}

void CTremorDoc::setAxisRanges(float fXMin, float fXMax, float fYMin, float fYMax)
{
    const bool bSpectra = nDisplayMode == kDisplaySpectra;
    // An axis of no width would show one number at every tick and every curve as a line
    // across: such a pair leaves that axis as it was. So does a pair with a bound that is no
    // finite number, which no plot can draw and no project file may hold again.
    const auto usable = [](float fMin, float fMax) {
        return fMin != fMax && std::isfinite(fMin) && std::isfinite(fMax);
    };
    if (usable(fXMin, fXMax)) {
        (bSpectra ? fAxisFMinimum : fAxisFMinimumAccel) = fXMin;
        (bSpectra ? fAxisFMaximum : fAxisFMaximumAccel) = fXMax;
    }
    if (usable(fYMin, fYMax)) {
        (bSpectra ? fAxisAMinimum : fAxisAMinimumAccel) = fYMin;
        (bSpectra ? fAxisAMaximum : fAxisAMaximumAccel) = fYMax;
    }
    updateRollbackAvailable();
}

void CTremorDoc::setAxisRangesFromVector(const std::vector<float>& ranges)
{
    if (ranges.size() < 4)
        return;
    setAxisRanges(ranges[0], ranges[1], ranges[2], ranges[3]);
}

void CTremorDoc::switchQuantityOfKindNotShown(int nLeftQuantity, int nShownQuantity, bool bLogX, bool bLogY)
{
    const bool bTimeSeriesHidden = nDisplayMode == kDisplaySpectra;
    const int nHiddenKind = bTimeSeriesHidden ? 1 : 0;
    float& fXMin = bTimeSeriesHidden ? fAxisFMinimumAccel : fAxisFMinimum;
    float& fXMax = bTimeSeriesHidden ? fAxisFMaximumAccel : fAxisFMaximum;
    float& fYMin = bTimeSeriesHidden ? fAxisAMinimumAccel : fAxisAMinimum;
    float& fYMax = bTimeSeriesHidden ? fAxisAMaximumAccel : fAxisAMaximum;
    CAVDScaleService& scales = CAVDScaleService::instance();
    if (isSet(fXMin, fXMax) && isSet(fYMin, fYMax)) {
        AxisMinMaxPair left;
        left.axisX = AxisMinMax(fXMin, fXMax, bLogX);
        left.axisY = AxisMinMax(fYMin, fYMax, bLogY);
        scales.setRange(left, nLeftQuantity, nHiddenKind);
    }
    const AxisMinMaxPair shown = scales.range(nShownQuantity, nHiddenKind);
    if (shown.isValid()) {
        fXMin = shown.axisX.minimum;
        fXMax = shown.axisX.maximum;
        fYMin = shown.axisY.minimum;
        fYMax = shown.axisY.maximum;
    } else {
        fXMin = fYMin = kUnsetMinimum;
        fXMax = fYMax = kUnsetMaximum;
    }
}

CTremorDoc::ZoomSnapshot CTremorDoc::shownView(int nQuantity) const
{
    ZoomSnapshot view;
    view.ranges = {fAxisFMinimum,      fAxisFMaximum,      fAxisAMinimum,      fAxisAMaximum,
                   fAxisFMinimumAccel, fAxisFMaximumAccel, fAxisAMinimumAccel, fAxisAMaximumAccel};
    view.nDisplayMode = nDisplayMode;
    view.nQuantity = nQuantity;
    if (pPlotState != nullptr) {
        const PlotState state = pPlotState->plotState();
        view.fitSwitches = {state.bAutoZoom, state.bAutoZoomXOnly, state.bAutoZoomYOnly};
    }
    return view;
}

int CTremorDoc::plottedQuantity() const
{
    return pPlotState != nullptr ? pPlotState->plottedQuantity() : 0;
}

void CTremorDoc::pushView(const ZoomSnapshot& view)
{
    // Sentinels are no view: Rollback would show a plot without axes.
    const std::array<float, 4> ranges = zoomViewRanges(view);
    if (!isSet(ranges[0], ranges[1]) || !isSet(ranges[2], ranges[3]))
        return;
    for (int i = nZoomCurrent; i != nZoomFirst;) {
        i = previousZoomSlot(i);
        const ZoomSnapshot& kept = zoomRing[static_cast<std::size_t>(i)];
        if (sameZoomPlot(kept, view)) {
            if (sameZoomView(kept, view))
                return;
            break;
        }
    }
    zoomRing[static_cast<std::size_t>(nZoomCurrent)] = view;
    nZoomCurrent = nextZoomSlot(nZoomCurrent);
    if (nZoomCurrent != nZoomFirst)
        ++nZoomDepth;
    else
        nZoomFirst = nextZoomSlot(nZoomFirst); // full: the oldest snapshot goes
}

int CTremorDoc::stepBackSlot(const ZoomSnapshot& shown) const
{
    for (int i = nZoomCurrent; i != nZoomFirst;) {
        i = previousZoomSlot(i);
        const ZoomSnapshot& kept = zoomRing[static_cast<std::size_t>(i)];
        if (sameZoomPlot(kept, shown) && !sameZoomView(kept, shown))
            return i;
    }
    return -1;
}

void CTremorDoc::updateRollbackAvailable(int nQuantity, bool bAlways)
{
    // Without a frame nothing is told, so that a frame set later hears of a change.
    if (pMainFrame == nullptr)
        return;
    const bool bAvailable = stepBackSlot(shownView(nQuantity)) >= 0;
    if (bAvailable == bRollbackTold && !bAlways)
        return;
    bRollbackTold = bAvailable;
    pMainFrame->setRollbackAvailable(bAvailable);
}

int CTremorDoc::zoomHistory(int nOperation)
{
    switch (nOperation) {
    case kZoomPush: {
        const ZoomSnapshot shown = shownView(plottedQuantity());
        pushView(shown);
        updateRollbackAvailable(shown.nQuantity);
        return 0;
    }
    case kZoomBack: {
        const ZoomSnapshot shown = shownView(plottedQuantity());
        const int nSlot = stepBackSlot(shown);
        if (nSlot < 0) {
            updateRollbackAvailable(shown.nQuantity, true);
            return 0;
        }
        const ZoomSnapshot target = zoomRing[static_cast<std::size_t>(nSlot)];
        // The views of this plot kind and quantity after the one stepped back to are the view
        // shown; the views of other kinds and quantities keep their places.
        std::vector<ZoomSnapshot> kept;
        kept.reserve(static_cast<std::size_t>(nZoomDepth));
        bool bReached = false;
        for (int i = nZoomFirst; i != nZoomCurrent; i = nextZoomSlot(i)) {
            bReached = bReached || i == nSlot;
            const ZoomSnapshot& snapshot = zoomRing[static_cast<std::size_t>(i)];
            if (!bReached || !sameZoomPlot(snapshot, shown))
                kept.push_back(snapshot);
        }
        fillZoomRing(kept);
        // Only the plot kind shown: the other kind keeps the view it was left with.
        const std::array<float, 4> ranges = zoomViewRanges(target);
        const bool bSpectra = nDisplayMode == kDisplaySpectra;
        (bSpectra ? fAxisFMinimum : fAxisFMinimumAccel) = ranges[0];
        (bSpectra ? fAxisFMaximum : fAxisFMaximumAccel) = ranges[1];
        (bSpectra ? fAxisAMinimum : fAxisAMinimumAccel) = ranges[2];
        (bSpectra ? fAxisAMaximum : fAxisAMaximumAccel) = ranges[3];
        // The view comes back as it was shown: a zoom with fitting off, so that the next fit
        // (the page entered again, a record shown) keeps it; a fitted view fitting as before.
        if (pPlotState != nullptr && target.fitSwitches != shown.fitSwitches) {
            PlotState state = pPlotState->plotState();
            state.bAutoZoom = target.fitSwitches[0];
            state.bAutoZoomXOnly = target.fitSwitches[1];
            state.bAutoZoomYOnly = target.fitSwitches[2];
            pPlotState->setPlotState(state);
        }
        updateRollbackAvailable(shown.nQuantity);
        return stepBackSlot(shownView(shown.nQuantity)) >= 0 ? 1 : 0;
    }
    case kZoomReset:
        fillZoomRing({});
        updateRollbackAvailable(plottedQuantity(), true);
        return 0;
    default:
        return 0;
    }
}

std::vector<CTremorDoc::ZoomSnapshot> CTremorDoc::zoomSnapshots() const
{
    std::vector<ZoomSnapshot> snapshots;
    snapshots.reserve(static_cast<std::size_t>(nZoomDepth));
    for (int i = nZoomFirst; i != nZoomCurrent; i = nextZoomSlot(i))
        snapshots.push_back(zoomRing[static_cast<std::size_t>(i)]);
    return snapshots;
}

void CTremorDoc::fillZoomRing(const std::vector<ZoomSnapshot>& snapshots)
{
    const std::size_t nKept = std::min(snapshots.size(), static_cast<std::size_t>(kZoomSlots - 1));
    nZoomFirst = 0;
    nZoomCurrent = 0;
    nZoomDepth = 0;
    for (auto it = snapshots.end() - static_cast<std::ptrdiff_t>(nKept); it != snapshots.end(); ++it) {
        zoomRing[static_cast<std::size_t>(nZoomCurrent)] = *it;
        ++nZoomCurrent;
        ++nZoomDepth;
    }
}

void CTremorDoc::setZoomSnapshots(const std::vector<ZoomSnapshot>& snapshots)
{
    fillZoomRing(snapshots);
    // Told only when it changes: a walk across many pages without views to step back to would
    // otherwise have the frame's commands asked their states again at every page.
    updateRollbackAvailable();
}

void CTremorDoc::updateRecordRanges(CRecord* pRecord)
{
    if (pRecord == nullptr)
        return;
    for (int c = 0; c < pRecord->nCurveCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        float fXMin = kUnsetMinimum, fYMin = kUnsetMinimum;
        float fXMax = kUnsetMaximum, fYMax = kUnsetMaximum;
        const std::vector<float>& x = pRecord->ppX[i];
        const std::vector<float>& y = pRecord->ppY[i];
        const int nPoints = std::min<int>(pRecord->pNumPoints[i], static_cast<int>(std::min(x.size(), y.size())));
        for (int j = 0; j < nPoints; ++j) {
            const auto k = static_cast<std::size_t>(j);
            fXMin = std::min(fXMin, x[k]);
            fXMax = std::max(fXMax, x[k]);
            fYMin = std::min(fYMin, y[k]);
            fYMax = std::max(fYMax, y[k]);
        }
        roundPair(fXMin, fXMax, CNiceRange::Remember::No);
        roundPair(fYMin, fYMax, CNiceRange::Remember::No);
        pRecord->pFreqMinimum[i] = fXMin;
        pRecord->pFreqMaximum[i] = fXMax;
        pRecord->pAccelMinimum[i] = fYMin;
        pRecord->pAccelMaximum[i] = fYMax;
    }
}

void CTremorDoc::updateAllRecordRanges()
{
    for (CRecord* p = pFirstRecord; p != nullptr; p = p->pNext)
        updateRecordRanges(p);
    if (pMainFrame != nullptr)
        pMainFrame->autoScale(false);
}

void CTremorDoc::autoScale(int nQuantity, bool bFitXSwitch, bool bFitYSwitch, bool bKeepRanges, bool bPushHistory)
{
    // A fit that leaves the view as it was (a page entered, Auto Zoom of a fitted view) is no
    // step for Rollback: the view before it goes onto the history once the fit has changed it,
    // however the fit ends.
    struct RollbackStepOfFit {
        CTremorDoc& doc;
        const ZoomSnapshot before;
        const bool bPush;
        ~RollbackStepOfFit()
        {
            if (bPush && !sameZoomView(before, doc.shownView(before.nQuantity)))
                doc.pushView(before);
            doc.updateRollbackAvailable(before.nQuantity);
        }
    };
    const RollbackStepOfFit step{*this, shownView(nQuantity), bPushHistory};

    const bool bTimeSeries = nDisplayMode == kDisplayTimeSeries;
    float& fXMin = bTimeSeries ? fAxisFMinimumAccel : fAxisFMinimum;
    float& fXMax = bTimeSeries ? fAxisFMaximumAccel : fAxisFMaximum;
    float& fYMin = bTimeSeries ? fAxisAMinimumAccel : fAxisAMinimum;
    float& fYMax = bTimeSeries ? fAxisAMaximumAccel : fAxisAMaximum;
    // A switch that is off keeps a range the user set (a zoom, a fixed limit); an axis without
    // a range has nothing to keep, and its sentinels would be drawn as the axes of a page
    // without data over the curves on show.
    const bool bAutoFitX = bFitXSwitch || !isSet(fXMin, fXMax);
    const bool bAutoFitY = bFitYSwitch || !isSet(fYMin, fYMax);
    if (bAutoFitY) {
        fYMax = kUnsetMaximum;
        fYMin = kUnsetMinimum;
    }
    if (bAutoFitX) {
        fXMax = kUnsetMaximum;
        fXMin = kUnsetMinimum;
    }

    const int nKind = bTimeSeries ? CRecord::kAccelerograms : CRecord::kSpectra;
    bool bAnyCurve = false;
    forEachFittedCurve(pFirstRecord, nKind, nQuantity, [&](const CRecord& record, std::size_t i) {
        if (bAutoFitX) {
            fXMax = std::max(fXMax, record.pFreqMaximum[i]);
            fXMin = std::min(fXMin, record.pFreqMinimum[i]);
        }
        if (bAutoFitY) {
            fYMax = std::max(fYMax, record.pAccelMaximum[i]);
            fYMin = std::min(fYMin, record.pAccelMinimum[i]);
        }
        bAnyCurve = true;
    });

    if (bAutoFitX && bAnyCurve) {
        fXMax = detail::roundUpAxisMaximum(fXMax);
        // From 0, or from below it where a curve starts there (times before 0 s).
        fXMin = std::min(fXMin, 0.0f);
    }
    if (bAutoFitY && bAnyCurve) {
        fYMax = detail::roundUpAxisMaximum(fYMax);
        if (fYMin > 0.0f)
            fYMin = 0.0f;
    }
    if (bAnyCurve) {
        if (bAutoFitX)
            widenEmptyPair(fXMin, fXMax);
        if (bAutoFitY)
            widenEmptyPair(fYMin, fYMax);
    }
    if (!bKeepRanges) {
        if (bAutoFitY)
            roundPair(fYMin, fYMax, CNiceRange::Remember::Yes);
        if (bAutoFitX)
            roundPair(fXMin, fXMax, CNiceRange::Remember::Yes);
    }
    // An axis left to the user whose settings fix one limit and leave the other automatic.
    if (!bAutoFitX)
        fitAutomaticLimitBesideFixed(pFirstRecord, nKind, nQuantity, false, axisSettingsValue.abscissa(nKind), fXMin,
                                     fXMax);
    if (!bAutoFitY)
        fitAutomaticLimitBesideFixed(pFirstRecord, nKind, nQuantity, true, axisSettingsValue.ordinate(nKind), fYMin,
                                     fYMax);
}

bool CTremorDoc::curveHasRanges(const CRecord& record, int nCurve)
{
    const auto i = static_cast<std::size_t>(nCurve);
    // A curve without points holds 99999 over -99999; written so that a range that is no
    // number takes no part either.
    return record.pFreqMinimum[i] <= record.pFreqMaximum[i] && record.pAccelMinimum[i] <= record.pAccelMaximum[i];
}

float CTremorDoc::automaticLimit(const CRecord* pFirst, int nKind, int nQuantity, bool bOrdinate, bool bMaximum,
                                 std::optional<float> fFixedOrNone)
{
    // The range of the shown curves on this axis.
    float fLowest = kUnsetMinimum;
    float fHighest = kUnsetMaximum;
    bool bAnyCurve = false;
    forEachFittedCurve(pFirst, nKind, nQuantity, [&](const CRecord& record, std::size_t i) {
        fLowest = std::min(fLowest, bOrdinate ? record.pAccelMinimum[i] : record.pFreqMinimum[i]);
        fHighest = std::max(fHighest, bOrdinate ? record.pAccelMaximum[i] : record.pFreqMaximum[i]);
        bAnyCurve = true;
    });

    if (!fFixedOrNone) {
        // Both limits automatic: the curves' own range, rounded; 0 and 1 without curves.
        double dLow = bAnyCurve ? fLowest : 0.0;
        double dHigh = bAnyCurve ? fHighest : 1.0;
        CNiceRange::roundRange(dLow, dHigh, kRangeMargin, CNiceRange::Remember::No);
        return static_cast<float>(bMaximum ? dHigh : dLow);
    }
    const float fFixed = *fFixedOrNone;
    const double dFixed = fFixed;
    // The limit of the pair [fixed, dFar] (or [dFar, fixed]) rounded outward; nullopt unless it
    // lies beyond the fixed limit as a float, as the document holds it.
    const auto roundedBeyond = [&](double dFar) -> std::optional<float> {
        double dLow = bMaximum ? dFixed : dFar;
        double dHigh = bMaximum ? dFar : dFixed;
        // No axis of its own: the axis keeps the fixed end, not the rounded one.
        CNiceRange::roundRange(dLow, dHigh, kRangeMargin, CNiceRange::Remember::No);
        const double dLimit = std::clamp(bMaximum ? dHigh : dLow, -static_cast<double>(FLT_MAX),
                                         static_cast<double>(FLT_MAX));
        const auto fLimit = static_cast<float>(dLimit);
        if (bMaximum ? fLimit > fFixed : fLimit < fFixed)
            return fLimit;
        return std::nullopt;
    };
    // The curves' own extreme, where it lies beyond the fixed limit.
    if (bAnyCurve) {
        if (const std::optional<float> fLimit = roundedBeyond(bMaximum ? fHighest : fLowest))
            return *fLimit;
    }
    // Nothing to hold on this side: the axis takes the width the curves span on it, from the
    // fixed limit on, so that it still runs forwards and shows a scale of the curves' size.
    const double dMagnitude = std::max(std::fabs(dFixed), 1.0);
    const double dWidth = bAnyCurve && fHighest > fLowest ? static_cast<double>(fHighest) - fLowest : dMagnitude;
    if (const std::optional<float> fLimit = roundedBeyond(bMaximum ? dFixed + dWidth : dFixed - dWidth))
        return *fLimit;
    // A width lost in the fixed limit's float (a limit of 1e30 and curves of 1): its own
    // magnitude; beyond the largest float there is nothing.
    if (const std::optional<float> fLimit = roundedBeyond(bMaximum ? dFixed + dMagnitude : dFixed - dMagnitude))
        return *fLimit;
    return fFixed;
}
