/*
 * Checks unit conversion of records against the unit tables loaded by UnitTablesScope.
 * convertUnits divides ordinates, acceleration ranges and set ZPAs by the unit's factor, stores
 * the quantity and unit index, and works on a whole RecordGroup when given one. A record whose
 * converted values would leave the float range is left unchanged and returned.
 * discardRecordsOutOfRange then unlinks that record from the document, with a message in the
 * interface language captured by ConsoleCapture. Further tests cover unit lookup by name, asking
 * for units through scripted questions, the current unit passed to the frame, zero-value warnings,
 * time-step statistics and mean steps, and curve renaming.
 */
#include "core/record_units.h"

#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"

#include "support/console_capture.h"
#include "support/language_scope.h"
#include "support/number_compare.h"
#include "support/recording_frame.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace {

using testsupport::isNear;
using testsupport::makeRecord;

// Each test gets fresh unit tables and a console capture. SetUp stops the test if the tables
// failed to load, because every factor below comes from them.
class RecordUnitsTest : public ::testing::Test {
protected:
    testsupport::UnitTablesScope tables;
    testsupport::ConsoleCapture console;

    void SetUp() override { ASSERT_TRUE(tables.bLoaded); }
};

TEST_F(RecordUnitsTest, ConvertDividesOrdinatesRangesAndZpaByTheUnitFactor)
{
    // makeRecord takes each curve as its abscissae and then its ordinates; here one curve with x
    // 1, 2 and y 100, 250.
    CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {100, 250}}});
    pRecord->pAccelMinimum[0] = 100;
    pRecord->pAccelMaximum[0] = 300;
    pRecord->pZpa[0] = 200;
    // Quantity 0 with unit index 1. An empty result means no record was refused, and 250 / 100
    // gives the 2.5 checked below.
    EXPECT_TRUE(convertUnits(*pRecord, 0, 1, nullptr).empty()); // cm/s², factor 100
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
    // The unset marker -FLT_MAX must stay as it is rather than be divided. With g's factor below 1
    // it would pass the float range, and this must hold whether the record is converted alone or
    // as a group.
    for (const UnsetZpaCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {100, 250}}, {{1, 2}, {10, 20}}});
        // makeRecord leaves each ZPA unset; curve 1 gets a set ZPA to compare against.
        ASSERT_EQ(pRecord->pZpa[0], -FLT_MAX);
        pRecord->pZpa[1] = 50;
        const RecordGroup group = {pRecord};
        EXPECT_TRUE(convertUnits(*pRecord, 0, c.nUnitIndex, c.bGroup ? &group : nullptr).empty());
        EXPECT_EQ(pRecord->pZpa[0], -FLT_MAX);
        EXPECT_TRUE(isNear(pRecord->pZpa[1], 50.0 / c.dFactor)) << "a set ZPA is converted";
        delete pRecord;
    }
}

TEST_F(RecordUnitsTest, ConvertWithTheBaseUnitChangesNoValueButSetsTheQuantity)
{
    CRecord* pAlone = makeRecord(CRecord::kSpectra, {{{1}, {7}}});
    pAlone->nUnitIndex = 2;
    // Unit index 0 is the base unit: values stay, but the quantity is set, and a lone record's
    // nUnitIndex becomes 0.
    EXPECT_TRUE(convertUnits(*pAlone, 2, 0, nullptr).empty());
    EXPECT_EQ(pAlone->pQuantity[0], 2);
    EXPECT_EQ(pAlone->nUnitIndex, 0);
    EXPECT_EQ(pAlone->ppY[0][0], 7.0f);

    CRecord* pInGroup = makeRecord(CRecord::kSpectra, {{{1}, {7}}});
    pInGroup->nUnitIndex = 2;
    const RecordGroup group = {pInGroup};
    // Given a group, only the group's records change: pInGroup takes quantity 1 but keeps unit
    // index 2, and pAlone keeps quantity 2.
    EXPECT_TRUE(convertUnits(*pAlone, 1, 0, &group).empty());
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
    // One call converts both records of the group: 2000 / 1000 gives 2, and 500 / 1000 gives 0.5.
    EXPECT_TRUE(convertUnits(*pA, 2, 1, &group).empty()); // mm, factor 1000
    EXPECT_FLOAT_EQ(pA->ppY[0][1], 2.0f);
    EXPECT_FLOAT_EQ(pB->ppY[0][0], 0.5f);
    EXPECT_EQ(pB->nUnitIndex, 1);
    EXPECT_EQ(pB->pQuantity[0], 2);
    delete pA;
    delete pB;
}

TEST_F(RecordUnitsTest, AConversionBeyondTheFloatRangeLeavesTheRecordAsItWasAndReturnsIt)
{
    struct OutOfRangeCase {
        const char* szName;
        int nUnitIndex;
        float fOrdinate;
        float fZpa;
        bool bRefused;
    };
    // g has the factor 0.1019...: 3e37 g is about 2.94e38 m/s², 3.4e37 g about 3.34e38.
    const OutOfRangeCase cases[] = {
        {"3e38 in g", 2, 3.0e38f, 1.0f, true},
        {"-3e38 in g", 2, -3.0e38f, 1.0f, true},
        {"3.5e37 in g, just beyond", 2, 3.5e37f, 1.0f, true},
        {"a set ZPA beyond the range in g", 2, 1.0f, 3.0e38f, true},
        {"boundary: 3e37 in g fits", 2, 3.0e37f, 1.0f, false},
        {"boundary: the largest float in cm/s2 (factor above 1)", 1, FLT_MAX, 1.0f, false},
    };
    // By the figures above, the limit in g lies between 3e37 and 3.5e37. FLT_MAX in cm/s² is
    // divided by 100, so it shrinks and fits. A set ZPA beyond the range refuses the record even
    // when its ordinates fit.
    for (const OutOfRangeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {2, c.fOrdinate}}});
        pRecord->pZpa[0] = c.fZpa;
        CRecord* pOther = makeRecord(CRecord::kSpectra, {{{1, 2}, {2, 4}}});
        // pRecord comes second while pOther is the record named in the call, so a refused record
        // need not be the one passed in.
        const RecordGroup group = {pOther, pRecord};

        const RecordGroup refused = convertUnits(*pOther, 0, c.nUnitIndex, &group);

        // The result lists exactly the refused records; an empty group means every record was
        // converted.
        EXPECT_EQ(refused, c.bRefused ? RecordGroup{pRecord} : RecordGroup{});
        if (c.bRefused) {
            EXPECT_EQ(pRecord->ppY[0][1], c.fOrdinate) << "no value of a refused record is divided";
            EXPECT_EQ(pRecord->pZpa[0], c.fZpa);
            EXPECT_EQ(pRecord->ppY[0][0], 2.0f);
        } else {
            EXPECT_TRUE(std::isfinite(pRecord->ppY[0][1]));
        }
        // nUnitIndex takes the target unit even on refusal, so the refusal can name the unit that
        // was tried.
        EXPECT_EQ(pRecord->nUnitIndex, c.nUnitIndex) << "the unit names the refusal";
        // The factor is read from the tables, so the expected 4 / factor follows whichever unit
        // index the case uses.
        const double dFactor = CSettings::instance().units.acceleration().factorAt(c.nUnitIndex);
        EXPECT_TRUE(isNear(pOther->ppY[0][1], 4.0 / dFactor)) << "the rest of the group is converted";
        delete pRecord;
        delete pOther;
    }
}

TEST_F(RecordUnitsTest, ARecordRefusedForItsUnitLeavesTheChainWithItsFileNamed)
{
    struct RefusalTextCase {
        const char* szName;
        int nLanguage;
        const char* szShortName;
        const char* szText;
    };
    // When the short name is the file's own name, the message names the file alone. Otherwise it
    // names the curve and puts its file in brackets, as for one spectrum of a VM file.
    const RefusalTextCase cases[] = {
        {"English, named after its file", kLanguageEnglish, "a.dat",
         "ERROR: Converting file /data/a.dat from g to m/sec² gives values greater than 3.4E+38 in magnitude: no "
         "record is made of it.\r\n"},
        {"Russian, named after its file", kLanguageRussian, "a.dat",
         "ERROR: Перевод файла /data/a.dat из g в м/сек² даёт значения больше 3.4E+38 по модулю: запись из него не "
         "создана.\r\n"},
        {"English, one spectrum of a VM file", kLanguageEnglish, "Floor-x",
         "ERROR: Converting Floor-x (file /data/a.dat) from g to m/sec² gives values greater than 3.4E+38 in "
         "magnitude: no record is made of it.\r\n"},
        {"Russian, one spectrum of a VM file", kLanguageRussian, "Floor-x",
         "ERROR: Перевод Floor-x (файл /data/a.dat) из g в м/сек² даёт значения больше 3.4E+38 по модулю: запись из "
         "него не создана.\r\n"},
    };
    for (const RefusalTextCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const testsupport::LanguageScope language(c.nLanguage);
        CTremorDoc doc;
        CRecord* pKept = makeRecord(CRecord::kSpectra, {{{1}, {1}}});
        CRecord* pRefused = makeRecord(CRecord::kSpectra, {{{1}, {3.0e38f}}});
        pRefused->strSourceFile = QStringLiteral("/data/a.dat");
        pRefused->strShortName = QString::fromUtf8(c.szShortName);
        testsupport::appendRecord(doc, pKept);
        testsupport::appendRecord(doc, pRefused);
        // 3e38 in g, unit index 2, leaves the float range in the base unit, so the record comes
        // back refused.
        const RecordGroup refused = convertUnits(*pRefused, 0, 2, nullptr);
        ASSERT_EQ(refused, RecordGroup{pRefused});

        // Discarding unlinks the refused record, leaving pKept first and last in the chain, and
        // writes one error line ending in CRLF.
        discardRecordsOutOfRange(doc, refused);

        EXPECT_EQ(doc.pFirstRecord, pKept);
        EXPECT_EQ(pKept->pNext, nullptr);
        EXPECT_EQ(console.text(), c.szText);
        // Clearing the capture keeps each case's text separate.
        console.clear();
    }
}

TEST_F(RecordUnitsTest, ValuesReadAgainBeyondTheFloatRangeAreLeftAsRead)
{
    CRecord* pRecord = makeRecord(CRecord::kAccelerograms, {{{0, 1}, {2, 3.0e38f}}, {{0, 1}, {2, 1}}});
    pRecord->nUnitIndex = 2; // g
    // Every curve is checked first: one value out of range returns false, and no curve is divided.
    EXPECT_FALSE(convertReadValuesToBaseUnit(*pRecord, 2));
    EXPECT_EQ(pRecord->ppY[0], (std::vector<float>{2, 3.0e38f}));
    EXPECT_EQ(pRecord->ppY[1], (std::vector<float>{2, 1})) << "no curve is divided when one leaves the range";

    pRecord->ppY[0][1] = 3.0e37f;
    // With the value brought within range, both curves are divided by g's factor.
    EXPECT_TRUE(convertReadValuesToBaseUnit(*pRecord, 2));
    EXPECT_TRUE(isNear(pRecord->ppY[0][1], 3.0e37 / 0.10193679918450561, 1e-6));
    EXPECT_TRUE(isNear(pRecord->ppY[1][1], 1.0 / 0.10193679918450561, 1e-6));
    delete pRecord;
}

TEST_F(RecordUnitsTest, AUnitIndexTheTablesDoNotHoldIsIgnoredWithAWarning)
{
    const testsupport::LanguageScope english(1);
    CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1}, {7}}});
    pRecord->strShortName = QStringLiteral("old.dat");
    // Unit index 5 is not in the tables, so the values and the unit index stay as they were. One
    // warning line names the index and the record's short name.
    EXPECT_TRUE(convertUnits(*pRecord, 1, 5, nullptr).empty());
    EXPECT_EQ(pRecord->ppY[0][0], 7.0f);
    EXPECT_EQ(pRecord->nUnitIndex, 0);
    const std::vector<std::string> lines = console.taken();
    ASSERT_EQ(lines.size(), 1u);
    // rfind at position 0 checks only the line's prefix.
    EXPECT_EQ(lines[0].rfind("WARNING: The unit index 5 of the record \"old.dat\"", 0), 0u) << lines[0];
    delete pRecord;
}

TEST_F(RecordUnitsTest, SetUnitIndexTakesOnlyPositiveIndexes)
{
    CRecord record;
    record.nUnitIndex = 3;
    // 0 and negative indexes are ignored; only indexes of 1 and up replace the stored one.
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
    // Lookup in the acceleration table ignores case in Latin and Cyrillic and accepts a plain 2
    // for the superscript. A miss returns false, and nIndex then reads -1.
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
        float fValue;
        NamedUnits named;
        int nQuantity;
        float fOrdinate;
    };
    const Case cases[] = {
        {"cm/sec", "Hz", 50.0f, NamedUnits::kConverted, 1, 0.5f},
        {"MM", "Hz", 50.0f, NamedUnits::kConverted, 2, 0.05f},
        {"", "Hz", 50.0f, NamedUnits::kNotNamed, 0, 50.0f},
        {"cm/sec", "", 50.0f, NamedUnits::kNotNamed, 0, 50.0f},
        {"inch", "Hz", 50.0f, NamedUnits::kNotNamed, 0, 50.0f},
        {"g, beyond the float range in m/s2", "Hz", 3.0e38f, NamedUnits::kOutOfRange, 0, 3.0e38f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szOrdinate);
        CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1}, {c.fValue}}});
        // Only the text before the first comma is passed, so the description in the g case is cut
        // down to "g".
        const QString strOrdinate = QString::fromUtf8(c.szOrdinate).section(u',', 0, 0);
        // Both units must be named and known to convert. A missing ordinate or abscissa unit, or
        // an unknown one, gives kNotNamed with the value unchanged. 50 cm/sec gives 0.5 with
        // quantity 1; 50 MM gives 0.05 with quantity 2.
        EXPECT_EQ(setUnitsByName(*pRecord, strOrdinate, 100, QString::fromUtf8(c.szAbscissa), 1), c.named);
        EXPECT_EQ(pRecord->pQuantity[0], c.nQuantity);
        EXPECT_FLOAT_EQ(pRecord->ppY[0][0], c.fOrdinate);
        delete pRecord;
    }
}

TEST_F(RecordUnitsTest, DefineUnitsAsksOnlyWithUnitTables)
{
    testsupport::ScriptedQuestions questions;
    // The scripted answer picks quantity 0, unit index 2 (g), so the ordinate 2 is divided by g's
    // factor.
    questions.unitChoices.push_back({0, 2}); // g
    CRecord* pRecord = makeRecord(CRecord::kAccelerograms, {{{0, 1}, {1, 2}}});
    EXPECT_TRUE(defineUnits(*pRecord, questions, nullptr).empty());
    EXPECT_TRUE(isNear(pRecord->ppY[0][1], 2.0 / 0.10193679918450561));
    EXPECT_EQ(pRecord->nUnitIndex, 2);

    // With empty unit tables defineUnits asks nothing, so the count of questions asked stays at
    // one.
    CSettings::instance().units = CUnits();
    EXPECT_TRUE(defineUnits(*pRecord, questions, nullptr).empty());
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

    // pShown is the only visible acceleration spectrum, so its unit index 1 becomes the current
    // acceleration unit, and the frame is told about quantity 0. pVelocity has quantity 1 and
    // pAccel is an accelerogram, so neither counts.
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
    // Accelerograms are not checked, even with zeros on both axes.
    CRecord* pAccel = makeRecord(CRecord::kAccelerograms, {{{0, 1}, {0, 0}}});
    testsupport::ConsoleCapture capture;
    warnZeroValues(*pAccel);
    EXPECT_TRUE(capture.taken().empty());
    delete pAccel;
}

TEST(TimeStepStats, MeasuresTheStepAndFlagsIrregularCurves)
{
    // 1001 times 0.01 s apart, 0 to 10 s, computed in float.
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
    // The deviation is the largest step's distance from the mean, as a percent of the mean. Steps
    // 1, 2 and 1 have a mean of 4/3, and the step of 2 is off by 50 %. Repeated or backward times,
    // one point, or all-equal times flag the curve; uneven steps alone do not.
    const Case cases[] = {
        {"uneven steps", {0, 1, 3, 4}, 4.0 / 3.0, (2.0 - 4.0 / 3.0) / (4.0 / 3.0) * 100.0, false},
        // The step of 0 is the mean short of it.
        {"repeated time", {0, 1, 1, 2}, 2.0 / 3.0, 100.0, true},
        // The step of -1 is 2 short of the mean of 1.
        {"backward time", {0, 2, 1, 3}, 1.0, 200.0, true},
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
    // Curves 1 and -1 are out of range for a one-curve record and give a mean of 0; a spectrum
    // gives 0 too.
    EXPECT_EQ(timeStepStats(*pRegular, 1).meanStep, 0.0);
    EXPECT_EQ(timeStepStats(*pRegular, -1).meanStep, 0.0);
    delete pRegular;

    CRecord* pSpectrum = makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 2}}});
    EXPECT_EQ(timeStepStats(*pSpectrum, 0).meanStep, 0.0);
    delete pSpectrum;
}

// Times that single precision holds only to its spacing (near 1000 s a float is spaced 6.1e-5
// s, 6 % of a step of 0.001 s) vary no more than that rounding: that is no variation of the
// step. A step that varies beyond it still does, less what the rounding may have added.
TEST(TimeStepStats, TheSpacingOfSinglePrecisionTimesIsNoVariation)
{
    struct FloatSpacingCase {
        const char* szName;
        std::vector<float> t;
        double dLeast;
        double dMost;
    };
    // dLeast and dMost bound the deviation. The even cases must give exactly 0 once float spacing
    // is allowed for.
    const FloatSpacingCase cases[] = {
        {"0.001 s just before 1000 s", {999.997f, 999.998f, 999.999f}, 0.0, 0.0},
        {"0.0005 s at 100 s", {100.0f, 100.0005f, 100.001f, 100.0015f}, 0.0, 0.0},
        // 33.33 % as written; the rounding to floats moves the long step by up to a spacing of
        // 6.1e-5 s, as much again is allowed, and the mean moves by up to half a spacing.
        {"0.001 s then 0.002 s before 1000 s", {999.996f, 999.997f, 999.999f}, 20.0, 40.0},
        {"0.01 s then 0.02 s from 0", {0.0f, 0.01f, 0.02f, 0.04f}, 49.99, 50.0},
        // The step of 0.005 s is 40 % short of the mean of 0.025 / 3 s.
        {"0.01 s then 0.005 s from 0", {0.0f, 0.01f, 0.015f, 0.025f}, 39.99, 40.0},
    };
    for (const FloatSpacingCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // This overload reads a float array of the given count.
        const TimeStepStats stats = timeStepStats(c.t.data(), static_cast<int>(c.t.size()));
        EXPECT_FALSE(stats.bIrregular);
        EXPECT_GE(stats.maxDeviationPercent, c.dLeast);
        EXPECT_LE(stats.maxDeviationPercent, c.dMost + 1e-9);
    }
}

// Times as a file writes them, read in double precision, vary by no more than their text:
// even times give 0 at any start, and a gap or a short step smaller than a float spacing
// counts in full.
TEST(TimeStepStats, TimesAsWrittenCountEveryGapWhereverTheyStart)
{
    struct WrittenTimesCase {
        const char* szName;
        std::vector<double> t;
        double dMean;
        double dDeviation;
    };
    const WrittenTimesCase cases[] = {
        {"0.001 s just before 1000 s", {999.997, 999.998, 999.999}, 0.001, 0.0},
        {"0.0005 s from 20 000 s", {20000.0, 20000.0005, 20000.001, 20000.0015}, 0.0005, 0.0},
        {"0.001 s then 0.002 s before 1000 s", {999.996, 999.997, 999.999}, 0.0015, 100.0 / 3.0},
        {"a step 15 % long at 600 s", {600.0, 600.0005, 600.001075, 600.001575}, 0.001575 / 3.0,
         (0.000575 - 0.001575 / 3.0) / (0.001575 / 3.0) * 100.0},
        {"a step 15 % long near 0 s", {0.0, 0.0005, 0.001075, 0.001575}, 0.001575 / 3.0,
         (0.000575 - 0.001575 / 3.0) / (0.001575 / 3.0) * 100.0},
        {"a step 15 % short at 600 s", {600.0, 600.0005, 600.000925, 600.001425}, 0.001425 / 3.0,
         (0.001425 / 3.0 - 0.000425) / (0.001425 / 3.0) * 100.0},
        {"a step 15 % short near 0 s", {0.0, 0.0005, 0.000925, 0.001425}, 0.001425 / 3.0,
         (0.001425 / 3.0 - 0.000425) / (0.001425 / 3.0) * 100.0},
    };
    for (const WrittenTimesCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // This overload reads doubles, so there is no float spacing to allow for: a step 15 % long
        // or short gives the same deviation at 600 s as near 0 s.
        const TimeStepStats stats = timeStepStats(c.t.data(), static_cast<int>(c.t.size()));
        EXPECT_FALSE(stats.bIrregular);
        EXPECT_TRUE(isNear(stats.meanStep, c.dMean, 1e-9));
        if (c.dDeviation == 0.0) {
            EXPECT_EQ(stats.maxDeviationPercent, 0.0);
        } else {
            EXPECT_TRUE(isNear(stats.maxDeviationPercent, c.dDeviation, 1e-6));
        }
    }
}

TEST(TimeStepStats, TextShowsStepAndDeviation)
{
    TimeStepStats stats;
    stats.meanStep = 0.005;
    stats.maxDeviationPercent = 1.234;
    // The mean step is shown as given and the deviation to two decimals, so 1.234 shows as 1.23.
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
        // Steps of 1 s and 0.99 s are not one: no even record rounds to these times. (Before,
        // a step above 0.98 of the longest counted as even, and a project kept only the mean.)
        {"steps within two percent", {0, 1, 1.99f}, 0.995f, true},
        {"even but for the rounding to single precision", {600.0f, 600.0005f, 600.001f, 600.0015f},
         (600.0015f - 600.0f) / 3.0f, false},
        {"uneven", {0, 1, 1.9f}, 0.95f, true},
        {"one time", {3}, 0, true},
        {"falling", {3, 2, 1}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        bool bIrregular = false;
        // Each expected mean equals (last - first) / (count - 1) in float: {0, 1, 1.9} gives 0.95.
        // One time gives 0, and falling times give a negative mean; both are flagged.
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
    // Record type 0 renames in any record, 1 only in spectra, 2 only in accelerograms, and other
    // values in none. Case-insensitive matching also replaces "ACC", and a selection limits
    // renaming to its curves, here curve 1.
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
    // An empty search text changes nothing.
    replaceCurveNames(*pRecord, QString(), QStringLiteral("A"), 0, false, nullptr);
    EXPECT_EQ(pRecord->curveNames[0], QStringLiteral("x"));
    delete pRecord;
}

} // namespace
