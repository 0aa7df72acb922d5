#pragma once
// A small objective of the tests' own for the pattern search and the run loop: the squared
// distance from a target point (its coordinates repeated for longer gain vectors), or a constant
// when no target is given, so that every search stalls in a known number of steps.
#include "generation/synthesis_objective.h"

#include <algorithm>
#include <limits>
#include <vector>

class CTestObjective : public SynthesisObjective {
public:
    double objective(int nParamCount, const double* pGains) override
    {
        ++nEvaluations;
        nLastParamCount = nParamCount;
        double dSum = dConstant;
        for (int i = 0; i < nParamCount; ++i) {
            dSmallestGain = std::min(dSmallestGain, pGains[i]);
            if (!vecOptimum.empty()) {
                const double d = pGains[i] - vecOptimum[i % vecOptimum.size()];
                dSum += d * d;
            }
        }
        return dSum;
    }
    int bandBins() const override { return nBandBins; }
    void restartFromOutput() override { ++nRestarts; }
    bool isReady() const override { return bReady; }

    std::vector<double> vecOptimum;
    double dConstant = 0.0;
    int nBandBins = 100000;
    bool bReady = true;
    int nEvaluations = 0;
    int nLastParamCount = 0;
    int nRestarts = 0;
    double dSmallestGain = std::numeric_limits<double>::infinity();
};
