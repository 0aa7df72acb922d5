#pragma once
// A spectrum entered by hand: the points the user clicked into the plot, in click order, made
// into a record of one curve with the name, damping and quantity asked afterwards.
#include <QString>

#include <vector>

class CRecord;
class CTremorDoc;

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
// length) in the order given: one visible curve named makeUniqueCurveName of the name against
// the chain from pFirst, the damping as a float, the data type as quantity, per-curve ranges
// computed. Null when the vectors differ in length, hold fewer than two points, the data
// type is not 0, 1 or 2, or the record cannot be allocated.
CRecord* makeManualSpectrum(const std::vector<float>& x, const std::vector<float>& y, const ManualSpectrumParams& params,
                            const CRecord* pFirst);

// Adds the record to the document as a manual input does: when the document holds no record
// yet its spectrum ranges become the curve's ranges; colours against the chain, appended at
// its end, zero values reported, the frame told to refresh everything, the document marked
// modified. The document takes the record; null does nothing.
void addManualSpectrum(CTremorDoc& doc, CRecord* pRecord);
