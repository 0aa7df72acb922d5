#pragma once
// The plain records a generation session keeps and hands out: the target, the working grid,
// the envelope, the generation parameters with the generated record, the last refusal, the
// copies published for readers and the deviation block. Frequencies in Hz, times in s,
// accelerations in the target's unit. Each array holds exactly its record's count of values
// (an empty array with a count of 0 is "no data").
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The target spectrum, widened from the curve's float arrays.
struct CTargetSpectrum {
    std::int32_t nCount = 0;
    double dDamping = 0.0; // percent of critical
    std::vector<double> vecFrequencies;
    std::vector<double> vecValues;
};

// The target on the library's working grid and the response spectrum of the generated record
// on the same grid.
struct CWorkingSpectrum {
    // The grid's size as the target page edits it and the library checks it. The arrays hold
    // the grid in force, built when a size is applied: until then they keep the size before
    // (CGenerationSession::gridCount).
    std::int32_t nCount = 0;
    std::vector<double> vecFrequencies;
    std::vector<double> vecTargetValues;
    std::vector<double> vecComputedValues;
    double dMinimumFrequency = 0.0;
    double dMaximumFrequency = 0.0;
    // 0 linear, 1 logarithmic; the library is given the index + 1.
    std::int32_t nInterpolation = 0;
};

struct CEnvelopeSamples {
    std::int32_t nCount = 0;
    std::vector<double> vecTimes;
    std::vector<double> vecValues;
    double dDuration = 0.0;
    // [0] shape index as a double (0 stationary, 1 trapezoidal, 2 compound, 3 exponential),
    // [1] T1 s, [2] T2 s, [3] power, [4] alpha, [5] eps, [6] nu; the library reads the first
    // seven, [7] to [9] stay zero.
    std::array<double, 10> dParameters{};
};

struct CGenerationResult {
    std::int32_t nCount = 0;
    std::vector<double> vecAcceleration;
    std::vector<double> vecVelocity;
    std::vector<double> vecDisplacement;
    double dTimeStep = 0.0;
    double dCutoff = 0.0;
    double dFftPeriod = 0.0;
    double dZpa = 0.0; // the peak the record is corrected to
    double dLowCut = 0.0;
    std::int32_t nSeed = 0;
    std::int32_t nIterations = 0; // correction iterations per run
    std::int32_t nTotal = 0;      // correction iterations done on the current record
};

// A refusal. The library's codes are its own; their low 16 bits number the refused input. The
// session's own refusals have the code (1 << 28) | (sub << 16), see CGenerationSession.
struct CGenerationError {
    std::int32_t nCode = 0;
    QString strText;
};

// The computed response spectrum on the working grid; frequencies and values are owned copies.
struct CGeneratedSpectrum {
    std::int32_t nCount = 0;
    std::vector<double> vecValues;
    std::vector<double> vecFrequencies;
};

// The generated record; time[i] = i * time step.
struct CGeneratedTimeHistory {
    std::int32_t nCount = 0;
    std::vector<double> vecAcceleration;
    std::vector<double> vecVelocity;
    std::vector<double> vecDisplacement;
    std::vector<double> vecTime;
};

// The deviation of the record's response spectrum from the target, from the library's INFO.
struct CGenerationInfo {
    std::int32_t nCount = 0;
    QString strRange;
    std::vector<double> vecFrequencies;
    std::vector<double> vecDeviations; // percent
    std::vector<QString> vecNames;
    std::vector<QString> vecValues;
};

// Extent of a curve; all four are kNoData when there is none.
struct CurveBounds {
    static constexpr double kNoData = 99999.0;
    double xMin = kNoData;
    double xMax = kNoData;
    double yMin = kNoData;
    double yMax = kNoData;
};
