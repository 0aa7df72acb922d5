#pragma once
// Seismic margin assessment: the factors of safety FS between a reference (qualification)
// spectrum scaled by a multiplier and demand spectra, FS at a frequency being the smallest ratio
// reference / demand at and above it. The two are compared frequency by frequency at every point
// of either, a vertical step (two points at one frequency) on both of its sides, below with
// below and above with above, and no point of either is left out; where both run through several
// values at one frequency, each run is read along the steep ramp it stands for
// (ops/seismic_margin_ratios.h). Before the comparison the
// dominant peak of each demand spectrum may be clipped by the HCLPF or the median-capacity (Am)
// rule; Am also yields a "Beta". Spectra of the records are taken as stored, in the base unit of
// acceleration; the built-in reference and the multipliers are in g, so the built-in table is
// brought into the base unit by the parameters' dGravityInBaseUnit. Arithmetic is in 32-bit
// floats, as the assessment has always been computed. Two points are equal when both
// coordinates differ by less than FLT_EPSILON.
#include "core/curve_ref.h"
#include "ops/op_result.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class CRecord;

// A point of a spectrum: frequency in Hz, spectral value.
struct SmaPoint {
    float x = 0.0f;
    float y = 0.0f;
};
using SmaPoints = std::vector<SmaPoint>;

namespace sma {
// Clipping choices.
constexpr int kNoClipping = 0;
constexpr int kClipHclpf = 1;
constexpr int kClipAm = 2;
// The multiplier choice that takes the user's value.
constexpr int kUserMultiplier = 4;
// The fixed frequencies of frequency choice 0, Hz.
constexpr float kFixedFrequencies[3] = {2.0f, 12.0f, 33.0f};
} // namespace sma

// "Стандартный GIP": 11 points from 2 to 100 Hz, unscaled, in g; its damping is 5 %.
const SmaPoints& standardReferenceSpectrum();
QString standardReferenceName();
// Multiplier of choice 0..3 (0.33, 0.5, 0.94, 1.32), the user's value for choice 4, 0 for any
// other choice.
float smaMultiplier(int nChoice, float fUserValue);

struct CSeismicMarginParams {
    // 0..4, see smaMultiplier.
    int nMultiplierChoice = 0;
    float fUserMultiplier = 0.1f;
    // 0 the built-in spectrum, 1 the curve `reference` (an invalid ref: the chosen entry does
    // not exist).
    int nReferenceChoice = 0;
    CurveRef reference;
    // 0 the fixed frequencies 2, 12 and 33 Hz, 1 the frequencies of the curve `frequencies`.
    int nFrequencyChoice = 0;
    CurveRef frequencies;
    // sma::kNoClipping, kClipHclpf or kClipAm.
    int nClippingChoice = sma::kNoClipping;
    // The peak width is measured inside [dManualMin, dManualMax] Hz (either order).
    bool bManualRange = false;
    double dManualMin = 0.0;
    double dManualMax = 100.0;
    bool bAddReference = false;
    bool bAddClipped = false;
    // Base units of acceleration in one g (9.81 when the base unit is m/s²): the built-in
    // reference, a spectrum in g, is multiplied by it. A reference curve of the project is in
    // the base unit already. 1 leaves the built-in table as plain numbers (no unit tables).
    double dGravityInBaseUnit = 1.0;
};

// One row per spectrum with frequency choice 0.
struct SMAFixedRow {
    QString strName;
    float fFs2 = 0.0f;
    float fFs12 = 0.0f;
    float fFs33 = 0.0f;
    // Set with clipping Am when the peak was clipped (hasBeta 1); otherwise 0.0.
    float fBeta = 0.0f;
    int hasBeta = 0;
    // The peak was clipped (clipping HCLPF or Am that succeeded).
    bool bClipped = false;
};

// One row per spectrum with frequency choice 1: FS at every frequency of the frequency curve.
struct SMASpectrumRow {
    QString strName;
    std::vector<float> frequencies;
    std::vector<float> fs;
    // As in SMAFixedRow.
    float fBeta = 0.0f;
    int hasBeta = 0;
    bool bClipped = false;
};

struct CSMAResults {
    // 0 never computed (also after a refusal), 1 computing, 2 computed.
    int state = 0;
    QString referenceName;
    float multiplier = 0.0f;
    std::vector<SMAFixedRow> fixedRows;
    std::vector<SMASpectrumRow> spectrumRows;
    int clippingType = sma::kNoClipping;
    // The new records in the order they join the project: the clipped spectra in the order of
    // the assessed spectra, then the scaled reference spectrum. Its messages: the WARNING line
    // of every spectrum assessed unclipped and the zero-value warnings of the records; after a
    // refusal, only the refusal's message box.
    OpResult made;
};

// The assessment of the spectra vecSpectra (in list order) of the chain from pFirst. Refused,
// with state 0 and one message box captioned "Error" in `made`, for: multiplier choice 4 with
// a value not above FLT_EPSILON (61417); no spectrum (61418); any other multiplier not above
// FLT_EPSILON (61419); a reference curve that does not exist or has no points, a frequency
// curve that does not exist or has no points, or a spectrum without points (26235, naming the
// curve). A spectrum whose peak cannot be clipped is assessed unclipped, with one WARNING line:
// its row says so (bClipped false), carries no Beta, and no clipped record is made of it. A
// clipped record takes the quantity of its spectrum and the unit index of its record. A clipping
// that cuts inside a run of points at one frequency cuts part way up the run's ramp: the factors
// are those of that cut, where the clipped record, a plain spectrum, holds the cut as one point
// of the run (the points of clipPeak).
[[nodiscard]] CSMAResults assessSeismicMargin(const CRecord* pFirst, const std::vector<CurveRef>& vecSpectra,
                                              const CSeismicMarginParams& params);

// The points in use of a curve of the chain; empty for a curve it does not hold.
[[nodiscard]] SmaPoints curvePoints(const CRecord* pFirst, const CurveRef& ref);

// The manual frequency range of the peak width, low end first; none without bManualRange.
[[nodiscard]] std::optional<std::pair<double, double>> manualPeakRange(const CSeismicMarginParams& params);

// The points of the clipping are in ascending order of frequency; two neighbours may share one
// (a vertical step, which the point editor allows), and a step is read as a step: a crossing on
// it lies before or after the peak as the step does, and a clipped peak loses every point above
// the clip level between its crossings, the step's upper end included.
//
// Clips the dominant peak of the points in place by clipping choice 1 or 2 and sets fBeta;
// appends the two points that bound the peak width (its crossings of 80 % of the peak) to
// markers. The peak is the maximum that width bounds: the first of equal maxima, or with a
// manual range the first maximum between the crossings inside it; its frequency divides the
// width, and the cut lies around it. The peak is cut flat at the clip level between the level's
// nearest crossings on either side of it; where the curve stays above the level from the peak to
// one end, at the lowest value on that side instead. A clipped spectrum is thus never above the
// points it was, never below the lower of them and the clip level, and the same outside the
// cut. False when the peak cannot be clipped (no value above 0; not exactly two width crossings,
// or two that bound no maximum of the spectrum, as around a valley or a lower hump a manual
// range picks; a factor not above 0.2; a clip level at the peak or above it, as a factor of 1
// gives; no crossings that bound the peak on either side; with a manual range, a cut that would
// reach an equal maximum outside the range): the points are then unchanged, the
// markers hold the width when it was measured, and fBeta keeps what the factor rule set (0
// before it).
bool clipPeak(int nClippingChoice, SmaPoints& points, float& fBeta, SmaPoints& markers,
              const std::optional<std::pair<double, double>>& range);

// A crossing of the polyline with a level and the segment it lies on, from point nSegment - 1 to
// point nSegment. The points are in ascending order of frequency, and two neighbours may share
// one (a vertical step, which the point editor allows): where a crossing lies along the curve,
// before or after the peak, is told by its segment, since at a step's frequency the frequency
// cannot tell.
struct LevelCrossing {
    SmaPoint at;
    std::size_t nSegment = 0;
    // How far along its segment it lies: 0 at point nSegment - 1, 1 at point nSegment. On a
    // vertical step it tells how far up the step's ramp the crossing lies.
    double dAlong = 0.0;
};
using LevelCrossings = std::vector<LevelCrossing>;

// The peak index of nearestLevelCrossings when no point is the peak.
constexpr std::size_t kNoPeakPoint = static_cast<std::size_t>(-1);

// Every crossing in the order of the curve: a segment through the level gives its crossing, a
// segment lying on it both its ends, so a level through a vertex gives that vertex twice.
[[nodiscard]] LevelCrossings allLevelCrossings(const SmaPoints& points, float fLevel);

// The crossings of the level narrowed to the two around the peak (point nPeak at frequency
// fPeak; kNoPeakPoint when no point is the peak), or with a range to the first and the last
// inside it: the narrowing of the peak width that clipPeak applies. Fewer than three crossings
// without a range stay as found. A crossing at the peak's frequency lies before the peak or after
// it as its segment does, whether that is a step of the peak's run or the slope that reaches its
// foot or leaves its top. A point found twice on one side of the peak (a level through a vertex)
// is one crossing; the two sides of a spike at the peak, crossed at one point, are two.
[[nodiscard]] LevelCrossings nearestLevelCrossings(const SmaPoints& points, float fLevel, float fPeak,
                                                   std::size_t nPeak,
                                                   const std::optional<std::pair<double, double>>& range);

// The clipping factor of the width ratio r = peak width / peak frequency; Am also sets fBeta.
// 0 for a choice other than 1 or 2.
[[nodiscard]] float peakClippingFactor(int nClippingChoice, float fWidthRatio, float& fBeta);

// Inserts the linear interpolation at fFrequency unless a point lies within FLT_EPSILON of it;
// before the first point it takes the first value, after the last the last value. Nothing for
// an empty list.
void insertInterpolatedPoint(SmaPoints& points, float fFrequency);
// insertInterpolatedPoint of every frequency, in ascending order; one pass over points that are
// in ascending order of frequency.
void insertInterpolatedPoints(SmaPoints& points, const std::vector<float>& ascending);
// The smallest ratio of the points at and above fFrequency; FLT_MAX when there is none.
[[nodiscard]] float minRatioAtOrAbove(const SmaPoints& ratios, float fFrequency);
// minRatioAtOrAbove at each frequency; by a search when the ratios are in ascending order of
// frequency.
[[nodiscard]] std::vector<float> minRatiosAtOrAbove(const SmaPoints& ratios, const std::vector<float>& frequencies);
// Removes every point equal to the one before it.
void removeRepeatedPoints(SmaPoints& points);

// A new hidden spectrum record of one curve holding the points: "Clip_%s_HCLPF", "Clip_%s_Am"
// or "Clip_%s" (by nClippingChoice) of the curve name, made unique against the chain and the
// records of `made`; the record's source text and short name are the name before that. Plain
// ranges of its points, quantity 0. Null when it cannot be allocated.
[[nodiscard]] std::unique_ptr<CRecord> makeClippedRecord(const OpResult& made, const CRecord* pFirst,
                                                         const SmaPoints& points, const QString& strCurveName,
                                                         float fDamping, int nClippingChoice);
