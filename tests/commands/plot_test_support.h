#pragma once
// Records for the tests of the plot commands, with and without a window.
#include "core/record.h"

#include <initializer_list>

namespace plottest {

// A spectrum record of one curve per maximum: acceleration curves with ordinate maxima as
// given, ranges set as the document's record ranges would be.
inline CRecord* spectrumRecord(std::initializer_list<float> ordinateMaxima)
{
    auto* pRecord = new CRecord(CRecord::kSpectra);
    const int nCurves = static_cast<int>(ordinateMaxima.size());
    pRecord->allocate(2, nCurves + 1); // column 0 is the shared abscissa
    int c = 0;
    for (float fMaximum : ordinateMaxima) {
        const auto i = static_cast<std::size_t>(c++);
        pRecord->ppX[i][0] = 1.0f;
        pRecord->ppX[i][1] = 30.0f;
        pRecord->ppY[i][0] = 0.5f;
        pRecord->ppY[i][1] = fMaximum;
        pRecord->pNumPoints[i] = 2;
        pRecord->pVisible[i] = 1;
        pRecord->pActive[i] = 1;
        pRecord->pQuantity[i] = 0;
        pRecord->pFreqMinimum[i] = 1.0f;
        pRecord->pFreqMaximum[i] = 30.0f;
        pRecord->pAccelMinimum[i] = 0.5f;
        pRecord->pAccelMaximum[i] = fMaximum;
    }
    return pRecord;
}

} // namespace plottest
