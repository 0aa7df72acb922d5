#pragma once
// Response spectra with frequency-dependent damping after NRC Regulatory Guide 1.61: 5 % up to
// 10 Hz, 2 % from 20 Hz, a straight line between. One spectrum per chosen accelerogram curve,
// each ordinate taken with the damping of its own frequency, from the routine the profile
// "base" names (as last loaded; not read again here). The ordinates stay in the
// accelerogram's own units.
#include "core/curve_ref.h"
#include "ops/frequency_range_rules.h"

#include <QString>

#include <vector>

class CRecord;
class CSpectrumCalcSettings;
class CTremorDoc;

// The damping ratio (a fraction) at frequency dFreq in Hz.
double rg161Damping(double dFreq);

// What the list of accelerograms shows of a curve.
struct CAccelerogramStep {
    int nPoints = 0;
    // The mean of the first five time steps, or the last time over the points minus one when
    // n × that mean misses the last time by more than 1 s. A curve of fewer than six points
    // takes the mean of the steps it has (0 without any).
    float fDt = 0.0f;
    float fLastTime = 0.0f;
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

struct CRg161Outcome {
    // Non-zero: the fields were refused with this message ("Invalid parameters.", "No spectrum
    // selected to define frequencies."); nothing was computed or stored.
    unsigned nRefusal = 0;
    int nAdded = 0;
};

// The dialog's "Построить": with no curve chosen nothing happens. The last-used kind computes
// with the remembered set. The fields are checked; then every chosen curve, in order, gives a
// record "ACC_RG_1_6_<curve name>" (made unique) of one curve over the frequency set, appended
// to the chain; a curve of fewer than six points or without a positive time step (its step is
// the mean of its first five steps) is refused with an ERROR line. A profile that names no
// routine computes with sdofPeakResponse after one WARNING line. Finally the fields are written
// into the document's calculation settings (not its dampings). nThreads: 0 every core.
CRg161Outcome rg161Spectra(CTremorDoc& doc, const std::vector<CurveRef>& vecChosen, CFrequencyRangeFields fields,
                           int nThreads = 0);
