#pragma once
// The chains of spectra the operation benchmarks run on: single-curve spectrum records of
// damping 5 %, all shown, named S0, S1, ..., whose points a function gives.
#include "core/curve_ref.h"
#include "core/record.h"
#include "ops/picked_curves.h"

#include <cstddef>
#include <utility>
#include <vector>

class SpectrumChain {
public:
    // point(k, i) is point i (frequency, ordinate) of spectrum k; it is called for k = 0, 1, ...
    // and, within a spectrum, for i = 0, 1, ..., so a random generator it holds gives the same
    // chain every time.
    template <typename Point>
    SpectrumChain(int nSpectra, int nPoints, Point&& point)
    {
        CRecord* pLast = nullptr;
        for (int k = 0; k < nSpectra; ++k) {
            auto* pRecord = new CRecord(CRecord::kSpectra);
            pRecord->allocate(nPoints, 2);
            pRecord->curveNames[0] = QStringLiteral("S%1").arg(k);
            pRecord->pDamping[0] = 5.0f;
            pRecord->pVisible[0] = 1;
            for (int i = 0; i < nPoints; ++i) {
                const std::pair<double, double> xy = point(k, i);
                pRecord->ppX[0][static_cast<std::size_t>(i)] = static_cast<float>(xy.first);
                pRecord->ppY[0][static_cast<std::size_t>(i)] = static_cast<float>(xy.second);
            }
            (pLast == nullptr ? pFirst : pLast->pNext) = pRecord;
            pLast = pRecord;
        }
        vecCurves = shownCurves(pFirst, CRecord::kSpectra);
    }
    ~SpectrumChain() { deleteRecordChain(pFirst); }
    SpectrumChain(const SpectrumChain&) = delete;
    SpectrumChain& operator=(const SpectrumChain&) = delete;

    CRecord* pFirst = nullptr;
    std::vector<CurveRef> vecCurves;
};
