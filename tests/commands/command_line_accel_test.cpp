#include "commands/command_line_accel.h"

#include "io/accel_import_test_support.h"
#include "support/number_compare.h"
#include "support/recording_frame.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include "core/curve_ref.h"
#include "core/record_units.h"
#include "io/vm_export.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <clocale>
#include <iterator>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using acceltest::AccelImportTest;
using testsupport::isNear;
using testsupport::recordCount;

TEST(CommandLineAccelParse, ListsOfBothForms)
{
    constexpr float kNoFactor = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* szLine;
        bool bScaled;
        std::vector<CommandLineAccelEntry> expected;
    };
    const Case cases[] = {
        {R"(-accel:"a.th;0;b.dat;1")", false, {{"a.th", 0, 1.0f}, {"b.dat", 1, 1.0f}}},
        // Empty items are dropped in pairs; a trailing path without its type makes no entry.
        {R"(x -accel:";a.th;;0;b.dat" y)", false, {{"a.th", 0, 1.0f}}},
        {R"(-accel:"b.dat")", false, {}},
        // A type written as text reads as 0.
        {R"(-accel:"a.th;TH")", false, {{"a.th", 0, 1.0f}}},
        {R"(-accelm:"a.th;0;9.81;b.dat;1;2")", true, {{"a.th", 0, 9.81f}, {"b.dat", 1, 2.0f}}},
        // In triples an empty item keeps its place: an empty factor is no number and the next
        // path stays a path. A path without its factor has none either; one without its type
        // and factor makes no entry.
        {R"(-accelm:";a.th;0;;b.dat;1;2;")", true, {{"a.th", 0, kNoFactor}, {"b.dat", 1, 2.0f}}},
        {R"(-accelm:"a.th;0")", true, {{"a.th", 0, kNoFactor}}},
        {R"(-accelm:"a.th;0;1;b.dat")", true, {{"a.th", 0, 1.0f}}},
        {R"(-accelm:"a.th;0;1;b.dat;")", true, {{"a.th", 0, 1.0f}}},
        // An empty data type is no data type. Up to two numbers or empty items after it are the
        // type and the factor a doubled separator pushed along, and the next path follows them.
        {R"(-accelm:"a.th;;0;2;ta.dat;1;1e1")", true, {{"a.th", -1, 1.0f}, {"ta.dat", 1, 10.0f}}},
        {R"(-accelm:"a.th; ;0;2;ta.dat;1;1e1")", true, {{"a.th", -1, 1.0f}, {"ta.dat", 1, 10.0f}}},
        {R"(-accelm:"a.th;;2;ta.dat;1;3")", true, {{"a.th", -1, 1.0f}, {"ta.dat", 1, 3.0f}}},
        {R"(-accelm:"a.th;;;ta.dat;1;3")", true, {{"a.th", -1, 1.0f}, {"ta.dat", 1, 3.0f}}},
        {R"(-accelm:"a.th;;0;2")", true, {{"a.th", -1, 1.0f}}},
        // Boundary: a third number is the next path.
        {R"(-accelm:"a.th;;0;2;7;1;3")", true, {{"a.th", -1, 1.0f}, {"7", 1, 3.0f}}},
        // The same for an empty factor: a number after it is the factor pushed along.
        {R"(-accelm:"a.th;0;;2;ta.dat;1;3")", true, {{"a.th", 0, kNoFactor}, {"ta.dat", 1, 3.0f}}},
        // Boundary: a second number after an empty factor is the next path.
        {R"(-accelm:"a.th;0;;2;7;1;3")", true, {{"a.th", 0, kNoFactor}, {"7", 1, 3.0f}}},
        // No path is empty: a doubled separator before a path is passed over.
        {R"(-accelm:"a.th;0;1;;b.dat;1;2")", true, {{"a.th", 0, 1.0f}, {"b.dat", 1, 2.0f}}},
        // Nor of blanks only: one there is passed over as an empty one is.
        {R"(-accelm:"a.th;0;1; ;b.th;0;2")", true, {{"a.th", 0, 1.0f}, {"b.th", 0, 2.0f}}},
        {R"(-accelm:" ;a.th;0;1; ")", true, {{"a.th", 0, 1.0f}}},
        {R"(-accel:"a.th;0; ;b.th;0")", false, {{"a.th", 0, 1.0f}, {"b.th", 0, 1.0f}}},
        // Empty items among or after the pushed type and factor are passed over whatever their
        // number, the numbers two at most after an empty type and one after an empty factor.
        {R"(-accelm:"a.th;;;0;2;b.dat;1;3")", true, {{"a.th", -1, 1.0f}, {"b.dat", 1, 3.0f}}},
        {R"(-accelm:"a.th;;0;;2;b.dat;1;3")", true, {{"a.th", -1, 1.0f}, {"b.dat", 1, 3.0f}}},
        {R"(-accelm:"a.th;;0;2;;b.dat;1;3")", true, {{"a.th", -1, 1.0f}, {"b.dat", 1, 3.0f}}},
        {R"(-accelm:"a.th;0;;;2;b.dat;1;3")", true, {{"a.th", 0, kNoFactor}, {"b.dat", 1, 3.0f}}},
        // Boundary: empty items do not count, a third number after an empty type is still the
        // next path.
        {R"(-accelm:"a.th;;;0;;2;7;1;3")", true, {{"a.th", -1, 1.0f}, {"7", 1, 3.0f}}},
        // The pairs drop empty items: a doubled separator there reads as one.
        {R"(-accel:"a.th;;0;ta.dat;1")", false, {{"a.th", 0, 1.0f}, {"ta.dat", 1, 1.0f}}},
        // No closing quote, an empty list, no switch: nothing.
        {R"(-accel:"a.th;0)", false, {}},
        {R"(-accel:"")", false, {}},
        {R"(-accelm:"a.th;0;1")", false, {}},
        // Both switches: each form reads only its own list.
        {R"(-accel:"a.th;0" -accelm:"b.th;0;3")", true, {{"b.th", 0, 3.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szLine);
        const std::vector<CommandLineAccelEntry> entries =
            parseCommandLineAccelerograms(QString::fromUtf8(c.szLine), c.bScaled);
        ASSERT_EQ(entries.size(), c.expected.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].strPath, c.expected[i].strPath);
            EXPECT_EQ(entries[i].nDataType, c.expected[i].nDataType);
            if (std::isnan(c.expected[i].fFactor))
                EXPECT_TRUE(std::isnan(entries[i].fFactor));
            else
                EXPECT_FLOAT_EQ(entries[i].fFactor, c.expected[i].fFactor);
        }
    }
}

class CommandLineAccelTest : public AccelImportTest {
protected:
    void SetUp() override
    {
        AccelImportTest::SetUp();
        doc.pMainFrame = nullptr;
        strTh = writeFile(QStringLiteral("a.th"), "3 0.01\n1\n2\n3\n");
        strTimeAcc = writeFile(QStringLiteral("b.dat"), "0 1\n0.01 2\n0.02 3\n");
    }
    QString quotedList(const QString& strSwitch, const QStringList& items) const
    {
        return strSwitch + QLatin1Char('"') + items.join(QLatin1Char(';')) + QLatin1Char('"');
    }
    QString strTh, strTimeAcc;
};

TEST_F(CommandLineAccelTest, FormOneAddsTheFilesInOrderUnscaled)
{
    openAccelerogramsFromCommandLine(doc, questions, quotedList("-accel:", {strTh, "0", strTimeAcc, "1"}), false);
    ASSERT_EQ(recordCount(doc.pFirstRecord), 2);
    EXPECT_EQ(doc.pFirstRecord->curveName(0), QStringLiteral("a.th"));
    EXPECT_EQ(doc.pFirstRecord->pNext->curveName(0), QStringLiteral("b.dat"));
    EXPECT_TRUE(isNear(doc.pFirstRecord->ppY[0][2], 3.0));
    // Each file is announced as the import command announces it.
    for (const QString* pPath : {&strTh, &strTimeAcc})
        EXPECT_EQ(console.count("Import accelerogram from file: " + pPath->toStdString() + "\r\n"), 1u)
            << console.text();
}

TEST_F(CommandLineAccelTest, FormTwoScalesEachRecordByItsOwnFactor)
{
    const QString strMissing = QDir(tempDir.path()).filePath(QStringLiteral("missing.th"));
    openAccelerogramsFromCommandLine(
        doc, questions, quotedList("-accelm:", {strMissing, "0", "2", strTh, "0", "9.81", strTimeAcc, "1", "-1"}), true);
    ASSERT_EQ(recordCount(doc.pFirstRecord), 2);
    const CRecord* pTh = doc.pFirstRecord;
    EXPECT_TRUE(isNear(pTh->ppY[0][0], 9.81));
    EXPECT_TRUE(isNear(pTh->ppY[0][2], 3.0f * 9.81f));
    const CRecord* pTimeAcc = pTh->pNext;
    EXPECT_TRUE(isNear(pTimeAcc->ppY[0][1], -2.0));
    EXPECT_TRUE(doc.IsModified());
}

// A factor that is no finite float (before or after narrowing) refuses its entry with a line
// naming the file; so does a factor that would take a value of the file beyond the float range.
// The file holds 0.5, -1 and 0.25, the first accelerogram 1, 2 and 3.
TEST_F(CommandLineAccelTest, AFactorThatGivesNoFiniteValuesRefusesItsFile)
{
    const QString strWeak = writeFile(QStringLiteral("weak.th"), "3 0.01\n0.5\n-1\n0.25\n");
    // The start of the line that refuses the entry, before the path; null: the record is added.
    const char* const szBadFactor = "ERROR: The scale factor given for the file ";
    const char* const szOverflow = "ERROR: Scaling ";
    struct FactorCase {
        const char* szName;
        const char* szFactor;
        const QString* pPath;
        const char* szRefusal;
    };
    const FactorCase cases[] = {
        {"nan", "nan", &strWeak, szBadFactor},
        {"inf", "inf", &strWeak, szBadFactor},
        {"-inf", "-inf", &strWeak, szBadFactor},
        {"1e39, infinite as a float", "1e39", &strWeak, szBadFactor},
        {"-1e39", "-1e39", &strWeak, szBadFactor},
        {"beyond the double range", "1e400", &strWeak, szBadFactor},
        {"just beyond the largest float", "3.4028236e38", &strWeak, szBadFactor},
        {"3.4e38 within the float range", "3.4e38", &strWeak, nullptr},
        {"1", "1", &strWeak, nullptr},
        {"3.4e38 taking a value of 2 beyond it", "3.4e38", &strTh, szOverflow},
    };
    for (const FactorCase& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        console.clear();

        openAccelerogramsFromCommandLine(doc, questions, quotedList("-accelm:", {*c.pPath, "0", c.szFactor}), true);

        if (c.szRefusal != nullptr) {
            EXPECT_EQ(recordCount(doc.pFirstRecord), 0);
            EXPECT_TRUE(console.contains(c.szRefusal + c.pPath->toStdString())) << console.text();
            continue;
        }
        ASSERT_EQ(recordCount(doc.pFirstRecord), 1);
        const float fFactor = std::stof(c.szFactor);
        EXPECT_EQ(doc.pFirstRecord->ppY[0], (std::vector<float>{0.5f * fFactor, -fFactor, 0.25f * fFactor}));
    }
}

// A file named on the command line is read as the import reads it: a TH header whose step puts
// the times beyond the float range refuses the file with the line that names it, in either
// form, and the other files are added.
TEST_F(CommandLineAccelTest, AStepWhoseTimesLeaveTheFloatRangeRefusesItsFile)
{
    const QString strFar = writeFile(QStringLiteral("far.th"), "5 1e38\n1\n2\n3\n4\n5\n");
    const std::string strRefusal = "ERROR: File " + strFar.toStdString() +
                                   ", line 1: with the time step 1e+38 the times of 5 samples go beyond 3.4E+38 s.\r\n";
    for (const bool bScaled : {false, true}) {
        SCOPED_TRACE(bScaled);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        console.clear();
        const QString strLine = bScaled ? quotedList("-accelm:", {strFar, "0", "2", strTh, "0", "2"})
                                        : quotedList("-accel:", {strFar, "0", strTh, "0"});

        openAccelerogramsFromCommandLine(doc, questions, strLine, bScaled);

        ASSERT_EQ(recordCount(doc.pFirstRecord), 1);
        EXPECT_EQ(doc.pFirstRecord->curveName(0), QStringLiteral("a.th"));
        EXPECT_TRUE(console.contains(strRefusal)) << console.text();
    }
}

// Files of an even record whose times are printed to three decimals (256, 512 and 128 Hz, 60 Hz)
// are read whole and evenly sampled from the command line, in either form, as the import reads
// them; files no even record explains (a sample missing at 256 Hz, a step 20 % long at 100 Hz
// and one 10 % long at 50 Hz) are refused naming the variation of their step. (Before, the
// rounded files were refused too, 256 Hz with VAR = 23.20 %.)
TEST_F(CommandLineAccelTest, TimesAnEvenRecordPrintsAreReadWholeAndOthersMeasuredByTheirVariation)
{
    QStringList items, scaledItems;
    for (const acceltest::PrintedRateFile& f : acceltest::kPrintedRateFiles) {
        const QString strPath = writeFile(QString::fromLatin1(f.szName),
                                          acceltest::printedTimesText(1.0 / f.dRate, f.nCount, 3));
        items << strPath << QStringLiteral("1");
        scaledItems << strPath << QStringLiteral("1") << QStringLiteral("2");
    }
    for (const acceltest::UnevenPrintedFile& f : acceltest::kUnevenPrintedFiles) {
        const QString strPath = writeFile(QString::fromLatin1(f.szName),
                                          acceltest::printedTimesText(f.dStep, 2000, 3, 1000, f.dShift));
        items << strPath << QStringLiteral("1");
        scaledItems << strPath << QStringLiteral("1") << QStringLiteral("2");
    }
    for (const bool bScaled : {false, true}) {
        SCOPED_TRACE(bScaled);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        console.clear();

        openAccelerogramsFromCommandLine(
            doc, questions, bScaled ? quotedList("-accelm:", scaledItems) : quotedList("-accel:", items), bScaled);

        ASSERT_EQ(recordCount(doc.pFirstRecord), static_cast<int>(std::size(acceltest::kPrintedRateFiles)))
            << console.text();
        const CRecord* pRecord = doc.pFirstRecord;
        for (const acceltest::PrintedRateFile& f : acceltest::kPrintedRateFiles) {
            SCOPED_TRACE(f.szName);
            EXPECT_EQ(pRecord->curveName(0), QString::fromLatin1(f.szName));
            ASSERT_EQ(pRecord->pNumPoints[0], f.nCount);
            EXPECT_EQ(timeStepStats(*pRecord, 0).maxDeviationPercent, 0.0);
            EXPECT_EQ(pRecord->ppY[0][4], (bScaled ? 2.0f : 1.0f) * static_cast<float>(4 % 7 - 3));
            pRecord = pRecord->pNext;
        }
        for (const acceltest::UnevenPrintedFile& f : acceltest::kUnevenPrintedFiles)
            EXPECT_TRUE(console.contains("ERROR: " + std::string(f.szName) + ": Variation of the step exceeds 3.00%"))
                << console.text();
    }
}

// Files whose times are printed no finer than their step, with a line left out or written
// twice, are refused from the command line in either form, as the import refuses them, and the
// file after them is read. (Before, a line left out was read as an even record a hair slower.)
TEST_F(CommandLineAccelTest, TimesPrintedNoFinerThanTheirStepWithALineLeftOutOrTwiceAreRefused)
{
    QStringList items, scaledItems;
    for (const acceltest::CoarsePrintFile& f : acceltest::kCoarsePrintFiles) {
        const QString strPath = writeFile(QString::fromLatin1(f.szName), acceltest::coarsePrintText(f));
        items << strPath << QStringLiteral("1");
        scaledItems << strPath << QStringLiteral("1") << QStringLiteral("2");
    }
    items << strTimeAcc << QStringLiteral("1");
    scaledItems << strTimeAcc << QStringLiteral("1") << QStringLiteral("2");
    for (const bool bScaled : {false, true}) {
        SCOPED_TRACE(bScaled);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        console.clear();

        openAccelerogramsFromCommandLine(
            doc, questions, bScaled ? quotedList("-accelm:", scaledItems) : quotedList("-accel:", items), bScaled);

        ASSERT_EQ(recordCount(doc.pFirstRecord), 1) << console.text();
        EXPECT_EQ(doc.pFirstRecord->curveName(0), QStringLiteral("b.dat"));
        for (const acceltest::CoarsePrintFile& f : acceltest::kCoarsePrintFiles) {
            SCOPED_TRACE(f.szName);
            const std::string strPath = tempDir.filePath(QString::fromLatin1(f.szName)).toStdString();
            EXPECT_TRUE(console.contains(f.bTwice ? "ERROR: File " + strPath + ", line " + std::to_string(f.nLine + 2) +
                                                        ": the time is not greater"
                                                  : "ERROR: " + std::string(f.szName) +
                                                        ": Variation of the step exceeds 3.00%"))
                << console.text();
        }
    }
}

// The same for a step too small for single precision at the times it reaches, whether the TH
// header gives it or the step dialog of a raw file.
TEST_F(CommandLineAccelTest, AStepWhoseTimesRepeatInSinglePrecisionRefusesItsFile)
{
    const QString strTiny = writeFile(QStringLiteral("tiny.th"), "5 1e-45\n1\n2\n3\n4\n5\n");
    const QString strRaw = writeFile(QStringLiteral("tiny.txt"), "1\n2\n3\n4\n5\n");
    questions.accelSteps = {1e-45};

    openAccelerogramsFromCommandLine(doc, questions, quotedList("-accel:", {strTiny, "0", strRaw, "2", strTh, "0"}),
                                     false);

    ASSERT_EQ(recordCount(doc.pFirstRecord), 1);
    EXPECT_EQ(doc.pFirstRecord->curveName(0), QStringLiteral("a.th"));
    const char* const szRepeat =
        "1e-45 the times of 5 samples do not increase: single precision gives two of them the same value.\r\n";
    EXPECT_TRUE(console.contains("ERROR: File " + strTiny.toStdString() + ", line 1: with the time step " + szRepeat))
        << console.text();
    EXPECT_TRUE(console.contains("ERROR: File " + strRaw.toStdString() + ": with the time step " + szRepeat))
        << console.text();
}

TEST_F(CommandLineAccelTest, AnUnknownDataTypeIsReportedAndSkipped)
{
    openAccelerogramsFromCommandLine(doc, questions, quotedList("-accel:", {strTh, "7", strTh, "0"}), false);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
    EXPECT_TRUE(console.contains("Incorrect data type specified for the file: " + strTh.toStdString()));
    EXPECT_FALSE(doc.IsModified());
}

// Every entry the list makes is read or named: an empty factor refuses its own file and leaves
// the next entry whole, and a path that ends the list after its type without its factor is named
// (an empty factor made the next path a factor).
TEST_F(CommandLineAccelTest, AFileWithoutItsFactorIsNamedAndTheNextIsRead)
{
    struct IncompleteCase {
        const char* szName;
        QString strLine;
        bool bScaled;
        int nRecords;
        std::vector<std::string> lines;
    };
    const std::string strFactorRefusal = "ERROR: The scale factor given for the file " + strTh.toStdString() +
                                         " is not a number within 3.4E+38 in magnitude: the file is not opened.";
    const IncompleteCase cases[] = {
        {"an empty factor, then a whole entry", quotedList("-accelm:", {strTh, "0", "", strTimeAcc, "1", "2"}), true,
         1, {strFactorRefusal, "b.dat added from projects."}},
        {"the list ends after the type", quotedList("-accelm:", {strTh, "0"}), true, 0, {strFactorRefusal}},
        {"the list ends with a separator after the type", quotedList("-accelm:", {strTh, "0", ""}), true, 0,
         {strFactorRefusal}},
    };
    for (const IncompleteCase& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        console.clear();

        openAccelerogramsFromCommandLine(doc, questions, c.strLine, c.bScaled);

        EXPECT_EQ(recordCount(doc.pFirstRecord), c.nRecords);
        for (const std::string& strLine : c.lines)
            EXPECT_TRUE(console.contains(strLine)) << console.text();
    }
    // The whole entry after the empty factor is scaled by its own factor.
    deleteRecordChain(doc.pFirstRecord);
    doc.pFirstRecord = nullptr;
    openAccelerogramsFromCommandLine(doc, questions, quotedList("-accelm:", {strTh, "0", "", strTimeAcc, "1", "2"}),
                                     true);
    ASSERT_NE(doc.pFirstRecord, nullptr);
    EXPECT_EQ(doc.pFirstRecord->ppY[0].back(), 6.0f);
}

// A path that ends the list without its data type (and, scaled, without its factor) makes no
// entry: nothing is read for it and no line names it, while the entries before it are read.
// (Before, it was named as a file of an incorrect data type.)
TEST_F(CommandLineAccelTest, APathThatEndsTheListWithoutItsTypeIsPassedOverSilently)
{
    struct TrailingPathCase {
        const char* szName;
        QString strLine;
        bool bScaled;
        int nRecords;
    };
    const TrailingPathCase cases[] = {
        {"after a whole pair", quotedList("-accel:", {strTh, "0", strTimeAcc}), false, 1},
        {"alone", quotedList("-accel:", {strTimeAcc}), false, 0},
        {"after a separator", quotedList("-accel:", {strTh, "0", strTimeAcc, ""}), false, 1},
        {"scaled, after a whole triple", quotedList("-accelm:", {strTh, "0", "2", strTimeAcc}), true, 1},
        {"scaled, alone", quotedList("-accelm:", {strTimeAcc}), true, 0},
    };
    for (const TrailingPathCase& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        console.clear();

        openAccelerogramsFromCommandLine(doc, questions, c.strLine, c.bScaled);

        EXPECT_EQ(recordCount(doc.pFirstRecord), c.nRecords);
        EXPECT_FALSE(console.contains(strTimeAcc.toStdString())) << console.text();
        EXPECT_FALSE(console.contains("Incorrect data type")) << console.text();
        EXPECT_FALSE(console.contains("ERROR")) << console.text();
        if (c.nRecords > 0) {
            EXPECT_TRUE(console.contains("a.th added from projects.")) << console.text();
        }
    }
}

// An empty data type is no data type: its file is named as a file of an incorrect data type and
// adds nothing, no record is scaled by an item meant as a data type, and the next path is found
// again after the type and factor a doubled separator pushed along (a.th was read as a TH file
// scaled by the "0" meant as its type, then "2" and "1e1" were taken for paths).
TEST_F(CommandLineAccelTest, AnEmptyDataTypeRefusesItsFileAndTheNextEntryIsReadWhole)
{
    struct EmptyTypeCase {
        const char* szName;
        QStringList items;
        // b.dat (1, 2, 3) scaled by its own factor.
        float fFactor;
    };
    const EmptyTypeCase cases[] = {
        {"a doubled separator before the type", {strTh, "", "0", "2", strTimeAcc, "1", "1e1"}, 10.0f},
        {"a type left out, its factor given", {strTh, "", "2", strTimeAcc, "1", "3"}, 3.0f},
        {"a type and a factor left out", {strTh, "", "", strTimeAcc, "1", "3"}, 3.0f},
    };
    const std::string strNoType = "Incorrect data type specified for the file: " + strTh.toStdString() + "\r\n";
    for (const EmptyTypeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        console.clear();

        openAccelerogramsFromCommandLine(doc, questions, quotedList("-accelm:", c.items), true);

        ASSERT_EQ(recordCount(doc.pFirstRecord), 1) << console.text();
        EXPECT_EQ(doc.pFirstRecord->curveName(0), QStringLiteral("b.dat"));
        EXPECT_EQ(doc.pFirstRecord->ppY[0], (std::vector<float>{c.fFactor, 2.0f * c.fFactor, 3.0f * c.fFactor}));
        EXPECT_EQ(console.count(strNoType), 1u) << console.text();
        EXPECT_FALSE(console.contains("a.th added")) << console.text();
        EXPECT_FALSE(console.contains("load failed")) << console.text();
        EXPECT_FALSE(console.contains("ERROR")) << console.text();
        EXPECT_EQ(console.count("Incorrect data type"), 1u) << console.text();
    }
}

// A doubled separator before a path, or a second one beside an empty data type or factor, leaves
// every other entry whole: the next path was taken for the data type of an empty path, its data
// type for a factor and its factor for a file ("a.th;0;2;;b.dat;1;3" passed b.dat over without a
// word and named a file "3"), or the refused entry's own factor was taken for a path scaled by
// the next entry's data type.
TEST_F(CommandLineAccelTest, ADoubledSeparatorAnywhereLeavesTheOtherEntriesWhole)
{
    struct DoubledSeparatorCase {
        const char* szName;
        QStringList items;
        // The records added, by file name and factor; both files hold 1, 2, 3.
        std::vector<std::pair<QString, float>> records;
        // The one line that refuses a.th, if any.
        std::string strRefusal;
    };
    const std::string strNoType = "Incorrect data type specified for the file: " + strTh.toStdString() + "\r\n";
    const std::string strNoFactor = "ERROR: The scale factor given for the file " + strTh.toStdString() +
                                    " is not a number within 3.4E+38 in magnitude: the file is not opened.";
    const DoubledSeparatorCase cases[] = {
        {"before a path", {strTh, "0", "2", "", strTimeAcc, "1", "3"}, {{"a.th", 2.0f}, {"b.dat", 3.0f}}, {}},
        {"before the type and before the factor", {strTh, "", "0", "", "2", strTimeAcc, "1", "3"}, {{"b.dat", 3.0f}},
         strNoType},
        {"tripled before the type", {strTh, "", "", "0", "2", strTimeAcc, "1", "3"}, {{"b.dat", 3.0f}}, strNoType},
        {"before the type and before the next path", {strTh, "", "0", "2", "", strTimeAcc, "1", "3"},
         {{"b.dat", 3.0f}}, strNoType},
        {"tripled before the factor", {strTh, "0", "", "", "2", strTimeAcc, "1", "3"}, {{"b.dat", 3.0f}},
         strNoFactor},
    };
    for (const DoubledSeparatorCase& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        console.clear();

        openAccelerogramsFromCommandLine(doc, questions, quotedList("-accelm:", c.items), true);

        ASSERT_EQ(recordCount(doc.pFirstRecord), static_cast<int>(c.records.size())) << console.text();
        const CRecord* pRecord = doc.pFirstRecord;
        for (const auto& [strName, fFactor] : c.records) {
            EXPECT_EQ(pRecord->curveName(0), strName);
            EXPECT_EQ(pRecord->ppY[0], (std::vector<float>{fFactor, 2.0f * fFactor, 3.0f * fFactor}));
            pRecord = pRecord->pNext;
        }
        EXPECT_FALSE(console.contains("load failed")) << console.text();
        const std::size_t nRefusals = console.count("Incorrect data type") + console.count("scale factor given");
        EXPECT_EQ(nRefusals, c.strRefusal.empty() ? 0u : 1u) << console.text();
        if (!c.strRefusal.empty()) {
            EXPECT_TRUE(console.contains(c.strRefusal)) << console.text();
        }
    }
}

// A factor is one number and nothing else, read alike whatever the user's locale: one that is
// no number refuses its file as a factor beyond the float range does, and the file adds nothing
// (it was read as 0 and added a record of zeros, "added from projects"). The file holds 0.5, -1
// and 0.25.
TEST_F(CommandLineAccelTest, AFactorThatIsNoNumberRefusesItsFileWhateverTheLocale)
{
    const QString strWeak = writeFile(QStringLiteral("weak.th"), "3 0.01\n0.5\n-1\n0.25\n");
    enum class FactorOutcome { Scaled, Refused };
    struct FactorTextCase {
        const char* szName;
        const char* szFactor;
        FactorOutcome outcome;
        float fFactor;
    };
    const FactorTextCase cases[] = {
        {"a word", "abc", FactorOutcome::Refused, 0.0f},
        {"a number followed by letters", "2x", FactorOutcome::Refused, 0.0f},
        {"a decimal comma", "9,81", FactorOutcome::Refused, 0.0f},
        {"a blank", " ", FactorOutcome::Refused, 0.0f},
        {"nan", "nan", FactorOutcome::Refused, 0.0f},
        {"inf", "inf", FactorOutcome::Refused, 0.0f},
        {"1e39, beyond the float range", "1e39", FactorOutcome::Refused, 0.0f},
        {"a decimal point", "9.81", FactorOutcome::Scaled, 9.81f},
        {"boundary: a blank before", " 2", FactorOutcome::Scaled, 2.0f},
        {"boundary: a blank after", "2 ", FactorOutcome::Scaled, 2.0f},
        {"a sign and an exponent", "+1.5e1", FactorOutcome::Scaled, 15.0f},
        {"zero, a number", "0", FactorOutcome::Scaled, 0.0f},
        // An empty factor (the list ends with its separator, which is dropped) is no number.
        {"empty", "", FactorOutcome::Refused, 0.0f},
    };
    // The locales come back however the test ends.
    struct NumericLocaleRestore {
        std::string strNumeric = std::setlocale(LC_NUMERIC, nullptr);
        QLocale locale;
        ~NumericLocaleRestore()
        {
            std::setlocale(LC_NUMERIC, strNumeric.c_str());
            QLocale::setDefault(locale);
        }
    } const restore;
    // A locale with a decimal comma, where the machine has one.
    std::vector<const char*> locales{"C"};
    if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr)
        locales.push_back("ru_RU.UTF-8");
    for (const char* szLocale : locales) {
        SCOPED_TRACE(szLocale);
        std::setlocale(LC_NUMERIC, szLocale);
        QLocale::setDefault(QLocale(QString::fromLatin1(szLocale) == QLatin1String("C") ? QStringLiteral("C")
                                                                                       : QStringLiteral("ru_RU")));
        for (const FactorTextCase& c : cases) {
            SCOPED_TRACE(c.szName);
            deleteRecordChain(doc.pFirstRecord);
            doc.pFirstRecord = nullptr;
            console.clear();

            openAccelerogramsFromCommandLine(doc, questions, quotedList("-accelm:", {strWeak, "0", c.szFactor}), true);

            if (c.outcome != FactorOutcome::Scaled) {
                EXPECT_EQ(recordCount(doc.pFirstRecord), 0);
                const std::string strRefusal = "ERROR: The scale factor given for the file " + strWeak.toStdString() +
                                               " is not a number within 3.4E+38 in magnitude: the file is not opened.";
                EXPECT_EQ(console.text(), strRefusal + "\r\n");
                continue;
            }
            ASSERT_EQ(recordCount(doc.pFirstRecord), 1);
            EXPECT_EQ(doc.pFirstRecord->ppY[0], (std::vector<float>{0.5f * c.fFactor, -c.fFactor, 0.25f * c.fFactor}));
            EXPECT_TRUE(console.contains("Accelerogramms from file: weak.th added from projects.")) << console.text();
        }
    }
}

// The program reads the files of its command line while its window is still hidden, before the
// document knows its main frame: a VM file gets the lines the command "Import accelerogram from
// VM file" writes, in the Messages pane, never a box. Read whole, cut short (one accelerogram
// with fewer values than its count) and of spectra only, as the VARNIK-M export writes it.
TEST_F(CommandLineAccelTest, VmFilesAreReportedInTheMessagesPaneBeforeTheWindowShows)
{
    const auto vmFile = [this](const char* szName, const char* szAccels) {
        return writeFile(QString::fromLatin1(szName),
                         QByteArray("<?xml version=\"1.0\"?><project version=\"3\"><set name=\"s\"><accels>") +
                             szAccels + "</accels></set></project>");
    };
    // The second accelerogram of the file cut short announces 5 values and holds 2.
    const QString strWhole =
        vmFile("whole.vm", "<accel name=\"n1\" time_step=\"0.01\" num_points=\"3\"><data>1 2 3</data></accel>"
                           "<accel name=\"n2\" time_step=\"0.01\" num_points=\"2\"><data>4 5</data></accel>");
    const QString strShort =
        vmFile("short.vm", "<accel name=\"n1\" time_step=\"0.01\" num_points=\"3\"><data>1 2 3</data></accel>"
                           "<accel name=\"n2\" time_step=\"0.01\" num_points=\"5\"><data>4 5</data></accel>");
    CTremorDoc source;
    source.pFirstRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f, 5.0f}, {0.1f, 0.3f, 0.2f}}});
    QString strDefaultName;
    const std::string strExported =
        vmExportText(source.pFirstRecord, {SelectedCurve{CurveRef{source.pFirstRecord->nId, 0}, std::nullopt}},
                     strDefaultName);
    ASSERT_NE(strExported.find("<spectrum "), std::string::npos);
    const QString strSpectra = writeFile(QStringLiteral("spectra.vm"), QByteArray::fromStdString(strExported));
    struct VmCommandLineCase {
        const char* szName;
        const QString* pPath;
        int nRecords;
        std::string strLine;
    };
    const VmCommandLineCase cases[] = {
        {"read whole", &strWhole, 2, "Accelerogramms from file: %1 added from projects."},
        {"cut short", &strShort, 1, "When loading accelerograms from file:%1 - not all accelerograms  loaded."},
        {"spectra only", &strSpectra, 0, "ERROR: File %1 load failed.\r\n"},
    };
    ASSERT_EQ(doc.pMainFrame, nullptr);
    for (const bool bScaled : {false, true}) {
        for (const VmCommandLineCase& c : cases) {
            SCOPED_TRACE(std::string(c.szName) + (bScaled ? ", scaled" : ""));
            deleteRecordChain(doc.pFirstRecord);
            doc.pFirstRecord = nullptr;
            console.clear();
            questions.messages.clear();
            const QString strLine = bScaled ? quotedList("-accelm:", {*c.pPath, "3", "2"})
                                            : quotedList("-accel:", {*c.pPath, "3"});

            openAccelerogramsFromCommandLine(doc, questions, strLine, bScaled);

            EXPECT_EQ(recordCount(doc.pFirstRecord), c.nRecords);
            const std::string strExpected = QString::fromStdString(c.strLine).arg(*c.pPath).toStdString();
            EXPECT_TRUE(console.contains(strExpected)) << console.text();
            EXPECT_EQ(console.count(strExpected), 1u) << console.text();
            EXPECT_TRUE(questions.messages.empty()) << questions.messages.front();
        }
    }
}

TEST_F(CommandLineAccelTest, TheUnitsOfAVmAccelerogramAreAskedAndAppliedOnce)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    const QString strVm = writeFile(
        QStringLiteral("quake.vm"),
        "<?xml version=\"1.0\"?><project version=\"2\"><set name=\"s\"><accels>"
        "<accel name=\"quake\" time_step=\"0.01\" num_points=\"3\"><data>100 200 300</data></accel>"
        "</accels></set></project>");
    struct CaseVmUnits {
        const char* szName;
        bool bScaled;
        QStringList items;
        double dFactor;
    };
    const CaseVmUnits cases[] = {
        {"form 1, a VM entry after a TH entry", false, {strTh, "0", strVm, "3"}, 1.0},
        {"form 2, a scaled VM entry", true, {strVm, "3", "2"}, 2.0},
    };
    for (const CaseVmUnits& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        questions.asked.clear();
        // cm/sec²: the VM record's question, then, for form 1, the TH record's.
        questions.unitChoices = {{0, 1}, {0, 1}};
        openAccelerogramsFromCommandLine(doc, questions, quotedList(c.bScaled ? "-accelm:" : "-accel:", c.items),
                                         c.bScaled);
        const CRecord* pVm = doc.pFirstRecord;
        while (pVm != nullptr && pVm->curveName(0) != QStringLiteral("quake"))
            pVm = pVm->pNext;
        ASSERT_NE(pVm, nullptr);
        EXPECT_TRUE(isNear(pVm->ppY[0][0], 1.0 * c.dFactor));
        EXPECT_TRUE(isNear(pVm->ppY[0][2], 3.0 * c.dFactor));
        EXPECT_EQ(pVm->nUnitIndex, 1);
        const std::size_t nExpectedQuestions = c.bScaled ? 1 : 2;
        EXPECT_EQ(questions.asked.size(), nExpectedQuestions);
    }
}

// The program opens the files with its window about: every line reaches the Messages pane.
class CommandLineAccelMessagesTest : public CommandLineAccelTest {
protected:
    void SetUp() override
    {
        CommandLineAccelTest::SetUp();
        doc.pMainFrame = &frame;
    }
    void TearDown() override
    {
        doc.pMainFrame = nullptr;
        CommandLineAccelTest::TearDown();
    }
    testsupport::RecordingFrame frame;
};

// Every file named that adds nothing is named in the Messages pane, whatever its reader said;
// a file is called added only when a record of it stayed: not when its factor or the unit of
// its values takes them beyond the float range. Each line also names a.th (1, 2, 3), which is
// added.
TEST_F(CommandLineAccelMessagesTest, EveryFileThatAddsNothingIsNamedAndNoneIsCalledAddedInVain)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    constexpr int kUnitG = 2;
    const std::string kNotFinite = "ERROR: File %1, line 1 holds a value that is infinite, undefined (nan) or "
                                   "greater than 3.4E+38 in magnitude.\r\n";
    const std::string kLoadFailed = "ERROR: File %1 load failed.\r\n";
    const std::string kScaled = "ERROR: Scaling %1 gives values greater than 3.4E+38 in magnitude: no record is made "
                                "of it.\r\n";
    const std::string kInGRefused = "from g to m/sec² gives values greater than 3.4E+38 in magnitude: no record is "
                                    "made of it.\r\n";
    const char* const szVmOpen = "<?xml version=\"1.0\"?><project version=\"2\"><set name=\"s\"><accels>"
                                 "<accel name=\"x\" time_step=\"0.01\" num_points=\"3\"><data>";
    const char* const szVmClose = "</data></accel></accels></set></project>";
    struct CommandLineFileCase {
        const char* szName;
        // The file that adds nothing, its text, its data type and (form 2) its factor.
        const char* szFile;
        QByteArray text;
        const char* szType;
        const char* szFactor; // null: form 1
        bool bInG;
        // The lines the Messages pane must hold, %1 standing for the file's path.
        std::vector<std::string> lines;
    };
    const CommandLineFileCase cases[] = {
        {"a file that does not exist", "none.dat", QByteArray(), "1", nullptr, false, {kLoadFailed}},
        {"a TH header whose step is nan", "nan.th", "3 nan\n1\n2\n3\n", "0", nullptr, false, {kNotFinite, kLoadFailed}},
        {"a TH header whose step is inf", "inf.th", "3 inf\n1\n2\n3\n", "0", nullptr, false, {kNotFinite, kLoadFailed}},
        {"a raw file with a line that is no number", "raw.txt", "1\nx\n3\n", "2", nullptr, false,
         {"ERROR: File %1, line 2 does not start with a number.\r\n", kLoadFailed}},
        {"a factor that takes a value beyond the float range", "big.th", "3 0.01\n1\n2\n3\n", "0", "3.4e38", false,
         {kScaled}},
        {"values in g beyond the float range in m/s²", "heavy.th", "3 0.01\n1\n3e38\n1\n", "0", nullptr, true,
         {"ERROR: Converting file %1 " + kInGRefused}},
        {"a scaled time-acceleration file in g beyond the float range", "heavy.dat", "0 1\n0.01 2e37\n0.02 1\n", "1",
         "2", true, {"ERROR: Converting file %1 " + kInGRefused}},
        {"an XML file that is no VM file", "none.vm", "<?xml version=\"1.0\"?><data/>", "3", nullptr, false,
         {kLoadFailed}},
        {"a VM accelerogram in g beyond the float range", "heavy.vm",
         QByteArray(szVmOpen) + "1 3e38 1" + szVmClose, "3", nullptr, true,
         {"ERROR: Converting x (file %1) " + kInGRefused, kLoadFailed}},
        {"a VM file whose factor takes a value beyond the float range", "big.vm",
         QByteArray(szVmOpen) + "1 2 3" + szVmClose, "3", "3.4e38", false, {kScaled}},
    };
    for (const CommandLineFileCase& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        const QString strFile = c.text.isNull() ? QDir(tempDir.path()).filePath(QString::fromLatin1(c.szFile))
                                                : writeFile(QString::fromLatin1(c.szFile), c.text);
        questions.unitChoices.clear();
        for (int i = 0; i < 2; ++i)
            questions.unitChoices.push_back({0, c.bInG ? kUnitG : 0});
        console.clear();
        const bool bScaled = c.szFactor != nullptr;
        QStringList items{strFile, QString::fromLatin1(c.szType)};
        if (bScaled)
            items << QString::fromLatin1(c.szFactor);
        items << strTh << QStringLiteral("0");
        if (bScaled)
            items << QStringLiteral("1");

        openAccelerogramsFromCommandLine(doc, questions, quotedList(bScaled ? "-accelm:" : "-accel:", items), bScaled);

        ASSERT_EQ(recordCount(doc.pFirstRecord), 1) << console.text();
        EXPECT_EQ(doc.pFirstRecord->curveName(0), QStringLiteral("a.th"));
        for (const std::string& strLine : c.lines)
            EXPECT_TRUE(console.contains(QString::fromStdString(strLine).replace(QStringLiteral("%1"), strFile).toStdString()))
                << strLine << "\n" << console.text();
        EXPECT_EQ(console.count("Accelerogramms from file"), 1u) << console.text();
        EXPECT_TRUE(console.contains("Accelerogramms from file: a.th added from projects.")) << console.text();
    }
}

} // namespace
