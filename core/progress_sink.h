#pragma once
// How long work reports how far it got and learns that the user wants it to stop. The work
// takes a ProgressSink&, reports now and then and polls isCancelled() between its steps; when
// it sees true it stops at the next point where it can leave its results consistent and
// returns (what it returns then is the work's own business).
//
// Thread rules: every function may be called from any thread, the work's worker thread
// included, and none of them waits for another thread; an implementation that shows the
// progress on screen passes copies of the values to its own thread. The sink must outlive the
// work: join the worker before the sink goes.
#include <QString>

#include <cmath>

class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    // dFraction of the whole work done, 0 at the start and 1 at the end; values outside are
    // taken as the nearer bound and NaN is ignored. Report at coarse steps: a sink may forward
    // every call.
    virtual void setProgress(double dFraction) = 0;
    // The line that says what the work is doing now, in the interface language.
    virtual void setText(const QString& strText) = 0;
    // True from the moment the user asked to stop; it stays true.
    [[nodiscard]] virtual bool isCancelled() const = 0;
};

// A fraction in whole thousandths, as a display shows it: 0 to 1000, a value outside [0, 1]
// taken as the nearer bound, rounded to the nearest; -1 for NaN (nothing to show).
inline constexpr int kProgressSteps = 1000;
inline int progressSteps(double dFraction)
{
    if (std::isnan(dFraction))
        return -1;
    if (dFraction <= 0.0)
        return 0;
    if (dFraction >= 1.0)
        return kProgressSteps;
    return static_cast<int>(std::lround(dFraction * kProgressSteps));
}

// For callers that do not care: shows nothing and is never cancelled.
class CNullProgressSink final : public ProgressSink {
public:
    void setProgress(double) override {}
    void setText(const QString&) override {}
    [[nodiscard]] bool isCancelled() const override { return false; }

    // One shared instance; it holds no state, so any thread may use it.
    static ProgressSink& instance()
    {
        static CNullProgressSink sink;
        return sink;
    }
};
