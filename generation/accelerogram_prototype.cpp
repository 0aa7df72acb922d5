/*
 * Builds the prototypes offered to the synthesis: copies of one accelerogram curve's name, source,
 * step, samples and times, plus the gathering of every accelerogram curve across the pages. The
 * constructor sizes the prototype through allocate and copies the curve only when allocate kept
 * it. collectAccelerograms walks the pages in order; for the active page it reads the chain it is
 * given rather than that page's stored state. When the active index matches no page, that chain is
 * read once after all the others.
 */
#include "generation/accelerogram_prototype.h"

#include "core/page_list.h"
#include "core/record.h"
#include "generation/synthesis_targets.h"
#include "ops/accelerogram_samples.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>

CAccelerogramPrototype::CAccelerogramPrototype(const CRecord& record, int nCurve)
    : strName(record.curveName(nCurve)), source{record.nId, nCurve}
{
    // Points held by both arrays of the curve; below two there is no step, and the prototype keeps
    // only its name and source.
    const int nCount = detail::heldPointCount(record, nCurve);
    if (nCount < 2)
        return;
    const auto n = static_cast<std::size_t>(nCurve);
    // The step is computed in double from the curve's abscissae and narrowed to float for
    // allocate.
    allocate(nCount, static_cast<float>(accelerogramStep(record.ppX[n].data(), nCount)));
    // allocate empties the prototype for a step not above FLT_EPSILON, and then nothing is copied.
    if (isEmpty())
        return;
    std::copy_n(record.ppY[n].begin(), nCount, vecSamples.begin());
    // Times are filled only here, after allocate has cleared them, so an empty prototype has no
    // times either.
    vecTimes.assign(record.ppX[n].begin(), record.ppX[n].begin() + nCount);
}

void CAccelerogramPrototype::allocate(int nCount, float fStep)
{
    vecTimes.clear();
    // Written as a negated comparison so that a NaN step is refused as well.
    if (nCount < 1 || !(fStep > FLT_EPSILON)) {
        fTimeStep = 0.0f;
        vecSamples.clear();
        return;
    }
    fTimeStep = fStep;
    vecSamples.assign(static_cast<std::size_t>(nCount), 0.0f);
}

std::vector<CAccelerogramPrototype> collectAccelerograms(const CPageList& pages, const CRecord* pCurrentFirst)
{
    std::vector<CAccelerogramPrototype> vecPrototypes;
    const auto collectChain = [&vecPrototypes](const CRecord* pFirst) {
        for (const CRecord* pRecord = pFirst; pRecord != nullptr; pRecord = pRecord->pNext) {
            if (pRecord->nKind != CRecord::kAccelerograms)
                continue;
            for (int i = 0; i < pRecord->nCurveCount; ++i)
                vecPrototypes.emplace_back(*pRecord, i);
        }
    };
    bool bCurrentDone = false;
    for (int i = 0; i < pages.count(); ++i) {
        if (i == pages.activePage()) {
            collectChain(pCurrentFirst);
            bCurrentDone = true;
        } else if (const CPageState* pState = pages.pageState(i)) {
            collectChain(pState->firstRecord());
        }
    }
    if (!bCurrentDone)
        collectChain(pCurrentFirst);
    return vecPrototypes;
}
