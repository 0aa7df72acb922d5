/*
 * Builds the frequency sets that the header declares. The count functions walk from fMin in single
 * precision, adding a step or multiplying by a ratio. The set builders size a vector from that
 * count, fill it by the same rule and put fMax last. A count below 1 means a step that cannot
 * advance, and the builders then return an empty set. Prototype names and abscissae come from one
 * shared walk over the spectra curves of the chain, so a name's position in the list is the index
 * that prototypeFrequencySet takes.
 */
#include "ops/frequency_lists.h"

#include "core/record.h"

#include <QStringList>

#include <algorithm>

namespace {

// The next value of a uniform set as its count walks it.
float nextCountedUniform(float f, float fRatio)
{
    // Multiplying a value at or near zero would leave it there, so a value not above the epsilon
    // is followed by the ratio itself.
    return f < kFrequencyEpsilon ? fRatio : f * fRatio;
}

// Calls fnCurve(record, curve) for every curve of every spectra record, in chain order, until
// it returns false.
template <typename Fn>
void forEachSpectrumCurve(const CRecord* pFirst, Fn fnCurve)
{
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        if (p->nKind != CRecord::kSpectra)
            continue;
        for (int c = 0; c < p->nCurveCount; ++c)
            if (!fnCurve(*p, c))
                return;
    }
}

} // namespace

int linearFrequencyCount(float fMin, float fMax, float fStep)
{
    int nCount = 1;
    float f = fMin;
    // A further regular value is taken only while more than a third of a step would remain before
    // fMax. For fMin 0, fMax 10 and step 3, the walk goes 0→3→6 and stops at 6 because 6+3+1 is
    // not below 10, which gives 0, 3, 6, 10.
    while (fMax > f + fStep + fStep / 3.0f) {
        const float fNext = f + fStep;
        // A step of 0 or below, or one lost against f in float, would loop forever, so it is
        // refused with -1.
        if (!(fNext > f))
            return -1;
        ++nCount;
        f = fNext;
    }
    // fMax is counted as the last value only when it lies above the last regular one; with fMax <=
    // fMin the count stays 1.
    if (fMax > f)
        ++nCount;
    return nCount;
}

std::vector<float> linearFrequencySet(float fMin, float fMax, float fStep)
{
    const int nCount = linearFrequencyCount(fMin, fMax, fStep);
    if (nCount < 1)
        return {};
    std::vector<float> vecSet(static_cast<std::size_t>(nCount));
    for (int i = 0; i < nCount - 1; ++i)
        vecSet[static_cast<std::size_t>(i)] = static_cast<float>(i) * fStep + fMin;
    vecSet.back() = fMax;
    return vecSet;
}

int uniformFrequencyCount(float fMin, float fMax, float fRatio)
{
    int nCount = 1;
    float f = fMin;
    // For fMin 1, fMax 10 and ratio 2, the walk goes 1, 2, 4, 8 and stops because 16 is not below
    // 10; fMax then makes the set 1, 2, 4, 8, 10.
    while (fMax > f * fRatio) {
        const float fNext = nextCountedUniform(f, fRatio);
        if (!(fNext > f))
            return -1;
        ++nCount;
        f = fNext;
    }
    if (fMax > f)
        ++nCount;
    return nCount;
}

std::vector<float> uniformFrequencySet(float fMin, float fMax, float fRatio)
{
    const int nCount = uniformFrequencyCount(fMin, fMax, fRatio);
    if (nCount < 1)
        return {};
    std::vector<float> vecSet(static_cast<std::size_t>(nCount));
    vecSet[0] = fMin;
    for (std::size_t i = 1; i + 1 < vecSet.size(); ++i)
        vecSet[i] = vecSet[i - 1] > kFrequencyEpsilon ? vecSet[i - 1] * fRatio : fRatio;
    vecSet.back() = fMax;
    return vecSet;
}

float automaticFrequencyRatio(float fDampingPercent)
{
    // A damping of 5 % gives a ratio of 1.025.
    return fDampingPercent / 2.0f / 100.0f + 1.0f;
}

const std::array<float, kSrpFrequencyCount>& srpFrequencySet()
{
    // The table as printed, each value the nearest single-precision number to its decimal.
    static const std::array<float, kSrpFrequencyCount> kSet = {
        0.2f,  0.3f,  0.4f,  0.5f,  0.6f,  0.7f,  0.8f,  0.9f,  1.0f,  1.1f,  1.2f,  1.3f,  1.4f,
        1.5f,  1.6f,  1.7f,  1.8f,  1.9f,  2.0f,  2.1f,  2.2f,  2.3f,  2.4f,  2.5f,  2.6f,  2.7f,
        2.8f,  2.9f,  3.0f,  3.15f, 3.3f,  3.45f, 3.6f,  3.8f,  4.0f,  4.2f,  4.4f,  4.6f,  4.8f,
        5.0f,  5.25f, 5.5f,  5.75f, 6.0f,  6.25f, 6.5f,  6.75f, 7.0f,  7.25f, 7.5f,  7.75f, 8.0f,
        8.5f,  9.0f,  9.5f,  10.0f, 10.5f, 11.0f, 11.5f, 12.0f, 12.5f, 13.0f, 13.5f, 14.0f, 14.5f,
        15.0f, 16.0f, 17.0f, 18.0f, 20.0f, 22.0f, 25.0f, 28.0f, 31.0f, 34.0f};
    return kSet;
}

QStringList prototypeCurveNames(const CRecord* pFirst)
{
    QStringList names;
    forEachSpectrumCurve(pFirst, [&names](const CRecord& record, int c) {
        names.push_back(record.curveName(c));
        return true;
    });
    return names;
}

std::vector<float> prototypeFrequencySet(const CRecord* pFirst, int nIndex)
{
    std::vector<float> vecSet;
    int nNumber = 0;
    forEachSpectrumCurve(pFirst, [&](const CRecord& record, int c) {
        // Every curve visited advances nNumber, so the index lines up with the position in
        // prototypeCurveNames.
        if (nNumber++ != nIndex)
            return true;
        const auto k = static_cast<std::size_t>(c);
        // The stored point count is held within 0 and the vector's size, so a bad count cannot
        // read past the abscissae.
        const int nPoints = std::clamp(record.pNumPoints[k], 0, static_cast<int>(record.ppX[k].size()));
        vecSet.assign(record.ppX[k].begin(), record.ppX[k].begin() + nPoints);
        // Returning false stops the walk once the chosen curve is copied.
        return false;
    });
    return vecSet;
}
