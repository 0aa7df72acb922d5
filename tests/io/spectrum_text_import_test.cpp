// The data-line parser, the spectrum check, the ZPA and damping check and coincident
// frequencies on import.
#include "io/coincident_frequencies.h"
#include "io/spectrum_text_import.h"

#include "core/settings.h"
#include "core/string_resources.h"
#include "spectrum_import_test_support.h"
#include "support/number_compare.h"

#include <cfloat>
#include <initializer_list>
#include <limits>
#include <utility>

using namespace spectest;
using testsupport::isNear;

namespace {

// A spectra record of one curve per ordinate list over the shared abscissae.
CRecord* makeSpectrum(std::initializer_list<float> x, std::initializer_list<std::initializer_list<float>> curves,
                      int nKind = CRecord::kSpectra)
{
    // Tests the steps of spectrum text import that come after reading a file. parseDataLine turns
    // one text line into one point of every curve. checkSpectrumRecord rejects negative values,
    // sorts frequencies that are out of order and merges coincident frequencies by a method asked
    // once per command. checkZpaAndDamping compares the curves' last ordinates and names curves
    // without damping. The merge helpers are also tested on their own, and appendToChain refuses
    // records that hold values which are not finite. makeSpectrum builds a record with one curve
    // per ordinate list over shared abscissae, and abscissae and ordinates read back only the
    // counted points of a curve.
    auto* pRecord = new CRecord(nKind);
    pRecord->allocate(static_cast<int>(x.size()), static_cast<int>(curves.size()) + 1);
    int c = 0;
    for (const auto& y : curves) {
        const auto k = static_cast<std::size_t>(c);
        // Each curve gets its own copy of the abscissae and a name C1, C2 and so on.
        pRecord->ppX[k].assign(x.begin(), x.end());
        pRecord->ppY[k].assign(y.begin(), y.end());
        pRecord->curveNames[k] = QStringLiteral("C") + QString::number(c + 1);
        ++c;
    }
    return pRecord;
}

std::vector<float> abscissae(const CRecord& record, int c)
{
    const auto k = static_cast<std::size_t>(c);
    // Only the first pNumPoints values are returned, because merging lowers the count but keeps
    // the array size.
    return {record.ppX[k].begin(), record.ppX[k].begin() + record.pNumPoints[k]};
}

std::vector<float> ordinates(const CRecord& record, int c)
{
    const auto k = static_cast<std::size_t>(c);
    return {record.ppY[k].begin(), record.ppY[k].begin() + record.pNumPoints[k]};
}

} // namespace

class DataLineTest : public SpectrumImportTest {};

TEST_F(DataLineTest, ValuesGoToThePointOfTheRowAndTheRowAdvances)
{
    std::unique_ptr<CRecord> record(makeSpectrum({0, 0}, {{0, 0}, {0, 0}}));
    int nRow = 1;
    // With 3 columns, the line gives one frequency and two ordinates. The 0.5 goes to row 1 of
    // both curves' abscissae, and 1.25 and 0.2 go to their ordinates. The return value is the
    // count of values read, and the row moves on to 2. The last argument is the line number that
    // messages report.
    EXPECT_EQ(parseDataLine(context, *record, "0.5 1.25 2e-1", nRow, 3, 1), 3);
    EXPECT_EQ(nRow, 2);
    EXPECT_EQ(record->ppX[0][1], 0.5f);
    EXPECT_EQ(record->ppX[1][1], 0.5f);
    EXPECT_EQ(record->ppY[0][1], 1.25f);
    EXPECT_EQ(record->ppY[1][1], 0.2f);
}

TEST_F(DataLineTest, RejectedLinesAndTheirMessages)
{
    const char* const szNotFinite =
        "ERROR: line 7 holds a value that is infinite, undefined (nan) or greater than 3.4E+38 in magnitude.\r\n";
    struct Case {
        const char* szName;
        const char* szLine;
        int nInputUnit;
        const char* szMessage; // empty: refused without a message
    } cases[] = {
        {"item that is not a number", "1.0 2.0 x", 0, ""},
        {"number with text after it", "1.0 2.0 1.5x", 0, ""},
        {"too few values", "1.0", 0, "ERROR: Invalid format of the input data.\r\n"},
        {"too few values after a good item", "1.0 2.0", 0, "ERROR: Invalid format of the input data.\r\n"},
        {"an infinite ordinate", "10 2.0 inf", 0, szNotFinite},
        {"a frequency that is nan", "nan 2.0 3.0", 0, szNotFinite},
        {"an ordinate beyond float", "10 -1e39 3.0", 0, szNotFinite},
        {"an ordinate in g beyond float in m/s2", "10 1 3e38", 1, szNotFinite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Unit 1 multiplies ordinates by 9.81 (see the unit test below), so 3e38 fits a float as
        // read but not once it is converted.
        doc.nInputAccelUnit = c.nInputUnit;
        std::unique_ptr<CRecord> record(makeSpectrum({0}, {{0}, {0}}));
        questions.messages.clear();
        int nRow = 0;
        // Every rejected line returns -1, leaves the row where it was and stores nothing, whether
        // or not a message is shown.
        EXPECT_EQ(parseDataLine(context, *record, c.szLine, nRow, 3, 7), -1);
        EXPECT_EQ(nRow, 0);
        EXPECT_EQ(record->ppY[1][0], 0.0f) << "nothing is stored";
        // Without a main frame the message is shown in a message box.
        if (*c.szMessage == '\0') {
            EXPECT_TRUE(questions.messages.empty());
        } else {
            ASSERT_EQ(questions.messages.size(), 1u);
            EXPECT_EQ(questions.messages.front(), c.szMessage);
        }
    }
}

TEST_F(DataLineTest, ExtraValuesAndRowsBeyondTheRecordWriteNothing)
{
    std::unique_ptr<CRecord> record(makeSpectrum({0}, {{0}}));
    int nRow = 0;
    // The values beyond the columns are counted, not read.
    EXPECT_EQ(parseDataLine(context, *record, "1 2 3 4", nRow, 2, 1), 4);
    EXPECT_EQ(record->ppY[0][0], 2.0f);
    // The record holds one point: the second row is checked, counted and stored nowhere.
    EXPECT_EQ(parseDataLine(context, *record, "5 6", nRow, 2, 1), 2);
    EXPECT_EQ(nRow, 2);
    EXPECT_EQ(record->ppX[0].size(), 1u);
    EXPECT_EQ(record->ppX[0][0], 1.0f);
}

TEST_F(DataLineTest, OrdinatesAreConvertedFromTheInputUnit)
{
    struct Case {
        int nUnit;
        float fExpected;
    } cases[] = {{0, 2.0f}, {1, 19.62f}, {2, 0.02f}, {3, 0.002f}, {7, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nUnit);
        doc.nInputAccelUnit = c.nUnit;
        std::unique_ptr<CRecord> record(makeSpectrum({0}, {{0}}));
        int nRow = 0;
        ASSERT_EQ(parseDataLine(context, *record, "1 2", nRow, 2, 1), 2);
        EXPECT_TRUE(isNear(record->ppY[0][0], c.fExpected));
        EXPECT_EQ(record->ppX[0][0], 1.0f);
    }
}

class SpectrumCheckTest : public SpectrumImportTest {};

TEST_F(SpectrumCheckTest, OrderedRecordIsAcceptedUnchanged)
{
    std::unique_ptr<CRecord> record(makeSpectrum({1, 2, 3}, {{1, 2, 3}}));
    EXPECT_EQ(checkSpectrumRecord(context, *record), kSpectrumAccepted);
    EXPECT_EQ(console.text(), "");
}

TEST_F(SpectrumCheckTest, RunOfFrequenciesOutOfOrderIsSorted)
{
    // Only 5 is out of place, and sorting carries the ordinates of both curves along with their
    // frequencies.
    std::unique_ptr<CRecord> record(makeSpectrum({1, 2, 5, 3, 4}, {{10, 20, 50, 30, 40}, {1, 2, 5, 3, 4}}));
    EXPECT_EQ(checkSpectrumRecord(context, *record), kSpectrumReordered);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(abscissae(*record, c), (std::vector<float>{1, 2, 3, 4, 5}));
    }
    EXPECT_EQ(ordinates(*record, 0), (std::vector<float>{10, 20, 30, 40, 50}));
    // The first run is reported at the line of the point that moved.
    EXPECT_EQ(console.text().rfind("WARNING: line 3 - wrong order of frequencies.\r\n", 0), 0u);
    // A single "Fixed" line closes the report.
    EXPECT_EQ(console.count("Fixed.\r\n"), 1u);
    EXPECT_TRUE(console.text().ends_with("Fixed.\r\n"));
}

TEST_F(SpectrumCheckTest, ReversedRecordEndsSorted)
{
    // Ordinates follow their frequencies: frequency 9 with ordinate 1 ends last, so the sorted
    // ordinates run 5 down to 1.
    std::unique_ptr<CRecord> record(makeSpectrum({9, 7, 5, 3, 1}, {{1, 2, 3, 4, 5}}));
    EXPECT_EQ(checkSpectrumRecord(context, *record), kSpectrumReordered);
    EXPECT_EQ(abscissae(*record, 0), (std::vector<float>{1, 3, 5, 7, 9}));
    EXPECT_EQ(ordinates(*record, 0), (std::vector<float>{5, 4, 3, 2, 1}));
}

TEST_F(SpectrumCheckTest, NegativeValuesRejectTheRecord)
{
    struct Case {
        const char* szName;
        std::initializer_list<float> x;
        std::initializer_list<float> y;
        int nKind;
        const char* szMessage;
    } cases[] = {
        {"negative frequency", {1, -2, 3}, {1, 1, 1}, CRecord::kSpectra, "ERROR: line 2 negative frequencies\r\n"},
        {"negative first frequency", {-1, 2, 3}, {1, 1, 1}, CRecord::kSpectra, "ERROR: line 1 negative frequencies\r\n"},
        {"negative ordinate", {1, 2, 3}, {1, -1, 1}, CRecord::kSpectra, "ERROR: line 2 negative acceleration\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        std::unique_ptr<CRecord> record(makeSpectrum(c.x, {c.y}, c.nKind));
        console.clear();
        // Each negative value rejects the spectrum, and the message names the offending point's
        // line, counted from 1.
        EXPECT_EQ(checkSpectrumRecord(context, *record), kSpectrumRejected);
        EXPECT_EQ(console.text(), c.szMessage);
    }
}

TEST_F(SpectrumCheckTest, AccelerogramsMayHaveNegativeOrdinates)
{
    std::unique_ptr<CRecord> record(makeSpectrum({0, 1, 2}, {{1, -1, 1}}, CRecord::kAccelerograms));
    // A negative ordinate does not reject an accelerogram.
    EXPECT_EQ(checkSpectrumRecord(context, *record), kSpectrumAccepted);
}

TEST_F(SpectrumCheckTest, CoincidentFrequenciesAreMergedByTheChosenMethod)
{
    questions.coincidentModes = {kCoincidentKeepMaximum};
    // The check treats 2.0000001f as coincident with 2. Keeping the maximum merges 0.3 and 0.7
    // into 0.7, which leaves three points.
    std::unique_ptr<CRecord> record(makeSpectrum({1, 2, 2.0000001f, 3}, {{0.5f, 0.3f, 0.7f, 0.4f}}));
    EXPECT_EQ(checkSpectrumRecord(context, *record), kSpectrumAccepted);
    EXPECT_EQ(record->pNumPoints[0], 3);
    EXPECT_EQ(ordinates(*record, 0), (std::vector<float>{0.5f, 0.7f, 0.4f}));
    EXPECT_TRUE(console.contains(
        "WARNING: line 3 coincidence frequencies in the same row (error in frequency: 2.000000, Hz).\r\n"));
    EXPECT_TRUE(console.contains("Corrected spectr \"C1\". Method - \"Leave the maximum ordinate\"\n"));
    EXPECT_EQ(questions.asked, std::vector<std::string>{"coincident mode"});

    // The choice holds for the rest of the command: a second record is not asked about.
    std::unique_ptr<CRecord> second(makeSpectrum({1, 1, 3}, {{1, 2, 3}}));
    EXPECT_EQ(checkSpectrumRecord(context, *second), kSpectrumAccepted);
    EXPECT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(ordinates(*second, 0), (std::vector<float>{2, 3}));
}

TEST_F(SpectrumCheckTest, CoincidentFrequenciesRejectTheRecordWhenRefusedOrCancelled)
{
    // An explicit refusal and a cancelled question (no answer) both reject the record, and refusal
    // becomes the remembered method.
    for (const std::optional<int> answer : {std::optional<int>(kCoincidentRefuse), std::optional<int>()}) {
        CCoincidentFrequencyMethod::instance().reset();
        questions.coincidentModes = {answer};
        std::unique_ptr<CRecord> record(makeSpectrum({1, 2, 2, 3}, {{1, 2, 3, 4}}));
        EXPECT_EQ(checkSpectrumRecord(context, *record), kSpectrumRejected);
        EXPECT_EQ(CCoincidentFrequencyMethod::instance().method(), kCoincidentRefuse);
    }
    EXPECT_TRUE(console.contains("ERROR: line 3 coincidence frequencies in the same row"));
}

TEST_F(SpectrumCheckTest, PointMovedNextToAnEqualFrequencyIsFoundCoincident)
{
    questions.coincidentModes = {kCoincidentKeepMinimum};
    // Sorting moves the last point, frequency 2 with ordinate 2, next to the other 2. Keeping the
    // minimum then drops ordinate 5, which leaves 1, 2, 3, 4.
    std::unique_ptr<CRecord> record(makeSpectrum({1, 2, 3, 4, 2}, {{1, 5, 3, 4, 2}}));
    checkSpectrumRecord(context, *record);
    EXPECT_EQ(abscissae(*record, 0), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(ordinates(*record, 0), (std::vector<float>{1, 2, 3, 4}));
}

class ZpaCheckTest : public SpectrumImportTest {};

TEST_F(ZpaCheckTest, DifferingLastOrdinatesAreReportedAndOfferedToEqualise)
{
    for (const bool bYes : {true, false}) {
        SCOPED_TRACE(bYes);
        console.clear();
        // One yes/no answer decides whether the differing last ordinates are equalised.
        questions.yesNo = {bYes};
        std::unique_ptr<CRecord> record(
            makeSpectrum({1, 2}, {{1, 2.215471f}, {1, 1.406394f}, {1, 0.054212f}}));
        record->pDamping = {2, 5, 7};
        checkZpaAndDamping(context, *record);
        EXPECT_TRUE(console.contains("WARNING: The values of the ZPA for the spectrum 2 do not match.\r\n"));
        EXPECT_TRUE(console.contains("WARNING: The values of the ZPA for the spectrum 3 do not match.\r\n"));
        EXPECT_FALSE(console.contains("spectrum 1 do not"));
        const std::vector<float> expected =
            bYes ? std::vector<float>{0.054212f, 0.054212f, 0.054212f} : std::vector<float>{2.215471f, 1.406394f, 0.054212f};
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(record->ppY[static_cast<std::size_t>(c)][1], expected[static_cast<std::size_t>(c)]);
        EXPECT_EQ(console.contains("ZPA values are scaled to the smallest.\r\n"), bYes);
    }
}

TEST_F(ZpaCheckTest, EqualLastOrdinatesAskNothingAndUnsetDampingsAreNamed)
{
    std::unique_ptr<CRecord> record(makeSpectrum({1, 2}, {{1, 3}, {2, 3}, {3, 3}}));
    // Damping -1 counts as not set, and the warning names such a curve by its number from 1 after
    // a question mark.
    record->pDamping = {-1, -1, 5};
    checkZpaAndDamping(context, *record);
    // When the last ordinates are all 3, no question is asked.
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(console.text(), "WARNING: For the spectrum ?1 the damping is not set.\r\n"
                              "WARNING: For the spectrum ?2 the damping is not set.\r\n");
}

TEST(CoincidentFrequencies, RunsBecomeOnePointByMethod)
{
    // This test runs without the fixture, so it sets the language itself.
    setInterfaceLanguage(kLanguageEnglish);
    CSettings::instance().setLanguageId(kLanguageEnglish);
    struct Case {
        const char* szName;
        std::vector<float> x;
        std::vector<float> y;
        int nMethod;
        std::vector<float> expectedX;
        std::vector<float> expectedY;
    } cases[] = {
        {"minimum", {1, 2, 2, 3}, {0.5f, 0.3f, 0.7f, 0.4f}, kCoincidentKeepMinimum, {1, 2, 3}, {0.5f, 0.3f, 0.4f}},
        {"maximum", {1, 2, 2, 3}, {0.5f, 0.3f, 0.7f, 0.4f}, kCoincidentKeepMaximum, {1, 2, 3}, {0.5f, 0.7f, 0.4f}},
        {"mean", {1, 2, 2, 3}, {0.5f, 0.3f, 0.7f, 0.4f}, kCoincidentKeepMean, {1, 2, 3}, {0.5f, 0.5f, 0.4f}},
        {"run at the end", {4, 5, 5}, {2, 1, 3}, kCoincidentKeepMean, {4, 5}, {2, 2}},
        {"three points average", {2, 2, 2}, {1, 2, 6}, kCoincidentKeepMean, {2}, {3}},
        {"drifting run merges whole", {1, 1 + FLT_EPSILON / 2, 1 + FLT_EPSILON, 2}, {1, 2, 3, 4}, kCoincidentKeepMaximum,
         {1 + FLT_EPSILON, 2}, {3, 4}},
        {"no run", {1, 2, 3}, {3, 2, 1}, kCoincidentKeepMinimum, {1, 2, 3}, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CRecord record;
        record.allocate(static_cast<int>(c.x.size()), 2);
        record.ppX[0] = c.x;
        record.ppY[0] = c.y;
        record.curveNames[0] = QStringLiteral("EW");
        // A merged run keeps its last frequency and one ordinate chosen by the method. In the
        // drifting case, the first three points merge into frequency 1+FLT_EPSILON with the
        // maximum ordinate 3. In the three-point mean case, 1, 2 and 6 become 3.
        mergeCoincidentFrequencies(record, c.nMethod);
        ASSERT_EQ(record.pNumPoints[0], static_cast<int>(c.expectedX.size()));
        for (std::size_t i = 0; i < c.expectedX.size(); ++i) {
            EXPECT_EQ(record.ppX[0][i], c.expectedX[i]);
            EXPECT_TRUE(testsupport::isNear(record.ppY[0][i], c.expectedY[i]));
        }
        // The arrays keep their size; the rest is zero; the record's point count stays.
        EXPECT_EQ(record.ppX[0].size(), c.x.size());
        for (std::size_t i = c.expectedX.size(); i < c.x.size(); ++i)
            EXPECT_EQ(record.ppX[0][i], 0.0f);
        EXPECT_EQ(record.nPointCount, static_cast<int>(c.x.size()));
    }
}

TEST(CoincidentFrequencies, GroupOrdinateAndMethodNames)
{
    // The mean of 1, 2 and 6 is 3; an unknown method or an empty group gives 0.
    EXPECT_EQ(coincidentGroupOrdinate({1, 2, 6}, kCoincidentKeepMean), 3.0f);
    EXPECT_EQ(coincidentGroupOrdinate({1, 2, 6}, 9), 0.0f);
    EXPECT_EQ(coincidentGroupOrdinate({}, kCoincidentKeepMinimum), 0.0f);
    CSettings::instance().setLanguageId(kLanguageEnglish);
    EXPECT_EQ(coincidentMethodName(kCoincidentKeepMean), QStringLiteral("Leave averaged ordinate"));
    // Unknown methods get the same fallback name, even under the Russian setting.
    EXPECT_EQ(coincidentMethodName(0), QStringLiteral("Method not found!"));
    CSettings::instance().setLanguageId(kLanguageRussian);
    EXPECT_EQ(coincidentMethodName(kCoincidentKeepMinimum), QStringLiteral("Сохранение минимальной ординаты"));
    EXPECT_EQ(coincidentMethodName(7), QStringLiteral("Method not found!"));
    // The language is set back to English so later tests read English messages.
    CSettings::instance().setLanguageId(kLanguageEnglish);
}

TEST_F(SpectrumImportTest, CoincidentMethodIsAskedOncePerCommandAndResetByTheNext)
{
    CCoincidentFrequencyMethod& method = CCoincidentFrequencyMethod::instance();
    questions.coincidentModes = {kCoincidentKeepMean, kCoincidentKeepMinimum};
    // The first ask takes the first scripted answer and remembers it; the second ask returns it
    // without a question.
    EXPECT_EQ(method.ask(questions), kCoincidentKeepMean);
    EXPECT_EQ(method.ask(questions), kCoincidentKeepMean);
    method.reset();
    // After the reset, the next scripted answer is used, which makes two questions in all.
    EXPECT_EQ(method.ask(questions), kCoincidentKeepMinimum);
    EXPECT_EQ(questions.asked.size(), 2u);

    // Correcting a record without runs still writes one line per curve.
    std::unique_ptr<CRecord> record(makeSpectrum({1, 2}, {{1, 2}, {3, 4}}));
    // correct writes one "Corrected" line per curve even when nothing merges.
    method.correct(*record);
    EXPECT_EQ(console.count("Corrected spectr"), 2u);
    method.reset();
    // After a reset there is no remembered method, and correct writes nothing more.
    method.correct(*record);
    EXPECT_EQ(console.count("Corrected spectr"), 2u);
}

// Every record an import reads joins the document through one door, which lets no float in that
// is not a finite number (a time, a value, the damping, the ZPA, the plot region): such a record is
// refused with a word and deleted.
TEST_F(SpectrumImportTest, ARecordHoldingAValueThatIsNoFiniteNumberNeverJoinsTheChain)
{
    struct JoinCase {
        const char* szName;
        float fTime;
        float fValue;
        float fZpa;
        bool bJoins;
        float fDamping = 5.0f;
        float fRegionMaximum = 2.0f;
    };
    // The ZPA of most cases is -FLT_MAX, and FLT_MAX as a time, value or damping still joins: only
    // infinities and nan are refused.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    const JoinCase cases[] = {
        {"an infinite time", kInf, 1.0f, -FLT_MAX, false},
        {"a nan value", 0.02f, kNan, -FLT_MAX, false},
        {"an infinite ZPA", 0.02f, 1.0f, kInf, false},
        {"boundary: the largest float", FLT_MAX, -FLT_MAX, -FLT_MAX, true},
        {"an infinite damping (a damp of 1e39)", 0.02f, 1.0f, -FLT_MAX, false, kInf},
        {"a minus infinite damping", 0.02f, 1.0f, -FLT_MAX, false, -kInf},
        {"a nan damping", 0.02f, 1.0f, -FLT_MAX, false, kNan},
        {"boundary: the largest damping", 0.02f, 1.0f, -FLT_MAX, true, FLT_MAX},
        {"an infinite plot region", 0.02f, 1.0f, -FLT_MAX, false, 5.0f, kInf},
        {"a nan plot region", 0.02f, 1.0f, -FLT_MAX, false, 5.0f, kNan},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        // The chain's last record is taken first, so a refused record can be shown to leave the
        // chain's end unchanged.
        CRecord* pBefore = lastRecordOfChain(doc.pFirstRecord);
        // Only the third point's time and value are set by each case; the first two points stay
        // finite.
        CRecord* pRecord = makeSpectrum({0.0f, 0.01f, 0.0f}, {{1.0f, 2.0f, 0.0f}}, CRecord::kAccelerograms);
        pRecord->curveNames[0] = QStringLiteral("far.th");
        pRecord->ppX[0][2] = c.fTime;
        pRecord->ppY[0][2] = c.fValue;
        pRecord->pZpa[0] = c.fZpa;
        pRecord->pDamping[0] = c.fDamping;
        pRecord->pAccelMaximum[0] = c.fRegionMaximum;

        EXPECT_EQ(appendToChain(doc, pRecord), c.bJoins);

        // Each record that joins becomes the chain's new end, so later cases append after it.
        EXPECT_EQ(lastRecordOfChain(doc.pFirstRecord), c.bJoins ? pRecord : pBefore);
        EXPECT_EQ(console.text(), c.bJoins ? ""
                                           : "ERROR: far.th: the record read holds times or values that are infinite, "
                                             "undefined (nan) or greater than 3.4E+38 in magnitude; it was not "
                                             "added.\r\n");
    }
}
