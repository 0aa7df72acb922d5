#pragma once
// The synthesis engine: keeps the Fourier phases of a prototype accelerogram and rescales its
// Fourier amplitudes inside the band of the first target curve by a vector of non-negative
// gains, one gain per group of adjacent frequency bins; for each gain vector it synthesises the
// accelerogram, tapers one second at both ends, computes its response spectrum at every
// frequency and damping of every target curve and returns the root-mean-square difference of
// the ordinates.
//
// The engine keeps copies of the prototype and the targets and owns the output signal and the
// result spectra. It reports nothing: checkSynthesisProblem (synthesis_check.h) refuses, with a
// message, every problem that setup would refuse. Every index it forms stays inside its arrays
// whatever it is handed.
//
// Threads: one thread at a time calls it (the synthesis worker); inside one evaluation the
// ordinates are computed on several threads (CWorkTeam), each frequency on its own, so the misfit is
// the same bit for bit on any number of threads.
#include "generation/synthesis_objective.h"
#include "generation/synthesis_signal.h"
#include "ops/spectrum_calc_profiles.h"

#include <memory>
#include <vector>

class CSynthesisProblem : public SynthesisObjective {
public:
    // The response-spectrum routines, by the calculation profiles' algorithm ids.
    static constexpr int kOwnFilter = CSpectrumCalcProfile::kUnknownAlgorithm; // the engine's own recursive filter
    static constexpr int kPseudoAcceleration = CSpectrumCalcProfile::kPseudoAcceleration;  // oscresp SP_PSA
    static constexpr int kAbsoluteAcceleration = CSpectrumCalcProfile::kAbsoluteAcceleration; // oscresp SP_SA
    static constexpr int kPseudoAccelerationFreeEnd = CSpectrumCalcProfile::kPseudoAccelerationFreeEnd; // oscresp SP_PSA_Z

    CSynthesisProblem();
    ~CSynthesisProblem() override;
    CSynthesisProblem(const CSynthesisProblem&) = delete;
    CSynthesisProblem& operator=(const CSynthesisProblem&) = delete;

    // A new synthesis: reloads the calculation profiles from oscresp.ini and takes the profile
    // "varnik" (the default profile, SP_PSA with pfrac 20, when the file has none); then as
    // below. A profile whose algorithm names no routine gives the own filter.
    [[nodiscard]] bool setup(const SampledSignal& prototype, const SynthesisCurveSet& targets);
    // The same with a given profile. Copies the prototype's samples and the targets, sizes the
    // output (the prototype's count and step) and the results (the targets' frequencies and
    // dampings, ordinates 0), takes the band from the first and last frequency of target 0 and
    // transforms the prototype (setPrototype). False, with the engine released, when
    // checkSynthesisProblem refuses the problem or memory cannot be had.
    [[nodiscard]] bool setup(const SampledSignal& prototype, const SynthesisCurveSet& targets,
                             const CSpectrumCalcProfile& profile);
    // Takes signal's spectrum as the new prototype spectrum. Only a signal of the set-up's
    // count (the prototype, or the output at a restart) is taken; anything else is ignored.
    void setPrototype(const SampledSignal& signal);
    // Frees every buffer, the results included, and clears the transform's table cache.
    void release();

    // SynthesisObjective. objective: the misfit, +infinity while not ready or for a parameter
    // count below 1; the output and the results then describe these gains.
    double objective(int nParamCount, const double* pGains) override;
    int bandBins() const override { return nBandBins; }
    void restartFromOutput() override;
    bool isReady() const override;

    // Threads of the ordinate loop: 0 (the default) as many as the problem's size keeps busy,
    // at most CWorkTeam::defaultTeamSize(); else that many.
    void setThreadCount(int nThreads) { this->nThreads = nThreads; }

    // What the last evaluation left; valid until the next objective, setup or release.
    // The output signal (the engine's own array).
    SampledSignal output() const;
    // The result spectra, one per target, in target order.
    const SynthesisCurveSet& results() const { return vecResults; }
    // The engine's copy of the targets.
    const SynthesisCurveSet& targets() const { return vecTargets; }
    // The gain of every frequency bin (n/2 + 1 entries; bins outside the band keep 0).
    const std::vector<double>& binGains() const { return vecBinGains; }

    int sampleCount() const { return nSampleCount; }
    double timeStep() const { return dTimeStep; }
    double duration() const { return dDuration; }   // n times the time step, s
    double minimumFrequency() const { return dMinFrequency; }  // Hz, first of target 0
    double maximumFrequency() const { return dMaxFrequency; }  // Hz, last of target 0
    int algorithm() const { return nAlgorithm; }     // kOwnFilter .. kPseudoAccelerationFreeEnd

private:
    struct CBuffers;

    // The forward transform of signal into the prototype spectrum; false without memory.
    bool transformPrototype(const SampledSignal& signal);
    void synthesise(int nParamCount, const double* pGains);
    void computeResults();
    double misfit() const;

    int nBandBins = 0;
    double dMinFrequency = 0.0;
    double dMaxFrequency = 0.0;
    int nSampleCount = 0;
    double dTimeStep = 0.0;
    double dDuration = 0.0;
    int nAlgorithm = kPseudoAcceleration;
    int nThreads = 0;
    std::vector<double> vecBinGains;
    SynthesisCurveSet vecTargets;
    SynthesisCurveSet vecResults;
    // Spectra, signals and the transform's work buffer; null while not set up.
    std::unique_ptr<CBuffers> pBuffers;
};
