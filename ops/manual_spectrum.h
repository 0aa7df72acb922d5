#pragma once
// A spectrum entered by hand: the points the user clicked into the plot (the view draws them in
// click order while the input runs), made into a record of one curve with the name, damping and
// quantity asked afterwards.
#include "ops/op_result.h"

#include <QString>

#include <vector>

class CRecord;

// Name, damping and quantity of a manual spectrum, with the values the dialog starts at.
struct ManualSpectrumParams {
    QString strName;        // the dialog starts at string 61403 ("User data")
    double dDamping = 2.0;  // percent
    int nDataType = 0;      // 0 acceleration, 1 velocity, 2 displacement
};

// A curve needs two points to be a line; fewer are refused.
inline constexpr int kManualSpectrumMinimumPoints = 2;
// Source file and short name of every manual spectrum record.
inline constexpr const char* kManualSpectrumSource = "Manual input spectrum";

// The record of the points (abscissa as stored, ordinate in base units; both vectors of one
// length) in ascending order of frequency, points of one frequency in the order given (the
// click order may run either way; every spectrum is held from its lowest frequency up): one
// visible curve named makeUniqueCurveName of the name against the chain from pFirst, the
// damping as a float, the data type as quantity, per-curve ranges computed, with its
// zero-value warnings. No record when the vectors differ in length, hold
// fewer than two points, the data type is not 0, 1 or 2, or the record cannot be allocated.
OpResult makeManualSpectrum(const std::vector<float>& x, const std::vector<float>& y, const ManualSpectrumParams& params,
                            const CRecord* pFirst);
