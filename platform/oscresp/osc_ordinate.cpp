/*
 * Builds a plan, runs the one-lane kernel over the record, then lets the plan turn the peak and
 * final state into the ordinate.
 */
#include "platform/oscresp/osc_ordinate.h"

#include "platform/oscresp/osc_kernel.h"
#include "platform/oscresp/osc_ordinate_plan.h"

double oscOrdinate(OscOrdinateKind eKind, const double* pAcc, int n, double dDt, double dFreq,
                   double dZeta, const COscStepSettings& settings) noexcept
{
    const COscOrdinatePlan plan = COscOrdinatePlan::make(eKind, dDt, dFreq, dZeta, settings);
    // Invalid parameters, a null record or fewer than two samples take the plan's short-record
    // answer.
    if (!plan.bValid || n < 2 || pAcc == nullptr)
        return plan.shortRecordOrdinate(pAcc, n);

    COscLanes<1> lane;
    lane.setLane(0, plan);
    if (plan.isAbsolute())
        advanceLanes<1, true>(pAcc, n, plan.nSubSteps, lane);
    else
        advanceLanes<1, false>(pAcc, n, plan.nSubSteps, lane);
    return plan.finish(lane.dPeak[0], lane.dU[0], lane.dV[0]);
}
