#pragma once
// Records for the tests of the plot commands, with and without a window.
#include "core/record.h"

#include "support/test_records.h"

#include <initializer_list>
#include <vector>

namespace plottest {

// A spectrum record of one curve per maximum: acceleration curves with ordinate maxima as
// given, ranges set as the document's record ranges would be.
inline CRecord* spectrumRecord(std::initializer_list<float> ordinateMaxima)
{
    std::vector<testsupport::CurvePoints> curves;
    for (float fMaximum : ordinateMaxima)
        curves.push_back({{1.0f, 30.0f}, {0.5f, fMaximum}});
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, curves);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        pRecord->pQuantity[i] = 0;
        pRecord->pFreqMinimum[i] = 1.0f;
        pRecord->pFreqMaximum[i] = 30.0f;
        pRecord->pAccelMinimum[i] = 0.5f;
        pRecord->pAccelMaximum[i] = curves[i].y[1];
    }
    return pRecord;
}

} // namespace plottest
