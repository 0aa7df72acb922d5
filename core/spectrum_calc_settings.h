#pragma once
// The remembered settings of the response-spectrum calculation: written by the frequency-range
// dialog, read by the calculation. The document keeps one between uses.
#include <vector>

class CSpectrumCalcSettings {
public:
    // Frequency sets.
    static constexpr int kNotChosen = -1;
    static constexpr int kFixedStep = 0;        // fMin to fMax by step
    static constexpr int kFixedRatio = 1;
    static constexpr int kRatioFromDamping = 2;
    static constexpr int kBuiltInTable = 3;     // the table of 75 frequencies
    static constexpr int kPrototypeSpectrum = 4;// the frequencies of the prototype spectrum

    int kind = kNotChosen;
    int prototypeIndex = 0;
    float fMin = 0.0f;
    float fMax = 0.0f;
    float step = 0.0f;
    // Dampings in percent for which spectra are computed.
    std::vector<float> damping;

    int dampingCount() const { return static_cast<int>(damping.size()); }
};
