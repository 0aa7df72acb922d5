#include "core/tremor_doc.h"

#include "core/main_frame_link.h"
#include "core/nice_range.h"
#include "core/plot_state_holder.h"
#include "core/record.h"

#include "support/number_compare.h"
#include "support/recording_frame.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using testsupport::isNear;
using testsupport::makeRecord;
using testsupport::RecordingFrame;

void setSpectraRanges(CTremorDoc& doc, float fBase)
{
    doc.fAxisFMinimum = fBase;
    doc.fAxisFMaximum = fBase + 1;
    doc.fAxisAMinimum = fBase + 2;
    doc.fAxisAMaximum = fBase + 3;
}

TEST(ZoomHistory, NewDocumentHasNothingToStepBackTo)
{
    CTremorDoc doc;
    RecordingFrame frame;
    doc.pMainFrame = &frame;
    EXPECT_EQ(doc.zoomHistory(CTremorDoc::kZoomBack), 0);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"rollback off"}));
}

TEST(ZoomHistory, PushIsIgnoredWhileNeitherPlotKindIsFullySet)
{
    CTremorDoc doc;
    RecordingFrame frame;
    doc.pMainFrame = &frame;
    doc.fAxisFMinimum = 1; // three of four spectra members still unset
    doc.fAxisAMinimumAccel = 0;
    doc.fAxisAMaximumAccel = 1;
    EXPECT_EQ(doc.zoomHistory(CTremorDoc::kZoomPush), 0);
    EXPECT_EQ(doc.zoomDepth(), 0);
    EXPECT_TRUE(frame.calls.empty());
}

// A view is the plot kind's shown: time-series ranges pushed while time series are shown.
TEST(ZoomHistory, PushWithOnlyTimeSeriesSetStoresAllEightValues)
{
    CTremorDoc doc;
    doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    doc.fAxisFMinimumAccel = 0;
    doc.fAxisFMaximumAccel = 10;
    doc.fAxisAMinimumAccel = -1;
    doc.fAxisAMaximumAccel = 1;
    doc.zoomHistory(CTremorDoc::kZoomPush);
    EXPECT_EQ(doc.zoomRing[0],
              (CTremorDoc::ZoomSnapshot{
                  {99999, -99999, 99999, -99999, 0, 10, -1, 1}, CTremorDoc::kDisplayTimeSeries, 0, {true, true, true}}));
    EXPECT_EQ(doc.zoomDepth(), 1);

    doc.setDisplayMode(CTremorDoc::kDisplaySpectra);
    doc.zoomHistory(CTremorDoc::kZoomPush);
    EXPECT_EQ(doc.zoomDepth(), 1) << "the spectra shown have no view";
}

// Each push the view a change leaves; the frame hears when Rollback becomes possible and when
// it no longer is.
TEST(ZoomHistory, ThreePushesAndStepsBackReturnToTheFirst)
{
    CTremorDoc doc;
    RecordingFrame frame;
    doc.pMainFrame = &frame;
    for (int i = 0; i < 3; ++i) {
        setSpectraRanges(doc, 10.0f * i);
        doc.zoomHistory(CTremorDoc::kZoomPush);
    }
    setSpectraRanges(doc, 500);
    EXPECT_EQ(doc.zoomHistory(CTremorDoc::kZoomBack), 1);
    EXPECT_EQ(doc.fAxisFMinimum, 20.0f);
    EXPECT_EQ(doc.zoomHistory(CTremorDoc::kZoomBack), 1);
    EXPECT_EQ(doc.zoomHistory(CTremorDoc::kZoomBack), 0);
    EXPECT_EQ(doc.fAxisFMinimum, 0.0f);
    EXPECT_EQ(doc.fAxisAMaximum, 3.0f);
    EXPECT_EQ(doc.zoomDepth(), 0);
    EXPECT_EQ(doc.zoomHistory(CTremorDoc::kZoomBack), 0);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"rollback on", "rollback off", "rollback off"}));
}

// Views 1 to 1000 pushed, each as the view shown is left, 1000 still shown: the history keeps the
// newest 999, and Rollback goes from 1000 to 999 at its first press, down to 2; view 1 is gone.
// (Rollback used to return to 1000 first, the view on show.)
TEST(ZoomHistory, KeepsTheLast999Snapshots)
{
    CTremorDoc doc;
    for (int i = 1; i <= 1000; ++i) {
        setSpectraRanges(doc, static_cast<float>(i));
        doc.zoomHistory(CTremorDoc::kZoomPush);
    }
    EXPECT_EQ(doc.zoomDepth(), 999);
    for (int i = 999; i >= 2; --i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.zoomHistory(CTremorDoc::kZoomBack), i > 2 ? 1 : 0);
        ASSERT_EQ(doc.fAxisFMinimum, static_cast<float>(i));
    }
    EXPECT_EQ(doc.zoomDepth(), 0);
    setSpectraRanges(doc, -5);
    EXPECT_EQ(doc.zoomHistory(CTremorDoc::kZoomBack), 0);
    EXPECT_EQ(doc.fAxisFMinimum, -5.0f) << "the first snapshot is gone";
}

TEST(ZoomHistory, ResetEmptiesAndDisablesRollback)
{
    CTremorDoc doc;
    RecordingFrame frame;
    doc.pMainFrame = &frame;
    setSpectraRanges(doc, 1);
    doc.zoomHistory(CTremorDoc::kZoomPush);
    doc.setAxisRanges(5, 6, 7, 8);
    EXPECT_EQ(doc.zoomHistory(CTremorDoc::kZoomReset), 0);
    EXPECT_EQ(doc.zoomDepth(), 0);
    EXPECT_EQ(doc.zoomHistory(7), 0);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"rollback on", "rollback off"}));
    doc.pMainFrame = nullptr;
    doc.zoomHistory(CTremorDoc::kZoomPush); // no frame: no message, no crash
    EXPECT_EQ(doc.zoomDepth(), 1);
}

// What the frame was last told of Rollback: offered or not.
bool rollbackOfferedTo(const RecordingFrame& frame)
{
    for (auto it = frame.calls.rbegin(); it != frame.calls.rend(); ++it)
        if (*it == "rollback on" || *it == "rollback off")
            return *it == "rollback on";
    return false;
}

// Every Rollback offered steps back to an earlier view of the plot kind and quantity shown that
// differs from the view shown, and none is offered where no such view is left. Every fit used to
// push the view shown, whether it changed or not, so that Rollback was offered with nothing to
// go back to and its presses repeated the view; and a view of another quantity or plot kind came
// back over the curves shown.
TEST(ZoomHistory, EveryRollbackOfferedChangesTheViewAndNoneIsOfferedWithoutOne)
{
    enum class RollbackAct { Show, Push, Fit, Quantity, Mode };
    struct RollbackScriptStep {
        RollbackAct act;
        std::vector<float> view{}; // Show: the four ranges of the plot kind shown
        int nValue = 0;            // Quantity, Mode
    };
    using Act = RollbackAct;
    const std::vector<float> a1{0, 40, 0, 4}, a2{5, 20, 1, 3}, v1{0, 40, 0, 90}, v2{10, 30, 20, 60};
    const std::vector<float> t1{0, 40, -9, 10}, t2{3, 9, -2, 2};
    struct RollbackScriptCase {
        const char* szName;
        std::vector<RollbackScriptStep> steps;
        std::vector<std::vector<float>> expected; // the views the presses show, in order
    };
    const RollbackScriptCase cases[] = {
        {"the view shown pushed three times", {{Act::Show, a1}, {Act::Push}, {Act::Push}, {Act::Push}}, {}},
        {"a zoom pushed among repeats of the views",
         {{Act::Show, a1}, {Act::Push}, {Act::Push}, {Act::Show, a2}, {Act::Push}, {Act::Push}},
         {a1}},
        {"three fits of the curves", {{Act::Fit}, {Act::Fit}, {Act::Fit}}, {}},
        {"a zoom after a fit, then two fits",
         {{Act::Fit}, {Act::Push}, {Act::Show, a2}, {Act::Fit}, {Act::Fit}},
         {a2, {0, 35, 0, 4}}},
        {"velocity after a zoom on acceleration: its own views only",
         {{Act::Show, a1},
          {Act::Push},
          {Act::Show, a2},
          {Act::Push},
          {Act::Quantity, {}, 1},
          {Act::Show, v1},
          {Act::Push},
          {Act::Show, v2}},
         {v1}},
        {"back to acceleration: the views of acceleration kept",
         {{Act::Show, a1},
          {Act::Push},
          {Act::Show, a2},
          {Act::Push},
          {Act::Quantity, {}, 1},
          {Act::Show, v1},
          {Act::Push},
          {Act::Show, v2},
          {Act::Push},
          {Act::Quantity, {}, 0},
          {Act::Show, a2}},
         {a1}},
        {"time series after a zoom on spectra: their own views only",
         {{Act::Show, a1},
          {Act::Push},
          {Act::Show, a2},
          {Act::Mode, {}, CTremorDoc::kDisplayTimeSeries},
          {Act::Show, t1},
          {Act::Push},
          {Act::Show, t2}},
         {t1}},
        {"boundary: time series shown without ranges",
         {{Act::Show, a1}, {Act::Push}, {Act::Show, a2}, {Act::Mode, {}, CTremorDoc::kDisplayTimeSeries}, {Act::Push}},
         {}},
    };
    for (const RollbackScriptCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CNiceRange::clearCache();
        CTremorDoc doc;
        RecordingFrame frame;
        CPlotStateHolder plot;
        doc.pMainFrame = &frame;
        doc.pPlotState = &plot;
        // An acceleration spectrum up to 33 Hz and 3.456 m/s², a velocity spectrum and an
        // accelerogram.
        doc.pFirstRecord = makeRecord(CRecord::kSpectra, {{{0.5f, 33}, {0.4f, 3.456f}}, {{1, 30}, {5, 80}}});
        doc.pFirstRecord->pQuantity[1] = 1;
        doc.pFirstRecord->pNext = makeRecord(CRecord::kAccelerograms, {{{0, 40}, {-9, 9}}});
        for (CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
            CTremorDoc::updateRecordRanges(p);
        for (const RollbackScriptStep& step : c.steps) {
            switch (step.act) {
            case Act::Show:
                doc.setAxisRangesFromVector(step.view);
                break;
            case Act::Push:
                doc.zoomHistory(CTremorDoc::kZoomPush);
                break;
            case Act::Fit:
                doc.autoScale(plot.nQuantity, true, true, false);
                break;
            case Act::Quantity:
                plot.nQuantity = step.nValue;
                break;
            case Act::Mode:
                doc.setDisplayMode(step.nValue);
                break;
            }
        }

        std::vector<std::vector<float>> shown;
        while (rollbackOfferedTo(frame) && shown.size() < 10) {
            const std::vector<float> before = doc.axisRanges();
            const int nMore = doc.zoomHistory(CTremorDoc::kZoomBack);
            shown.push_back(doc.axisRanges());
            EXPECT_NE(shown.back(), before) << "press " << shown.size() << " changed nothing";
            EXPECT_EQ(nMore != 0, rollbackOfferedTo(frame));
        }
        EXPECT_EQ(shown, c.expected);
        const std::vector<float> last = doc.axisRanges();
        EXPECT_EQ(doc.zoomHistory(CTremorDoc::kZoomBack), 0);
        EXPECT_EQ(doc.axisRanges(), last);
        EXPECT_FALSE(rollbackOfferedTo(frame));
        doc.pMainFrame = nullptr;
        doc.pPlotState = nullptr;
    }
}

// The history of each page: Rollback steps back into the plot kind shown alone; the other kind
// keeps the view it was left with.
TEST(ZoomHistory, RollbackLeavesTheOtherPlotKindAsItWas)
{
    CTremorDoc doc;
    doc.pFirstRecord = makeRecord(CRecord::kSpectra, {{{1}, {1}}});
    doc.setAxisRanges(1, 2, 3, 4);
    doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    doc.setAxisRanges(0, 10, -1, 1);
    doc.zoomHistory(CTremorDoc::kZoomPush);
    doc.setAxisRanges(2, 5, -1, 1);
    doc.setDisplayMode(CTremorDoc::kDisplaySpectra);
    doc.setAxisRanges(5, 6, 7, 8);
    doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);

    EXPECT_EQ(doc.zoomHistory(CTremorDoc::kZoomBack), 0);

    EXPECT_EQ(doc.axisRanges(), (std::vector<float>{0, 10, -1, 1}));
    doc.setDisplayMode(CTremorDoc::kDisplaySpectra);
    EXPECT_EQ(doc.axisRanges(), (std::vector<float>{5, 6, 7, 8})) << "the spectra's view as they were left";
}

TEST(AxisRanges, FollowTheDisplayModeAndDefaultWithoutRecords)
{
    CTremorDoc doc;
    doc.setAxisRanges(1, 2, 3, 4);
    EXPECT_EQ(doc.axisRanges(), (std::vector<float>{0, 100, 0, 100}));
    doc.pFirstRecord = makeRecord(CRecord::kSpectra, {{{1}, {1}}});
    EXPECT_EQ(doc.axisRanges(), (std::vector<float>{1, 2, 3, 4}));
    doc.setDisplayMode(1);
    doc.setAxisRangesFromVector({5, 6, 7, 8});
    EXPECT_EQ(doc.axisRanges(), (std::vector<float>{5, 6, 7, 8}));
    EXPECT_EQ(doc.fAxisFMinimumAccel, 5.0f);
    EXPECT_EQ(doc.fAxisAMaximumAccel, 8.0f);
    EXPECT_EQ(doc.fAxisFMinimum, 1.0f);
}

// An axis of no width shows every tick with one number and every curve as a line across, and one
// with a bound that is no finite number (a plot template or a remembered scale of a damaged file)
// cannot be drawn or saved: the setter keeps the axis's range instead; the other axis and
// inverted ranges are set as given.
TEST(AxisRanges, AnEmptyPairOrOneNotFiniteKeepsThatAxisAsItWas)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    struct EmptyPairCase {
        const char* szName;
        std::vector<float> asked;
        std::vector<float> expected;
    };
    const EmptyPairCase cases[] = {
        {"empty abscissa", {19, 19, 1, 2}, {10, 20, 1, 2}},
        {"empty ordinate", {1, 2, 0, 0}, {1, 2, 30, 40}},
        {"both empty", {5, 5, 7, 7}, {10, 20, 30, 40}},
        {"inverted ranges are set as typed", {20, 0, 4, 3}, {20, 0, 4, 3}},
        {"boundary: the smallest width is set", {1, std::nextafter(1.0f, 2.0f), 3, 4},
         {1, std::nextafter(1.0f, 2.0f), 3, 4}},
        {"an infinite abscissa", {-kInf, kInf, 1, 2}, {10, 20, 1, 2}},
        {"a nan ordinate maximum", {1, 2, 0, kNan}, {1, 2, 30, 40}},
        {"an infinite ordinate minimum", {1, 2, -kInf, 0}, {1, 2, 30, 40}},
        {"boundary: the largest floats are set", {-FLT_MAX, FLT_MAX, 3, 4}, {-FLT_MAX, FLT_MAX, 3, 4}},
    };
    for (int nMode : {CTremorDoc::kDisplaySpectra, CTremorDoc::kDisplayTimeSeries}) {
        for (const EmptyPairCase& c : cases) {
            SCOPED_TRACE(std::string(c.szName) + (nMode == 0 ? ", spectra" : ", time series"));
            CTremorDoc doc;
            doc.pFirstRecord = makeRecord(CRecord::kSpectra, {{{1}, {1}}});
            doc.setDisplayMode(nMode);
            doc.setAxisRanges(10, 20, 30, 40);

            doc.setAxisRanges(c.asked[0], c.asked[1], c.asked[2], c.asked[3]);

            EXPECT_EQ(doc.axisRanges(), c.expected);
        }
    }
}

TEST(RecordRanges, AreRoundedPerCurveAndSentinelsSurvive)
{
    CNiceRange::clearCache();
    CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{0.3f, 8.7f}, {-0.3f, 5.0f}}, {{}, {}}});
    CTremorDoc::updateRecordRanges(pRecord);
    EXPECT_TRUE(isNear(pRecord->pFreqMinimum[0], 0));
    EXPECT_TRUE(isNear(pRecord->pFreqMaximum[0], 9));
    EXPECT_TRUE(isNear(pRecord->pAccelMinimum[0], -1));
    EXPECT_TRUE(isNear(pRecord->pAccelMaximum[0], 5));
    // A curve of 0 points keeps the sentinels.
    EXPECT_EQ(pRecord->pFreqMinimum[1], 99999.0f);
    EXPECT_EQ(pRecord->pFreqMaximum[1], -99999.0f);
    EXPECT_EQ(pRecord->pAccelMinimum[1], 99999.0f);
    EXPECT_EQ(pRecord->pAccelMaximum[1], -99999.0f);
    CTremorDoc::updateRecordRanges(nullptr);
    delete pRecord;
}

// The axis on show was rounded from [0.3, 9.8] to [0, 10] in ten steps of 1 (five of 2 divide it
// as well). A hundred records read in since (two spectrum files of fifty curves) round their
// curves' own ranges; those are no axis and leave the axis' steps where they were. They used to
// push it out of the cache, and its labels went over to steps of 2.
TEST(RecordRanges, CurveRangesLeaveTheStepsOfTheAxisOnShow)
{
    CNiceRange::clearCache();
    float fLo = 0.3f;
    float fHi = 9.8f;
    CNiceRange::roundRange(fLo, fHi, 1.05);
    ASSERT_EQ(fHi, 10.0f);
    ASSERT_EQ(CNiceRange::tickCount(fLo, fHi), 10);

    std::vector<testsupport::CurvePoints> curves;
    // Each curve's ranges differ from every other's.
    for (int c = 0; c < 100; ++c) {
        const float fFirst = 100.0f + 3.0f * static_cast<float>(c);
        curves.push_back({{fFirst, fFirst + 3.3f}, {fFirst, fFirst + 2.3f}});
    }
    CRecord* pRecord = makeRecord(CRecord::kSpectra, curves);
    CTremorDoc::updateRecordRanges(pRecord);
    EXPECT_GE(pRecord->pFreqMaximum[99], 100.0f + 3.0f * 99.0f + 3.3f) << "the curves' ranges are rounded all the same";
    EXPECT_EQ(CNiceRange::tickCount(fLo, fHi), 10);
    delete pRecord;
    CNiceRange::clearCache();
}

TEST(RecordRanges, UpdateAllFitsTheAxesThroughTheFrame)
{
    CTremorDoc doc;
    RecordingFrame frame;
    doc.pFirstRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {3, 4}}});
    doc.pFirstRecord->pNext = makeRecord(CRecord::kAccelerograms, {{{0, 1}, {0, 100}}});
    doc.updateAllRecordRanges(); // no frame yet
    doc.pMainFrame = &frame;
    doc.updateAllRecordRanges();
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"autoScale"}));
    EXPECT_TRUE(isNear(doc.pFirstRecord->pNext->pAccelMaximum[0], 100));
}

// From 10 on the maximum goes to a tenth of it to one decimal, and a tenth more where that lies
// below the maximum (12.34 to 13, not 12): the fitted axis holds its largest value.
TEST(AxisFitting, RoundsTheMaximumUpToNoLessThanItself)
{
    struct Case {
        float fMaximum;
        float fResult;
    };
    const Case cases[] = {{3.456f, 4.0f},   {34.56f, 35.0f}, {10.0f, 10.0f},  {25.0f, 25.0f},   {12.34f, 13.0f},
                          {10.36f, 11.0f},  {10.5f, 11.0f},  {14.0f, 14.0f},  {142.72f, 143.0f}, {140.0f, 140.0f},
                          {0.0123f, 0.02f}, {9.99f, 10.0f},  {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fMaximum);
        EXPECT_TRUE(isNear(detail::roundUpAxisMaximum(c.fMaximum), c.fResult));
    }
}

TEST(AxisFitting, RoundedMaximumHoldsEveryMaximum)
{
    std::mt19937 random(5318008u);
    std::uniform_real_distribution<float> exponent(-7.0f, 7.0f);
    for (int i = 0; i < 50000; ++i) {
        const float fMaximum = std::pow(10.0f, exponent(random));
        ASSERT_GE(detail::roundUpAxisMaximum(fMaximum), fMaximum) << std::setprecision(9) << fMaximum;
    }
}

class AxisFittingTest : public ::testing::Test {
protected:
    CTremorDoc doc;

    void SetUp() override
    {
        // Two acceleration spectra with ordinate maxima 3.456 and 2.1, a velocity spectrum, a
        // hidden spectrum and an accelerogram.
        CRecord* pSpectra = makeRecord(CRecord::kSpectra, {{{0.5f, 33}, {0.4f, 3.456f}},
                                                           {{1, 20}, {0.7f, 2.1f}},
                                                           {{1, 500}, {-50, 90}},
                                                           {{1, 80}, {1, 70}}});
        pSpectra->pQuantity[2] = 1;
        pSpectra->pVisible[3] = 0;
        CRecord* pAccel = makeRecord(CRecord::kAccelerograms, {{{0, 40}, {-9, 9}}});
        for (CRecord* p : {pSpectra, pAccel}) {
            for (int c = 0; c < p->nCurveCount; ++c) {
                p->pFreqMinimum[c] = p->ppX[c][0];
                p->pFreqMaximum[c] = p->ppX[c][1];
                p->pAccelMinimum[c] = p->ppY[c][0];
                p->pAccelMaximum[c] = p->ppY[c][1];
            }
        }
        doc.pFirstRecord = pSpectra;
        pSpectra->pNext = pAccel;
    }
};

TEST_F(AxisFittingTest, FitsVisibleCurvesOfThePlottedQuantityBeforeNiceRounding)
{
    doc.autoScale(0, true, true, true);
    EXPECT_TRUE(isNear(doc.fAxisAMinimum, 0)); // positive minimum becomes 0
    EXPECT_TRUE(isNear(doc.fAxisAMaximum, 4));
    EXPECT_TRUE(isNear(doc.fAxisFMinimum, 0));
    EXPECT_TRUE(isNear(doc.fAxisFMaximum, 33)); // 3.3 to one decimal
    EXPECT_EQ(doc.fAxisAMaximumAccel, -99999.0f) << "the time-series axes are not touched";
}

TEST_F(AxisFittingTest, WidensToNiceStepsUnlessRangesAreKept)
{
    doc.autoScale(0, true, true, false);
    float fYMin = 0, fYMax = 4, fXMin = 0, fXMax = 33;
    CNiceRange::roundRange(fYMin, fYMax, 1.05);
    CNiceRange::roundRange(fXMin, fXMax, 1.05);
    EXPECT_TRUE(isNear(doc.fAxisAMinimum, fYMin));
    EXPECT_TRUE(isNear(doc.fAxisAMaximum, fYMax));
    EXPECT_TRUE(isNear(doc.fAxisFMaximum, fXMax));
}

TEST_F(AxisFittingTest, NegativeOrdinateMinimumStaysAndOtherKindsAreIgnored)
{
    doc.fAxisFMinimum = 2.0f;
    doc.fAxisFMaximum = 7.0f;
    doc.autoScale(1, false, true, true);
    EXPECT_TRUE(isNear(doc.fAxisAMinimum, -50));
    EXPECT_TRUE(isNear(doc.fAxisAMaximum, 90));
    EXPECT_EQ(doc.fAxisFMaximum, 7.0f) << "the abscissa was not fitted";

    doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    doc.autoScale(0, true, true, true);
    EXPECT_TRUE(isNear(doc.fAxisAMinimumAccel, -9));
    EXPECT_TRUE(isNear(doc.fAxisAMaximumAccel, 10)); // 9 rounds up to the next step
    EXPECT_TRUE(isNear(doc.fAxisFMaximumAccel, 40));
}

TEST_F(AxisFittingTest, WithoutQualifyingCurvesTheSentinelsStayAndTheHistoryGrows)
{
    doc.autoScale(0, true, true, false);
    const int nDepth = doc.zoomDepth();
    doc.autoScale(2, true, true, false);
    EXPECT_EQ(doc.fAxisAMaximum, -99999.0f);
    EXPECT_EQ(doc.fAxisFMinimum, 99999.0f);
    EXPECT_EQ(doc.zoomDepth(), nDepth + 1) << "the fitted ranges before were pushed";
}

// Seeded records of two curves of every size, sign and spread, spectra and accelerograms (some
// starting before 0 s): the per-curve ranges, the fit and the fit's nice rounding all hold every
// point shown.
TEST(AxisFitting, FittedAxesHoldEveryPointShown)
{
    std::mt19937 random(1299709u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int nTrial = 0; nTrial < 3000; ++nTrial) {
        const bool bTimeSeries = nTrial % 3 == 2;
        const int nKind = bTimeSeries ? CRecord::kAccelerograms : CRecord::kSpectra;
        std::vector<testsupport::CurvePoints> curves(2);
        float fXMin = FLT_MAX, fXMax = -FLT_MAX, fYMin = FLT_MAX, fYMax = -FLT_MAX;
        for (testsupport::CurvePoints& curve : curves) {
            const int nPoints = 2 + static_cast<int>(unit(random) * 40.0f);
            const float fXScale = std::pow(10.0f, -2.0f + 5.0f * unit(random));
            const float fXStart = bTimeSeries ? (unit(random) - 0.3f) * fXScale : unit(random) * fXScale;
            const float fYScale = std::pow(10.0f, -5.0f + 9.0f * unit(random));
            const float fYStart = (unit(random) - 0.25f) * fYScale;
            for (int j = 0; j < nPoints; ++j) {
                curve.x.push_back(fXStart + fXScale * static_cast<float>(j + 1) / static_cast<float>(nPoints));
                curve.y.push_back(fYStart + fYScale * unit(random));
            }
            fXMin = std::min(fXMin, *std::min_element(curve.x.begin(), curve.x.end()));
            fXMax = std::max(fXMax, *std::max_element(curve.x.begin(), curve.x.end()));
            fYMin = std::min(fYMin, *std::min_element(curve.y.begin(), curve.y.end()));
            fYMax = std::max(fYMax, *std::max_element(curve.y.begin(), curve.y.end()));
        }
        CTremorDoc doc;
        doc.pFirstRecord = makeRecord(nKind, curves);
        doc.setDisplayMode(bTimeSeries ? CTremorDoc::kDisplayTimeSeries : CTremorDoc::kDisplaySpectra);
        CTremorDoc::updateRecordRanges(doc.pFirstRecord);
        for (int c = 0; c < 2; ++c) {
            const CRecord& record = *doc.pFirstRecord;
            const testsupport::CurvePoints& curve = curves[static_cast<std::size_t>(c)];
            ASSERT_LE(record.pAccelMinimum[c], *std::min_element(curve.y.begin(), curve.y.end())) << nTrial;
            ASSERT_GE(record.pAccelMaximum[c], *std::max_element(curve.y.begin(), curve.y.end())) << nTrial;
            ASSERT_LE(record.pFreqMinimum[c], curve.x.front()) << nTrial;
            ASSERT_GE(record.pFreqMaximum[c], curve.x.back()) << nTrial;
        }
        for (bool bKeepRanges : {true, false}) {
            SCOPED_TRACE(bKeepRanges ? "fitted without the nice rounding" : "fitted and rounded");
            doc.autoScale(0, true, true, bKeepRanges);
            const std::vector<float> ranges = doc.axisRanges();
            ASSERT_LE(ranges[0], fXMin) << nTrial;
            ASSERT_GE(ranges[1], fXMax) << nTrial;
            ASSERT_LE(ranges[2], fYMin) << nTrial;
            ASSERT_GE(ranges[3], fYMax) << nTrial;
        }
    }
}

// Curves that are zero everywhere fit the ordinate to 0 .. 0: it gets a width of one unit.
TEST(AxisFitting, AllZeroCurvesGiveTheOrdinateAWidth)
{
    CTremorDoc doc;
    doc.pFirstRecord = makeRecord(CRecord::kSpectra, {{{1, 2, 50}, {0, 0, 0}}});
    CTremorDoc::updateRecordRanges(doc.pFirstRecord);

    doc.autoScale(0, true, true, false);

    EXPECT_EQ(doc.fAxisAMinimum, 0.0f);
    EXPECT_GT(doc.fAxisAMaximum, 0.0f);
    EXPECT_LT(doc.fAxisFMinimum, doc.fAxisFMaximum);
}

TEST_F(AxisFittingTest, FixedAxesKeepTheirRanges)
{
    doc.setAxisRanges(0.1f, 50, 0.2f, 3);
    doc.autoScale(0, false, false, false);
    EXPECT_EQ(doc.axisRanges(), (std::vector<float>{0.1f, 50, 0.2f, 3}));
}

// An axis that holds no range (nothing fitted it yet) has none the user fixed: with its switch
// off it kept the sentinels while curves were shown, drawn as the axes of a page without data.
TEST_F(AxisFittingTest, AnAxisWithoutARangeIsFittedWhateverItsSwitch)
{
    struct UnsetAxisCase {
        const char* szName;
        bool bAbscissaSet;
        bool bOrdinateSet;
        std::vector<float> expected;
    };
    const UnsetAxisCase cases[] = {
        {"neither set", false, false, {0, 33, 0, 4}},
        {"abscissa set", true, false, {2, 7, 0, 4}},
        {"ordinate set", false, true, {0, 33, 1, 3}},
    };
    for (const UnsetAxisCase& c : cases) {
        SCOPED_TRACE(c.szName);
        doc.fAxisFMinimum = c.bAbscissaSet ? 2.0f : CTremorDoc::kUnsetMinimum;
        doc.fAxisFMaximum = c.bAbscissaSet ? 7.0f : CTremorDoc::kUnsetMaximum;
        doc.fAxisAMinimum = c.bOrdinateSet ? 1.0f : CTremorDoc::kUnsetMinimum;
        doc.fAxisAMaximum = c.bOrdinateSet ? 3.0f : CTremorDoc::kUnsetMaximum;

        doc.autoScale(0, false, false, true);

        const std::vector<float> ranges = doc.axisRanges();
        ASSERT_EQ(ranges.size(), c.expected.size());
        for (size_t i = 0; i < ranges.size(); ++i)
            EXPECT_TRUE(isNear(ranges[i], c.expected[i])) << i << ": " << ranges[i];
    }
}

} // namespace

// A curve whose points were all deleted keeps the unset ranges, and every fit passes over it:
// alone it leaves the axes unset (a page without data), beside another curve the axes are that
// curve's. It used to count as data, and the rounding of its unset ranges turned the axes
// around (0 down to -9e-11).
TEST(AxisFitting, ACurveWithoutPointsTakesNoPartInAnyFit)
{
    struct EmptyCurveCase {
        const char* szName;
        int nMode;
        bool bBesideAnother;
    };
    const EmptyCurveCase cases[] = {
        {"an accelerogram alone", CTremorDoc::kDisplayTimeSeries, false},
        {"an accelerogram beside another", CTremorDoc::kDisplayTimeSeries, true},
        {"a spectrum alone", CTremorDoc::kDisplaySpectra, false},
        {"a spectrum beside another", CTremorDoc::kDisplaySpectra, true},
    };
    for (const EmptyCurveCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const int nKind = c.nMode == CTremorDoc::kDisplayTimeSeries ? CRecord::kAccelerograms : CRecord::kSpectra;
        CTremorDoc doc;
        doc.setDisplayMode(c.nMode);
        doc.pFirstRecord = makeRecord(nKind, {{{0.0f, 0.01f, 0.02f, 0.03f}, {0.1f, 0.2f, -0.3f, 0.1f}}});
        // All rows deleted: no points left.
        doc.pFirstRecord->pNumPoints[0] = 0;
        CTremorDoc::updateRecordRanges(doc.pFirstRecord);
        std::vector<float> expected(4);
        if (c.bBesideAnother) {
            CTremorDoc other;
            other.setDisplayMode(c.nMode);
            other.pFirstRecord = makeRecord(nKind, {{{1.0f, 3.0f}, {-0.5f, 0.7f}}});
            CTremorDoc::updateRecordRanges(other.pFirstRecord);
            other.autoScale(0, true, true, false);
            expected = other.axisRanges();
            doc.pFirstRecord->pNext = makeRecord(nKind, {{{1.0f, 3.0f}, {-0.5f, 0.7f}}});
            CTremorDoc::updateRecordRanges(doc.pFirstRecord->pNext);
        }

        for (bool bKeepRanges : {false, true}) {
            doc.autoScale(0, true, true, bKeepRanges);
            const std::vector<float> ranges = doc.axisRanges();
            if (c.bBesideAnother) {
                if (!bKeepRanges) {
                    EXPECT_EQ(ranges, expected);
                }
            } else {
                EXPECT_EQ(ranges, (std::vector<float>{CTremorDoc::kUnsetMinimum, CTremorDoc::kUnsetMaximum,
                                                      CTremorDoc::kUnsetMinimum, CTremorDoc::kUnsetMaximum}))
                    << (bKeepRanges ? "fitted without the rounding" : "fitted and rounded");
            }
        }
        // The limit beside a fixed one passes over it as well.
        const float fLimit = CTremorDoc::automaticLimit(doc.pFirstRecord, nKind, 0, true, true, -2.0f);
        EXPECT_EQ(fLimit, c.bBesideAnother ? 1.0f : 0.0f);
    }
}

// A record of -0.3274 to 0.3300 m/s2: its own range [-0.4, 0.4], the maximum rounded up to 0.5,
// and [-0.4, 0.5] by steps of 0.2 gives [-0.4, 0.6], as the rule worked in decimals does; fitted
// again, the same. The float -0.4f lies 6e-9 below -0.4 and was rounded a step down, to -0.6.
TEST(AxisFitting, AnEndOnAStepWithinItsFloatStaysOnItAndFittingAgainChangesNothing)
{
    CNiceRange::clearCache();
    CTremorDoc doc;
    doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    doc.pFirstRecord = makeRecord(CRecord::kAccelerograms, {{{0.0f, 0.01f, 0.02f}, {-0.3274f, 0.33f, 0.1f}}});
    CTremorDoc::updateRecordRanges(doc.pFirstRecord);

    doc.autoScale(0, true, true, false);
    const std::vector<float> first = doc.axisRanges();
    doc.autoScale(0, true, true, false);

    EXPECT_EQ(first[2], -0.4f);
    EXPECT_EQ(first[3], 0.6f);
    EXPECT_EQ(doc.axisRanges(), first) << "fitted twice";
    CNiceRange::clearCache();
}
