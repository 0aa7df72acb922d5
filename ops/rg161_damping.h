#pragma once
// Response spectra with frequency-dependent damping after NRC Regulatory Guide 1.61: 5 % up to
// 10 Hz, 2 % from 20 Hz, a straight line between. One spectrum per chosen accelerogram curve,
// each ordinate taken with the damping of its own frequency, from the routine the profile
// "base" names (as last loaded; not read again here). The ordinates stay in the
// accelerogram's own units.
#include "core/curve_ref.h"
#include "core/spectrum_calc_settings.h"
#include "ops/frequency_range_rules.h"
#include "ops/op_result.h"

#include <QString>

#include <optional>
#include <vector>

class CRecord;

// The damping ratio (a fraction) at frequency dFreq in Hz.
double rg161Damping(double dFreq);

// What the list of accelerograms shows of a curve: its own step and length wherever it starts
// (a record from 5 s to 15 s at 0.005 s is listed with 0.005 s and 10 s; one from 0 s with its
// last time as before).
struct CAccelerogramStep {
    int nPoints = 0;
    // The curve's accelerogramStep (its duration over its number of steps); 0 below two points.
    float fDt = 0.0f;
    // The last time less the first, in seconds; 0 below two points.
    float fDuration = 0.0f;
};
CAccelerogramStep accelerogramTimeStep(const CRecord& record, int nCurve);

// Listed accelerograms: every curve of every accelerogram record, records in chain order and
// curves in index order; with bOnlyPlotted only curves both visible and active.
std::vector<CurveRef> rg161Curves(const CRecord* pFirst, bool bOnlyPlotted);

// "  (Points: %d, DT: %.4f, Len.: %.2f sec)   \t   %s" of a listed curve, the Russian form
// unless the interface is English.
QString rg161ListText(const CRecord& record, int nCurve);

// The frequencies (Hz, ascending) of the fields: a linear range or a uniform set as the
// response-spectrum calculation builds it; for the automatic kind the uniform sets of ratio
// 1.01 and 1.025 (the automatic ratios of 2 % and 5 %) merged, sorted and freed of values
// within the single-precision epsilon of the value before; the SRP table; the abscissae of the
// prototype. Empty when no set can be built (and for the last-used kind, which the caller
// resolves first).
std::vector<double> rg161FrequencySet(const CFrequencyRangeFields& fields, const CRecord* pFirst);

// The fields of the "last used set": kind, limits, step and prototype of the remembered
// settings with the defaults of an unset block (fieldsFromSettings).
CFrequencyRangeFields lastUsedFields(const CSpectrumCalcSettings& settings);

struct CRg161Params {
    // The fields of the dialog.
    CFrequencyRangeFields fields;
    // The document's calculation settings: the set of the last-used kind.
    CSpectrumCalcSettings settings;
    // The document's chain: the accelerograms, the prototype spectra and the names taken.
    const CRecord* pFirst = nullptr;
    // 0 every core, 1 the calling thread, n that many.
    int nThreads = 0;
};

struct CRg161Result : OpResult {
    // Non-zero: the fields were refused with this message ("Invalid parameters.", "No spectrum
    // selected to define frequencies."); nothing was computed.
    unsigned nRefusal = 0;
    // The settings with the fields computed with (not their dampings), to be remembered; none
    // when nothing was computed.
    std::optional<CSpectrumCalcSettings> rememberedSettings;
};

// The dialog's "Построить": with no curve chosen nothing happens. The last-used kind computes
// with the remembered set. The fields are checked; then every chosen curve, in order, gives a
// record "ACC_RG_1_6_<curve name>" (made unique) of one hidden curve over the frequency set
// with its ranges the plain extremes of its points; a curve of fewer than six points or without
// a positive time step (its step is its accelerogramStep, the one the list shows) is refused
// with an ERROR line. A profile that names no routine computes with sdofPeakResponse after one
// WARNING line.
CRg161Result rg161Spectra(const std::vector<CurveRef>& vecChosen, const CRg161Params& params);
