#include "platform/oscresp/oscillator_bank.h"

#include "platform/oscresp/osc_kernel.h"
#include "platform/oscresp/work_team.h"

#include <algorithm>

namespace {

// Group widths. A sub-step costs every lane a chain of one multiply and two adds, so a group
// of up to 8 lanes (one 512-bit register) waits on that latency, while 16 lanes keep two
// chains in flight for the same time. A sub-step class is therefore cut into groups of 16,
// and its remainder goes into the smallest width that holds it: ten left-over lanes in a
// padded 16 take the time of one group, not of an 8 and a 4 run one after the other.
constexpr int kWidths[] = {4, 8, 16};
constexpr int kWidestGroup = 16;

// bMixed: each lane takes its own count of sub-steps, pSubSteps[l] (at most k); else all k.
template <int W, bool bAbsolute, bool bMixed>
OSC_FORCE_INLINE void runLanes(const COscOrdinatePlan* const* pPlans, const double* pAcc, int n,
                               int k, const int* pSubSteps, double* pPeak, double* pU, double* pV)
{
    COscLanes<W> lanes;
    for (int l = 0; l < W; ++l)
        lanes.setLane(l, *pPlans[l]);
    if constexpr (bMixed)
        advanceMixedLanes<W, bAbsolute>(pAcc, n, k, pSubSteps, lanes);
    else
        advanceLanes<W, bAbsolute>(pAcc, n, k, lanes);
    for (int l = 0; l < W; ++l) {
        pPeak[l] = lanes.dPeak[l];
        pU[l] = lanes.dU[l];
        pV[l] = lanes.dV[l];
    }
}

template <bool bMixed>
OSC_FORCE_INLINE void runWidth(int nWidth, bool bAbsolute, const COscOrdinatePlan* const* pPlans, const double* pAcc,
                               int n, int k, const int* pSubSteps, double* pPeak, double* pU, double* pV)
{
    switch (nWidth * 2 + (bAbsolute ? 1 : 0)) {
    case 32: runLanes<16, false, bMixed>(pPlans, pAcc, n, k, pSubSteps, pPeak, pU, pV); break;
    case 33: runLanes<16, true, bMixed>(pPlans, pAcc, n, k, pSubSteps, pPeak, pU, pV); break;
    case 16: runLanes<8, false, bMixed>(pPlans, pAcc, n, k, pSubSteps, pPeak, pU, pV); break;
    case 17: runLanes<8, true, bMixed>(pPlans, pAcc, n, k, pSubSteps, pPeak, pU, pV); break;
    case 8: runLanes<4, false, bMixed>(pPlans, pAcc, n, k, pSubSteps, pPeak, pU, pV); break;
    default: runLanes<4, true, bMixed>(pPlans, pAcc, n, k, pSubSteps, pPeak, pU, pV); break;
    }
}

} // namespace

COscillatorBank::COscillatorBank(const std::vector<COscOrdinateRequest>& vecRequests,
                                 double dDt, const COscStepSettings& settings)
{
    vecPlans.reserve(vecRequests.size());
    for (const COscOrdinateRequest& r : vecRequests)
        vecPlans.push_back(COscOrdinatePlan::make(r.eKind, dDt, r.dFreq, r.dZeta, settings));

    // Lanes of a group must share the recurrence (pseudo or absolute). Each sub-step class is
    // cut into full groups of the widest width; what is left of the classes (up to
    // kMaxMixedSubSteps sub-steps) is then packed, most sub-steps first, into groups whose
    // lanes may differ in their count, rather than into one partly filled group per class.
    std::vector<int> vecOrder;
    for (int i = 0; i < count(); ++i)
        if (vecPlans[i].bValid)
            vecOrder.push_back(i);
    std::stable_sort(vecOrder.begin(), vecOrder.end(), [this](int a, int b) {
        const COscOrdinatePlan& pa = vecPlans[a];
        const COscOrdinatePlan& pb = vecPlans[b];
        if (pa.isAbsolute() != pb.isAbsolute())
            return pb.isAbsolute();
        return pa.nSubSteps > pb.nSubSteps;
    });

    std::vector<int> vecLeft;
    auto addGroups = [this](const int* pLanes, int nLanes) {
        for (int nPos = 0; nPos < nLanes;) {
            const int nLeft = nLanes - nPos;
            int nWidth = kWidestGroup;
            for (int w : kWidths) {
                if (nLeft <= w) {
                    nWidth = w;
                    break;
                }
            }
            CGroup group;
            group.nWidth = nWidth;
            group.bAbsolute = vecPlans[pLanes[nPos]].isAbsolute();
            group.nSubSteps = vecPlans[pLanes[nPos]].nSubSteps;
            group.nFirst = static_cast<int>(vecLaneRequest.size());
            group.nUsed = std::min(nWidth, nLeft);
            for (int l = 0; l < nWidth; ++l) {
                const int nRequest = pLanes[nPos + std::min(l, group.nUsed - 1)];
                vecLaneRequest.push_back(nRequest);
                group.bMixed = group.bMixed || vecPlans[nRequest].nSubSteps != group.nSubSteps;
            }
            group.dCost = static_cast<double>(nWidth) * group.nSubSteps;
            vecGroups.push_back(group);
            nPos += group.nUsed;
        }
    };
    std::size_t nPos = 0;
    while (nPos < vecOrder.size()) {
        const COscOrdinatePlan& first = vecPlans[vecOrder[nPos]];
        std::size_t nEnd = nPos;
        while (nEnd < vecOrder.size() && vecPlans[vecOrder[nEnd]].isAbsolute() == first.isAbsolute()
               && vecPlans[vecOrder[nEnd]].nSubSteps == first.nSubSteps)
            ++nEnd;
        const int nClass = static_cast<int>(nEnd - nPos);
        const int nFull = first.nSubSteps <= kMaxMixedSubSteps ? nClass / kWidestGroup * kWidestGroup : nClass;
        addGroups(&vecOrder[nPos], nFull);
        vecLeft.insert(vecLeft.end(), vecOrder.begin() + static_cast<std::ptrdiff_t>(nPos) + nFull,
                       vecOrder.begin() + static_cast<std::ptrdiff_t>(nEnd));
        nPos = nEnd;
        if (nPos == vecOrder.size() || vecPlans[vecOrder[nPos]].isAbsolute() != first.isAbsolute()) {
            addGroups(vecLeft.data(), static_cast<int>(vecLeft.size()));
            vecLeft.clear();
        }
    }
    std::stable_sort(vecGroups.begin(), vecGroups.end(),
                     [](const CGroup& a, const CGroup& b) { return a.dCost > b.dCost; });
}

OSC_VECTOR_CLONES void COscillatorBank::runGroup(const CGroup& group, const double* pAcc, int n,
                               double* pResults) const
{
    const COscOrdinatePlan* plans[16];
    int nSubSteps[16];
    for (int l = 0; l < group.nWidth; ++l) {
        plans[l] = &vecPlans[vecLaneRequest[group.nFirst + l]];
        nSubSteps[l] = plans[l]->nSubSteps;
    }
    double peak[16], u[16], v[16];
    if (group.bMixed)
        runWidth<true>(group.nWidth, group.bAbsolute, plans, pAcc, n, group.nSubSteps, nSubSteps, peak, u, v);
    else
        runWidth<false>(group.nWidth, group.bAbsolute, plans, pAcc, n, group.nSubSteps, nullptr, peak, u, v);
    for (int l = 0; l < group.nUsed; ++l)
        pResults[vecLaneRequest[group.nFirst + l]] = plans[l]->finish(peak[l], u[l], v[l]);
}

void COscillatorBank::run(const double* pAcc, int n, double* pResults, int nThreads) const
{
    if (pResults == nullptr)
        return;
    for (int i = 0; i < count(); ++i) {
        if (!vecPlans[i].bValid || n < 2 || pAcc == nullptr)
            pResults[i] = vecPlans[i].shortRecordOrdinate(pAcc, n);
    }
    if (n < 2 || pAcc == nullptr)
        return;

    const int nGroups = static_cast<int>(vecGroups.size());
    const int nTeam = nThreads > 0 ? nThreads : CWorkTeam::defaultTeamSize();
    // Each group writes only the results of its own lanes, so the groups need no lock; the
    // most expensive go first so that the cheap ones fill the gaps at the end.
    CWorkTeam::shared().run(nGroups, nTeam, [&](int g) { runGroup(vecGroups[g], pAcc, n, pResults); });
}
