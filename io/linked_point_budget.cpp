/*
 * Holds one process-wide starting limit that each new budget copies, and charges linked records'
 * points against a budget until one refusal marks it exceeded for good.
 */
#include "io/linked_point_budget.h"

#include <atomic>

namespace {

std::atomic<qint64> g_nLimit{kLinkedPointBudget};

} // namespace

CLinkedPointBudget::CLinkedPointBudget() : nLeft(linkedPointBudgetLimit()) {}

bool CLinkedPointBudget::take(qint64 nPoints)
{
    // Once exceeded, every later take fails, even one of zero points.
    if (bExceeded || nPoints < 0 || nPoints > nLeft) {
        bExceeded = true;
        return false;
    }
    nLeft -= nPoints;
    return true;
}

qint64 linkedPointBudgetLimit()
{
    return g_nLimit.load(std::memory_order_relaxed);
}

void setLinkedPointBudgetLimit(qint64 nPoints)
{
    g_nLimit.store(nPoints, std::memory_order_relaxed);
}
