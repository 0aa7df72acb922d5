#pragma once
// Response spectra of an accelerogram: one new spectra record per accelerogram curve, one
// acceleration response spectrum per damping ratio of the calculation settings, at the
// frequencies those settings describe (frequency_lists.h). The ordinates come from the routine
// the profile "base" of oscresp.ini names (spectral_ordinates.h), computed side by side on every
// core.
//
// What every caller hands over: the samples divided by their largest magnitude, that magnitude
// as the peak, the time step, and the curve's name or the file's path. The frequency-range
// dialog, the units question and the joining of the records to the document are the command
// handlers' (commands/response_spectrum_commands.h).
#include "core/curve_ref.h"
#include "core/spectrum_calc_settings.h"
#include "ops/op_result.h"
#include "ops/picked_curves.h"

#include <QString>

#include <optional>
#include <vector>

class CRecord;

// One accelerogram curve as the calculation takes it.
struct CAccelerogramSamples {
    // The samples divided by fPeak in single precision, so that their largest magnitude is 1.
    std::vector<float> vecSamples;
    // The largest magnitude of the samples before the division, greater than 0.
    float fPeak = 0.0f;
    // Time step in seconds.
    float fDt = 0.0f;
    // The curve's name or the file's path: the record's source name; what follows its last "/"
    // or "\" is the short name from which the curves are named.
    QString strName;
    // The quantity of the time series and the unit index of its record: the spectra are of the
    // same quantity, in the same base unit, and are drawn on its plot.
    CurveQuantity quantity;
};

// The samples normalised by their largest magnitude; nullopt for no samples and for samples
// whose largest magnitude is 0 (all zero) or not finite, which cannot be divided by it.
std::optional<CAccelerogramSamples> normaliseAccelerogram(const float* pValues, int n, float fDt,
                                                          const QString& strName);

// Samples the calculation can use: at least one sample, and a peak and a step that are
// positive finite numbers.
bool isUsableAccelerogram(const CAccelerogramSamples& samples);

// The samples of one accelerogram curve, normalised, with the curve's step (accelerogramStep:
// its duration over its number of steps; 0 for fewer than two points, which the calculation
// refuses) and the curve's name; nullopt as normaliseAccelerogram gives it.
std::optional<CAccelerogramSamples> accelerogramCurveSamples(const CRecord& record, int nCurve);

// Result codes of the calculation.
constexpr int kSpectrumDone = 1;
constexpr int kSpectrumFailed = -1;
// The user cancelled before anything was computed: nothing failed.
constexpr int kSpectrumCancelled = 0;

struct CResponseSpectraParams {
    // The frequency set and the dampings.
    CSpectrumCalcSettings settings;
    // The unit of the samples' values, the document's input unit: 0 m/s², 1 g, 2 cm/s²,
    // 3 mm/s².
    int nInputAccelUnit = 0;
    // The document's chain: the prototype spectra of kind 4 and the curve names already taken.
    const CRecord* pFirst = nullptr;
    // 0 every core, 1 the calling thread, n that many.
    int nThreads = 0;
};

struct CResponseSpectraResult : OpResult {
    int nResult = kSpectrumDone;
};

// The spectra of one curve. The settings choose: kinds 0, 1, 3 and 4 give one record with one
// curve per damping over one frequency set; kind 2 gives one curve per damping, each over the
// uniform set of ratio d/200 + 1, merged into one record (its curves take the line colours of
// records of their own and "%s.%.2f%%" names). Before each record the profiles are read again
// from oscresp.ini. Each record: names (spectrumCurveBaseName, made unique), ordinates times
// the peak in m/s² by the input unit, ZPA, hidden curves, the zero-value warnings and "Spectrum
// %s added in the project.".
//
// kSpectrumDone when done, also when there was nothing to compute (a kind outside 0 to 4, a
// prototype curve that does not exist or has no points, a record the memory could not hold,
// reported with "Low memory!"; the parts of kind 2 made until then stay records of their own).
// kSpectrumFailed when the samples are unusable, the damping list is empty, the smallest damping
// of kind 2 is 0, or the settings give no frequency set (a step or ratio that cannot reach
// fMax). The caller writes "ERROR: calculation of the spectrum - failed." after a failure.
//
// A profile that names no routine of the library computes with sdofPeakResponse after one
// WARNING line per call.
CResponseSpectraResult computeResponseSpectra(const CAccelerogramSamples& samples,
                                              const CResponseSpectraParams& params);

// The unit factor of the document's input acceleration unit: 0 m/s² 1, 1 g 9.81, 2 cm/s²
// 1/100, 3 mm/s² 1/1000, anything else 1; applied as multiplication by 9.81 or division by 100
// or 1000 in double precision.
float toMetresPerSecondSquared(float fValue, int nInputAccelUnit);
// The same in double precision throughout.
double inMetresPerSecondSquared(double dValue, int nInputAccelUnit);

// Names of the curves of one record: with two or more dampings "%s.%.2f%%" of the short name
// and the ratio when the ratio has a fraction (beyond the single-precision epsilon), else
// "%s.%d%%" of its integer part; with one damping the short name alone. Not yet unique.
QString spectrumCurveBaseName(const QString& strShortName, float fDamping, int nDampingCount);

// The shown curves (visible and active) of every accelerogram record, in chain order: what
// "Calculate..." computes.
std::vector<CurveRef> shownAccelerogramCurves(const CRecord* pFirst);
