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

template <int W, bool bAbsolute>
OSC_FORCE_INLINE void runLanes(const COscOrdinatePlan* const* pPlans, const double* pAcc, int n,
                               int k, double* pPeak, double* pU, double* pV)
{
    COscLanes<W> lanes;
    for (int l = 0; l < W; ++l)
        lanes.setLane(l, *pPlans[l]);
    advanceLanes<W, bAbsolute>(pAcc, n, k, lanes);
    for (int l = 0; l < W; ++l) {
        pPeak[l] = lanes.dPeak[l];
        pU[l] = lanes.dU[l];
        pV[l] = lanes.dV[l];
    }
}

} // namespace

COscillatorBank::COscillatorBank(const std::vector<COscOrdinateRequest>& vecRequests,
                                 double dDt, const COscStepSettings& settings)
{
    vecPlans.reserve(vecRequests.size());
    for (const COscOrdinateRequest& r : vecRequests)
        vecPlans.push_back(COscOrdinatePlan::make(r.eKind, dDt, r.dFreq, r.dZeta, settings));

    // Lanes of a group must share the recurrence (pseudo or absolute) and the sub-step grid.
    std::vector<int> vecOrder;
    for (int i = 0; i < count(); ++i)
        if (vecPlans[i].bValid)
            vecOrder.push_back(i);
    std::stable_sort(vecOrder.begin(), vecOrder.end(), [this](int a, int b) {
        const COscOrdinatePlan& pa = vecPlans[a];
        const COscOrdinatePlan& pb = vecPlans[b];
        if (pa.isAbsolute() != pb.isAbsolute())
            return pb.isAbsolute();
        return pa.nSubSteps < pb.nSubSteps;
    });

    std::size_t nPos = 0;
    while (nPos < vecOrder.size()) {
        const COscOrdinatePlan& first = vecPlans[vecOrder[nPos]];
        std::size_t nEnd = nPos;
        while (nEnd < vecOrder.size() && vecPlans[vecOrder[nEnd]].isAbsolute() == first.isAbsolute()
               && vecPlans[vecOrder[nEnd]].nSubSteps == first.nSubSteps)
            ++nEnd;
        while (nPos < nEnd) {
            const int nLeft = static_cast<int>(nEnd - nPos);
            int nWidth = kWidestGroup;
            for (int w : kWidths) {
                if (nLeft <= w) {
                    nWidth = w;
                    break;
                }
            }
            CGroup group;
            group.nWidth = nWidth;
            group.bAbsolute = first.isAbsolute();
            group.nSubSteps = first.nSubSteps;
            group.nFirst = static_cast<int>(vecLaneRequest.size());
            group.nUsed = std::min(nWidth, nLeft);
            for (int l = 0; l < nWidth; ++l)
                vecLaneRequest.push_back(vecOrder[nPos + std::min(l, group.nUsed - 1)]);
            group.dCost = static_cast<double>(nWidth) * group.nSubSteps;
            vecGroups.push_back(group);
            nPos += group.nUsed;
        }
    }
    std::stable_sort(vecGroups.begin(), vecGroups.end(),
                     [](const CGroup& a, const CGroup& b) { return a.dCost > b.dCost; });
}

OSC_VECTOR_CLONES void COscillatorBank::runGroup(const CGroup& group, const double* pAcc, int n,
                               double* pResults) const
{
    const COscOrdinatePlan* plans[16];
    for (int l = 0; l < group.nWidth; ++l)
        plans[l] = &vecPlans[vecLaneRequest[group.nFirst + l]];
    double peak[16], u[16], v[16];
    const int k = group.nSubSteps;
    switch (group.nWidth * 2 + (group.bAbsolute ? 1 : 0)) {
    case 32: runLanes<16, false>(plans, pAcc, n, k, peak, u, v); break;
    case 33: runLanes<16, true>(plans, pAcc, n, k, peak, u, v); break;
    case 16: runLanes<8, false>(plans, pAcc, n, k, peak, u, v); break;
    case 17: runLanes<8, true>(plans, pAcc, n, k, peak, u, v); break;
    case 8: runLanes<4, false>(plans, pAcc, n, k, peak, u, v); break;
    default: runLanes<4, true>(plans, pAcc, n, k, peak, u, v); break;
    }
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
