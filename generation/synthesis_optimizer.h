#pragma once
// Pattern search in the manner of Hooke and Jeeves over non-negative parameters: exploratory
// moves along each coordinate, accelerating moves along the direction the exploration found,
// and a common step scale that is halved when the exploration finds too little. Each step is
// reported as fixed English text lines (its result in the unit set for it) through the log
// callback; a step ends the search on a time limit or an iteration limit.
//
// Every call happens on one thread (the synthesis worker); the log callback runs on it.
#include "generation/synthesis_clock.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class SynthesisObjective;

class CSynthesisOptimizer {
public:
    // Outcomes of a step.
    static constexpr char kGoOn = 'i';
    static constexpr char kRestart = 'c';   // the search stalled
    static constexpr char kStop = 's';      // a limit was reached (or no search is possible)
    // Counts above this are refused by init as memory that cannot be had (five arrays of this
    // many doubles come to 640 MB, and a step evaluates the objective twice per parameter).
    static constexpr unsigned kMaxParamCount = 1u << 24;

    using LogCallback = std::function<void(const QString& strLine)>;
    // The synthesis clock (seconds; steady_clock at construction).
    using Clock = SynthesisClock;

    // The constants of the search, empty arrays, iteration 0, best value 1000, state 's'.
    explicit CSynthesisOptimizer(SynthesisObjective& problem);

    // Both limits; the time limit is measured from now, on the clock.
    void setLimits(unsigned uTimeLimitSeconds, unsigned uIterationLimit);
    void setLogCallback(LogCallback log) { this->log = std::move(log); }
    // The unit the objective's value is written in by the "result" line of a step: the value
    // times dFactor, followed by a blank and strUnit when that is not empty. Factor 1 and no
    // unit at construction.
    void setResultUnit(double dFactor, const QString& strUnit)
    {
        dResultFactor = dFactor;
        strResultUnit = strUnit;
    }
    // The clock the time limit is measured on; an empty one changes nothing.
    void setClock(Clock clock);

    // uParamCount parameters, all 1, steps 0.35, step scale 1. False, after logging
    // "out of memory!\n" and with no arrays, when they cannot be had (or uParamCount is 0 or
    // above kMaxParamCount). Keeps the iteration count, start time, best value and state.
    [[nodiscard]] bool init(unsigned uParamCount);
    // Frees the arrays.
    void release();
    // True between a successful init and release: step may be called.
    bool isReady() const { return !vecPoint.empty(); }

    // One iteration: kGoOn, kRestart or kStop. Without arrays (not ready) it does nothing and
    // returns kStop.
    char step();

    // The search's outcome of the last step, kGoOn or kRestart, without the limit tests
    // ('s' before the first step).
    char state() const { return cState; }
    double lastValue() const { return dLastValue; }           // objective after the last step
    // Whole seconds from the start to the end of the last step.
    unsigned elapsedSeconds() const { return uElapsedSeconds; }
    int iteration() const { return nIteration; }              // steps since construction
    unsigned timeLimit() const { return uTimeLimit; }         // s
    unsigned iterationLimit() const { return uIterationLimit; } // counted over all runs
    unsigned paramCount() const { return static_cast<unsigned>(vecPoint.size()); }
    // The current point (paramCount values, all >= 0).
    const std::vector<double>& point() const { return vecPoint; }

    // Public for the tests of the search's pieces; step is made of them.
    // Exploration from x into y with the current steps; the number of improved coordinates.
    unsigned explore(const std::vector<double>& x, std::vector<double>& y);
    // Pattern moves from base x along y - x, into z; the number of moves that improved. x and
    // z end at the last improving point.
    int patternMove(std::vector<double>& x, const std::vector<double>& y, std::vector<double>& z);
    // Relative improvement of v over the previous pattern move at least 0.02; logs
    // "stop by low progress\n" when not. Remembers v either way.
    bool checkProgress(double dValue);

private:
    double evaluate(const std::vector<double>& x);
    void write(const QString& strLine);
    double now() const;

    std::vector<double> vecPoint;
    std::vector<double> vecTrial;
    std::vector<double> vecDirection;
    std::vector<double> vecPatternPoint;
    std::vector<double> vecSteps;
    double dShrinkFactor = 0.5;
    double dStepScale = 1.0;
    double dInitialStep = 0.35;
    double dMinProgress = 0.02;
    unsigned uSuccessDivisor = 20;
    double dMinStepScale = 0.05;
    SynthesisObjective& problem;
    unsigned uTimeLimit = 0;
    unsigned uIterationLimit = 0;
    LogCallback log;
    double dResultFactor = 1.0;
    QString strResultUnit;
    Clock clock;
    double dLastValue = 0.0;
    unsigned uElapsedSeconds = 0;
    int nIteration = 0;
    double dStartTime = 0.0;
    double dBestValue = 1000.0;
    char cState = kStop;
};
