#include "ops/baseline_correction.h"

#include "accsyn/motion_step.h"
#include "core/progress_sink.h"
#include "core/record.h"
#include "ops/accelerogram_samples.h"
#include "ops/baseline_correction_strings.h"
#include "ops/picked_curves.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

// A pattern step is kept only when it lowers the goal by more than this.
constexpr double kPatternGain = 1e-12;

// The progress of one part of a larger work: fractions of the part mapped onto
// [dOffset, dOffset + dWidth] of the whole.
class CPartProgress final : public ProgressSink {
public:
    CPartProgress(ProgressSink& whole, double dOffset, double dWidth) : whole(whole), dOffset(dOffset), dWidth(dWidth)
    {
    }
    void setProgress(double dFraction) override
    {
        if (!std::isnan(dFraction))
            whole.setProgress(dOffset + dWidth * std::clamp(dFraction, 0.0, 1.0));
    }
    void setText(const QString& strText) override { whole.setText(strText); }
    [[nodiscard]] bool isCancelled() const override { return whole.isCancelled(); }

private:
    ProgressSink& whole;
    double dOffset;
    double dWidth;
};

// The velocity and displacement at the last of n accelerations a at step dt, integrated from
// rest at the first sample as the velocity and displacement series of a record are.
accsyn::MotionState endMotion(const double* a, int n, double dt)
{
    return accsyn::endMotion(a, static_cast<std::size_t>(std::max(n, 0)), dt);
}

// Brings the corrected record to rest at its end: the fit leaves some displacement and velocity
// there, and taking them out within the last step would put a spike of their size over dt² into
// the acceleration. Instead c1·τ + c2·τ² (τ the time from the first sample, so that the first
// sample stays) is taken from the whole record, the smallest smooth change that ends both at 0:
// its size is that of the end displacement over the record's length squared.
void bringToRest(double* a, int n, double dt)
{
    if (n < 3)
        return;
    std::vector<double> vecLinear(static_cast<std::size_t>(n));
    std::vector<double> vecSquare(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        const double dTau = static_cast<double>(j) * dt;
        vecLinear[static_cast<std::size_t>(j)] = dTau;
        vecSquare[static_cast<std::size_t>(j)] = dTau * dTau;
    }
    const accsyn::MotionState left = endMotion(a, n, dt);
    const accsyn::MotionState linear = endMotion(vecLinear.data(), n, dt);
    const accsyn::MotionState square = endMotion(vecSquare.data(), n, dt);
    const double dDet = linear.dVelocity * square.dDisplacement - square.dVelocity * linear.dDisplacement;
    if (!std::isfinite(dDet) || dDet == 0.0)
        return;
    const double c1 = (left.dVelocity * square.dDisplacement - square.dVelocity * left.dDisplacement) / dDet;
    const double c2 = (linear.dVelocity * left.dDisplacement - left.dVelocity * linear.dDisplacement) / dDet;
    if (!std::isfinite(c1) || !std::isfinite(c2))
        return;
    for (std::size_t j = 0; j < vecLinear.size(); ++j)
        a[j] -= c1 * vecLinear[j] + c2 * vecSquare[j];
}

// The times (i + 1)·dt of n spline knots. Formed in double: far into a long record a float
// holds the time only to a fraction of the step (at 500 s to 3e-5 s, 0.6 % of 0.005 s), and
// the spline's second derivative, the corrected acceleration, grows with the jitter of its
// knot spacing over dt².
std::vector<double> knotTimes(int n, float fDt)
{
    std::vector<double> vecT(static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t i = 0; i < vecT.size(); ++i)
        vecT[i] = static_cast<double>(i + 1) * static_cast<double>(fDt);
    return vecT;
}

double baselinePeakOf(const float* pValues, int n)
{
    double dPeak = 0.0;
    for (int i = 0; i < n; ++i)
        dPeak = std::max(dPeak, std::fabs(static_cast<double>(pValues[i])));
    return dPeak;
}

int pointsInUse(const CRecord& record)
{
    if (record.nCurveCount < 1 || record.pNumPoints.empty() || record.ppX.empty() || record.ppY.empty())
        return 0;
    return std::clamp(record.pNumPoints[0], 0, static_cast<int>(std::min(record.ppX[0].size(), record.ppY[0].size())));
}

} // namespace

QStringList CBaselineLog::lines() const
{
    QStringList lines = strText.split(QLatin1Char('\n'));
    // The text ends with a line end: the split leaves an empty piece behind it.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

int integrateAvd(const double* a, double* v, double* d, int n, double dt)
{
    double dPrevA = 0.0;
    double dPrevV = 0.0;
    double dPrevD = 0.0;
    for (int i = 0; i < n; ++i) {
        const double dSlope = (a[i] - dPrevA) / dt;
        v[i] = dt * dPrevA + dPrevV + dSlope / 2.0 * dt * dt;
        d[i] = dSlope / 6.0 * dt * dt * dt + dPrevD + dPrevA / 2.0 * dt * dt + dt * dPrevV;
        dPrevA = a[i];
        dPrevV = v[i];
        dPrevD = d[i];
    }
    return 0;
}

bool CDriftGoal::init(const double* d, int n, int nFreeKnots, float fDt)
{
    nOrder = nFreeKnots;
    fScale = 0.0f;
    if (n < 1 || nFreeKnots < 1)
        return false;
    vecY.assign(d, d + n);
    vecT = knotTimes(n, fDt);
    double dMax = 0.0;
    double dMin = 0.0;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(d[i]))
            return false;
        dMax = std::max(dMax, d[i]);
        dMin = std::min(dMin, d[i]);
    }
    fScale = static_cast<float>(dMax > -dMin ? dMax : dMin);

    const auto dDt = static_cast<double>(fDt);
    const double dLast = static_cast<double>(n) * dDt;
    vecKnotX.assign({0.0, dDt});
    vecKnotY.assign({0.0, 0.0});
    for (int k = 1; k <= nFreeKnots; ++k) {
        vecKnotX.push_back(dDt + static_cast<double>(k) * (dLast - dDt) / static_cast<double>(nFreeKnots));
        vecKnotY.push_back(static_cast<double>(fScale / 2.0f));
    }
    return spline.setPoints(vecKnotX, vecKnotY, true);
}

bool CDriftGoal::setParams(const std::vector<double>& params)
{
    for (int k = 0; k < nOrder; ++k)
        vecKnotY[static_cast<std::size_t>(k) + 2] = static_cast<double>(fScale) * params[static_cast<std::size_t>(k)];
    return spline.setPoints(vecKnotX, vecKnotY, true);
}

double CDriftGoal::operator()(const std::vector<double>& params)
{
    // Written so that a NaN parameter counts as outside as well.
    const bool bInside = std::all_of(params.begin(), params.end(),
                                     [](double p) { return p >= -kDriftParamLimit && p <= kDriftParamLimit; });
    if (!bInside || !setParams(params))
        return kDriftOutsideGoal;
    double dSum = 0.0;
    for (std::size_t i = 0; i < vecY.size(); ++i) {
        const double dResidual = vecY[i] - spline.evaluate(vecT[i]);
        dSum += dResidual * dResidual;
    }
    return std::sqrt(dSum / static_cast<double>(vecY.size()));
}

bool CDriftGoal::print(const std::vector<double>& params, double* pOut)
{
    if (!setParams(params))
        return false;
    for (std::size_t i = 0; i < vecY.size(); ++i)
        pOut[i] = vecY[i] - spline.evaluate(vecT[i]);
    return true;
}

void CHookeJeeves::init(int nParams)
{
    const auto n = static_cast<std::size_t>(std::max(nParams, 0));
    vecBase.assign(n, 1.0);
    vecExplore = vecBase;
    vecSteps.assign(n, 0.2);
    dRho = 0.5;
    dTolerance = 1e-5;
    dBestValue = std::nan("");
    dExploreValue = std::nan("");
}

bool CHookeJeeves::resume(const Goal& goal, int nIterations, CBaselineLog& log, ProgressSink& sink)
{
    for (int nIteration = 0; nIteration < nIterations; ++nIteration) {
        if (nIteration > 0) {
            double dNorm = 0.0;
            for (double dStep : vecSteps)
                dNorm += dStep * dStep;
            if (std::sqrt(dNorm) < dTolerance) {
                log.print(kStrBaselineStopByTolerance);
                return true;
            }
        }

        vecExplore = vecBase;
        double dValue = goal(vecExplore);
        int nSuccesses = 0;
        for (std::size_t k = 0; k < vecExplore.size(); ++k) {
            if (sink.isCancelled())
                return false;
            vecExplore[k] += vecSteps[k];
            double dTried = goal(vecExplore);
            if (dTried < dValue) {
                dValue = dTried;
                ++nSuccesses;
                continue;
            }
            vecExplore[k] -= 2.0 * vecSteps[k];
            dTried = goal(vecExplore);
            if (dTried < dValue) {
                dValue = dTried;
                ++nSuccesses;
                continue;
            }
            vecExplore[k] += vecSteps[k];
        }
        dExploreValue = dValue;
        log.print(kStrBaselineSearchSteps, nSuccesses);
        log.print(kStrBaselineSearchResult, dValue);
        if (nSuccesses == 0)
            for (double& dStep : vecSteps)
                dStep *= dRho;

        vecDirection.resize(vecExplore.size());
        for (std::size_t k = 0; k < vecExplore.size(); ++k)
            vecDirection[k] = vecExplore[k] - vecBase[k];
        vecReached = vecExplore;
        double dReached = dValue;
        int nAccepted = 0;
        for (;;) {
            if (sink.isCancelled())
                return false;
            vecCandidate = vecReached;
            for (std::size_t k = 0; k < vecCandidate.size(); ++k)
                vecCandidate[k] += vecDirection[k];
            const double dTried = goal(vecCandidate);
            if (!(dTried < dReached - kPatternGain))
                break;
            vecReached.swap(vecCandidate);
            dReached = dTried;
            ++nAccepted;
        }
        log.print(kStrBaselinePatternStop, nAccepted, dReached);
        vecBase = vecReached;
        dBestValue = dReached;
    }
    log.print(kStrBaselineStopByCounter);
    return true;
}

std::vector<double> CHookeJeeves::stop()
{
    std::vector<double> vecBest = std::move(vecExplore);
    vecBase.clear();
    vecExplore.clear();
    vecDirection.clear();
    vecReached.clear();
    vecCandidate.clear();
    vecSteps.clear();
    return vecBest;
}

int removeDisplacementDrift(const double* d, double* dOut, int n, int nOrder, float fDt, CBaselineLog& log,
                            ProgressSink& sink)
{
    if (nOrder < 1) {
        log.print(kStrBaselineWrongOrder);
        return kDriftWrongOrder;
    }
    CDriftGoal goal;
    if (!goal.init(d, n, nOrder, fDt)) {
        log.print(kStrBaselineGoalInitError);
        return kDriftInitFailed;
    }
    log.print(kStrBaselineSearchInit);
    CHookeJeeves search;
    search.init(nOrder);
    log.print(kStrBaselineOk);

    const CHookeJeeves::Goal fnGoal = [&goal](const std::vector<double>& params) { return goal(params); };
    for (int i = 0; i < kBaselineSearchIterations; ++i) {
        log.print(kStrBaselineSearchResume);
        if (!search.resume(fnGoal, 1, log, sink))
            return kBaselineCancelled;
        log.print(kStrBaselineOk);
        sink.setProgress(static_cast<double>(i + 1) / kBaselineSearchIterations);
    }
    log.print(kStrBaselineSearchStop);
    const std::vector<double> vecBest = search.stop();
    log.print(kStrBaselineOk);

    if (!goal.print(vecBest, dOut)) {
        log.print(kStrBaselineGoalPrintError);
        return kDriftPrintFailed;
    }
    return 0;
}

int differentiateDva(const double* d, double* v, double* a, int n, float fDt)
{
    CCubicSpline spline;
    if (!spline.setPoints(knotTimes(n, fDt), std::vector<double>(d, d + std::max(n, 0)), true))
        return kDvaSplineFailed;
    for (int i = 0; i < n; ++i) {
        v[i] = spline.firstDerivativeAt(i);
        a[i] = 2.0 * spline.halfSecondDerivativeAt(i);
    }
    return 0;
}

int maxBaselineOrder(int nPoints)
{
    return std::max(nPoints - 1, 1);
}

int baselineCorrection(const CRecord& source, CRecord& result, int nOrder, CBaselineLog& log, ProgressSink& sink,
                       double* pPeakGrowth)
{
    const int n = pointsInUse(source);
    if (n < 2)
        return kBaselineTooFewPoints;
    // Orders below 1 go on to the fit, which names them.
    if (nOrder > maxBaselineOrder(n))
        return kBaselineOrderTooHigh;
    // The record's own step, not the difference of its first two single-precision times (near
    // 100 s those of a record at 0.005 s lie 0.0049972534 s apart, and 120 000 samples would
    // end 0.33 s early). The stages take it in single precision; the times are formed from it
    // in double.
    const double dStep = accelerogramStep(source.ppX[0].data(), n);
    const auto fDt = static_cast<float>(dStep);
    const auto nSize = static_cast<std::size_t>(n);

    std::vector<double> vecAccel;
    std::vector<double> vecVelocity;
    std::vector<double> vecDisplacement;
    std::vector<double> vecCorrected;
    std::vector<double> vecCorrectedAccel;
    try {
        vecAccel.assign(nSize, 0.0);
        vecVelocity.assign(nSize + 2, 0.0);
        vecDisplacement.assign(nSize, 0.0);
        vecCorrected.assign(nSize + 2, 0.0);
        vecCorrectedAccel.assign(nSize + 2, 0.0);
    } catch (const std::bad_alloc&) {
        log.print(kStrBaselineOutOfMemory);
        return kBaselineOutOfMemory;
    }
    if (result.nCurveCount < 1 || result.ppX[0].size() < nSize || result.ppY[0].size() < nSize) {
        log.print(kStrBaselineOutOfMemory);
        return kBaselineOutOfMemory;
    }
    for (std::size_t i = 0; i < nSize; ++i)
        vecAccel[i] = static_cast<double>(source.ppY[0][i]);

    int nCode = integrateAvd(vecAccel.data(), vecVelocity.data(), vecDisplacement.data(), n, static_cast<double>(fDt));
    if (nCode != 0) {
        log.print(kStrBaselineAvdFailed, nCode);
        return nCode;
    }
    // The corrected displacement goes behind one 0: the rest that AVD started from, one step
    // before the first sample.
    nCode = removeDisplacementDrift(vecDisplacement.data(), vecCorrected.data() + 1, n, nOrder, fDt, log, sink);
    if (nCode == kBaselineCancelled)
        return nCode;
    if (nCode != 0) {
        log.print(kStrBaselineDsdFailed, nCode);
        return nCode;
    }
    nCode = differentiateDva(vecCorrected.data(), vecVelocity.data(), vecCorrectedAccel.data(), n + 1, fDt);
    if (nCode != 0) {
        log.print(kStrBaselineDvaFailed, nCode);
        return nCode;
    }
    // Knot j + 1 is source sample j. The corrected record starts at time 0 whatever the
    // source's first time, as integration, filtering and thinning make theirs, at the source's step.
    double* pCorrectedAccel = vecCorrectedAccel.data() + 1;
    bringToRest(pCorrectedAccel, n, static_cast<double>(fDt));

    // The record as it would be stored, checked before anything is written.
    std::vector<float> vecStored(nSize);
    for (std::size_t j = 0; j < nSize; ++j)
        vecStored[j] = static_cast<float>(pCorrectedAccel[j]);
    // The peaks skip a value that is not a number: a stored value that is not finite is refused
    // by itself, as a growth without bound.
    const double dSourcePeak = baselinePeakOf(source.ppY[0].data(), n);
    const double dCorrectedPeak = baselinePeakOf(vecStored.data(), n);
    const bool bFinite = std::all_of(vecStored.begin(), vecStored.end(), [](float f) { return std::isfinite(f); });
    if (!bFinite || !(dCorrectedPeak <= kBaselinePeakGrowthLimit * dSourcePeak)) {
        if (pPeakGrowth != nullptr)
            *pPeakGrowth = bFinite ? dCorrectedPeak / dSourcePeak : std::numeric_limits<double>::infinity();
        return kBaselineMultipliesMotion;
    }
    for (std::size_t j = 0; j < nSize; ++j) {
        result.ppX[0][j] = static_cast<float>(static_cast<double>(j) * dStep);
        result.ppY[0][j] = vecStored[j];
    }
    result.pNumPoints[0] = n;
    return 0;
}

std::vector<CurveRef> baselineCurves(const CRecord* pFirst)
{
    return shownCurves(pFirst, CRecord::kAccelerograms);
}

std::vector<CBaselineJob> copyBaselineJobs(const CRecord* pFirst, const std::vector<CurveRef>& vecPicked)
{
    std::vector<CBaselineJob> jobs;
    for (const CurveRef& ref : vecPicked) {
        const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
        if (pRecord == nullptr || ref.nCurve < 0 || ref.nCurve >= pRecord->nCurveCount)
            continue;
        const auto c = static_cast<std::size_t>(ref.nCurve);
        CBaselineJob job;
        job.strName = pRecord->curveName(ref.nCurve);
        const int n = std::clamp(pRecord->pNumPoints[c], 0,
                                 static_cast<int>(std::min(pRecord->ppX[c].size(), pRecord->ppY[c].size())));
        auto pCopy = std::make_unique<CRecord>(CRecord::kAccelerograms);
        pCopy->allocate(n, 2);
        if (pCopy->nCurveCount == 1) {
            std::copy_n(pRecord->ppX[c].begin(), n, pCopy->ppX[0].begin());
            std::copy_n(pRecord->ppY[c].begin(), n, pCopy->ppY[0].begin());
            pCopy->pDamping[0] = pRecord->pDamping[c];
            setCurveQuantity(*pCopy, curveQuantity(*pRecord, ref.nCurve));
            pCopy->curveNames[0] = job.strName;
            pCopy->strShortName = pRecord->strShortName;
            job.pSource = std::move(pCopy);
        } else {
            job.log.print(kStrBaselineOutOfMemory);
            job.nCode = kBaselineOutOfMemory;
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

bool runBaselineJobs(std::vector<CBaselineJob>& jobs, const CBaselineCorrectionParams& params, ProgressSink& sink)
{
    const double dWidth = jobs.empty() ? 1.0 : 1.0 / static_cast<double>(jobs.size());
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        if (sink.isCancelled())
            return false;
        CBaselineJob& job = jobs[j];
        sink.setText(job.strName);
        sink.setProgress(static_cast<double>(j) * dWidth);
        if (job.pSource == nullptr)
            continue;
        const int n = pointsInUse(*job.pSource);
        if (n < 2) {
            job.nCode = kBaselineTooFewPoints;
            continue;
        }
        auto pResult = std::make_unique<CRecord>(CRecord::kAccelerograms);
        pResult->allocate(n, 2);
        if (pResult->nCurveCount != 1) {
            job.log.print(kStrBaselineOutOfMemory);
            job.nCode = kBaselineOutOfMemory;
            continue;
        }
        pResult->pDamping[0] = job.pSource->pDamping[0];
        setCurveQuantity(*pResult, curveQuantity(*job.pSource, 0));
        pResult->strShortName = job.pSource->strShortName;
        CPartProgress part(sink, static_cast<double>(j) * dWidth, dWidth);
        job.nCode = baselineCorrection(*job.pSource, *pResult, params.nSplineOrder, job.log, part, &job.dPeakGrowth);
        if (job.nCode == kBaselineCancelled)
            return false;
        if (job.nCode == 0) {
            setPlainRanges(*pResult);
            job.pCorrected = std::move(pResult);
        }
    }
    sink.setProgress(1.0);
    return !sink.isCancelled();
}

OpResult baselineCorrectionResult(const CRecord* pFirst, std::vector<CBaselineJob>& jobs,
                                  const CBaselineCorrectionParams& params)
{
    OpResult result;
    QStringList refusedLines;
    for (CBaselineJob& job : jobs) {
        // The fit's lines carry no single string of their own.
        for (const QString& strLine : job.log.lines())
            result.addMessage(OpMessage::Target::Console, 0, strLine + QLatin1Char('\n'));
        if (job.nCode == 0 && job.pCorrected != nullptr) {
            const QString strName = job.strName + QStringLiteral("_Cntr_") + QString::number(params.nSplineOrder);
            job.pCorrected->curveNames[0] = result.uniqueCurveName(strName, pFirst);
            result.addRecord(std::move(job.pCorrected), true);
        } else if (job.nCode == kBaselineTooFewPoints) {
            result.addMessage(OpMessage::Target::Console, kStrBaselineTooShort,
                              formatStringId(kStrBaselineTooShort, job.strName));
        } else if (job.nCode == kBaselineOrderTooHigh) {
            const int n = job.pSource != nullptr ? pointsInUse(*job.pSource) : 0;
            refusedLines.push_back(formatStringId(kStrBaselineOrderAboveSteps, job.strName, n, maxBaselineOrder(n)));
        } else if (job.nCode == kBaselineMultipliesMotion) {
            refusedLines.push_back(formatStringId(kStrBaselinePeakMultiplied, job.strName, job.dPeakGrowth));
        } else {
            result.addMessage(OpMessage::Target::Console, kStrBaselineFailed,
                              formatStringId(kStrBaselineFailed, job.strName, job.nCode));
        }
    }
    if (!refusedLines.isEmpty())
        result.addMessageBox(kStrBaselineOrderRefused,
                             formatStringId(kStrBaselineOrderRefused, params.nSplineOrder, refusedLines.join(u'\n')),
                             kStrBaselineCaption, UserQuestions::Icon::Warning);
    return result;
}
