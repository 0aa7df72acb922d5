#include "core/record_units.h"

#include "core/record.h"
#include "core/settings.h"

#include "support/console_capture.h"
#include "support/language_scope.h"
#include "support/number_compare.h"
#include "support/recording_frame.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace {

using testsupport::isNear;
using testsupport::makeRecord;

class RecordUnitsTest : public ::testing::Test {
protected:
    testsupport::UnitTablesScope tables;
    testsupport::ConsoleCapture console;

    void SetUp() override { ASSERT_TRUE(tables.bLoaded); }
};

TEST_F(RecordUnitsTest, ConvertDividesOrdinatesRangesAndZpaByTheUnitFactor)
{
    CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {100, 250}}});
    pRecord->pAccelMinimum[0] = 100;
    pRecord->pAccelMaximum[0] = 300;
    pRecord->pZpa[0] = 200;
    convertUnits(*pRecord, 0, 1, nullptr); // cm/s², factor 100
    EXPECT_FLOAT_EQ(pRecord->ppY[0][0], 1.0f);
    EXPECT_FLOAT_EQ(pRecord->ppY[0][1], 2.5f);
    EXPECT_FLOAT_EQ(pRecord->ppX[0][1], 2.0f) << "abscissae never change";
    EXPECT_FLOAT_EQ(pRecord->pAccelMinimum[0], 1.0f);
    EXPECT_FLOAT_EQ(pRecord->pAccelMaximum[0], 3.0f);
    EXPECT_FLOAT_EQ(pRecord->pZpa[0], 2.0f);
    EXPECT_EQ(pRecord->nUnitIndex, 1);
    EXPECT_EQ(pRecord->pQuantity[0], 0);
    delete pRecord;
}

TEST_F(RecordUnitsTest, AnUnsetZpaStaysTheUnsetMarkerInEveryUnit)
{
    struct UnsetZpaCase {
        const char* szName;
        int nUnitIndex;
        double dFactor;
        bool bGroup;
    } cases[] = {
        {"cm/s2, factor above 1", 1, 100.0, false},
        {"g, factor below 1 (the marker would overflow)", 2, 0.10193679918450561, false},
        {"g, as a group of imported records", 2, 0.10193679918450561, true},
    };
    for (const UnsetZpaCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {100, 250}}, {{1, 2}, {10, 20}}});
        ASSERT_EQ(pRecord->pZpa[0], -FLT_MAX);
        pRecord->pZpa[1] = 50;
        const RecordGroup group = {pRecord};
        convertUnits(*pRecord, 0, c.nUnitIndex, c.bGroup ? &group : nullptr);
        EXPECT_EQ(pRecord->pZpa[0], -FLT_MAX);
        EXPECT_TRUE(isNear(pRecord->pZpa[1], 50.0 / c.dFactor)) << "a set ZPA is converted";
        delete pRecord;
    }
}

TEST_F(RecordUnitsTest, ConvertWithTheBaseUnitChangesNoValueButSetsTheQuantity)
{
    CRecord* pAlone = makeRecord(CRecord::kSpectra, {{{1}, {7}}});
    pAlone->nUnitIndex = 2;
    convertUnits(*pAlone, 2, 0, nullptr);
    EXPECT_EQ(pAlone->pQuantity[0], 2);
    EXPECT_EQ(pAlone->nUnitIndex, 0);
    EXPECT_EQ(pAlone->ppY[0][0], 7.0f);

    CRecord* pInGroup = makeRecord(CRecord::kSpectra, {{{1}, {7}}});
    pInGroup->nUnitIndex = 2;
    const RecordGroup group = {pInGroup};
    convertUnits(*pAlone, 1, 0, &group);
    EXPECT_EQ(pInGroup->pQuantity[0], 1);
    EXPECT_EQ(pInGroup->nUnitIndex, 2) << "a group keeps its unit index with the base unit";
    EXPECT_EQ(pAlone->pQuantity[0], 2) << "a record outside the group is not touched";
    delete pAlone;
    delete pInGroup;
}

TEST_F(RecordUnitsTest, ConvertOfAGroupConvertsEveryRecordOfIt)
{
    CRecord* pA = makeRecord(CRecord::kAccelerograms, {{{0, 1}, {1000, 2000}}});
    CRecord* pB = makeRecord(CRecord::kAccelerograms, {{{0, 1}, {500, 0}}});
    const RecordGroup group = {pA, pB};
    convertUnits(*pA, 2, 1, &group); // mm, factor 1000
    EXPECT_FLOAT_EQ(pA->ppY[0][1], 2.0f);
    EXPECT_FLOAT_EQ(pB->ppY[0][0], 0.5f);
    EXPECT_EQ(pB->nUnitIndex, 1);
    EXPECT_EQ(pB->pQuantity[0], 2);
    delete pA;
    delete pB;
}

TEST_F(RecordUnitsTest, AUnitIndexTheTablesDoNotHoldIsIgnoredWithAWarning)
{
    const testsupport::LanguageScope english(1);
    CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1}, {7}}});
    pRecord->strShortName = QStringLiteral("old.dat");
    convertUnits(*pRecord, 1, 5, nullptr);
    EXPECT_EQ(pRecord->ppY[0][0], 7.0f);
    EXPECT_EQ(pRecord->nUnitIndex, 0);
    const std::vector<std::string> lines = console.taken();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("WARNING: The unit index 5 of the record \"old.dat\"", 0), 0u) << lines[0];
    delete pRecord;
}

TEST_F(RecordUnitsTest, SetUnitIndexTakesOnlyPositiveIndexes)
{
    CRecord record;
    record.nUnitIndex = 3;
    setUnitIndex(record, 0);
    setUnitIndex(record, -2);
    EXPECT_EQ(record.nUnitIndex, 3);
    setUnitIndex(record, 1);
    EXPECT_EQ(record.nUnitIndex, 1);
}

TEST_F(RecordUnitsTest, FindsUnitsByNameInEitherLanguageIgnoringCase)
{
    struct Case {
        const char* szName;
        bool bFound;
        int nIndex;
    };
    const Case cases[] = {
        {"cm/sec²", true, 1}, {"CM/SEC²", true, 1}, {"СМ/СЕК²", true, 1},
        {"G", true, 2},       {"m/sec²", true, 0},  {"furlong", false, -1},
        // Written as VM files and the program's own drag text write them.
        {"m/sec2", true, 0},  {"cm/sec2", true, 1}, {"CM/SEC2", true, 1}, {"см/сек2", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        int nIndex = -1;
        EXPECT_EQ(findUnitByName(CSettings::instance().units.acceleration(), QString::fromUtf8(c.szName), nIndex),
                  c.bFound);
        EXPECT_EQ(nIndex, c.nIndex);
    }
}

TEST_F(RecordUnitsTest, SetUnitsByNamePicksTheQuantityOfTheOrdinateUnit)
{
    struct Case {
        const char* szOrdinate;
        const char* szAbscissa;
        bool bConverted;
        int nQuantity;
        float fOrdinate;
    };
    const Case cases[] = {
        {"cm/sec", "Hz", true, 1, 0.5f},  {"MM", "Hz", true, 2, 0.05f}, {"", "Hz", false, 0, 50.0f},
        {"cm/sec", "", false, 0, 50.0f},  {"inch", "Hz", false, 0, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szOrdinate);
        CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1}, {50}}});
        EXPECT_EQ(setUnitsByName(*pRecord, QString::fromUtf8(c.szOrdinate), 100, QString::fromUtf8(c.szAbscissa), 1),
                  c.bConverted);
        EXPECT_EQ(pRecord->pQuantity[0], c.nQuantity);
        EXPECT_FLOAT_EQ(pRecord->ppY[0][0], c.fOrdinate);
        delete pRecord;
    }
}

TEST_F(RecordUnitsTest, DefineUnitsAsksOnlyWithUnitTables)
{
    testsupport::ScriptedQuestions questions;
    questions.unitChoices.push_back({0, 2}); // g
    CRecord* pRecord = makeRecord(CRecord::kAccelerograms, {{{0, 1}, {1, 2}}});
    defineUnits(*pRecord, questions, nullptr);
    EXPECT_TRUE(isNear(pRecord->ppY[0][1], 2.0 / 0.10193679918450561));
    EXPECT_EQ(pRecord->nUnitIndex, 2);

    CSettings::instance().units = CUnits();
    defineUnits(*pRecord, questions, nullptr);
    EXPECT_EQ(questions.asked.size(), 1u);
    delete pRecord;
}

TEST_F(RecordUnitsTest, ShowingTheOnlyCurveOfItsQuantityFollowsItsUnit)
{
    testsupport::RecordingFrame frame;
    CRecord* pShown = makeRecord(CRecord::kSpectra, {{{1}, {1}}});
    pShown->nUnitIndex = 1;
    CRecord* pVelocity = makeRecord(CRecord::kSpectra, {{{1}, {1}}});
    pVelocity->pQuantity[0] = 1;
    CRecord* pAccel = makeRecord(CRecord::kAccelerograms, {{{1}, {1}}});
    pShown->pNext = pVelocity;
    pVelocity->pNext = pAccel;
    CUnits& units = CSettings::instance().units;

    updateCurrentUnit(*pShown, pShown, 0, &frame);
    EXPECT_EQ(units.acceleration().currentIndex(), 1);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"quantity 0"}));

    // A second visible acceleration spectrum: nothing changes.
    units.setCurrentUnit(0, 0);
    frame.calls.clear();
    CRecord* pSecond = makeRecord(CRecord::kSpectra, {{{1}, {1}}});
    pAccel->pNext = pSecond;
    updateCurrentUnit(*pShown, pShown, 0, &frame);
    EXPECT_EQ(units.acceleration().currentIndex(), 0);
    EXPECT_TRUE(frame.calls.empty());

    // A unit index the tables do not hold is left alone with a warning.
    pSecond->pVisible[0] = 0;
    pShown->nUnitIndex = 9;
    updateCurrentUnit(*pShown, pShown, 0, &frame);
    EXPECT_EQ(units.acceleration().currentIndex(), 0);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"quantity 0"}));
    EXPECT_EQ(console.taken().size(), 1u);
    deleteRecordChain(pShown);
}

TEST_F(RecordUnitsTest, ZeroValuesOfSpectraAreWarnedInTheInterfaceLanguage)
{
    struct Case {
        int nLanguage;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {1,
         {"WARNING: Zero values on both axes.  Spectrum name: C1 (point index: 1)\n",
          "WARNING: Zero value on the y-axis.  Spectrum name: C1 (point index: 2)\n",
          "WARNING: Zero value on the x-axis.  Spectrum name: C1 (point index: 3)\n"}},
        {0,
         {"WARNING: Нулевые значения по двум осям.  Название спектра: C1 (индекс точки: 1)\n",
          "WARNING: Нулевое значение по оси ординат.  Название спектра: C1 (индекс точки: 2)\n",
          "WARNING: Нулевое значение по оси абсцисс.  Название спектра: C1 (индекс точки: 3)\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLanguage);
        testsupport::ConsoleCapture capture;
        const testsupport::LanguageScope language(c.nLanguage);
        // 1e-8 counts as zero, 2e-7 does not.
        CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1, 0, 5, 1e-8f, 2e-7f}, {2, 0, 0, 3, 2e-7f}}});
        warnZeroValues(*pRecord);
        EXPECT_EQ(capture.taken(), c.lines);
        delete pRecord;
    }
    CRecord* pAccel = makeRecord(CRecord::kAccelerograms, {{{0, 1}, {0, 0}}});
    testsupport::ConsoleCapture capture;
    warnZeroValues(*pAccel);
    EXPECT_TRUE(capture.taken().empty());
    delete pAccel;
}

TEST(TimeStepStats, MeasuresTheStepAndFlagsIrregularCurves)
{
    std::vector<float> regular(1001);
    for (std::size_t k = 0; k < regular.size(); ++k)
        regular[k] = 0.01f * static_cast<float>(k);
    struct Case {
        const char* szName;
        std::vector<float> t;
        double dMean;
        double dDeviation;
        bool bIrregular;
    };
    const Case cases[] = {
        {"uneven steps", {0, 1, 3, 4}, 4.0 / 3.0, (2.0 - 4.0 / 3.0) / (4.0 / 3.0) * 100.0, false},
        {"repeated time", {0, 1, 1, 2}, 2.0 / 3.0, (1.0 - 2.0 / 3.0) / (2.0 / 3.0) * 100.0, true},
        {"backward time", {0, 2, 1, 3}, 1.0, 100.0, true},
        {"one point", {5}, 0, 0, true},
        {"all times equal", {1, 1, 1}, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CRecord* pRecord = makeRecord(CRecord::kAccelerograms, {{c.t, c.t}});
        const TimeStepStats stats = timeStepStats(*pRecord, 0);
        EXPECT_TRUE(isNear(stats.meanStep, c.dMean));
        EXPECT_TRUE(isNear(stats.maxDeviationPercent, c.dDeviation));
        EXPECT_EQ(stats.bIrregular, c.bIrregular);
        delete pRecord;
    }

    CRecord* pRegular = makeRecord(CRecord::kAccelerograms, {{regular, regular}});
    const TimeStepStats stats = timeStepStats(*pRegular, 0);
    EXPECT_NEAR(stats.meanStep, 0.01, 1e-9);
    EXPECT_NEAR(stats.maxDeviationPercent, 0.0, 0.02) << "within the rounding of single-precision times near 10 s";
    EXPECT_FALSE(stats.bIrregular);
    EXPECT_EQ(timeStepStats(*pRegular, 1).meanStep, 0.0);
    EXPECT_EQ(timeStepStats(*pRegular, -1).meanStep, 0.0);
    delete pRegular;

    CRecord* pSpectrum = makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 2}}});
    EXPECT_EQ(timeStepStats(*pSpectrum, 0).meanStep, 0.0);
    delete pSpectrum;
}

TEST(TimeStepStats, TextShowsStepAndDeviation)
{
    TimeStepStats stats;
    stats.meanStep = 0.005;
    stats.maxDeviationPercent = 1.234;
    EXPECT_EQ(stats.text(), QStringLiteral(" DT = 0.005, VAR = 1.23"));
}

TEST(MeanTimeStep, AveragesInSinglePrecisionAndFlagsUnevenSteps)
{
    struct Case {
        const char* szName;
        std::vector<float> t;
        float fMean;
        bool bIrregular;
    };
    const Case cases[] = {
        {"even", {0, 0.5f, 1, 1.5f}, 0.5f, false},
        {"within two percent", {0, 1, 1.99f}, 0.995f, false},
        {"uneven", {0, 1, 1.9f}, 0.95f, true},
        {"one time", {3}, 0, true},
        {"falling", {3, 2, 1}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        bool bIrregular = false;
        EXPECT_TRUE(isNear(meanTimeStep(c.t.data(), static_cast<int>(c.t.size()), bIrregular), c.fMean));
        EXPECT_EQ(bIrregular, c.bIrregular);
    }
}

TEST(ReplaceCurveNames, RenamesByTypeCaseAndSelection)
{
    struct Case {
        const char* szName;
        int nKind;
        int nRecordType;
        bool bCaseInsensitive;
        bool bSelectSecond;
        std::vector<QString> names;
    };
    const Case cases[] = {
        {"case-insensitive", CRecord::kSpectra, 0, true, false, {"A-1", "A-2"}},
        {"case-sensitive keeps ACC", CRecord::kSpectra, 0, false, false, {"ACC-1", "A-2"}},
        {"spectra only skips accelerograms", CRecord::kAccelerograms, 1, true, false, {"ACC-1", "acc-2"}},
        {"accelerograms only", CRecord::kAccelerograms, 2, true, false, {"A-1", "A-2"}},
        {"unknown type", CRecord::kSpectra, 3, true, false, {"ACC-1", "acc-2"}},
        {"selected curve only", CRecord::kSpectra, 0, true, true, {"ACC-1", "A-2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CRecord* pRecord = makeRecord(c.nKind, {{{1}, {1}}, {{1}, {1}}});
        pRecord->curveNames = {QStringLiteral("ACC-1"), QStringLiteral("acc-2")};
        const CurveSelection selection = {{CurveRef{pRecord->nId, 1}, std::nullopt}};
        replaceCurveNames(*pRecord, QStringLiteral("acc"), QStringLiteral("A"), c.nRecordType, c.bCaseInsensitive,
                          c.bSelectSecond ? &selection : nullptr);
        EXPECT_EQ(pRecord->curveNames, c.names);
        delete pRecord;
    }
    CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1}, {1}}});
    pRecord->curveNames = {QStringLiteral("x")};
    replaceCurveNames(*pRecord, QString(), QStringLiteral("A"), 0, false, nullptr);
    EXPECT_EQ(pRecord->curveNames[0], QStringLiteral("x"));
    delete pRecord;
}

} // namespace
