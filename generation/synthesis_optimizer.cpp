#include "generation/synthesis_optimizer.h"

#include "generation/synthesis_objective.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace {
// A move must lower the objective by more than this to count in the exploration.
constexpr double kExploreTolerance = 0.0001;
// The first progress test compares with this.
constexpr double kInitialBestValue = 1000.0;
// Pattern moves along one direction; the misfit of ever larger gains grows, so a search ends
// long before, but an objective that falls without end must not hold the worker for ever.
constexpr int kMaxPatternMoves = 1000;
} // namespace

CSynthesisOptimizer::CSynthesisOptimizer(SynthesisObjective& problem)
    : problem(problem)
    , clock(steadySynthesisClock())
    , dBestValue(kInitialBestValue)
{
}

void CSynthesisOptimizer::setLimits(unsigned uTimeLimitSeconds, unsigned uIterationLimit)
{
    uTimeLimit = uTimeLimitSeconds;
    this->uIterationLimit = uIterationLimit;
    dStartTime = now();
}

void CSynthesisOptimizer::setClock(Clock clock)
{
    if (clock)
        this->clock = std::move(clock);
}

bool CSynthesisOptimizer::init(unsigned uParamCount)
{
    release();
    if (uParamCount >= 1 && uParamCount <= kMaxParamCount) {
        try {
            vecPoint.assign(uParamCount, 1.0);
            vecTrial.assign(uParamCount, 1.0);
            vecDirection.assign(uParamCount, 0.0);
            vecPatternPoint.assign(uParamCount, 0.0);
            vecSteps.assign(uParamCount, dInitialStep);
            dShrinkFactor = 0.5;
            dStepScale = 1.0;
            return true;
        } catch (const std::bad_alloc&) {
            release();
        }
    }
    write(QStringLiteral("out of memory!\n"));
    return false;
}

void CSynthesisOptimizer::release()
{
    for (std::vector<double>* pArray : {&vecPoint, &vecTrial, &vecDirection, &vecPatternPoint, &vecSteps})
        std::vector<double>().swap(*pArray);
}

char CSynthesisOptimizer::step()
{
    if (!isReady())
        return kStop;
    if (nIteration == 0)
        dStartTime = now();
    ++nIteration;
    write(QString::asprintf(" Iteration: %d\n", nIteration));

    const unsigned uSuccesses = explore(vecPoint, vecTrial);
    const unsigned uLimit = paramCount() / uSuccessDivisor;
    write(QString::asprintf("Search steps: %u, Step limit_n: %u, current step: %lf\n", uSuccesses, uLimit, dStepScale));

    int nMoves = 0;
    if (uSuccesses > uLimit || dStepScale < dMinStepScale) {
        nMoves = patternMove(vecPoint, vecTrial, vecPatternPoint);
        cState = checkProgress(evaluate(vecPatternPoint)) ? kGoOn : kRestart;
        std::swap(vecPoint, vecPatternPoint);
    } else {
        for (double& dStep : vecSteps)
            dStep *= dShrinkFactor;
        dStepScale *= dShrinkFactor;
        write(QString::asprintf("Step is scaled down: %lf\n", dStepScale));
        cState = kGoOn;
        // The improvements the exploration did find stay.
        std::swap(vecPoint, vecTrial);
    }

    // Leaves the problem's output at the current point.
    const double dValue = evaluate(vecPoint);
    QString strResult = QString::asprintf("Steps: %u + %d, result = %lf", uSuccesses, nMoves, dValue * dResultFactor);
    if (!strResultUnit.isEmpty())
        strResult += u' ' + strResultUnit;
    write(strResult + u'\n');

    // A clock that is not a number counts as no time gone.
    const double dElapsed = std::max(0.0, now() - dStartTime);
    dLastValue = dValue;
    uElapsedSeconds = static_cast<unsigned>(std::min(std::floor(dElapsed), 4294967295.0));
    char cResult = cState;
    if (dElapsed >= static_cast<double>(uTimeLimit)) {
        write(QStringLiteral("stop by time limit\n"));
        cResult = kStop;
    }
    if (static_cast<unsigned>(nIteration) >= uIterationLimit) {
        write(QStringLiteral("stop by iteration limit\n"));
        cResult = kStop;
    }
    return cResult;
}

unsigned CSynthesisOptimizer::explore(const std::vector<double>& x, std::vector<double>& y)
{
    double dBest = evaluate(x);
    y = x;
    unsigned uSuccesses = 0;
    const auto tryMove = [&](std::size_t i, double dValue) {
        y[i] = dValue;
        const double dTrial = evaluate(y);
        if (dTrial < dBest - kExploreTolerance) {
            dBest = dTrial;
            ++uSuccesses;
            return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (!tryMove(i, x[i] + vecSteps[i]) && !tryMove(i, std::max(0.0, x[i] - vecSteps[i])))
            y[i] = x[i];
    }
    // Leaves the problem's output at y.
    evaluate(y);
    return uSuccesses;
}

int CSynthesisOptimizer::patternMove(std::vector<double>& x, const std::vector<double>& y, std::vector<double>& z)
{
    for (std::size_t i = 0; i < y.size(); ++i)
        vecDirection[i] = y[i] - x[i];
    z = y;
    double dBest = evaluate(z);
    int nMoves = 0;
    while (nMoves < kMaxPatternMoves) {
        x = z;
        for (std::size_t i = 0; i < z.size(); ++i)
            z[i] = std::max(0.0, z[i] + vecDirection[i]);
        const double dValue = evaluate(z);
        if (!(dValue < dBest)) {
            z = x;
            break;
        }
        dBest = dValue;
        ++nMoves;
    }
    if (nMoves == kMaxPatternMoves)
        x = z;
    return nMoves;
}

bool CSynthesisOptimizer::checkProgress(double dValue)
{
    // (best - v) / v >= 0.02 without dividing: a misfit of 0 is progress when it improved, and
    // a value that is not a number is none.
    const bool bProgress = dBestValue - dValue >= dMinProgress * dValue && dBestValue > dValue;
    if (!bProgress)
        write(QStringLiteral("stop by low progress\n"));
    dBestValue = dValue;
    return bProgress;
}

double CSynthesisOptimizer::evaluate(const std::vector<double>& x)
{
    return problem.objective(static_cast<int>(x.size()), x.data());
}

void CSynthesisOptimizer::write(const QString& strLine)
{
    if (log)
        log(strLine);
}

double CSynthesisOptimizer::now() const
{
    return clock();
}
