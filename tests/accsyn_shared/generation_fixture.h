#pragma once

#include "accsyn/accsyn.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace accsyn_test {

// A smooth broadband target at 5 % damping, in g: a trapezoid in log-log coordinates that
// rises with constant spectral velocity from 0.2 Hz to 2.5 × the ZPA at 2.5 Hz, stays there to
// 9 Hz, falls to the ZPA of 0.3 g at 33 Hz and stays flat to 50 Hz. Sampled densely (and at
// the corners exactly) so that linear interpolation keeps its shape.
struct TargetSpectrum {
    double dDamping = 0.05;
    std::vector<double> vecFrequencies;
    std::vector<double> vecValues;
};

inline double trapezoidValue(double f)
{
    constexpr double dZpa = 0.3;
    constexpr double dPeak = 2.5 * dZpa;
    if (f <= 2.5)
        return dPeak * f / 2.5;
    if (f <= 9.0)
        return dPeak;
    if (f <= 33.0)
        return dPeak * std::pow(dZpa / dPeak, std::log(f / 9.0) / std::log(33.0 / 9.0));
    return dZpa;
}

// x with six significant digits, as the library keeps the target.
inline double sixDigits(double x)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), x, std::chars_format::general, 6);
    double dRounded = 0.0;
    std::from_chars(buffer, written.ptr, dRounded);
    return dRounded;
}

inline TargetSpectrum broadbandTarget()
{
    TargetSpectrum target;
    std::vector<double> vecCorners = {0.2, 2.5, 9.0, 33.0, 50.0};
    constexpr int nPerDecade = 20;
    const double dStep = std::pow(10.0, 1.0 / nPerDecade);
    std::vector<double> vecPoints;
    for (double f = 0.2; f < 50.0 * (1.0 - 1e-9); f *= dStep)
        vecPoints.push_back(f);
    vecPoints.insert(vecPoints.end(), vecCorners.begin(), vecCorners.end());
    std::sort(vecPoints.begin(), vecPoints.end());
    for (double f : vecPoints) {
        // Points closer than 1 % to a corner are dropped in favour of the corner.
        const double dRounded = sixDigits(f);
        bool bNearCorner = false;
        for (double dCorner : vecCorners)
            if (dRounded != dCorner && std::fabs(dRounded / dCorner - 1.0) < 0.01)
                bNearCorner = true;
        if (bNearCorner || (!target.vecFrequencies.empty() && dRounded <= target.vecFrequencies.back()))
            continue;
        target.vecFrequencies.push_back(dRounded);
        target.vecValues.push_back(sixDigits(trapezoidValue(dRounded)));
    }
    return target;
}

// The values the program keeps for one generation, passed to the library by pointer in the
// order and form of the program's generation session.
struct GenerationRun {
    TargetSpectrum target;
    std::int32_t nA = 0;
    double dDamping = 0.0;
    std::int32_t nGrid = 0;
    double dFmin = 0.0;
    double dFmax = 0.0;
    std::int32_t nInterp = 0;
    double dTd = 0.0;
    double envelope[10] = {};
    double dDt = 0.0;
    double dCutoff = 0.0;
    double dFftPeriod = 0.0;
    double dZpa = 0.0;
    double dLowCut = 0.0;
    std::int32_t nFlags = 3;
    std::int32_t nSeed = 0;
    std::int32_t nIterations = 0;
    std::int32_t nOut = 0;
    std::int32_t nTotal = 0;
    std::vector<double> vecGridFrequencies;
    std::vector<double> vecGridTarget;
    std::vector<double> vecComputed;
    std::vector<double> vecAcc;
    std::vector<double> vecVel;
    std::vector<double> vecDisp;
    ASY_ERROR* pError = nullptr;

    explicit GenerationRun(TargetSpectrum spectrum = broadbandTarget()) : target(std::move(spectrum))
    {
        nA = static_cast<std::int32_t>(target.vecFrequencies.size());
        dDamping = target.dDamping;
    }

    // ASY_SET_PAR with the proposals, then the working grid.
    [[nodiscard]] bool propose()
    {
        ASY_SET_PAR(&nA, &dDamping, target.vecFrequencies.data(), target.vecValues.data(), &nGrid,
                    &dFmin, &dFmax, &nInterp, &dTd, envelope, &dDt, &dCutoff, &dFftPeriod, &dZpa,
                    &dLowCut, &nFlags, &nSeed, &nIterations, &pError);
        if (pError != nullptr)
            return false;
        setGrid();
        return true;
    }

    void setGrid()
    {
        vecGridFrequencies.assign(static_cast<std::size_t>(nGrid), 0.0);
        vecGridTarget.assign(static_cast<std::size_t>(nGrid), 0.0);
        vecComputed.assign(static_cast<std::size_t>(nGrid), 0.0);
        ASY_SET_TRS(&nA, target.vecFrequencies.data(), target.vecValues.data(), &nGrid, &dFmin,
                    &dFmax, vecGridFrequencies.data(), vecGridTarget.data(), &nInterp);
    }

    // ASY_CHK_GEN for a new record with the given flags; sizes the output arrays.
    [[nodiscard]] bool prepare(std::int32_t nGenerationFlags)
    {
        nFlags = nGenerationFlags;
        ASY_CHK_GEN(&nGrid, &dDamping, vecGridFrequencies.data(), vecGridTarget.data(), &dTd, &dDt,
                    &dCutoff, &dFftPeriod, &dZpa, &dLowCut, &nFlags, &nSeed, &nIterations, &nOut,
                    &pError);
        if (pError != nullptr)
            return false;
        vecAcc.assign(static_cast<std::size_t>(nOut), 0.0);
        vecVel.assign(static_cast<std::size_t>(nOut), 0.0);
        vecDisp.assign(static_cast<std::size_t>(nOut), 0.0);
        nTotal = 0;
        return true;
    }

    // One press of Generate: ASY_GEN_ACC with nPasses passes, then ASY_A2VD.
    void generate(std::int32_t nPasses)
    {
        nIterations = nPasses;
        ASY_GEN_ACC(&nGrid, &dDamping, vecGridFrequencies.data(), vecGridTarget.data(),
                    vecComputed.data(), &dDt, &dCutoff, &dZpa, &dLowCut, envelope, &nFlags, &nSeed,
                    &nIterations, &nTotal, &nOut, vecAcc.data());
        ASY_A2VD(&nOut, &dDt, vecAcc.data(), vecVel.data(), vecDisp.data());
    }

    // ASY_INFO into the seven slots.
    void info(intptr_t* pSlots)
    {
        ASY_INFO(&nGrid, &dDamping, vecGridFrequencies.data(), vecGridTarget.data(),
                 vecComputed.data(), &nOut, &dDt, vecAcc.data(), pSlots);
    }
};

// Runs every test of the program in an empty folder of its own, so that no ACCSYN.INI of the
// current directory changes the library's defaults.
class EmptyWorkingFolder : public ::testing::Environment {
public:
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        folder = std::filesystem::temp_directory_path()
                 / ("accsyn_shared_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous);
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

private:
    std::filesystem::path previous;
    std::filesystem::path folder;
};

} // namespace accsyn_test
