#include "ops/baseline_correction.h"

#include "core/progress_sink.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "ops/baseline_correction_strings.h"

#include "support/number_compare.h"
#include "support/test_records.h"

#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testsupport::isNear;

double rms(const std::vector<double>& values)
{
    const double dSum = std::inner_product(values.begin(), values.end(), values.begin(), 0.0);
    return std::sqrt(dSum / static_cast<double>(values.size()));
}

// The displacement of a constant acceleration c switched on as a ramp over the first step:
// what AVD makes of it (d_i = c t²/2 - c dt t/2 + c dt²/6, t = (i + 1) dt).
std::vector<double> rampDisplacement(double dAccel, int n, float fDt)
{
    std::vector<double> a(static_cast<std::size_t>(n), dAccel);
    std::vector<double> v(a.size());
    std::vector<double> d(a.size());
    (void)integrateAvd(a.data(), v.data(), d.data(), n, fDt);
    return d;
}

// A sink the test stops after a number of polls.
class StoppingSink : public ProgressSink {
public:
    explicit StoppingSink(int nPollsBeforeStop) : nLeft(nPollsBeforeStop) {}
    void setProgress(double) override {}
    void setText(const QString&) override {}
    bool isCancelled() const override { return nLeft-- <= 0; }

private:
    mutable int nLeft;
};

std::unique_ptr<CRecord> accelerogram(const QString& strName, const std::vector<float>& values, float fDt)
{
    return std::unique_ptr<CRecord>(testsupport::accelerogramRecord(strName, values, fDt));
}

TEST(BaselineAvd, ConstantAccelerationGivesTheExactIntegralsOfTheRampFromZero)
{
    struct Case {
        const char* szName;
        double dAccel;
        double dDt;
    };
    const Case cases[] = {{"unit acceleration", 1.0, 0.01}, {"negative, coarse step", -3.5, 0.2}, {"fine step", 9.81, 0.001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const int n = 50;
        std::vector<double> a(n, c.dAccel);
        std::vector<double> v(n);
        std::vector<double> d(n);
        EXPECT_EQ(integrateAvd(a.data(), v.data(), d.data(), n, c.dDt), 0);
        EXPECT_TRUE(isNear(v[0], c.dAccel * c.dDt / 2.0, 1e-12));
        EXPECT_TRUE(isNear(d[0], c.dAccel * c.dDt * c.dDt / 6.0, 1e-12));
        for (int i = 0; i < n; ++i) {
            const double t = (i + 1) * c.dDt;
            EXPECT_TRUE(isNear(v[i], c.dAccel * t - c.dAccel * c.dDt / 2.0, 1e-12, 1e-15)) << i;
            EXPECT_TRUE(isNear(d[i], c.dAccel * t * t / 2.0 - c.dAccel * c.dDt * t / 2.0 + c.dAccel * c.dDt * c.dDt / 6.0,
                               1e-12, 1e-15))
                << i;
        }
    }
}

TEST(BaselineDrift, QuadraticDisplacementDriftIsRemovedForOrdersFromThree)
{
    const float fDt = 0.01f;
    const std::vector<double> d = rampDisplacement(0.3, 2000, fDt);
    for (const int nOrder : {3, 4, 6, 10}) {
        SCOPED_TRACE(nOrder);
        std::vector<double> dOut(d.size());
        CBaselineLog log;
        ASSERT_EQ(removeDisplacementDrift(d.data(), dOut.data(), static_cast<int>(d.size()), nOrder, fDt, log,
                                          CNullProgressSink::instance()),
                  0);
        EXPECT_LT(rms(dOut), 0.05 * rms(d));
    }
}

TEST(BaselineSearch, StopHandsBackThePointThePatternMoveReachedNotTheExploratoryPoint)
{
    // A bowl with its bottom at 5: the first exploratory move goes to 1.2, the pattern move on
    // along the same direction down to the bottom.
    const CHookeJeeves::Goal fnGoal = [](const std::vector<double>& p) { return (p[0] - 5.0) * (p[0] - 5.0); };
    CHookeJeeves search;
    search.init(1);
    CBaselineLog log;

    ASSERT_TRUE(search.resume(fnGoal, 1, log, CNullProgressSink::instance()));

    EXPECT_TRUE(isNear(search.exploratoryPoint()[0], 1.2, 1e-12));
    EXPECT_TRUE(isNear(search.bestValue(), 0.0, 1e-12, 1e-12));
    const std::vector<double> vecBest = search.stop();
    ASSERT_EQ(vecBest.size(), 1u);
    EXPECT_TRUE(isNear(vecBest[0], 5.0, 1e-12));
    EXPECT_EQ(log.text(), QStringLiteral("\nSearch: 1 steps\nResult: 14.44\nStep over stop. Steps: 19, result: %1 \n"
                                         "stop by iteration counter\n")
                              .arg(QString::asprintf("%g", search.bestValue())));
}

TEST(BaselineDrift, TheBaselineSubtractedIsThatOfTheBestPointFound)
{
    const float fDt = 0.01f;
    const std::vector<double> d = rampDisplacement(0.3, 2000, fDt);
    const int n = static_cast<int>(d.size());
    const int nOrder = 3;
    CDriftGoal goal;
    ASSERT_TRUE(goal.init(d.data(), n, nOrder, fDt));
    CHookeJeeves search;
    search.init(nOrder);
    CBaselineLog log;
    const CHookeJeeves::Goal fnGoal = [&goal](const std::vector<double>& p) { return goal(p); };
    for (int i = 0; i < kBaselineSearchIterations; ++i)
        ASSERT_TRUE(search.resume(fnGoal, 1, log, CNullProgressSink::instance()));

    std::vector<double> dOut(d.size());
    CBaselineLog driftLog;
    ASSERT_EQ(removeDisplacementDrift(d.data(), dOut.data(), n, nOrder, fDt, driftLog, CNullProgressSink::instance()), 0);

    EXPECT_TRUE(isNear(rms(dOut), search.bestValue(), 1e-12));
}

TEST(BaselineDrift, GoalOfAParameterOutsideTheLimitsIsOneHundred)
{
    const std::vector<double> d = rampDisplacement(1.0, 20, 0.1f);
    CDriftGoal goal;
    ASSERT_TRUE(goal.init(d.data(), 20, 2, 0.1f));
    const double dInside = goal({10.0, -10.0});
    struct Case {
        const char* szName;
        std::vector<double> params;
    };
    const Case cases[] = {{"above", {10.001, 1.0}},
                          {"below", {1.0, -10.5}},
                          {"not a number", {std::numeric_limits<double>::quiet_NaN(), 1.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(goal(c.params), kDriftOutsideGoal);
    }
    EXPECT_NE(dInside, kDriftOutsideGoal);
}

TEST(BaselineDrift, AllZeroDisplacementHasScaleZeroAndStaysAsItIs)
{
    const std::vector<double> d(40, 0.0);
    CDriftGoal goal;
    ASSERT_TRUE(goal.init(d.data(), 40, 3, 0.02f));
    EXPECT_EQ(goal.scale(), 0.0f);
    EXPECT_EQ(goal({1.0, 1.0, 1.0}), goal({-4.0, 7.0, 0.5}));

    std::vector<double> dOut(d.size(), 1.0);
    CBaselineLog log;
    ASSERT_EQ(removeDisplacementDrift(d.data(), dOut.data(), 40, 3, 0.02f, log, CNullProgressSink::instance()), 0);
    EXPECT_EQ(dOut, d);
}

TEST(BaselineDrift, ScaleIsTheDisplacementOfLargestMagnitudeWithItsSign)
{
    struct Case {
        const char* szName;
        std::vector<double> d;
        float fScale;
    };
    const Case cases[] = {{"positive peak", {0.5, 2.0, -1.5}, 2.0f},
                          {"negative peak", {0.5, -3.0, 2.0}, -3.0f},
                          {"tie goes to the minimum", {2.0, -2.0, 1.0}, -2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CDriftGoal goal;
        ASSERT_TRUE(goal.init(c.d.data(), static_cast<int>(c.d.size()), 1, 0.1f));
        EXPECT_EQ(goal.scale(), c.fScale);
    }
}

TEST(BaselineStages, FailingStagesGiveTheirCodesAndLines)
{
    const std::vector<double> d = rampDisplacement(1.0, 10, 0.1f);
    std::vector<double> dNaN = d;
    dNaN[4] = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* szName;
        const std::vector<double>* pD;
        int nOrder;
        float fDt;
        int nCode;
        unsigned nLine;
    };
    const Case cases[] = {{"order 0", &d, 0, 0.1f, kDriftWrongOrder, kStrBaselineWrongOrder},
                          {"time step 0", &d, 2, 0.0f, kDriftInitFailed, kStrBaselineGoalInitError},
                          {"negative time step", &d, 2, -0.1f, kDriftInitFailed, kStrBaselineGoalInitError},
                          {"displacement not finite", &dNaN, 2, 0.1f, kDriftInitFailed, kStrBaselineGoalInitError}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        std::vector<double> dOut(10, 7.0);
        CBaselineLog log;
        EXPECT_EQ(removeDisplacementDrift(c.pD->data(), dOut.data(), 10, c.nOrder, c.fDt, log,
                                          CNullProgressSink::instance()),
                  c.nCode);
        EXPECT_EQ(log.text(), loadString(c.nLine));
        EXPECT_EQ(dOut, std::vector<double>(10, 7.0));
    }

    std::vector<double> v(10);
    std::vector<double> a(10);
    EXPECT_EQ(differentiateDva(d.data(), v.data(), a.data(), 10, 0.0f), kDvaSplineFailed);
}

TEST(BaselineCorrection, DriverFailuresLeaveTheResultAsItWas)
{
    struct Case {
        const char* szName;
        std::vector<float> times;
        int nOrder;
        int nCode;
        QString strLog;
    };
    const Case cases[] = {
        {"one sample", {0.0f}, 2, kBaselineTooFewPoints, QString()},
        {"equal first times", {0.5f, 0.5f, 0.6f}, 2, kDriftInitFailed,
         loadString(kStrBaselineGoalInitError) + QString::asprintf("DSD failed. Error code = %i\n", kDriftInitFailed)},
        {"order 0", {0.0f, 0.1f, 0.2f}, 0, kDriftWrongOrder,
         loadString(kStrBaselineWrongOrder) + QString::asprintf("DSD failed. Error code = %i\n", kDriftWrongOrder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const int n = static_cast<int>(c.times.size());
        CRecord source(CRecord::kAccelerograms);
        source.allocate(n, 2);
        source.ppX[0] = c.times;
        source.ppY[0].assign(c.times.size(), 1.0f);
        CRecord result(CRecord::kAccelerograms);
        result.allocate(n, 2);
        result.ppY[0].assign(c.times.size(), 5.0f);
        CBaselineLog log;

        EXPECT_EQ(baselineCorrection(source, result, c.nOrder, log, CNullProgressSink::instance()), c.nCode);
        EXPECT_EQ(log.text(), c.strLog);
        EXPECT_EQ(result.ppY[0], std::vector<float>(c.times.size(), 5.0f));
    }
}

TEST(BaselineCorrection, CorrectedRecordStartsAtZeroAndEndsAtRest)
{
    // A constant acceleration sampled from 2 s on: the correction starts the record at 0.
    const float fDt = 0.02f;
    std::vector<float> values(300, 0.4f);
    auto pSource = accelerogram(QStringLiteral("A"), values, fDt);
    for (std::size_t i = 0; i < values.size(); ++i)
        pSource->ppX[0][i] = 2.0f + static_cast<float>(i) * fDt;
    CRecord result(CRecord::kAccelerograms);
    result.allocate(300, 2);
    CBaselineLog log;

    ASSERT_EQ(baselineCorrection(*pSource, result, 4, log, CNullProgressSink::instance()), 0);

    EXPECT_EQ(result.pNumPoints[0], 300);
    EXPECT_EQ(result.ppX[0][0], 0.0f);
    EXPECT_TRUE(isNear(result.ppX[0][299], 299 * 0.02, 1e-5));
    // The natural end condition at the appended point of rest.
    EXPECT_EQ(result.ppY[0][299], 0.0f);
    EXPECT_TRUE(log.text().startsWith(loadString(kStrBaselineSearchInit) + loadString(kStrBaselineOk)));
    EXPECT_EQ(log.text().count(loadString(kStrBaselineStopByCounter)), kBaselineSearchIterations);
}

TEST(BaselineCorrection, StoppedSearchReportsCancelledAndWritesNothing)
{
    const std::vector<double> d = rampDisplacement(1.0, 200, 0.01f);
    std::vector<double> dOut(d.size(), 3.0);
    CBaselineLog log;
    StoppingSink sink(5);

    EXPECT_EQ(removeDisplacementDrift(d.data(), dOut.data(), 200, 4, 0.01f, log, sink), kBaselineCancelled);
    EXPECT_EQ(dOut, std::vector<double>(d.size(), 3.0));
}

class BaselineJobsTest : public ::testing::Test {
protected:
    void SetUp() override { setInterfaceLanguage(kLanguageEnglish); }
    void TearDown() override { deleteRecordChain(pFirst); }

    CurveRef add(const QString& strName, std::vector<float> values)
    {
        CRecord* pRecord = testsupport::accelerogramRecord(strName, values, 0.01f);
        pRecord->strShortName = QStringLiteral("Rec ") + strName;
        testsupport::appendRecord(pFirst, pRecord);
        return {pRecord->nId, 0};
    }

    CRecord* pFirst = nullptr;
};

TEST_F(BaselineJobsTest, NewRecordsAreNamedAfterTheCurveAndTheOrderInPickOrder)
{
    const std::vector<float> values(100, 0.2f);
    const CurveRef a = add(QStringLiteral("A"), values);
    const CurveRef b = add(QStringLiteral("B"), values);
    const CurveRef c = add(QStringLiteral("C"), values);
    // A name already taken gets the numbered suffix.
    (void)add(QStringLiteral("B_Cntr_3"), values);
    std::vector<CBaselineJob> jobs = copyBaselineJobs(pFirst, {c, a, b});
    const CBaselineCorrectionParams params{3};

    ASSERT_TRUE(runBaselineJobs(jobs, params, CNullProgressSink::instance()));
    OpResult result = baselineCorrectionResult(pFirst, jobs, params);

    ASSERT_EQ(result.recordCount(), 3);
    const QString names[] = {QStringLiteral("C_Cntr_3"), QStringLiteral("A_Cntr_3"), QStringLiteral("B_Cntr_3(1)")};
    const QString sources[] = {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")};
    for (int i = 0; i < 3; ++i) {
        const CRecord& record = *result.records[static_cast<std::size_t>(i)].pRecord;
        EXPECT_EQ(record.curveNames[0], names[i]);
        EXPECT_EQ(record.nKind, CRecord::kAccelerograms);
        EXPECT_EQ(record.pVisible[0], 0);
        EXPECT_EQ(record.pActive[0], 1);
        EXPECT_EQ(record.strShortName, QStringLiteral("Rec ") + sources[i]);
        EXPECT_TRUE(result.records[static_cast<std::size_t>(i)].bKeepRanges);
    }
}

TEST_F(BaselineJobsTest, CurveWithFewerThanTwoPointsIsRefusedByNameAndTheOthersAreCorrected)
{
    const CurveRef shortCurve = add(QStringLiteral("Short"), {0.5f});
    const CurveRef good = add(QStringLiteral("Good"), std::vector<float>(50, 0.1f));
    std::vector<CBaselineJob> jobs = copyBaselineJobs(pFirst, {shortCurve, good});

    ASSERT_TRUE(runBaselineJobs(jobs, {2}, CNullProgressSink::instance()));
    OpResult result = baselineCorrectionResult(pFirst, jobs, {2});

    ASSERT_EQ(result.recordCount(), 1);
    EXPECT_EQ(result.records[0].pRecord->curveNames[0], QStringLiteral("Good_Cntr_2"));
    ASSERT_FALSE(result.messages.empty());
    EXPECT_EQ(result.messages[0].nStringId, kStrBaselineTooShort);
    EXPECT_EQ(result.messages[0].strText,
              QStringLiteral("ERROR: The accelerogram Short has fewer than 2 points; its baseline is not corrected."));
    EXPECT_EQ(result.messages[0].nAfterRecords, 0);
}

TEST_F(BaselineJobsTest, FailedCorrectionGivesTheErrorLineInTheInterfaceLanguage)
{
    // Equal first times: no time step, so the fit cannot be set up.
    const CurveRef flat = add(QStringLiteral("Flat"), std::vector<float>(10, 0.1f));
    findRecordById(pFirst, flat.nRecordId)->ppX[0][1] = 0.0f;
    struct Case {
        int nLanguage;
        QString strLine;
    };
    const Case cases[] = {
        {kLanguageEnglish, QStringLiteral("ERROR: Baseline correction for item Flat unsuccessful. Error code: 2")},
        {kLanguageRussian,
         QStringLiteral("ERROR: Центровка для акселерограммы Flat завершилась с ошибкой. Код ошибки: 2")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLanguage);
        setInterfaceLanguage(c.nLanguage);
        std::vector<CBaselineJob> jobs = copyBaselineJobs(pFirst, {flat});
        ASSERT_TRUE(runBaselineJobs(jobs, {2}, CNullProgressSink::instance()));
        OpResult result = baselineCorrectionResult(pFirst, jobs, {2});

        EXPECT_EQ(result.recordCount(), 0);
        ASSERT_FALSE(result.messages.empty());
        EXPECT_EQ(result.messages.back().strText, c.strLine);
        EXPECT_EQ(result.messages.back().target, OpMessage::Target::Console);
    }
}

TEST_F(BaselineJobsTest, StoppedJobsReportFalse)
{
    const CurveRef a = add(QStringLiteral("A"), std::vector<float>(100, 0.2f));
    std::vector<CBaselineJob> jobs = copyBaselineJobs(pFirst, {a});
    StoppingSink sink(3);

    EXPECT_FALSE(runBaselineJobs(jobs, {3}, sink));
}

} // namespace
