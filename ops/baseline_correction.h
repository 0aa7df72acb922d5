#pragma once
// Baseline correction of accelerograms in three stages: the acceleration, linear between
// samples, is integrated exactly to velocity and displacement (AVD); a smooth baseline, a
// natural cubic spline through K free knots fitted by a Hooke-Jeeves pattern search, is
// subtracted from the displacement (DSD); the corrected displacement is differentiated back to
// velocity and acceleration through a natural cubic spline (DVA).
//
// Every state of a correction lives in its own objects, so corrections may run at once on
// several threads. Units are those of the record: seconds and the ordinates' unit.
#include "core/cubic_spline.h"
#include "core/curve_ref.h"
#include "io/message_format.h"
#include "ops/op_result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CRecord;
class ProgressSink;

// The spline orders the dialog takes: the number of free knots of the baseline.
constexpr int kMinSplineOrder = 1;
constexpr int kMaxSplineOrder = 65536;

// Iterations of the pattern search, each asked for on its own.
constexpr int kBaselineSearchIterations = 25;

// Codes of the stages and of the driver (0 is success).
constexpr int kBaselineOutOfMemory = 1;
constexpr int kDriftWrongOrder = 1;
constexpr int kDriftInitFailed = 2;
constexpr int kDriftPrintFailed = 3;
// The corrected displacement makes no spline (times not increasing); never met after a DSD
// that succeeded.
constexpr int kDvaSplineFailed = 1;
// The source has fewer than two samples: there is no time step.
constexpr int kBaselineTooFewPoints = -1;
// The sink asked the correction to stop; nothing was written.
constexpr int kBaselineCancelled = -2;
// The order asks for more free knots than the record has steps (above maxBaselineOrder): the
// knots would lie closer than one sample, and the baseline would follow the motion itself. The
// fit is not run; nothing is written.
constexpr int kBaselineOrderTooHigh = -3;
// The corrected record's peak acceleration would stand above kBaselinePeakGrowthLimit times the
// source's: the pattern search leaves the knots of a fine baseline on coarse multiples of its
// step, and the baseline then curves sharply between close knots, putting its own acceleration
// into the record in place of the motion (a 5 s sine of peak 1 came out with a peak of 43 at
// order 100). Nothing is written.
constexpr int kBaselineMultipliesMotion = -4;

// How far a correction may raise the record's peak acceleration, as a factor. The usual orders
// change the peak of a recorded motion by a few hundredths, and that of a sine cut off at full
// swing, which they bring to rest, by up to 0.22 (order 4 on 500 samples).
constexpr double kBaselinePeakGrowthLimit = 1.25;

// The highest spline order a record of nPoints samples carries: one free knot per step
// (nPoints - 1), at least 1.
[[nodiscard]] int maxBaselineOrder(int nPoints);

// The goal of a parameter set that leaves [-kDriftParamLimit, kDriftParamLimit].
constexpr double kDriftOutsideGoal = 100.0;
constexpr double kDriftParamLimit = 10.0;

struct CBaselineCorrectionParams {
    int nSplineOrder = 1;
};

// The text the stages write for the Messages pane, in the order written.
class CBaselineLog {
public:
    template <typename... Args>
    void print(unsigned nStringId, const Args&... args)
    {
        strText += formatStringId(nStringId, args...);
    }
    const QString& text() const { return strText; }
    // The text cut at its line ends, empty lines kept; a last piece without a line end is a line
    // of its own.
    QStringList lines() const;

private:
    QString strText;
};

// AVD: the acceleration a (n samples at step dt, taken as 0 one step before the first sample
// and linear between samples) integrated exactly into v and d (n values each). Returns 0.
int integrateAvd(const double* a, double* v, double* d, int n, double dt);

// The baseline fit: the displacement Y_i at T_i = (i + 1)·dt, the scale s (the displacement of
// largest magnitude, with its sign) and a natural cubic spline through the knots 0, dt and K
// free knots spread evenly from dt to T_last, pinned to 0 at the first two. The free knots'
// ordinates are s·p_k of the parameters p.
class CDriftGoal {
public:
    // driftGoalInit: false when the knots or the displacement make no spline (a time step
    // that is not positive, knots that coincide, a value that is not finite). Times and knots
    // are formed in double from the float step.
    [[nodiscard]] bool init(const double* d, int n, int nOrder, float fDt);
    // driftGoal: the root mean square of Y_i - baseline(T_i); kDriftOutsideGoal, without
    // touching the spline, when a parameter lies outside ±kDriftParamLimit. Takes order()
    // parameters.
    double operator()(const std::vector<double>& params);
    // driftGoalPrint: pOut_i = Y_i - baseline(T_i) with the baseline of the parameters; false,
    // writing nothing, when they make no spline.
    [[nodiscard]] bool print(const std::vector<double>& params, double* pOut);

    float scale() const { return fScale; }
    int order() const { return nOrder; }

private:
    bool setParams(const std::vector<double>& params);

    std::vector<double> vecY;
    std::vector<double> vecT;
    std::vector<double> vecKnotX;
    std::vector<double> vecKnotY;
    CCubicSpline spline;
    int nOrder = 0;
    float fScale = 0.0f;
};

// The Hooke-Jeeves pattern search, minimising a goal of K parameters from 1.0 each with steps
// of 0.2 halved whenever an exploratory move finds no better point.
class CHookeJeeves {
public:
    using Goal = std::function<double(const std::vector<double>&)>;

    void init(int nParams);
    // nIterations iterations of an exploratory move, a step shrink when it improved nothing
    // and a pattern move, each writing its lines; stops early, with its line, when the steps'
    // norm falls below the tolerance. False when the sink asked to stop (the state stays one
    // the search can be stopped from).
    bool resume(const Goal& goal, int nIterations, CBaselineLog& log, ProgressSink& sink);
    // Ends the search and hands back the point whose baseline the correction subtracts: the
    // exploratory point of the last iteration (not the point its pattern move reached).
    std::vector<double> stop();

    const std::vector<double>& bestPoint() const { return vecBase; }
    double bestValue() const { return dBestValue; }
    // The point and goal of the last exploratory move.
    const std::vector<double>& exploratoryPoint() const { return vecExplore; }
    double exploratoryValue() const { return dExploreValue; }

private:
    std::vector<double> vecBase;
    std::vector<double> vecExplore;
    // The pattern move's direction, the point it reached and the point it tries next.
    std::vector<double> vecDirection;
    std::vector<double> vecReached;
    std::vector<double> vecCandidate;
    std::vector<double> vecSteps;
    double dBestValue = 0.0;
    double dExploreValue = 0.0;
    double dRho = 0.5;
    double dTolerance = 1e-5;
};

// DSD: dOut_i = d_i minus the fitted baseline, for n values at step dt; the fit's lines go to
// log. 0, kDriftWrongOrder, kDriftInitFailed, kDriftPrintFailed, or kBaselineCancelled.
int removeDisplacementDrift(const double* d, double* dOut, int n, int nOrder, float fDt, CBaselineLog& log,
                            ProgressSink& sink);

// DVA: v_i and a_i (n values each) the first and second derivative at knot i of the natural
// cubic spline through d_i at times (i + 1)·dt (formed in double). 0, or kDvaSplineFailed.
int differentiateDva(const double* d, double* v, double* a, int n, float fDt);

// The driver: corrects curve 0 of source (an accelerogram of at least two samples, time step
// its accelerogramStep) with nOrder free knots and writes the corrected acceleration into curve 0 of
// result, which holds as many points. The DVA spline runs through a 0 (the rest AVD starts
// from, one step before the first sample) and the corrected displacement; ordinate j is its
// acceleration at knot j + 1, the place of source sample j, less the smooth ramp that brings
// the record to rest at its end (velocity and displacement 0 there, the first sample
// unchanged); time j·dt (formed in double, stored as float): the corrected record starts at
// 0 whatever the source's first time. Returns 0 or the code of the failing stage (its line is in log);
// result is written only on success. An order above maxBaselineOrder is refused before the fit
// (kBaselineOrderTooHigh); a corrected record whose peak stands above kBaselinePeakGrowthLimit
// times the source's, or holding a value that is not a finite number, is refused
// (kBaselineMultipliesMotion), the ratio of the two peaks (infinity for a value not finite) then
// in *pPeakGrowth when it is given.
int baselineCorrection(const CRecord& source, CRecord& result, int nOrder, CBaselineLog& log, ProgressSink& sink,
                       double* pPeakGrowth = nullptr);

// The curves the dialog lists: those of accelerogram records, both visible and active, in chain
// order.
[[nodiscard]] std::vector<CurveRef> baselineCurves(const CRecord* pFirst);

// One picked curve copied out of the chain, so that its correction needs nothing of the chain
// and may run on another thread, and what the correction made of it.
struct CBaselineJob {
    // A hidden one-curve accelerogram record: the curve's points, damping and name, the source
    // record's short name.
    std::unique_ptr<CRecord> pSource;
    QString strName;
    // The corrected record, not yet named; null when the correction failed.
    std::unique_ptr<CRecord> pCorrected;
    int nCode = 0;
    // kBaselineMultipliesMotion: the corrected peak over the source's.
    double dPeakGrowth = 0.0;
    CBaselineLog log;
};

// The picked curves that the chain still holds, copied, in pick order.
[[nodiscard]] std::vector<CBaselineJob> copyBaselineJobs(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked);

// Corrects every job in turn, reporting the progress over all of them to sink. False when the
// sink asked to stop; the jobs are then incomplete and are to be dropped.
bool runBaselineJobs(std::vector<CBaselineJob>& jobs, const CBaselineCorrectionParams& params, ProgressSink& sink);

// What the finished jobs give the document, in job order: each job's lines as console lines,
// then its record named "%s_Cntr_%i" of the curve's name and the order (made unique over the
// chain and the records before it) with its plain ranges, or its error line naming the curve.
// The curves whose order was refused (kBaselineOrderTooHigh, kBaselineMultipliesMotion) are
// named, each with its reason, in one message box after the records.
[[nodiscard]] OpResult baselineCorrectionResult(const CRecord* pFirst, std::vector<CBaselineJob>& jobs,
                                                const CBaselineCorrectionParams& params);
