#pragma once
// The points of a linked record are not in the project file (they are read again from the
// linked file), so the bytes of the file cannot bound the memory its declared counts ask for.
// Every linked record of one project read (open, merge, backup restore; its pages included)
// takes its points from one budget instead; a file that asks for more is refused whole.
#include <QtGlobal>

// Points, two floats each: 2 GB for a project. 200 linked records of 10^6 points fit.
constexpr qint64 kLinkedPointBudget = 250'000'000;

class CLinkedPointBudget {
public:
    CLinkedPointBudget();
    explicit CLinkedPointBudget(qint64 nPoints) : nLeft(nPoints) {}

    // Takes the points of one linked record (curve count times the point count each curve is
    // sized to). False, taking nothing, when they exceed what is left or are negative; the
    // budget is then exceeded for good.
    [[nodiscard]] bool take(qint64 nPoints);
    bool exceeded() const { return bExceeded; }
    qint64 left() const { return nLeft; }

private:
    qint64 nLeft;
    bool bExceeded = false;
};

// The budget each project read starts with (kLinkedPointBudget unless set). The fuzz drivers
// lower it so that a declared count stays within their memory limit.
qint64 linkedPointBudgetLimit();
void setLinkedPointBudgetLimit(qint64 nPoints);
