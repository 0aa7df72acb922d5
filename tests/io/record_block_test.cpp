/*
 * Checks the binary record block. readRecordBlock reads one record of a given file version from a
 * CBinaryReader into a CRecord, readRecordList chains blocks until the pages marker, the end of
 * the bytes or a damaged block, and writeRecordBlock writes the newest layout. Most tests build a
 * block with fixtureRecordBytes from a FixtureRecord and a version, read it through readBlock, and
 * check the result, the fields and how many bytes were consumed. The results tell apart a good
 * record (Read), a record left out while its block is still consumed (LeftOut), damage that stops
 * the list (Unreadable) and bytes that end inside a block (CutOff).
 */
#include "binary_project_fixture.h"
#include "project_file_test_support.h"

#include "core/finite_values.h"
#include "io/binary_reader.h"
#include "io/linked_point_budget.h"
#include "io/binary_writer.h"
#include "io/record_block.h"

#include <limits>
#include <memory>
#include <optional>

using namespace projtest;

// An inline namespace, so the tests below use these helpers without qualification.
inline namespace record_block_test {

using testsupport::recordCount;

// Abscissae start at 1 + fOffset and rise by 1; ordinates start at 0.5 + fOffset and rise by 0.1.
// For 3 points and an offset of 0.25 that gives x 1.25, 2.25, 3.25 and y 0.75, 0.85, 0.95, already
// ascending, so no sort touches them.
FixtureCurve fixtureCurve(int nPoints, float fOffset, const QString& strName)
{
    FixtureCurve curve;
    for (int j = 0; j < nPoints; ++j) {
        curve.x.push_back(1.0f + static_cast<float>(j) + fOffset);
        curve.y.push_back(0.5f + 0.1f * static_cast<float>(j) + fOffset);
    }
    curve.strName = strName;
    return curve;
}

// Two spectrum curves of three points.
FixtureRecord twoCurveRecord()
{
    FixtureRecord record;
    record.curves = {fixtureCurve(3, 0.0f, QStringLiteral("first")), fixtureCurve(3, 0.25f, QStringLiteral("second"))};
    // The second curve's damping of 7 and sub-type of 1 are what later tests look for on curve 1.
    record.curves[1].fDamping = 7.0f;
    record.curves[1].nSubType = 1;
    return record;
}

// Holds what one block read leaves behind: the result, the record it filled, the reader's position
// after the block and the reader's error state.
struct ReadOutcome {
    RecordBlockResult result;
    std::unique_ptr<CRecord> pRecord;
    qsizetype nConsumed;
    BinaryReadError error;
};

// Each call has its own budget, reader and record, so no two reads share state.
ReadOutcome readBlock(const QByteArray& bytes, int nVersion)
{
    CLinkedPointBudget budget;
    CBinaryReader reader(bytes);
    auto pRecord = std::make_unique<CRecord>();
    const RecordBlockResult result = readRecordBlock(reader, nVersion, *pRecord, budget);
    // As the project readers do once the file is read: a linked record gets its arrays.
    if (result == RecordBlockResult::Read)
        pRecord->padPointsToCount();
    // nConsumed is where the next block would start.
    return {result, std::move(pRecord), reader.position(), reader.error()};
}

class RecordBlockTest : public ProjectFileTest {};

} // namespace

TEST_F(RecordBlockTest, PagesMarkerEndsTheListConsumingOnlyItsFourBytes)
{
    QByteArray bytes;
    CBinaryWriter writer(bytes);
    // Only the marker word is consumed; the 123 after it stays for whatever reads next.
    writer.writeInt32(kPagesMarker);
    writer.writeInt32(123);

    const ReadOutcome outcome = readBlock(bytes, 23);

    EXPECT_EQ(outcome.result, RecordBlockResult::PagesMarker);
    EXPECT_EQ(outcome.nConsumed, 4);
}

TEST_F(RecordBlockTest, NoBytesLeftEndsTheList)
{
    // No bytes at all is a normal end of the list, not a cut-off block.
    EXPECT_EQ(readBlock(QByteArray(), 23).result, RecordBlockResult::EndOfList);
}

// Each version that added a field of the block, read from the fixture writer's bytes.
TEST_F(RecordBlockTest, EveryVersionReadsTheFieldsItHolds)
{
    struct Case {
        int nVersion;
        const char* szGate;
    };
    // szGate names what the version added to the block; an empty one marks a version that changed
    // nothing in it.
    const Case cases[] = {
        {3, "oldest: attribute value of 4 bytes, integer damping"},
        {4, "attribute value of 8 bytes"},
        {5, "damping as float"},
        {6, ""},
        {7, "record kind"},
        {8, "ZPA"},
        {9, "dash style"},
        {10, "curve comment"},
        {11, ""}, {12, ""}, {13, ""}, {14, ""}, {15, ""},
        {16, "link type and path; a linked record still stores values"},
        {17, "a linked record stores no values"},
        {18, ""}, {19, ""}, {20, ""},
        {21, "sub-type from the name"},
        {22, "sub-type byte"},
        {23, "newest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nVersion) + " " + c.szGate);
        // The fixture is set so that each gated field reads differently before and after its
        // version: the kind, the link and the sub-type byte hold values an older reader would not
        // give.
        FixtureRecord fixture = twoCurveRecord();
        fixture.nKind = CRecord::kAccelerograms;
        fixture.nAttributeValue = -5;
        fixture.nLinkType = 2;
        fixture.strLinkPath = QStringLiteral("..\\data\\a.th");
        // With this name the stored sub-type byte of 0 loses to the name before version 22, giving
        // 1; from version 22 the byte wins.
        fixture.curves[1].strName = QStringLiteral("Cutoff (F=33.00 Hz)");
        fixture.curves[1].nSubType = 0;

        const ReadOutcome outcome = readBlock(fixtureRecordBytes(fixture, c.nVersion), c.nVersion);

        ASSERT_EQ(outcome.result, RecordBlockResult::Read);
        const CRecord& record = *outcome.pRecord;
        ASSERT_EQ(record.nCurveCount, 2);
        EXPECT_EQ(record.nPointCount, 3);
        EXPECT_EQ(record.nImportFormat, 3);
        // The attribute value -5 reads into tSourceTime in every version, whether it is stored in
        // 4 bytes or 8.
        EXPECT_EQ(record.tSourceTime, -5);
        EXPECT_EQ(record.strSourceFile, fixture.strSource);
        EXPECT_EQ(record.strShortName, QStringLiteral("group"));
        EXPECT_EQ(record.nKind, c.nVersion >= 7 ? CRecord::kAccelerograms : CRecord::kSpectra);
        EXPECT_EQ(record.nLinkType, c.nVersion >= 16 ? 2 : 0);
        EXPECT_EQ(record.strLinkFile, c.nVersion >= 16 ? fixture.strLinkPath : QString());
        // From version 17 a linked record stores no values, so its arrays hold the zeros that
        // padPointsToCount adds.
        const bool bValues = c.nVersion < 17;
        EXPECT_EQ(record.ppY[0][2], bValues ? fixture.curves[0].y[2] : 0.0f);
        EXPECT_EQ(record.ppX[1][1], bValues ? fixture.curves[1].x[1] : 0.0f);
        EXPECT_EQ(record.pDamping[1], 7.0f);
        EXPECT_EQ(record.curveComments[0], c.nVersion >= 10 ? fixture.curves[0].strComment : QString());
        EXPECT_EQ(record.pLineDash[0], c.nVersion >= 9 ? 1 : 0);
        // -FLT_MAX is what a version without the ZPA field leaves.
        EXPECT_EQ(record.pZpa[0], c.nVersion >= 8 ? 0.25f : -FLT_MAX);
        EXPECT_EQ(record.pSubType[1], c.nVersion >= 22 ? 0 : 1);
        EXPECT_EQ(record.pQuantity[0], 1);
        EXPECT_EQ(record.pMarkerSize[1], 4);
        EXPECT_EQ(record.pLineColor[0], 0x000000FFu);
        EXPECT_EQ(record.pMarkerBorder[0], 0x0000FF00u);
        EXPECT_EQ(record.pMarkerBackground[0], 0x00FF0000u);
        EXPECT_EQ(record.pAccelMaximum[0], 10.0f);
        EXPECT_EQ(record.pFreqMaximum[0], 100.0f);
        EXPECT_EQ(record.pAccelMinimum[0], -1.0f);
        EXPECT_EQ(record.pFreqMinimum[0], 0.5f);
    }
}

TEST_F(RecordBlockTest, IntegerDampingOfVersion4ReadsAsPercent)
{
    FixtureRecord fixture = twoCurveRecord();
    // A damping of 5, written as the integer that version 4 stores, must read back as 5.0.
    fixture.curves[0].fDamping = 5.0f;

    const ReadOutcome outcome = readBlock(fixtureRecordBytes(fixture, 4), 4);

    ASSERT_EQ(outcome.result, RecordBlockResult::Read);
    EXPECT_EQ(outcome.pRecord->pDamping[0], 5.0f);
}

TEST_F(RecordBlockTest, OwnPointCountsAreSettledAgainstTheRecordsCount)
{
    struct Case {
        const char* szName;
        int nCurves;
        qint32 nOwn;
        int nExpectedCount;
        bool bLastPointRepeated;
        bool bWarning;
    };
    // The own count is set on the last curve of a record of ten points. Seven of two curves gives
    // ten, with points 7 to 9 copying point 6. Seven of a single curve gives seven. Twelve keeps
    // ten and warns. Zero keeps no points.
    const Case cases[] = {
        {"equal", 2, 10, 10, false, false},
        {"shorter curve of several repeats its last point", 2, 7, 10, true, false},
        {"shorter single curve ends early", 1, 7, 7, false, false},
        {"longer than the record keeps the record's count", 2, 12, 10, false, true},
        {"empty curve of several keeps no points", 2, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        FixtureRecord fixture;
        for (int i = 0; i < c.nCurves; ++i)
            fixture.curves.push_back(fixtureCurve(10, static_cast<float>(i), QStringLiteral("curve %1").arg(i)));
        const std::size_t nLast = fixture.curves.size() - 1;
        fixture.curves[nLast].nOwnPoints = c.nOwn;

        const ReadOutcome outcome = readBlock(fixtureRecordBytes(fixture, 23), 23);

        ASSERT_EQ(outcome.result, RecordBlockResult::Read);
        const CRecord& record = *outcome.pRecord;
        EXPECT_EQ(record.pNumPoints[nLast], c.nExpectedCount);
        if (c.bLastPointRepeated) {
            for (std::size_t j = 7; j < 10; ++j) {
                EXPECT_EQ(record.ppX[nLast][j], fixture.curves[nLast].x[6]);
                EXPECT_EQ(record.ppY[nLast][j], fixture.curves[nLast].y[6]);
            }
        }
        // Only the two-curve case with twelve points warns, and there nLast is 1, so the warning
        // names record 1 and curve 1.
        const std::string strWarning = "WARNING: Bad number of points in record " + std::to_string(nLast) +
                                       " from spectrum: curve " + std::to_string(nLast);
        EXPECT_EQ(console.contains(strWarning), c.bWarning) << console.text();
    }
}

TEST_F(RecordBlockTest, QuantityOutsideTheThreeReadsAsAcceleration)
{
    FixtureRecord fixture = twoCurveRecord();
    // 7 lies outside the three quantities and reads as 0, acceleration.
    fixture.curves[0].nQuantity = 7;

    const ReadOutcome outcome = readBlock(fixtureRecordBytes(fixture, 23), 23);

    ASSERT_EQ(outcome.result, RecordBlockResult::Read);
    EXPECT_EQ(outcome.pRecord->pQuantity[0], 0);
}

TEST_F(RecordBlockTest, SpectrumStoredOutOfOrderReadsAsTheSameCurveInAscendingOrder)
{
    using Points = std::vector<std::pair<float, float>>;
    struct StoredOrderCase {
        const char* szName;
        qint32 nKind;
        std::vector<float> x;
        std::vector<float> y;
        std::optional<qint32> nOwnPoints;
        Points expected;
    };
    // Only spectra are sorted by abscissa, and points at one abscissa keep their stored order.
    // With an own count of 3 the fourth stored point (99, 99) is never read. The points 4, 2, 1
    // sort to 1, 2, 4, and the highest, (4, 3), is repeated to fill the record's four points.
    const StoredOrderCase cases[] = {
        {"from high to low", CRecord::kSpectra, {50, 20, 10, 1}, {0.3f, 0.5f, 0.9f, 0.2f}, std::nullopt,
         {{1, 0.2f}, {10, 0.9f}, {20, 0.5f}, {50, 0.3f}}},
        {"two points at one frequency keep their order", CRecord::kSpectra, {4, 2, 2, 1}, {3, 2, 5, 1}, std::nullopt,
         {{1, 1}, {2, 2}, {2, 5}, {4, 3}}},
        {"shorter curve of several: its own points in order, then its highest repeated", CRecord::kSpectra,
         {4, 2, 1, 99}, {3, 2, 1, 99}, 3, {{1, 1}, {2, 2}, {4, 3}, {4, 3}}},
        {"accelerogram: kept as stored", CRecord::kAccelerograms, {0.02f, 0.01f, 0, 0.03f}, {1, 2, 3, 4}, std::nullopt,
         {{0.02f, 1}, {0.01f, 2}, {0, 3}, {0.03f, 4}}},
    };
    for (const StoredOrderCase& c : cases) {
        SCOPED_TRACE(c.szName);
        FixtureRecord fixture = twoCurveRecord();
        fixture.nKind = c.nKind;
        fixture.curves[1].x = c.x;
        fixture.curves[1].y = c.y;
        fixture.curves[1].nOwnPoints = c.nOwnPoints;
        // Curve 0 is replaced with four ascending points, so both curves hold four.
        fixture.curves[0] = fixtureCurve(4, 0.0f, QStringLiteral("in order"));

        const ReadOutcome outcome = readBlock(fixtureRecordBytes(fixture, 23), 23);

        ASSERT_EQ(outcome.result, RecordBlockResult::Read);
        EXPECT_EQ(testsupport::curvePoints(*outcome.pRecord, 1), c.expected);
        EXPECT_EQ(outcome.pRecord->pZpa[1], 0.25f) << "a ZPA stored stays";
        const std::vector<float>& xInOrder = fixture.curves[0].x;
        EXPECT_EQ(std::vector<float>(outcome.pRecord->ppX[0].begin(), outcome.pRecord->ppX[0].begin() + 4), xInOrder)
            << "a curve in order stays";
    }
}

TEST_F(RecordBlockTest, DamagedCountsAndLengthsAreRefusedWithoutAllocating)
{
    struct Case {
        const char* szName;
        void (*damage)(FixtureRecord&);
    };
    // Each damage makes a count, a text length, the kind or the link type impossible, and each
    // block is expected to read as Unreadable. A linked record stores no values, so its point
    // count of 100000000 is not bounded by the bytes that follow, and it is still refused.
    const Case cases[] = {
        {"negative point count", [](FixtureRecord& r) { r.nPoints = -3; }},
        {"curve name beyond the cap",
         [](FixtureRecord& r) { r.curves[0].strName = QString(kMaxRecordTextBytes + 1, QLatin1Char('n')); }},
        {"short name beyond the cap",
         [](FixtureRecord& r) { r.strShortName = QString(kMaxRecordTextBytes + 1, QLatin1Char('s')); }},
        {"link path beyond the cap",
         [](FixtureRecord& r) {
             r.nLinkType = 1;
             r.strLinkPath = QString(kMaxRecordTextBytes + 1, QLatin1Char('p'));
         }},
        {"negative own point count", [](FixtureRecord& r) { r.curves[1].nOwnPoints = -1; }},
        {"a kind neither spectra nor accelerograms", [](FixtureRecord& r) { r.nKind = 90; }},
        {"a negative kind", [](FixtureRecord& r) { r.nKind = -1; }},
        {"a link type beyond the three",
         [](FixtureRecord& r) {
             r.nLinkType = 4;
             r.strLinkPath = QStringLiteral("a.dat");
         }},
        {"linked record of more values than any file holds",
         [](FixtureRecord& r) {
             r.nLinkType = 1;
             r.strLinkPath = QStringLiteral("a.dat");
             r.nPoints = 100000000;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        FixtureRecord fixture = twoCurveRecord();
        c.damage(fixture);

        const ReadOutcome outcome = readBlock(fixtureRecordBytes(fixture, 23), 23);

        EXPECT_EQ(outcome.result, RecordBlockResult::Unreadable);
    }
}

// No record holds a time or a value that is not a finite number: a stored one (a point, the
// damping, the ZPA, the plot region) is damage, as it is in the XML record. The block's counts
// and lengths are sound, so it is read to its end and the record alone is left out. What the
// format carries without using (points beyond a single curve's own count) and the minus infinity
// of an unset ZPA read in g in older files read as before.
TEST_F(RecordBlockTest, AStoredValueThatIsNoFiniteNumberLeavesTheRecordOutReadToItsEnd)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    struct NonFiniteCase {
        const char* szName;
        int nVersion;
        void (*damage)(FixtureRecord&);
        RecordBlockResult expected;
    };
    const NonFiniteCase cases[] = {
        {"an infinite ordinate", 23, [](FixtureRecord& r) { r.curves[1].y[2] = kInf; }, RecordBlockResult::LeftOut},
        {"a nan ordinate", 23, [](FixtureRecord& r) { r.curves[0].y[0] = kNan; }, RecordBlockResult::LeftOut},
        {"an infinite time", 23,
         [](FixtureRecord& r) {
             r.nKind = CRecord::kAccelerograms;
             r.curves[0].x[2] = kInf;
         },
         RecordBlockResult::LeftOut},
        {"a minus infinite abscissa", 23, [](FixtureRecord& r) { r.curves[1].x[0] = -kInf; },
         RecordBlockResult::LeftOut},
        {"a nan ordinate in a version-3 file", 3, [](FixtureRecord& r) { r.curves[0].y[1] = kNan; },
         RecordBlockResult::LeftOut},
        {"a nan damping", 23, [](FixtureRecord& r) { r.curves[0].fDamping = kNan; }, RecordBlockResult::LeftOut},
        {"an infinite damping", 23, [](FixtureRecord& r) { r.curves[1].fDamping = kInf; }, RecordBlockResult::LeftOut},
        {"an infinite plot region value", 23, [](FixtureRecord& r) { r.curves[1].fAccelMaximum = kInf; },
         RecordBlockResult::LeftOut},
        {"a nan plot region value", 23, [](FixtureRecord& r) { r.curves[0].fFreqMinimum = kNan; },
         RecordBlockResult::LeftOut},
        {"a nan plot region value of a linked record", 23,
         [](FixtureRecord& r) {
             r.nLinkType = 1;
             r.strLinkPath = QStringLiteral("a.dat");
             r.curves[0].fFreqMaximum = kNan;
         },
         RecordBlockResult::LeftOut},
        {"an infinite ZPA", 23, [](FixtureRecord& r) { r.curves[0].fZpa = kInf; }, RecordBlockResult::LeftOut},
        {"a nan ZPA", 23, [](FixtureRecord& r) { r.curves[1].fZpa = kNan; }, RecordBlockResult::LeftOut},
        {"a minus infinite ZPA reads as unset", 23, [](FixtureRecord& r) { r.curves[1].fZpa = -kInf; },
         RecordBlockResult::Read},
        {"an infinity beyond a single curve's own count is not read", 23,
         [](FixtureRecord& r) {
             // A single curve with an own count of 2 stops reading before index 2, so the infinity
             // there is never seen.
             r.curves.pop_back();
             r.curves[0].y[2] = kInf;
             r.curves[0].nOwnPoints = 2;
         },
         RecordBlockResult::Read},
    };
    for (const NonFiniteCase& c : cases) {
        SCOPED_TRACE(c.szName);
        FixtureRecord fixture = twoCurveRecord();
        c.damage(fixture);

        const QByteArray bytes = fixtureRecordBytes(fixture, c.nVersion);
        const ReadOutcome outcome = readBlock(bytes, c.nVersion);

        EXPECT_EQ(outcome.result, c.expected);
        // Consuming the whole block is what lets readRecordList go on to the record after a
        // left-out one.
        EXPECT_EQ(outcome.nConsumed, bytes.size()) << "the next block begins where this one ends";
        if (outcome.result == RecordBlockResult::Read) {
            EXPECT_TRUE(curvesNotFinite(*outcome.pRecord).isEmpty());
            // A minus-infinite ZPA on curve 1 becomes the unset marker -FLT_MAX; in the
            // single-curve case the last curve keeps the fixture's ZPA of 0.25.
            EXPECT_EQ(outcome.pRecord->pZpa.back(), fixture.curves.size() == 2 ? -FLT_MAX : 0.25f);
        }
    }
}

TEST_F(RecordBlockTest, NegativeCurveCountIsRefused)
{
    QByteArray bytes;
    CBinaryWriter writer(bytes);
    // The block is only two words long, yet the count of -2 is refused as Unreadable before the
    // reader runs out of bytes, so this damage is not reported as a cut.
    writer.writeInt32(3);
    writer.writeInt32(-2);

    EXPECT_EQ(readBlock(bytes, 23).result, RecordBlockResult::Unreadable);
}

// Every cut of a block, from inside its first word to its last byte, is noticed, and the reader
// tells the block's caller that the bytes ended (a page cut short keeps what came before).
TEST_F(RecordBlockTest, BytesEndingAnywhereInsideTheBlockCutItOff)
{
    const QByteArray whole = fixtureRecordBytes(twoCurveRecord(), 23);
    // n starts at 1 because zero bytes is the normal end of the list; every longer prefix, up to
    // one byte short of the block, is a cut.
    for (qsizetype n = 1; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        const ReadOutcome outcome = readBlock(whole.left(n), 23);
        EXPECT_EQ(outcome.result, RecordBlockResult::CutOff);
        EXPECT_EQ(outcome.error, BinaryReadError::Truncated);
    }
}

TEST_F(RecordBlockTest, HugePointCountInAShortFileIsACutNotAnAllocation)
{
    FixtureRecord fixture = twoCurveRecord();
    // The fixture writes only its three points, so the bytes run out long before 0x7FFFFFF0 points
    // are read, and the result is CutOff.
    fixture.nPoints = 0x7FFFFFF0;

    EXPECT_EQ(readBlock(fixtureRecordBytes(fixture, 23), 23).result, RecordBlockResult::CutOff);
}

// A file is never cut inside a record by its writer: the list reports the damage, and says
// nothing of a record it cannot know.
TEST_F(RecordBlockTest, ListStopsAtARecordCutOffByTheEndAsDamage)
{
    CLinkedPointBudget budget;
    QByteArray bytes = fixtureRecordBytes(twoCurveRecord(), 23);
    FixtureRecord second = twoCurveRecord();
    second.strShortName = QStringLiteral("Вторая");
    const QByteArray secondBytes = fixtureRecordBytes(second, 23);
    // The second block loses its last five bytes, so the list keeps only the first record and
    // writes nothing to the console.
    bytes += secondBytes.left(secondBytes.size() - 5);
    CBinaryReader reader(bytes);
    CRecord* pFirst = nullptr;

    const RecordBlockResult end = readRecordList(reader, 23, pFirst, budget);

    EXPECT_EQ(end, RecordBlockResult::CutOff);
    EXPECT_EQ(recordCount(pFirst), 1);
    EXPECT_EQ(console.text(), "");
    // The chain built by readRecordList belongs to the caller and is freed here.
    deleteRecordChain(pFirst);
}

TEST_F(RecordBlockTest, ListStopsAtADamagedBlockKeepingTheRecordsBefore)
{
    CLinkedPointBudget budget;
    QByteArray bytes = fixtureRecordBytes(twoCurveRecord(), 23);
    FixtureRecord damaged = twoCurveRecord();
    // A negative point count makes the second block Unreadable; the first record stays in the
    // chain.
    damaged.nPoints = -1;
    bytes += fixtureRecordBytes(damaged, 23);
    CBinaryReader reader(bytes);
    CRecord* pFirst = nullptr;

    EXPECT_EQ(readRecordList(reader, 23, pFirst, budget), RecordBlockResult::Unreadable);
    EXPECT_EQ(recordCount(pFirst), 1);
    deleteRecordChain(pFirst);
}

// A value that is no finite number in the first of three records: the two after it are read,
// and the notes name the one left out by its number.
TEST_F(RecordBlockTest, ListGoesOnPastARecordWithAValueThatIsNoFiniteNumber)
{
    struct LeftOutCase {
        const char* szName;
        void (*damage)(FixtureRecord&);
    };
    const LeftOutCase cases[] = {
        {"a nan damping", [](FixtureRecord& r) { r.curves[0].fDamping = std::numeric_limits<float>::quiet_NaN(); }},
        {"an infinite ZPA", [](FixtureRecord& r) { r.curves[1].fZpa = std::numeric_limits<float>::infinity(); }},
        {"a nan plot region value",
         [](FixtureRecord& r) { r.curves[1].fAccelMinimum = std::numeric_limits<float>::quiet_NaN(); }},
        {"an infinite point", [](FixtureRecord& r) { r.curves[0].x[1] = std::numeric_limits<float>::infinity(); }},
        {"a nan damping of a linked record",
         [](FixtureRecord& r) {
             r.nLinkType = 1;
             r.strLinkPath = QStringLiteral("a.dat");
             r.curves[0].fDamping = std::numeric_limits<float>::quiet_NaN();
         }},
    };
    for (const LeftOutCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CLinkedPointBudget budget;
        FixtureRecord damaged = twoCurveRecord();
        damaged.strShortName = QStringLiteral("damaged");
        c.damage(damaged);
        FixtureRecord second = twoCurveRecord();
        second.strShortName = QStringLiteral("second");
        FixtureRecord third = twoCurveRecord();
        third.strShortName = QStringLiteral("third");
        // The damaged record comes first, so the list has to consume it whole to reach the other
        // two.
        const QByteArray bytes =
            fixtureRecordBytes(damaged, 23) + fixtureRecordBytes(second, 23) + fixtureRecordBytes(third, 23);
        CBinaryReader reader(bytes);
        CRecord* pFirst = nullptr;
        RecordListNotes notes;

        const RecordBlockResult end = readRecordList(reader, 23, pFirst, budget, &notes);

        EXPECT_EQ(end, RecordBlockResult::EndOfList);
        ASSERT_EQ(recordCount(pFirst), 2);
        EXPECT_EQ(pFirst->strShortName, QStringLiteral("second"));
        EXPECT_EQ(pFirst->pNext->strShortName, QStringLiteral("third"));
        // nRecords counts every block read, the left-out one included, and records are numbered
        // from 1, so the first is record 1.
        EXPECT_EQ(notes.nRecords, 3);
        EXPECT_EQ(notes.leftOutCount(), 1);
        EXPECT_TRUE(notes.isLeftOut(1));
        // recordListWarnings makes one line for each left-out record, naming it by its number and
        // naming the page by the name passed in.
        const QStringList lines = recordListWarnings(notes, QStringLiteral("Page 1"));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].toStdString(), "WARNING: Record 1 of the page \"Page 1\" cannot be read (a value in it is "
                                          "damaged, or it holds both spectra and accelerograms or neither) and was "
                                          "skipped.\n");
        deleteRecordChain(pFirst);
    }
}

// The line setting dialog offers widths of 1 to 15 and marker sizes of 1 to 50: a stored value
// outside them is brought to the nearest and noted with the curve, never held as it stands.
TEST_F(RecordBlockTest, LineWidthAndMarkerSizeOutsideWhatTheProgramUsesAreBroughtIntoRangeAndNoted)
{
    struct StyleRangeCase {
        const char* szName;
        qint32 nWidth;
        qint32 nMarkerSize;
        int nWidthRead;
        int nSizeRead;
        const char* szNote;
    };
    // Widths are brought into 1 to 15 and marker sizes into 1 to 50: -5 and 0 become 1, while 16
    // and 2000000000 become 15 as a width and 50 as a size. Each note names curve index 1 as curve
    // 2, and a value already in range gives no note.
    const StyleRangeCase cases[] = {
        {"smallest", 1, 1, 1, 1, ""},
        {"largest", 15, 50, 15, 50, ""},
        {"two billion", 2000000000, 2000000000, 15, 50,
         "curve 2: line width 2000000000 (outside 1 to 15, read as 15); "
         "curve 2: marker size 2000000000 (outside 1 to 50, read as 50)"},
        {"negative width", -5, 4, 1, 4, "curve 2: line width -5 (outside 1 to 15, read as 1)"},
        {"one past the largest", 16, 51, 15, 50,
         "curve 2: line width 16 (outside 1 to 15, read as 15); curve 2: marker size 51 (outside 1 to 50, read as 50)"},
        {"zero", 0, 0, 1, 1,
         "curve 2: line width 0 (outside 1 to 15, read as 1); curve 2: marker size 0 (outside 1 to 50, read as 1)"},
    };
    for (const StyleRangeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        FixtureRecord fixture = twoCurveRecord();
        fixture.curves[1].nWidth = c.nWidth;
        fixture.curves[1].nMarkerSize = c.nMarkerSize;
        CLinkedPointBudget budget;
        const QByteArray bytes = fixtureRecordBytes(fixture, 23);
        CBinaryReader reader(bytes);
        CRecord record;
        QStringList notes;

        // The notes list passed in receives one entry for each value the read changes.
        ASSERT_EQ(readRecordBlock(reader, 23, record, budget, &notes), RecordBlockResult::Read);

        EXPECT_EQ(record.pLineWidth[1], c.nWidthRead);
        EXPECT_EQ(record.pMarkerSize[1], c.nSizeRead);
        EXPECT_EQ(record.pLineWidth[0], 2) << "the other curve keeps its own";
        EXPECT_EQ(notes.join(QStringLiteral("; ")).toStdString(), c.szNote);
    }
}

TEST_F(RecordBlockTest, WriterWritesTheVersion23LayoutFieldByField)
{
    FixtureRecord fixture = twoCurveRecord();
    fixture.strSource = QStringLiteral("Исходный файл.dat");
    fixture.nAttributeWord = 4;
    // The attribute value needs more than 32 bits, so the eight-byte attribute field must keep it
    // whole.
    fixture.nAttributeValue = 0x0123456789ALL;
    std::unique_ptr<CRecord> pRecord(readBlock(fixtureRecordBytes(fixture, 23), 23).pRecord.release());

    QByteArray written;
    CBinaryWriter writer(written);
    writeRecordBlock(writer, *pRecord);

    // The bytes read from the fixture and written again must equal the fixture's bytes exactly;
    // comparing them in hex shows where they differ.
    EXPECT_EQ(written.toHex(), fixtureRecordBytes(fixture, 23).toHex());
}

TEST_F(RecordBlockTest, WriterGivesAnUnsetSpectrumZpaTheLastOrdinate)
{
    // The marker, and a ZPA that is no finite value (an unset one that once overflowed).
    for (const float fZpa : {-FLT_MAX, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(fZpa);
        std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kSpectra, 1, 50, 1, QStringLiteral("zpa")));
        pRecord->pZpa[0] = fZpa;
        QByteArray bytes;
        CBinaryWriter writer(bytes);

        writeRecordBlock(writer, *pRecord);
        const ReadOutcome outcome = readBlock(bytes, 23);

        // writeRecordBlock also changes the record in memory: the unset ZPA is replaced by the
        // ordinate of the last of the 50 points.
        EXPECT_EQ(pRecord->pZpa[0], pRecord->ppY[0][49]);
        ASSERT_EQ(outcome.result, RecordBlockResult::Read);
        // The reader then takes that last ordinate as a stored ZPA.
        EXPECT_EQ(outcome.pRecord->pZpa[0], pRecord->ppY[0][49]);
    }
}

TEST_F(RecordBlockTest, LinkedRecordStoresNoValuesAndReadsWithoutThem)
{
    std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kSpectra, 2, 40, 2, QStringLiteral("linked")));
    pRecord->nLinkType = 1;
    pRecord->strLinkFile = QStringLiteral("./a.dat");
    std::unique_ptr<CRecord> pUnlinked(makeRecord(CRecord::kSpectra, 2, 40, 2, QStringLiteral("linked")));
    QByteArray linkedBytes, unlinkedBytes;
    CBinaryWriter linkedWriter(linkedBytes), unlinkedWriter(unlinkedBytes);

    writeRecordBlock(linkedWriter, *pRecord);
    writeRecordBlock(unlinkedWriter, *pUnlinked);
    const ReadOutcome outcome = readBlock(linkedBytes, 23);

    // The unlinked block holds 2 curves × 40 points × 8 bytes, a float time and a float value per
    // point, which makes 640 bytes the linked block leaves out. The linked block adds the 7 bytes
    // of ./a.dat, so the difference is 640 - 7 = 633.
    EXPECT_EQ(unlinkedBytes.size() - linkedBytes.size(), 2 * 40 * 8 - QByteArray("./a.dat").size());
    ASSERT_EQ(outcome.result, RecordBlockResult::Read);
    EXPECT_EQ(outcome.pRecord->pNumPoints[1], 40);
    // The point count survives, and the values are the zeros added after reading.
    EXPECT_EQ(outcome.pRecord->ppY[1][39], 0.0f);
    // expectSameRecord skips the points of a linked record, so only the other fields are compared.
    expectSameRecord(*outcome.pRecord, *pRecord, Kept::Binary);
}

// The values of a linked record are read again in the unit it was imported in: the block keeps
// that unit in the attribute word, which every reader carries unchanged and none interprets.
// Records whose unit is the base unit, and unlinked records (their values are stored in the
// base unit), write the import format as they always have.
TEST_F(RecordBlockTest, ALinkedRecordKeepsItsUnitBesideItsImportFormat)
{
    struct LinkedUnitBlockCase {
        const char* szName;
        int nLinkType;
        int nImportFormat;
        int nUnitIndex;
        bool bWordIsTheFormat;
        int nUnitRead;
    };
    // Only a linked record whose unit is not 0 writes a word that differs from its import format.
    // An unlinked record's unit is not kept and reads as 0.
    const LinkedUnitBlockCase cases[] = {
        {"linked DAT spectrum in unit 2", 1, 1, 2, false, 2},
        {"linked accelerogram in unit 1", 2, -1, 1, false, 1},
        {"linked record in the base unit", 3, -1, 0, true, 0},
        {"unlinked record in unit 2", 0, 4, 2, true, 0},
    };
    for (const LinkedUnitBlockCase& c : cases) {
        SCOPED_TRACE(c.szName);
        std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kSpectra, 1, 5, 2, QStringLiteral("unit")));
        pRecord->nLinkType = c.nLinkType;
        pRecord->strLinkFile = c.nLinkType != 0 ? QStringLiteral("./a.dat") : QString();
        pRecord->nImportFormat = c.nImportFormat;
        // nUnitIndex is the unit the record was imported in; linking decides whether the block
        // keeps it.
        pRecord->nUnitIndex = c.nUnitIndex;
        QByteArray bytes;
        CBinaryWriter writer(bytes);

        writeRecordBlock(writer, *pRecord);
        const ReadOutcome outcome = readBlock(bytes, 23);

        ASSERT_EQ(outcome.result, RecordBlockResult::Read);
        EXPECT_EQ(outcome.pRecord->nImportFormat, c.nImportFormat);
        EXPECT_EQ(outcome.pRecord->nUnitIndex, c.nUnitRead);
        // The attribute word follows the two counts and the source file name.
        const qsizetype nWordAt = 8 + 4 + pRecord->strSourceFile.size();
        CBinaryReader reader(QByteArrayView(bytes).sliced(nWordAt));
        qint32 nWord = 0;
        ASSERT_TRUE(reader.readInt32(nWord));
        EXPECT_EQ(nWord == c.nImportFormat, c.bWordIsTheFormat);
    }
}

// Another writer may set the upper bits of the attribute word: only a linked record reads a
// unit there, and every word comes back as it was read.
TEST_F(RecordBlockTest, TheAttributeWordIsAUnitOnlyForALinkedRecordAndWritesBackAsRead)
{
    struct AttributeWordCase {
        const char* szName;
        qint32 nLinkType;
        quint32 uWord;
        int nUnitRead;
        int nImportFormatRead;
    };
    // On a linked record, 0x554E0203 reads with its low byte 3 as the import format and the next
    // byte 2 as the unit. Where that byte is 0, as in 0x554E0003, the whole word stays the import
    // format. An unlinked record keeps any word whole as its import format.
    const AttributeWordCase cases[] = {
        {"unlinked record with the tag bits of another writer", 0, 0x554E0203u, 0, qint32(0x554E0203u)},
        {"linked record with a unit", 1, 0x554E0203u, 2, 3},
        {"linked record with a tagged word of unit 0", 1, 0x554E0003u, 0, qint32(0x554E0003u)},
        {"unlinked record with other upper bits", 0, 0x12340004u, 0, qint32(0x12340004u)},
        {"plain import format", 0, 4u, 0, 4},
    };
    for (const AttributeWordCase& c : cases) {
        SCOPED_TRACE(c.szName);
        FixtureRecord fixture = twoCurveRecord();
        fixture.nAttributeWord = static_cast<qint32>(c.uWord);
        fixture.nLinkType = c.nLinkType;
        fixture.strLinkPath = c.nLinkType != 0 ? QStringLiteral("./a.dat") : QString();

        const ReadOutcome outcome = readBlock(fixtureRecordBytes(fixture, 23), 23);
        ASSERT_EQ(outcome.result, RecordBlockResult::Read);
        QByteArray written;
        CBinaryWriter writer(written);
        writeRecordBlock(writer, *outcome.pRecord);

        EXPECT_EQ(outcome.pRecord->nUnitIndex, c.nUnitRead);
        EXPECT_EQ(outcome.pRecord->nImportFormat, c.nImportFormatRead);
        // The attribute word follows the two counts and the source file name.
        CBinaryReader reader(QByteArrayView(written).sliced(8 + 4 + fixture.strSource.size()));
        quint32 uWritten = 0;
        ASSERT_TRUE(reader.readUInt32(uWritten));
        // Every word written back equals the word read, the unit bits and the upper bits included.
        EXPECT_EQ(uWritten, c.uWord);
    }
}

TEST_F(RecordBlockTest, RoundTripKeepsEveryFieldOfBothKinds)
{
    for (int nKind : {CRecord::kSpectra, CRecord::kAccelerograms}) {
        SCOPED_TRACE(nKind);
        // The Cyrillic names check that text is stored and read back with its characters intact.
        std::unique_ptr<CRecord> pRecord(makeRecord(nKind, 3, 25, 4, QStringLiteral("Запись ускорений")));
        pRecord->curveNames[1] = QStringLiteral("Кривая «два»");
        QByteArray bytes;
        CBinaryWriter writer(bytes);

        writeRecordBlock(writer, *pRecord);
        const ReadOutcome outcome = readBlock(bytes, 23);

        ASSERT_EQ(outcome.result, RecordBlockResult::Read);
        // The whole block is consumed, so a block after it would start at the right byte.
        EXPECT_EQ(outcome.nConsumed, bytes.size());
        expectSameRecord(*outcome.pRecord, *pRecord, Kept::Binary);
    }
}

// The point editor may leave a curve's count above what its arrays hold, and curves of one
// record with different counts: the block follows each curve's own points.
TEST_F(RecordBlockTest, WriterNeverReadsPastACurvesArrays)
{
    std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kSpectra, 2, 8, 5, QStringLiteral("edited")));
    // Curve 0's arrays hold 5 points though its count says 8, and curve 1 counts 6 of its 8
    // points. The block comes back with 6 as the record's count, and curve 0 has its fifth point
    // repeated at index 5.
    pRecord->ppX[0].resize(5);
    pRecord->ppY[0].resize(5);
    pRecord->pNumPoints[0] = 8;
    pRecord->pNumPoints[1] = 6;
    QByteArray bytes;
    CBinaryWriter writer(bytes);

    writeRecordBlock(writer, *pRecord);
    const ReadOutcome outcome = readBlock(bytes, 23);

    ASSERT_EQ(outcome.result, RecordBlockResult::Read);
    const CRecord& read = *outcome.pRecord;
    EXPECT_EQ(read.nPointCount, 6);
    // The shorter curve comes back with the format's rule: its last point repeated.
    EXPECT_EQ(read.pNumPoints[0], 6);
    EXPECT_EQ(read.ppX[0][4], pRecord->ppX[0][4]);
    EXPECT_EQ(read.ppX[0][5], pRecord->ppX[0][4]);
    EXPECT_EQ(read.ppY[0][5], pRecord->ppY[0][4]);
    EXPECT_EQ(read.pNumPoints[1], 6);
    EXPECT_EQ(read.ppY[1][5], pRecord->ppY[1][5]);
}

// A curve whose points were all deleted in the point editor reads back with its name, comment
// and style and no points.
TEST_F(RecordBlockTest, ACurveWithoutPointsReadsBackWithItsNameAndStyle)
{
    struct EmptiedCurveBlockCase {
        const char* szName;
        int nKind;
        int nCurves;
        int nEmptied;
    };
    const EmptiedCurveBlockCase cases[] = {
        {"spectrum, the only curve", CRecord::kSpectra, 1, 0},
        {"spectrum, the middle of three", CRecord::kSpectra, 3, 1},
        {"accelerogram, the only curve", CRecord::kAccelerograms, 1, 0},
        {"accelerogram, the last of three", CRecord::kAccelerograms, 3, 2},
    };
    for (const EmptiedCurveBlockCase& c : cases) {
        SCOPED_TRACE(c.szName);
        std::unique_ptr<CRecord> pRecord(makeRecord(c.nKind, c.nCurves, 12, 5, QStringLiteral("a4")));
        // emptyCurve clears the points and sets the unset range markers, and expectSameRecord
        // compares both with what was read.
        emptyCurve(*pRecord, c.nEmptied);
        QByteArray bytes;
        CBinaryWriter writer(bytes);

        writeRecordBlock(writer, *pRecord);
        const ReadOutcome outcome = readBlock(bytes, 23);

        ASSERT_EQ(outcome.result, RecordBlockResult::Read);
        expectSameRecord(*outcome.pRecord, *pRecord, Kept::Binary);
    }
}
