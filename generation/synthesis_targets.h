#pragma once
// The target spectra of the synthesis from a set of spectra: every visible and active spectrum
// curve of the current page, copied with the record and curve it came from (the results are
// saved against those, found again by record id), the colours the spectra plot draws them in,
// and the optional pre-interpolation of each curve onto a denser frequency grid whose spacing
// follows the curve's damping, so that the fit also holds between the given points.
#include "core/color.h"
#include "core/curve_ref.h"
#include "generation/synthesis_signal.h"

#include <QString>
#include <QStringList>

#include <set>
#include <utility>
#include <vector>

class CRecord;

// The spectrum curve a target was copied from.
struct SynthesisTargetSource {
    CurveRef curve;
    QString strCurveName;
};

// The target set with, at the same index, the source and the line colour of each curve.
struct SynthesisTargets {
    SynthesisCurveSet curves;
    std::vector<SynthesisTargetSource> sources;
    std::vector<COLORREF> colors;

    int count() const { return static_cast<int>(curves.size()); }
};

// Grid densities of the pre-interpolation, in the order of the window's radio buttons: the
// ratio of neighbouring frequencies is 1 + 2d, 1 + d or 1 + 0.5d for the damping ratio d.
enum class SynthesisGridDensity { Coarse = 0, Optimal = 1, Fine = 2 };

// A refined grid with more frequencies than this is not made: every target point costs one
// oscillator response per evaluation of the objective. (0.5 % damping, Fine, from 0.1 Hz to
// 100 Hz needs about 2800.)
constexpr std::size_t kMaxRefinedGridSize = 20000;

// Every curve of every spectrum record (kind 0) of the chain from pFirst, in chain and curve
// order, that is visible and active and holds an acceleration spectrum; its points (as many
// as both arrays hold), damping in percent, name, source and line colour.
SynthesisTargets collectSynthesisTargets(const CRecord* pFirst);

// The spectra plot's colours: every target colour scaled by 0.9, then every one by 1.1.
std::vector<COLORREF> synthesisPlotColors(const std::vector<COLORREF>& vecColors);
// Each of red, green and blue times fFactor, limited to 0..255 and truncated; high byte 0.
COLORREF scaledColor(COLORREF clr, float fFactor);

// Why a curve is left as it is.
enum class GridRefusal { None, DampingNotPositive, FrequencyNotPositive, TooManyPoints };

// Into grid: the series f[0]·r^k below the last frequency, the last frequency and every
// frequency of the curve (r from the damping in percent and the density). Refused, with grid
// untouched, for fewer than one point, a damping that is not above 0 (the series would not
// grow), a frequency that is not above 0, or a grid of more than kMaxRefinedGridSize values.
GridRefusal refinedFrequencyGrid(std::set<float>& grid, float fDampingPercent, const float* pF, int nCount,
                                 SynthesisGridDensity density);

// The curve (f, v) at every grid value in ascending order: linear between neighbouring points
// (every point of the curve reproduced), log-log extrapolation from the first two points below
// f[0] (the first value where a logarithm is not defined), the last value above the last point.
std::vector<std::pair<double, double>> interpolateOnGrid(const std::set<float>& grid, const float* pF,
                                                         const float* pV, int nCount);

// Refines every curve in place; its damping stays. A curve that is refused stays as it was, with
// one "WARNING:" line of the returned list (interface language) naming it and the reason.
QStringList preinterpolateTargets(SynthesisCurveSet& curves, SynthesisGridDensity density);

namespace detail {
// The points of curve nCurve that its count gives and both of its arrays hold; 0 for an index
// outside the record.
int heldPointCount(const CRecord& record, int nCurve);
} // namespace detail
