#pragma once
// The plain buffers of the synthesis from a set of spectra: a sampled accelerogram and the
// target and result spectra. Frequencies in Hz, times in s, ordinates in the unit of the
// target spectra (the prototype's samples are taken to be in the same unit).
#include "platform/fft/fft.h"

#include <QString>

#include <vector>

// SampledSignal (platform/fft/fft.h): count samples timeStep seconds apart at samples; the
// array belongs to whoever made the signal (the engine's own output lives as long as the
// engine's set-up).

// One spectrum curve of the synthesis: a target (the caller's copy of a spectrum curve) or the
// response spectrum of the synthesised signal at the same frequencies and damping.
struct SynthesisCurve {
    std::vector<float> vecX;   // frequencies, Hz, ascending
    std::vector<float> vecY;   // spectral ordinates, as many as vecX
    float fDamping = 0.0f;     // damping ratio in percent of critical
    QString strName;           // the curve's name, for messages only
};

using SynthesisCurveSet = std::vector<SynthesisCurve>;
