#pragma once
// The change of frequency set: one spectrum curve resampled onto new frequencies (a linear or
// geometric range, a fixed table or the frequencies of a prototype curve) together with its own
// frequencies, as a new record.
#include "core/curve_ref.h"
#include "ops/frequency_resampling.h"
#include "ops/op_result.h"

#include <vector>

class CRecord;

// The options of the dialog's list, in its order.
enum class FrequencySetOption : int {
    LinearRange = 0, // from the lower to the upper frequency in steps
    UniformSet = 1, // from the lower to the upper frequency by a ratio
    AutomaticUniformSet = 2, // the same with the ratio of the curve's damping
    SnipTable = 3, // the 77 frequencies of snipFrequencies
    Prototype = 4, // the frequencies of another spectrum curve
};

struct ChangeFrequencySetParams {
    FrequencySetOption option = FrequencySetOption::LinearRange;
    float fLower = 0.0f; // Hz
    float fUpper = 0.0f; // Hz
    // The step in Hz (LinearRange) or the ratio of neighbouring frequencies (UniformSet).
    float fStep = 0.0f;
    ResampleAxes axes;
    // The prototype (Prototype): its position among prototypeCurveNames; -1 names none.
    int nPrototype = -1;
};

// The 77 frequencies of the SNIP table, Hz, ascending, from 0.1 to 40.
[[nodiscard]] const std::vector<float>& snipFrequencies();

// The ratio of the automatic uniform set of a curve of the damping in percent
// (automaticFrequencyRatio), an unset damping (not above -1) counting as 2 %: 5 % gives 1.025.
[[nodiscard]] float curveFrequencyRatio(float fDamping);

// The record of the source curve resampled onto the option's frequencies (linearFrequencySet,
// uniformFrequencySet, snipFrequencies, prototypeFrequencySet) and its own (addResampledRecord). Refused with a message box captioned "Wrong data" and no record:
// a range outside its option's rules ("Invalid parameters."), no source curve or no prototype
// ("No spectrum selected to define frequencies."), an automatic set on a curve of damping 0
// ("Damping is not set for spectrum."), a source that the walk cannot resample, a frequency not
// above 0 on a logarithmic frequency axis. A prototype position past the last prototype makes
// nothing.
[[nodiscard]] OpResult makeFrequencySetSpectrum(const CRecord* pFirst, const CurveRef& source,
                                                const ChangeFrequencySetParams& params);
