#pragma once
// What the pattern search and the run loop ask of the problem they minimise. The synthesis
// engine (CSynthesisProblem) is the program's one implementation; tests put small objectives
// of their own behind it.
class SynthesisObjective {
public:
    virtual ~SynthesisObjective() = default;

    // The misfit of nParamCount non-negative gains at pGains (nParamCount >= 1); leaves the
    // problem's output describing these gains. Called on one thread at a time.
    virtual double objective(int nParamCount, const double* pGains) = 0;
    // The most parameters that still act separately (the band's bin count); restarts never
    // ask for more. 0 while the problem is not set up.
    virtual int bandBins() const = 0;
    // Makes the output of the last evaluation the new starting point, so that gains of 1 give
    // it again (a restart of the search with more parameters).
    virtual void restartFromOutput() = 0;
    // False while the problem cannot be evaluated (not set up, or its buffers could not be had).
    virtual bool isReady() const = 0;
};
