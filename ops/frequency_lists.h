#pragma once
// The frequency sets of response-spectrum calculation, in Hz, as the frequency-range dialog
// describes them: a linear range, a uniform (geometric) set, the automatic uniform set of a
// damping ratio, the fixed set of the Standard Review Plan 3.7.1 table and the abscissae of a
// prototype spectrum. The sets are built in single precision, each step from the value before.
//
// A linear or uniform set whose step cannot move the frequency on in single precision (a step
// lost against the frequency, a ratio that rounds to 1 or below) would never reach fMax: such
// sets are refused (count -1, empty list) rather than computed forever.
#include <QStringList>

#include <array>
#include <vector>

class CRecord;

// Single-precision epsilon, the tolerance of the set rules.
constexpr float kFrequencyEpsilon = 1.1920929e-7f;

// Linear range: fMin, fMin + step, ... then fMax. A regular frequency within a third of a step
// below fMax is dropped, so the last interval lies between a third and four thirds of a step;
// when fMin + step + step/3 >= fMax the set is fMin, fMax. A set of count 1 (fMax <= fMin) is
// fMax alone. -1 / empty when the step makes no progress.
int linearFrequencyCount(float fMin, float fMax, float fStep);
std::vector<float> linearFrequencySet(float fMin, float fMax, float fStep);

// Uniform set of ratio r: fMin, then each value times r (r itself after a value not above
// the epsilon, so a zero fMin is followed by r), while below fMax; then fMax. A set of count 1
// is fMax alone. -1 / empty when the ratio makes no progress.
int uniformFrequencyCount(float fMin, float fMax, float fRatio);
std::vector<float> uniformFrequencySet(float fMin, float fMax, float fRatio);

// The ratio of the automatic uniform set of a damping ratio in percent: d/2/100 + 1.
float automaticFrequencyRatio(float fDampingPercent);

// The 75 frequencies of the Standard Review Plan 3.7.1 table (RB-006-98), 0.2 to 34 Hz,
// ascending.
constexpr int kSrpFrequencyCount = 75;
const std::array<float, kSrpFrequencyCount>& srpFrequencySet();

// Prototype spectra: every curve of every spectra record (kind 0) of the chain, records in
// chain order and curves in index order, numbered from 0.
QStringList prototypeCurveNames(const CRecord* pFirst);
// The abscissae of prototype nIndex (its own point count); empty when there is no such curve
// or it has no points.
std::vector<float> prototypeFrequencySet(const CRecord* pFirst, int nIndex);
