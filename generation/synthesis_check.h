#pragma once
// The refusal of a synthesis that the engine cannot run, before anything is set up.
#include "generation/synthesis_signal.h"

#include <QString>

// Empty when the engine can run the prototype against the targets; otherwise the message, in
// the interface language, naming what is allowed. pTimes: the prototype's nCount abscissae (s);
// the duration is nCount times its step (accelerogramStep, as the prototype takes it). Refused:
// fewer than 2 points, a step that is not positive (single steps are not judged), a prototype
// shorter than 1 s, no target curve or a first target curve without points, a first target
// curve whose frequencies fall, a band [fMin, fMax] of the first curve outside
// [1 / duration, (n/2 + 1) / duration), a target frequency <= 0 and a damping outside
// 0 <= zeta < 100 %.
QString checkSynthesisProblem(const float* pTimes, int nCount, const SynthesisCurveSet& targets);
// The same for a prototype that is known only by its count and step (regular by making).
QString checkSynthesisProblem(const SampledSignal& prototype, const SynthesisCurveSet& targets);
