#pragma once
// Filtering of accelerograms in the frequency domain by sigtool's FLTR: a low cut or a high cut,
// each with its cut frequency and number of passes, the filter's padding factor XPAD (its reach
// on each side of the record in periods of the cut per pass) and the durations kept before
// (prefix pulse) and after (tail) the record. Each picked curve gives one new accelerogram
// record "Filter. LF from %s" or "Filter. HF from %s" of the curve's name, starting at 0 s, of
// prefix + record + tail; a low-cut record ends at rest (its velocity and displacement series
// end at 0) whatever prefix and tail it keeps. The last settings applied are kept in the
// profile section "AccelFiltrate".
#include "core/curve_ref.h"
#include "ops/op_result.h"

#include <vector>

class CProfileStore;
class CRecord;

// The fewest points a curve is filtered from (three, as the filter has always asked).
constexpr int kFilterMinPoints = 3;
// The pass counts the filter takes.
constexpr int kFilterMinPasses = 1;
constexpr int kFilterMaxPasses = 8;
// The smallest cut frequency (Hz) and XPAD the fields take.
constexpr double kFilterMinPositive = 1e-10;

struct CAccelFilterParams {
    // The low cut ("Low Frequencies") is applied; else the high cut.
    bool bLowMode = true;
    double dLowCut = 0.2;   // Hz
    double dHighCut = 25.0; // Hz
    int nLowPasses = 1;
    int nHighPasses = 1;
    double dXpad = 1.5;
    double dPrefixDuration = 2.0; // s
    double dTailDuration = 0.0;   // s
};

// The two cut frequencies FLTR receives: the one not in use negative, which switches its side
// off (0.2 and -25.0 in low mode with the defaults, -0.2 and 25.0 in high mode).
struct CFltrCuts {
    float fLowCut = 0.0f;
    float fHighCut = 0.0f;
};
[[nodiscard]] CFltrCuts fltrCuts(const CAccelFilterParams& params);

// The wrapper around FLTR with the twelve arguments of its call: nOut is the capacity of pOut
// on entry and the number of points written on return. True only when no exception left the
// call and its error code is 0.
[[nodiscard]] bool filterAccelerogram(float fLowCut, int nLowPasses, float fHighCut, int nHighPasses, float fXpad,
                                      float fPrefix, float fTail, int nIn, int& nOut, float fDt, const float* pIn,
                                      float* pOut);

// The settings of the section "AccelFiltrate" of pStore; the defaults without a store. A number
// text that does not read gives 0; the mode is high only when HighFrq is 1 and LowFrq is not.
[[nodiscard]] CAccelFilterParams readAccelFilterProfile(const CProfileStore* pStore);
// Writes the settings into the section "AccelFiltrate" of store, numbers in the shortest text
// that reads back as the same value ("0.2", "1e-10"; a value a float holds as that float), so
// that a setting applied comes back as applied.
void writeAccelFilterProfile(CProfileStore& store, const CAccelFilterParams& params);

// The largest prefix pulse and tail duration (s) the picked curves allow: half the duration
// (n - 1)·dt of the shortest of them, dt the curve's step (accelerogramStep), so that the
// padded record stays within the capacity of 2n values FLTR is given. Curves that cannot be
// filtered do not count; without any, kNoFilterDurationLimit.
constexpr double kNoFilterDurationLimit = 9e88;
[[nodiscard]] double filterDurationLimit(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked);

struct CAccelFilterResult : OpResult {
    // The parameters or the picked curves were refused: nothing was filtered, and the result
    // holds only the refusal's message box, if any.
    bool bRefused = false;
};

// Filters every picked accelerogram curve that the chain from pFirst still holds, in pick
// order, after the checks:
// - silently refused: XPAD not above 0, a pass count outside 1 to 8, a cut frequency not above
//   0, a prefix pulse or tail duration below 0 or above filterDurationLimit;
// - in high mode, curves whose steps (each its accelerogramStep) differ by 1e-12 or more and by
//   more than the rounding of their times to single precision can account for: 61428;
// - the cut frequency in use at or above the Nyquist frequency 1 / (2 dt) of a curve (the
//   lowest such frequency over the curves): 61429 with that frequency rounded down to five
//   significant digits ("166.66" for 0.003 s), a limit the refused cut does not meet.
// A curve of fewer than kFilterMinPoints points is left out with an ERROR line before the
// checks; a curve whose filtering fails gives an ERROR line and no record.
[[nodiscard]] CAccelFilterResult filterAccelerograms(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked,
                                                     const CAccelFilterParams& params);
