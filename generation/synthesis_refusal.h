#pragma once
// The engine's preconditions as data, shared by the check that words them for the user and the
// engine's own set-up (internal to the synthesis).
#include "generation/synthesis_signal.h"

namespace detail {

struct SynthesisRefusal {
    enum class Reason {
        None,
        TooFewPoints,
        StepNotPositive,
        TooShort,
        NoTargetPoint,
        FrequencyNotPositive,
        DampingOutOfRange,
        FrequenciesFall,
        BandTooLow,
        BandTooHigh,
    };
    Reason eReason = Reason::None;
    int nCount = 0;          // prototype points
    int nCurve = -1;         // the refused target curve
    double dValue = 0.0;     // the refused frequency (Hz) or damping (%)
    double dDuration = 0.0;  // s
    double dBandLow = 0.0;   // Hz, the lowest allowed frequency of the band
    double dBandHigh = 0.0;  // Hz, the band must stay below it
};

// The first bin of the band (trunc(fMin / df) - 1) and the bin above it (trunc(fMax / df)),
// df = 1 / (nCount x dTimeStep); both kept within -1 .. nCount + 1, so that far-off
// frequencies give bins just outside the prototype's instead of overflowing.
struct SynthesisBand {
    int nLow = 0;
    int nHigh = 0;
};
SynthesisBand synthesisBand(double dMinFrequency, double dMaxFrequency, int nCount, double dTimeStep);

// Reason None when the engine can run the problem.
SynthesisRefusal synthesisRefusal(int nCount, double dTimeStep, const SynthesisCurveSet& targets);

} // namespace detail
