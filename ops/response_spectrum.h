#pragma once
// Response spectra of an accelerogram: one new spectra record per accelerogram curve, one
// acceleration response spectrum per damping ratio of the document's calculation settings, at
// the frequencies those settings describe (frequency_lists.h). The ordinates come from the
// routine the profile "base" of oscresp.ini names (spectral_ordinates.h), computed side by side
// on every core; the records join the document in the order the callers hand the curves over.
//
// What every caller hands over: the samples divided by their largest magnitude, that magnitude
// as the peak, the time step, and the curve's name or the file's path. The frequency-range
// dialog is shown for the first curve of a batch and again after a failed calculation; the
// units of the batch's records are asked once at its end (the document defers them meanwhile).
#include "core/curve_ref.h"

#include <QString>

#include <optional>
#include <vector>

class CRecord;
class CSpectrumCalcSettings;
class CTremorDoc;
class UserQuestions;

// The frequency-range dialog ("Define Frequency Range"): shown over the document's settings
// and the spectra of the chain as prototypes. True when it ended with OK, the settings then
// holding the user's choice; false (settings unchanged) when it was cancelled.
class FrequencyRangeQuestion {
public:
    virtual ~FrequencyRangeQuestion() = default;
    virtual bool defineFrequencyRange(CSpectrumCalcSettings& settings, const CRecord* pFirst) = 0;
};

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
};

// The samples normalised by their largest magnitude; nullopt for no samples and for samples
// whose largest magnitude is 0 (all zero) or not finite, which cannot be divided by it.
std::optional<CAccelerogramSamples> normaliseAccelerogram(const float* pValues, int n, float fDt,
                                                          const QString& strName);

// Result codes of the calculation.
constexpr int kSpectrumDone = 1;
constexpr int kSpectrumFailed = -1;

// Computes the spectra of one curve and appends their record to the document's chain.
// With bAskSettings the frequency-range dialog is shown first. Then the settings choose:
// kinds 0, 1, 3 and 4 give one record with one curve per damping over one frequency set;
// kind 2 gives one curve per damping, each over the uniform set of ratio d/200 + 1, merged into
// one record. Before each record the profiles are read again from oscresp.ini.
//
// kSpectrumDone when done, also when there was nothing to compute (a kind outside 0 to 4, a
// prototype curve that does not exist or has no points, a record the memory could not hold,
// reported with "Low memory!"). kSpectrumFailed when the dialog was cancelled, the samples are
// unusable (none, a peak that is not a positive finite number, a step that is not a positive
// finite number), the damping list is empty, the smallest damping of kind 2 is 0, or the
// settings give no frequency set (a step or ratio that cannot reach fMax). The caller writes
// "ERROR: calculation of the spectrum - failed." after a failure.
//
// A profile that names no routine of the library computes with sdofPeakResponse after one
// WARNING line per call. nThreads: 0 every core, 1 the calling thread, n that many.
[[nodiscard]] int calculateResponseSpectra(CTremorDoc& doc, UserQuestions& questions, FrequencyRangeQuestion& range,
                                           const CAccelerogramSamples& samples, bool bAskSettings, int nThreads = 0);

// Makes one record of one curve per damping ratio (percent) over the frequencies (Hz), fills
// it and appends it: names, ordinates times the peak in m/s² by the document's input unit,
// ZPA, ranges, colours, the zero-value warnings, the units unless the document defers them,
// and "Spectrum %s added in the project.". bUnknownAlgorithmReported: whether the warning of a
// profile without a routine was written already; set when this call writes it. Returns the
// record, or null when the record could not be made (reported to the user) or there is
// nothing to compute.
CRecord* buildResponseSpectra(CTremorDoc& doc, UserQuestions& questions, const std::vector<float>& vecDamping,
                              const std::vector<float>& vecFreq, const CAccelerogramSamples& samples, int nThreads,
                              bool& bUnknownAlgorithmReported);

// The unit factor of the document's input acceleration unit: 0 m/s² 1, 1 g 9.81, 2 cm/s²
// 1/100, 3 mm/s² 1/1000, anything else 1; applied as multiplication by 9.81 or division by 100
// or 1000 in double precision.
float toMetresPerSecondSquared(float fValue, int nInputAccelUnit);

// Names of the curves of one record: with two or more dampings "%s.%.2f%%" of the short name
// and the ratio when the ratio has a fraction (beyond the single-precision epsilon), else
// "%s.%d%%" of its integer part; with one damping the short name alone. Not yet unique.
QString spectrumCurveBaseName(const QString& strShortName, float fDamping, int nDampingCount);

// The shown curves (visible and active) of every accelerogram record, in chain order: what
// "Calculate..." computes.
std::vector<CurveRef> shownAccelerogramCurves(const CRecord* pFirst);

// The spectra of several accelerogram curves, as "Calculate..." and "Calculate spectrum..." of
// the project tree run them: each curve's samples normalised, its step the mean step (last
// time minus first time over the samples minus one); the dialog shown for the first curve and
// again after a failure, which writes "ERROR: calculation of the spectrum - failed." and goes on
// with the next curve; units asked once for the records added; the document marked modified
// when a record was added, and refreshed. Curves of records that are not accelerograms, and
// names that no longer lead to a curve, are skipped. Returns the number of records added.
// bDefineUnits false: the records keep the units the calculation gave them and nothing is asked
// (the project tree's "Calculate spectrum...").
int calculateSpectraOfCurves(CTremorDoc& doc, UserQuestions& questions, FrequencyRangeQuestion& range,
                             const std::vector<CurveRef>& vecCurves, int nThreads = 0, bool bDefineUnits = true);
