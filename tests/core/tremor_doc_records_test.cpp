/*
 * Tests how CTremorDoc builds and cleans records: derived time series and spectra made from
 * computed arrays, the reordering of ordinates at coincident frequencies, the removal of repeated
 * points, the path and text helpers, and CAddedRecords, which marks the end of the chain when it
 * is constructed and later defines units for the records appended after that mark. Records come
 * from makeRecord. A RecordingFrame logs the frame calls, a ConsoleCapture collects console
 * output, and ScriptedQuestions supplies the answers to unit questions. The interface language is
 * set to English so that message texts compare exactly, and tests that switch it by hand restore
 * it at the end.
 */
#include "core/tremor_doc.h"

#include "core/added_records.h"
#include "core/curve_colors.h"
#include "core/record.h"
#include "core/string_resources.h"

#include "support/console_capture.h"
#include "support/language_scope.h"
#include "support/number_compare.h"
#include "support/recording_frame.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::isNear;
using testsupport::makeRecord;
using testsupport::RecordingFrame;

// Copies only the first pNumPoints[nCurve] ordinates of a curve. Slots past the points in use,
// which can hold filler after points are removed, stay out of comparisons: a curve of four slots
// with two points gives two values.
std::vector<float> ordinatesOf(const CRecord& record, int nCurve)
{
    const auto i = static_cast<std::size_t>(nCurve);
    // The curve must hold at least pNumPoints[i] ordinates, or the end iterator passes the end of
    // ppY[i].
    return std::vector<float>(record.ppY[i].begin(), record.ppY[i].begin() + record.pNumPoints[i]);
}

// The source is a one-curve accelerogram named A1 with damping 5. The three time and value arrays
// are shared by the tests and passed as raw pointers with a count of 3.
class DerivedRecordsTest : public ::testing::Test {
protected:
    CTremorDoc doc;
    CRecord* pSource = nullptr;
    const double time[3] = {0.0, 0.01, 0.02};
    const double values[3] = {1.0, -2.0, 0.5};

    void SetUp() override
    {
        // Restarts the colour cycle so that the first derived curve of each test gets
        // cycleColor(0).
        resetCurveColorIndex();
        pSource = makeRecord(CRecord::kAccelerograms, {{{0, 1}, {1, 2}}});
        pSource->curveNames[0] = QStringLiteral("A1");
        pSource->pDamping[0] = 5.0f;
    }
    void TearDown() override
    {
        // The source is not part of the document's chain.
        delete pSource;
    }
};

// The position of each non-null array fixes the quantity of its curve. Given alone in the middle
// slot, the values give one curve of quantity 1. Three arrays give three curves of quantities 0, 1
// and 2, and each call appends a new record after the last one.
TEST_F(DerivedRecordsTest, TimeSeriesGetsOneCurvePerGivenArrayInQuantityOrder)
{
    doc.addDerivedTimeSeries(3, time, nullptr, values, nullptr, pSource, 0, QStringLiteral("P"));
    CRecord* pRecord = doc.pFirstRecord;
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->nKind, CRecord::kAccelerograms);
    ASSERT_EQ(pRecord->nCurveCount, 1);
    EXPECT_EQ(pRecord->pQuantity[0], 1);
    EXPECT_EQ(pRecord->curveNames[0], QStringLiteral("P_from_A1"));
    EXPECT_EQ(pRecord->strShortName, QStringLiteral("Derived object"));
    EXPECT_EQ(pRecord->strSourceFile, QStringLiteral("Derived object"));
    // Derived time series carry a damping of -1 whatever the damping of the source curve.
    EXPECT_EQ(pRecord->pDamping[0], -1.0f);
    EXPECT_EQ(ordinatesOf(*pRecord, 0), (std::vector<float>{1.0f, -2.0f, 0.5f}));
    EXPECT_FLOAT_EQ(pRecord->ppX[0][2], 0.02f);
    EXPECT_TRUE(doc.IsModified());

    // This record has the same prefix and source, so its names run (1) to (3). The expectations
    // fit new names being numbered past those already in the document.
    doc.addDerivedTimeSeries(3, time, values, values, values, pSource, 0, QStringLiteral("P"));
    CRecord* pSecond = pRecord->pNext;
    ASSERT_NE(pSecond, nullptr);
    ASSERT_EQ(pSecond->nCurveCount, 3);
    EXPECT_EQ(pSecond->pQuantity, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pSecond->curveNames,
              (std::vector<QString>{"P_from_A1(1)", "P_from_A1(2)", "P_from_A1(3)"}));
}

// The "Vrm" prefix switches to names built from the quantity and the source. Other prefixes give
// prefix_from_source, and without a source they give a "Derived" name. Within one document the
// spectrum added after three time-series curves continues their numbering when there is a source,
// here as P_from_A1(3).
TEST_F(DerivedRecordsTest, NamesFollowTheSynthesisPrefixAndTheSource)
{
    struct Case {
        const char* szName;
        const char* szPrefix;
        bool bWithSource;
        std::vector<QString> timeSeriesNames;
        QString strSpectrumName;
    };
    const Case cases[] = {
        {"synthesis prefix", "Vrm", true,
         {"VrmAccelerationFromA1", "VrmVelocityFromA1", "VrmDisplacementFromA1"},
         "VrmDerivedSpectrFromA1"},
        {"ordinary prefix", "P", true, {"P_from_A1", "P_from_A1(1)", "P_from_A1(2)"}, "P_from_A1(3)"},
        {"no source", "Q", false, {"QDerivedAccelerogram", "QDerivedAccelerogram(1)", "QDerivedAccelerogram(2)"},
         "QDerivedSpect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // A fresh document per case keeps names from the earlier cases from shifting the
        // numbering.
        CTremorDoc fresh;
        const CRecord* pFrom = c.bWithSource ? pSource : nullptr;
        fresh.addDerivedTimeSeries(3, time, values, values, values, pFrom, 0, QString::fromLatin1(c.szPrefix));
        fresh.addDerivedSpectrum(3, time, values, pFrom, 0, QString::fromLatin1(c.szPrefix));
        ASSERT_NE(fresh.pFirstRecord, nullptr);
        EXPECT_EQ(fresh.pFirstRecord->curveNames, c.timeSeriesNames);
        ASSERT_NE(fresh.pFirstRecord->pNext, nullptr);
        EXPECT_EQ(fresh.pFirstRecord->pNext->curveNames[0], c.strSpectrumName);
    }
}

// A derived spectrum copies the damping of the chosen source curve, here 5. Without a source, and
// with curve index -1, it gets 0.
TEST_F(DerivedRecordsTest, SpectrumTakesTheSourceDampingOrZero)
{
    const double frequency[3] = {1.0, 2.0, 3.0};
    doc.addDerivedSpectrum(3, frequency, values, pSource, 0, QStringLiteral("S"));
    doc.addDerivedSpectrum(3, frequency, values, nullptr, -1, QStringLiteral("S"));
    ASSERT_NE(doc.pFirstRecord, nullptr);
    ASSERT_NE(doc.pFirstRecord->pNext, nullptr);
    EXPECT_EQ(doc.pFirstRecord->nKind, CRecord::kSpectra);
    EXPECT_EQ(doc.pFirstRecord->pDamping[0], 5.0f);
    EXPECT_EQ(doc.pFirstRecord->pNext->pDamping[0], 0.0f);
    EXPECT_EQ(doc.pFirstRecord->pNext->curveNames[0], QStringLiteral("SDerivedSpect"));
}

// Both records join the end of the chain, with the spectrum first. Their curves start hidden but
// active. Colours run through the cycle by curve across records: 0 for the spectrum and 1 and 2
// for the two time-series curves. Ranges are computed on adding, so the minimum ordinate is -2 and
// the largest abscissa 0.02.
TEST_F(DerivedRecordsTest, FinishedRecordsJoinTheEndHiddenWithCycleColoursAndRanges)
{
    doc.addDerivedSpectrum(3, time, values, nullptr, -1, QStringLiteral("S"));
    doc.addDerivedTimeSeries(3, time, values, values, nullptr, nullptr, -1, QStringLiteral("T"));
    const CRecord* pFirst = doc.pFirstRecord;
    ASSERT_NE(pFirst, nullptr);
    const CRecord* pSecond = pFirst->pNext;
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->pNext, nullptr);
    EXPECT_EQ(pFirst->pVisible[0], 0);
    EXPECT_EQ(pFirst->pActive[0], 1);
    EXPECT_EQ(pFirst->pLineColor[0], cycleColor(0));
    EXPECT_EQ(pSecond->pLineColor[0], cycleColor(1));
    EXPECT_EQ(pSecond->pLineColor[1], cycleColor(2));
    EXPECT_TRUE(isNear(pSecond->pAccelMinimum[0], -2.0));
    EXPECT_TRUE(isNear(pSecond->pFreqMaximum[0], 0.02));
}

// A zero abscissa in a derived spectrum writes one warning to the console. It names the curve and
// the 0-based point index.
TEST_F(DerivedRecordsTest, DerivedSpectrumWarnsOfZeroValues)
{
    testsupport::ConsoleCapture console;
    const testsupport::LanguageScope english(1);
    const double frequency[2] = {0.0, 1.0};
    const double ordinate[2] = {1.0, 2.0};
    doc.addDerivedSpectrum(2, frequency, ordinate, nullptr, -1, QStringLiteral("S"));
    EXPECT_EQ(console.taken(), (std::vector<std::string>{
                                   "WARNING: Zero value on the x-axis.  Spectrum name: SDerivedSpect (point index: 0)\n"}));
}

// One value that is infinite, NaN or beyond the float range refuses the whole record. No record
// joins the chain, one ERROR line names the curve that would have held the value, and the modified
// flag stays unset.
TEST_F(DerivedRecordsTest, DerivedRecordsHoldingValuesBeyondTheFloatRangeAreRefusedByName)
{
    struct DerivedRefusalCase {
        const char* szName;
        std::function<void(CTremorDoc&)> fnAdd;
        std::string strRefusal;
    };
    // 1e39 fits a double but is larger than FLT_MAX, about 3.4e38, so it cannot be stored in the
    // float curves.
    const double beyond[3] = {1.0, 1e39, 2.0};
    const double undefined[3] = {1.0, std::nan(""), 2.0};
    const DerivedRefusalCase cases[] = {
        {"a spectrum ordinate beyond the float range",
         [&](CTremorDoc& d) { d.addDerivedSpectrum(3, time, beyond, pSource, 0, QStringLiteral("S")); },
         "ERROR: S_from_A1: the result holds values that are infinite, undefined (nan) or greater than 3.4E+38 in "
         "magnitude; no record is made of it.\r\n"},
        {"an undefined velocity of a time series",
         [&](CTremorDoc& d) { d.addDerivedTimeSeries(3, time, values, undefined, nullptr, pSource, 0, QStringLiteral("P")); },
         "ERROR: P_from_A1(1): the result holds values that are infinite, undefined (nan) or greater than 3.4E+38 in "
         "magnitude; no record is made of it.\r\n"},
    };
    // P_from_A1(1) is the second curve of its record, the velocity holding the NaN, because the
    // first curve takes the unnumbered name.
    const testsupport::InterfaceLanguageScope english(kLanguageEnglish);
    for (const DerivedRefusalCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CTremorDoc fresh;
        testsupport::ConsoleCapture console;

        c.fnAdd(fresh);

        EXPECT_EQ(fresh.pFirstRecord, nullptr);
        EXPECT_EQ(console.taken(), std::vector<std::string>{c.strRefusal});
        EXPECT_FALSE(fresh.IsModified());
    }
}

// Where two neighbouring abscissae are equal, the ordinates of that pair are put in the direction
// of the rest of the curve. Both reports go to the frame through flush. A pair whose second point
// is the last point is never examined, so it gets no report at all.
TEST(FixFrequencyOrder, ReordersCoincidentPairsAndReports)
{
    const std::vector<float> abscissae = {1, 2, 2, 3, 4};
    struct Case {
        const char* szName;
        std::vector<float> x;
        std::vector<float> y;
        std::vector<float> expected;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"falling curve rising inside", abscissae, {10, 5, 8, 3, 1}, {10, 8, 5, 3, 1},
         {"flush Coincident frequencies were found.\r\n", "flush The number of reshuffle - 1\r\n"}},
        {"rising curve falling inside", abscissae, {1, 3, 2, 5, 6}, {1, 2, 3, 5, 6},
         {"flush Coincident frequencies were found.\r\n", "flush The number of reshuffle - 1\r\n"}},
        {"pair already in order", abscissae, {10, 8, 5, 3, 1}, {10, 8, 5, 3, 1},
         {"flush Coincident frequencies were found.\r\n", "flush No reshuffle occurred.\r\n"}},
        {"no coincident frequencies", {1, 2, 3, 4, 5}, {1, 3, 2, 5, 6}, {1, 3, 2, 5, 6}, {}},
        // The two rules would swap this pair back and forth; it is swapped once.
        {"pair that would swap back", {1, 2, 2, 3}, {5, 3, 9, 4}, {5, 9, 3, 4},
         {"flush Coincident frequencies were found.\r\n", "flush The number of reshuffle - 1\r\n"}},
        {"pair at the end is not examined", {1, 2, 3, 3}, {1, 2, 4, 3}, {1, 2, 4, 3}, {}},
    };
    // The language is saved and restored around the cases so that later tests keep the language
    // they expect.
    const int nLanguage = interfaceLanguage();
    setInterfaceLanguage(kLanguageEnglish);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CTremorDoc doc;
        RecordingFrame frame;
        doc.pMainFrame = &frame;
        CRecord* pRecord = makeRecord(CRecord::kSpectra, {{c.x, c.y}});
        doc.fixFrequencyOrder(*pRecord);
        EXPECT_EQ(ordinatesOf(*pRecord, 0), c.expected);
        EXPECT_EQ(frame.calls, c.messages);
        // The reports go only to the frame and are not gathered in strMessage.
        EXPECT_TRUE(doc.strMessage.isEmpty());
        delete pRecord;
    }
    setInterfaceLanguage(nLanguage);
}

TEST(FixFrequencyOrder, EndsOnEveryOrderOfFourPoints)
{
    // Every ordering of four distinct ordinates around a coincident pair, and two curves at
    // once: the fix must end and keep the values.
    testsupport::ConsoleCapture console; // the reports go to the console: no frame
    std::vector<float> y = {1, 2, 3, 4};
    do {
        CTremorDoc doc;
        // The second curve holds the reversed ordinates, so each permutation also tries a second
        // order in the same call. Only curve 0 is checked.
        CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1, 2, 2, 3}, y}, {{1, 2, 2, 3}, {y[3], y[2], y[1], y[0]}}});
        doc.fixFrequencyOrder(*pRecord);
        std::vector<float> sorted = ordinatesOf(*pRecord, 0);
        // Sorting checks that the fix only moved values: with y = {4, 1, 3, 2} the result must
        // still hold 1 to 4 once each.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<float>{1, 2, 3, 4}));
        delete pRecord;
    } while (std::next_permutation(y.begin(), y.end()));
}

// A point that repeats the abscissa and ordinate of an earlier point is dropped, with one warning
// per dropped point that names its 1-based curve. Curve 1 holds (5,1) three times, so it loses two
// points and gets two warnings. Remaining points close up and the freed slots are set to -1.
TEST(RemoveDuplicatePoints, RemovesRepeatsOfTheRecordGivenWithAWarningEach)
{
    const int nLanguage = interfaceLanguage();
    setInterfaceLanguage(kLanguageEnglish);
    CTremorDoc doc;
    RecordingFrame frame;
    doc.pMainFrame = &frame;
    // The chain holds another record after the one cleaned: only the given one changes.
    CRecord* pFresh = makeRecord(CRecord::kSpectra, {{{1, 1, 3}, {2, 2, 4}}, {{5, 5, 5, 6}, {1, 1, 1, 2}}});
    CRecord* pOther = makeRecord(CRecord::kSpectra, {{{1, 1}, {2, 2}}});
    doc.pFirstRecord = pFresh;
    pFresh->pNext = pOther;
    doc.removeDuplicatePoints(pFresh);
    EXPECT_EQ(pFresh->pNumPoints[0], 2);
    EXPECT_EQ(ordinatesOf(*pFresh, 0), (std::vector<float>{2, 4}));
    EXPECT_EQ(pFresh->ppX[0][2], -1.0f);
    EXPECT_EQ(pFresh->ppY[0][2], -1.0f);
    EXPECT_EQ(pFresh->ppX[0][3], -1.0f) << "slots beyond the points in use are filled too";
    EXPECT_EQ(pFresh->pNumPoints[1], 2);
    EXPECT_EQ(ordinatesOf(*pFresh, 1), (std::vector<float>{1, 2}));
    // The record after the given one keeps its repeated point, so only the given record is
    // cleaned.
    EXPECT_EQ(pOther->pNumPoints[0], 2);
    const std::string strWarning = "WARNING: Coincidence of frequency and acceleration was found in ";
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"flush " + strWarning + "1 string  of 1 branch.\r\n",
                                                     "flush " + strWarning + "1 string  of 2 branch.\r\n",
                                                     "flush " + strWarning + "1 string  of 2 branch.\r\n"}));
    // A null record is accepted and changes nothing.
    doc.removeDuplicatePoints(nullptr); // an empty chain or no record: nothing happens
    setInterfaceLanguage(nLanguage);
}

// The name is the text after the last slash or backslash, whichever comes last. A path ending in a
// separator gives an empty name.
TEST(DocumentText, FileNameOfSplitsAtEitherSeparator)
{
    struct Case {
        const char* szPath;
        const char* szName;
    };
    const Case cases[] = {{"C:\\data\\a.dat", "a.dat"}, {"a.dat", "a.dat"}, {"/home/u/b.vm", "b.vm"},
                          {"C:\\x/y\\c.trp", "c.trp"},  {"dir/", ""},       {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szPath);
        EXPECT_EQ(CTremorDoc::fileNameOf(QString::fromUtf8(c.szPath)), QString::fromUtf8(c.szName));
    }
}

// Each run of spaces and line feeds becomes one space, and tabs are kept: "a \n  b" gives "a b".
TEST(DocumentText, FlattenTextCollapsesLineFeedsAndBlanks)
{
    struct Case {
        const char* szText;
        const char* szFlat;
    };
    const Case cases[] = {{"a\nb", "a b"}, {"a \n  b", "a b"}, {"  ", " "}, {"a\tb", "a\tb"}, {"\n\n", " "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        QString strText = QString::fromUtf8(c.szText);
        CTremorDoc::flattenText(strText);
        EXPECT_EQ(strText, QString::fromUtf8(c.szFlat));
    }
}

// UnitTablesScope loads the unit tables and tells through bLoaded whether it could. fnSeen logs
// each record handed to the callback, in order. append adds to the end of the chain an
// accelerogram with ordinates 100 and fPeak.
class AddedRecordsTest : public ::testing::Test {
protected:
    CTremorDoc doc;
    testsupport::ScriptedQuestions questions;
    const testsupport::UnitTablesScope tables;
    std::vector<CRecord*> seen;
    std::function<void(CRecord*)> fnSeen = [this](CRecord* p) { seen.push_back(p); };

    CRecord* append(float fPeak = 200.0f)
    {
        CRecord* pRecord = makeRecord(CRecord::kAccelerograms, {{{0, 1}, {100, fPeak}}});
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }
};

// A whole batch gets one unit question. The choice {0, 1} divides by 100, so 200 becomes 2 and
// nUnitIndex is 1. The record made before the mark keeps 200.
TEST_F(AddedRecordsTest, DefinesTheUnitsOfTheBatchInOneQuestion)
{
    ASSERT_TRUE(tables.bLoaded);
    CRecord* pBefore = append();
    // The mark is taken after pBefore, so pBefore is outside the batch.
    CAddedRecords added(doc);
    CRecord* pFirstNew = append();
    CRecord* pSecondNew = append();
    questions.unitChoices.push_back({0, 1}); // acceleration in cm/s²
    added.defineUnits(doc, questions, fnSeen);
    EXPECT_EQ(questions.asked, (std::vector<std::string>{"units"}));
    EXPECT_EQ(seen, (std::vector<CRecord*>{pFirstNew, pSecondNew}));
    EXPECT_FLOAT_EQ(pFirstNew->ppY[0][1], 2.0f);
    EXPECT_FLOAT_EQ(pSecondNew->ppY[0][1], 2.0f);
    EXPECT_EQ(pSecondNew->nUnitIndex, 1);
    EXPECT_FLOAT_EQ(pBefore->ppY[0][1], 200.0f);

    // The mark moved: a second call sees only what was added in between.
    seen.clear();
    CRecord* pThird = append();
    questions.unitChoices.push_back({0, 0});
    added.defineUnits(doc, questions, fnSeen);
    EXPECT_EQ(seen, (std::vector<CRecord*>{pThird}));
    seen.clear();
    // With nothing added since the last call, no question is asked: asked stays at two.
    added.defineUnits(doc, questions, fnSeen);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(questions.asked.size(), 2u);
}

// A mark taken on an empty chain counts every later record as added. The first number of the
// choice sets the quantity, here 1.
TEST_F(AddedRecordsTest, AnEmptyChainAtTheMarkTakesTheWholeChain)
{
    CAddedRecords added(doc);
    CRecord* pOnly = append();
    questions.unitChoices.push_back({1, 0});
    added.defineUnits(doc, questions, fnSeen);
    EXPECT_EQ(seen, (std::vector<CRecord*>{pOnly}));
    EXPECT_EQ(pOnly->pQuantity[0], 1);
}

// doc persists across the cases, so the second case appends until it holds two records and then
// takes the mark after them.
TEST_F(AddedRecordsTest, NothingAddedAsksNothingAndPassesNothing)
{
    struct Case {
        const char* szName;
        int nRecordsBefore;
    };
    const Case cases[] = {{"empty chain", 0}, {"records only before the mark", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        while (testsupport::recordCount(doc.pFirstRecord) < c.nRecordsBefore)
            append();
        CAddedRecords added(doc);
        added.defineUnits(doc, questions, fnSeen);
        EXPECT_TRUE(seen.empty());
        EXPECT_TRUE(questions.asked.empty());
    }
}

// A record whose converted values overflow float is unlinked from the chain, named in an ERROR
// line and counted in the return value. Records that fit are passed to the callback and kept in
// order.
TEST_F(AddedRecordsTest, ARecordBeyondTheFloatRangeInTheChosenUnitIsTakenOutAndNamed)
{
    ASSERT_TRUE(tables.bLoaded);
    const testsupport::LanguageScope english(kLanguageEnglish);
    testsupport::ConsoleCapture console;
    std::vector<CRecord*> expectedChain{append()};
    struct AddedOverflowCase {
        const char* szName;
        std::vector<float> peaks;
        std::vector<bool> kept;
    };
    // In g (factor 0.1019...), 3e37 is about 2.94e38 m/s²; 3.5e37 would be 3.43e38.
    const AddedOverflowCase cases[] = {
        {"one record beyond the range", {3.0e38f}, {false}},
        {"the second of two beyond the range", {2.0f, 3.5e37f}, {true, false}},
        {"a negative value beyond the range", {-3.5e37f}, {false}},
        {"boundary: 3e37 g fits", {3.0e37f}, {true}},
    };
    for (const AddedOverflowCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The flag is cleared before the mark and set after the appends. This shows whether
        // defineUnits puts it back to its value at the mark when every new record is refused.
        doc.SetModifiedFlag(false);
        CAddedRecords added(doc);
        std::vector<CRecord*> kept;
        std::string strExpected;
        for (std::size_t i = 0; i < c.peaks.size(); ++i) {
            CRecord* pRecord = append(c.peaks[i]);
            const std::string strFile = "/data/rec" + std::to_string(i + 1) + ".dat";
            pRecord->strSourceFile = QString::fromStdString(strFile);
            pRecord->strShortName = CTremorDoc::fileNameOf(pRecord->strSourceFile);
            if (c.kept[i])
                kept.push_back(pRecord);
            else
                strExpected += "ERROR: Converting file " + strFile +
                               " from g to m/sec² gives values greater than 3.4E+38 in magnitude: no record is made "
                               "of it.\r\n";
        }
        doc.SetModifiedFlag(true);
        seen.clear();
        // The choice {0, 2} reads the values in g and converts them to m/s², multiplying by about
        // 9.81.
        questions.unitChoices.push_back({0, 2});

        const int nRefused = added.defineUnits(doc, questions, fnSeen);

        EXPECT_EQ(nRefused, static_cast<int>(c.peaks.size() - kept.size()));
        EXPECT_EQ(seen, kept);
        // doc persists across the cases, so the chain expected gathers the records kept in every
        // case so far.
        expectedChain.insert(expectedChain.end(), kept.begin(), kept.end());
        std::vector<CRecord*> chain;
        for (CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
            chain.push_back(p);
        EXPECT_EQ(chain, expectedChain);
        EXPECT_EQ(console.text(), strExpected);
        EXPECT_EQ(doc.IsModified(), !kept.empty()) << "no record added: the flag is as it was at the mark";
        EXPECT_FLOAT_EQ(expectedChain.front()->ppY[0][1], 200.0f) << "the record before the mark is not touched";
        for (CRecord* p : kept)
            EXPECT_TRUE(std::isfinite(p->ppY[0][1]));
        // Cleared so that each case compares only its own ERROR lines.
        console.clear();
    }
}

} // namespace
