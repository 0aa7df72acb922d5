#pragma once
// A set of spectral ordinates planned once for a time step and settings, then computed for
// any number of records: the interleaved multi-oscillator path. Ordinates that share a routine
// advance side by side in groups of up to 16, so several independent recurrences progress per
// sub-step; a group's lanes mostly share a sub-step count, and where they do not, those with
// fewer sub-steps per sample interval stand still through the others' extra ones. The groups
// may also be spread over threads (CWorkTeam).
// Every result is bit-identical to oscOrdinate with the same arguments, whatever the grouping
// and the thread count.
#include "platform/oscresp/osc_ordinate.h"
#include "platform/oscresp/osc_ordinate_plan.h"

#include <vector>

struct COscOrdinateRequest
{
    OscOrdinateKind eKind = OscOrdinateKind::PseudoAcceleration;
    double dFreq = 0.0;   // Hz
    double dZeta = 0.0;   // damping ratio as a fraction
};

class COscillatorBank
{
public:
    // Plans the requests for samples dDt seconds apart. Requests that oscOrdinate answers
    // with 0 whatever the samples (bad frequency, step or damping) are kept and give 0.
    COscillatorBank(const std::vector<COscOrdinateRequest>& vecRequests, double dDt,
                    const COscStepSettings& settings);

    int count() const { return static_cast<int>(vecPlans.size()); }

    // Writes the ordinate of request i for the n samples pAcc to pResults[i], i < count().
    // nThreads: 1 computes on the calling thread; 0 (or less) uses
    // CWorkTeam::defaultTeamSize() threads; more uses that many.
    // A const object may be run from several threads at once.
    void run(const double* pAcc, int n, double* pResults, int nThreads = 1) const;

private:
    struct CGroup
    {
        int nWidth = 0;          // 4, 8 or 16 lanes
        bool bAbsolute = false;
        bool bMixed = false;     // lanes differ in sub-steps (advanceMixedLanes)
        int nSubSteps = 1;       // the most of any lane
        int nFirst = 0;          // first index into vecLaneRequest
        int nUsed = 0;           // lanes that carry a request; the others repeat the last one
        double dCost = 0.0;      // relative run time, for the order of the work
    };

    void runGroup(const CGroup& group, const double* pAcc, int n, double* pResults) const;

    std::vector<COscOrdinatePlan> vecPlans;
    std::vector<int> vecLaneRequest;
    std::vector<CGroup> vecGroups;   // most expensive first
};
