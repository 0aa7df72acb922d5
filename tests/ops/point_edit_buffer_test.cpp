/*
 * Checks CPointEditBuffer, a working copy of one curve's points that a point table edits:
 * setRecord binds it to a record and a curve, deleteRows, insertRows and setCell change only the
 * copy, writeBack puts the copy into the record, and restore brings the record's buffers back as
 * they were before the edit was written. The cases cover row edits on a four-point curve, the
 * check for a falling abscissa, cell texts and the scaling into shown units. A last fixture test
 * saves a shortened curve in the XML and binary project forms and reads it back. Each case builds
 * its own record and buffer, so no state passes between cases.
 */
#include "ops/point_edit_buffer.h"

#include "../io/project_file_test_support.h"
#include "io/binary_project_file.h"
#include "io/xml_project_file.h"

#include "support/number_compare.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<float, float>>;

// A spectrum of two curves, the edited one (curve 0) of the given points and a second one of
// three, so that growing and restoring the record's buffers shows on a curve not edited.
std::unique_ptr<CRecord> twoCurveRecord(const Points& points)
{
    // The second curve always has three points, so a change in the record's point count shows on a
    // curve the buffer never edits.
    testsupport::CurvePoints edited, other{{1.0f, 2.0f, 3.0f}, {7.0f, 8.0f, 9.0f}};
    for (const auto& [x, y] : points) {
        edited.x.push_back(x);
        edited.y.push_back(y);
    }
    // The unique_ptr frees the record at the end of each test; the project test releases it
    // instead, because the written document takes it.
    return std::unique_ptr<CRecord>(testsupport::makeRecord(CRecord::kSpectra, {edited, other}));
}

// Reads the rows through rowCount, x and y, that is from the working copy, so a case can check the
// table before anything reaches the record.
Points rowsOf(const CPointEditBuffer& buffer)
{
    Points rows;
    for (int i = 0; i < buffer.rowCount(); ++i)
        rows.emplace_back(buffer.x(i), buffer.y(i));
    return rows;
}

// Every y is ten times its x, so a row that lands in the wrong place shows in both columns.
const Points kFour{{1, 10}, {2, 20}, {3, 30}, {4, 40}};

TEST(PointEditBuffer, SetRecordRefusesNullAndCurvesOutsideTheRecord)
{
    auto pRecord = twoCurveRecord(kFour);
    CPointEditBuffer buffer;

    // Curve 2 lies outside a record of curves 0 and 1, and -1 is no curve; none of these refused
    // binds leaves a record behind, so deleteRows has nothing to act on.
    EXPECT_FALSE(buffer.setRecord(nullptr, 0));
    EXPECT_FALSE(buffer.setRecord(pRecord.get(), 2));
    EXPECT_FALSE(buffer.setRecord(pRecord.get(), -1));
    EXPECT_FALSE(buffer.hasRecord());
    EXPECT_FALSE(buffer.deleteRows(0, 0));

    ASSERT_TRUE(buffer.setRecord(pRecord.get(), 0));
    EXPECT_EQ(rowsOf(buffer), kFour);
}

TEST(PointEditBuffer, DeleteAndInsertChangeTheRowsAsTheTableAsks)
{
    // bDone is what deleteRows or insertRows returns. For example, "insert two before row 1"
    // passes 0 and 2: two zero rows go in behind row 0, between {1, 10} and {2, 20}; -1 puts the
    // new row above row 0.
    struct Case {
        const char* name;
        bool bDelete;
        int nFirst;  // delete: first row; insert: the row inserted behind
        int nSecond; // delete: last row; insert: count
        bool bDone;
        Points expected;
    };
    const Case cases[] = {
        {"delete a range", true, 1, 2, true, {{1, 10}, {4, 40}}},
        {"delete the last row", true, 3, 3, true, {{1, 10}, {2, 20}, {3, 30}}},
        {"delete past the end", true, 2, 4, false, kFour},
        {"delete with no current row", true, -1, -1, false, kFour},
        {"insert after the last row", false, 3, 1, true, {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {0, 0}}},
        {"insert two before row 1", false, 0, 2, true, {{1, 10}, {0, 0}, {0, 0}, {2, 20}, {3, 30}, {4, 40}}},
        {"insert at the top", false, -1, 1, true, {{0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 40}}},
        {"insert behind a row past the end", false, 4, 1, false, kFour},
        {"insert no rows", false, 1, 0, false, kFour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pRecord = twoCurveRecord(kFour);
        CPointEditBuffer buffer;
        ASSERT_TRUE(buffer.setRecord(pRecord.get(), 0));

        // The same fresh four-row buffer takes either the delete or the insert, so each case
        // starts from kFour.
        const bool bDone = c.bDelete ? buffer.deleteRows(c.nFirst, c.nSecond) : buffer.insertRows(c.nFirst, c.nSecond);

        EXPECT_EQ(bDone, c.bDone);
        EXPECT_EQ(rowsOf(buffer), c.expected);
        // A refused edit must leave the rows as kFour, and even a done one must not reach the
        // record before writeBack.
        EXPECT_EQ(testsupport::curvePoints(*pRecord, 0), kFour) << "the record waits for Apply";
    }
}

TEST(PointEditBuffer, EmptyTableNeitherDeletesNorInserts)
{
    auto pRecord = twoCurveRecord({});
    CPointEditBuffer buffer;
    ASSERT_TRUE(buffer.setRecord(pRecord.get(), 0));

    // On an empty curve both edits are refused, even an insert at the top, so the row count stays
    // 0.
    EXPECT_FALSE(buffer.deleteRows(0, 0));
    EXPECT_FALSE(buffer.insertRows(-1, 1));
    EXPECT_EQ(buffer.rowCount(), 0);
}

TEST(PointEditBuffer, CheckReportsTheFirstDecreasingAbscissa)
{
    // nBadRow is the row whose x is below that of the row before it, or -1 when none is. In {1, 3,
    // 2, 1} row 2 (2 < 3) is reported, not row 3; an equal x passes.
    struct Case {
        const char* name;
        Points points;
        int nBadRow;
    };
    const Case cases[] = {
        {"equal neighbours pass", {{1, 5}, {1, 6}, {2, 1}}, -1},
        {"ordinates play no part", {{1, 5}, {2, -6}, {3, 100}}, -1},
        {"first of two decreases", {{1, 0}, {3, 0}, {2, 0}, {1, 0}}, 2},
        {"row 1", {{5, 0}, {4, 0}}, 1},
        {"inserted zero row at the top passes", {{0, 0}, {1, 0}}, -1},
        {"one row", {{3, 0}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pRecord = twoCurveRecord(c.points);
        CPointEditBuffer buffer;
        ASSERT_TRUE(buffer.setRecord(pRecord.get(), 0));

        EXPECT_EQ(buffer.firstDecreasingRow(), c.nBadRow);
    }
}

TEST(PointEditBuffer, CellTextsAreSixSignificantDigitsAndOutsideCellsAreEmpty)
{
    // cellText gives six significant digits: 0.1234567 reads 0.123457 and 123456789 reads
    // 1.23457e+08. Row 2 and column 2 lie outside this two-row, two-column table, so their text is
    // empty and setCell on row 2 fails.
    auto pRecord = twoCurveRecord({{0.1234567f, -1.5e-7f}, {123456789.0f, 2.0f}});
    CPointEditBuffer buffer;
    ASSERT_TRUE(buffer.setRecord(pRecord.get(), 0));

    EXPECT_EQ(buffer.cellText(0, 0), QStringLiteral("0.123457"));
    EXPECT_EQ(buffer.cellText(0, 1), QStringLiteral("-1.5e-07"));
    EXPECT_EQ(buffer.cellText(1, 0), QStringLiteral("1.23457e+08"));
    EXPECT_EQ(buffer.cellText(2, 0), QString());
    EXPECT_EQ(buffer.cellText(0, 2), QString());
    EXPECT_FALSE(buffer.setCell(2, 0, 1.0f));
}

TEST(PointEditBuffer, CellsAreShownAndTakenInTheShownUnitsAndHeldInBaseUnits)
{
    // Records hold m/s²; the plot shows g (the delivered unit file's factor) or cm/s².
    constexpr double kFactorOfG = 0.10193679918450561;
    constexpr float kHalfG = 4.905f;
    // Traced for g: 4.905 × 0.10193679918450561 shows as 0.5, and a typed 0.64 g is held as 0.64 /
    // 0.10193679918450561 = 6.2784 m/s². For cm/s² 4.905 shows as 490.5 and a typed 64 is held as
    // 0.64. fLimitY is the largest value the y column can show.
    struct ShownUnitCase {
        const char* szName;
        double dYFactor;
        const char* szShownY;
        double dTypedY;
        float fHeldY;
        float fLimitY;
    } const cases[] = {
        {"g", kFactorOfG, "0.5", 0.64, 6.2784f, static_cast<float>(kFactorOfG * FLT_MAX)},
        {"cm/s²", 100.0, "490.5", 64.0, 0.64f, FLT_MAX},
        {"the base unit", 1.0, "4.905", 0.64, 0.64f, FLT_MAX},
        {"boundary: a factor that is no number above 0 counts as 1", 0.0, "4.905", 0.64, 0.64f, FLT_MAX},
    };
    for (const ShownUnitCase& c : cases) {
        SCOPED_TRACE(c.szName);
        auto pRecord = twoCurveRecord({{2.0f, kHalfG}});
        CPointEditBuffer buffer;
        ASSERT_TRUE(buffer.setRecord(pRecord.get(), 0));

        buffer.setShownFactors(1.0, c.dYFactor);

        EXPECT_EQ(buffer.cellText(0, 0), QStringLiteral("2"));
        EXPECT_EQ(buffer.cellText(0, 1).toStdString(), c.szShownY);
        // The x factor is 1, so the x limit stays FLT_MAX. For the y column the g factor scales
        // the limit down, while factor 100 expects FLT_MAX itself, not a product beyond the float
        // range.
        EXPECT_EQ(buffer.shownLimit(0), FLT_MAX);
        EXPECT_EQ(buffer.shownLimit(1), c.fLimitY);
        ASSERT_TRUE(buffer.setCell(0, 1, c.dTypedY));
        EXPECT_TRUE(testsupport::isNear(buffer.y(0), c.fHeldY));
        // Only writeBack copies the held base-unit value into the record's y buffer, which the
        // next line reads.
        buffer.writeBack();
        EXPECT_TRUE(testsupport::isNear(pRecord->ppY[0][0], c.fHeldY));
    }
}

TEST(PointEditBuffer, WriteBackGrowsEveryBufferAndCancelRestoresExactly)
{
    auto pRecord = twoCurveRecord(kFour);
    const CRecord& record = *pRecord;
    // Copies of the buffers and counts taken before binding, for comparing after restore.
    const auto openX = record.ppX, openY = record.ppY;
    const auto openCounts = record.pNumPoints;
    const int nOpenCapacity = record.nPointCount;
    CPointEditBuffer buffer;
    ASSERT_TRUE(buffer.setRecord(pRecord.get(), 0));
    // Three rows behind row 3 make seven rows; setCell then writes x of row 4 (column 0) and y of
    // row 6 (column 1), and every other new cell stays 0.
    ASSERT_TRUE(buffer.insertRows(3, 3));
    ASSERT_TRUE(buffer.setCell(4, 0, 5.0f));
    ASSERT_TRUE(buffer.setCell(6, 1, 60.0f));

    buffer.writeBack();

    // writeBack raises the record's point count to the seven rows, while curve 1 keeps its count
    // of 3.
    EXPECT_EQ(record.nPointCount, 7);
    EXPECT_EQ(record.pNumPoints[0], 7);
    EXPECT_EQ(record.pNumPoints[1], 3);
    EXPECT_EQ(record.ppX[1].size(), 7u) << "every curve keeps buffers of the record's point count";
    EXPECT_EQ(testsupport::curvePoints(record, 0),
              (Points{{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 0}, {0, 0}, {0, 60}}));

    buffer.restore();

    EXPECT_EQ(record.nPointCount, nOpenCapacity);
    EXPECT_EQ(record.ppX, openX);
    EXPECT_EQ(record.ppY, openY);
    EXPECT_EQ(record.pNumPoints, openCounts);
    // restore acts on the record only; the seven working rows stay in the buffer.
    EXPECT_EQ(buffer.rowCount(), 7) << "the working copy stays";
}

TEST(PointEditBuffer, DeletionLowersTheCurvesPointCountOnly)
{
    auto pRecord = twoCurveRecord(kFour);
    CPointEditBuffer buffer;
    ASSERT_TRUE(buffer.setRecord(pRecord.get(), 0));
    // Deleting rows 0 to 1 leaves {3, 30} and {4, 40}: curve 0's count drops to 2 while the
    // record's point count stays 4.
    ASSERT_TRUE(buffer.deleteRows(0, 1));

    buffer.writeBack();

    EXPECT_EQ(pRecord->pNumPoints[0], 2);
    EXPECT_EQ(pRecord->nPointCount, 4);
    EXPECT_EQ(testsupport::curvePoints(*pRecord, 0), (Points{{3, 30}, {4, 40}}));
}

class PointEditProjectTest : public projtest::ProjectFileTest {};

// Both forms keep a shortened curve of a one-curve record; the XML form keeps it in a record of
// several curves too (the binary form pads such a curve with its last point to the record's
// point count, as its readers always have).
TEST_F(PointEditProjectTest, SavedDeletionsReadBackTheSame)
{
    // No binary case with two curves: there the shortened curve reads back padded to the record's
    // point count, so it would not compare equal.
    struct Case {
        const char* name;
        bool bXml;
        bool bSecondCurve;
    };
    const Case cases[] = {
        {"XML, two curves", true, true},
        {"XML, one curve", true, false},
        {"binary, one curve", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        projtest::ProjectDocument written;
        // Released because appendRecord puts the record into the written document; pRecord still
        // points at it while written lives.
        CRecord* pRecord = twoCurveRecord(kFour).release();
        if (!c.bSecondCurve) {
            // The one-curve cases drop the unedited curve, leaving the edited curve as the
            // record's only one.
            ASSERT_TRUE(pRecord->eraseCurve(1));
        }
        testsupport::appendRecord(written.doc, pRecord);
        CPointEditBuffer buffer;
        ASSERT_TRUE(buffer.setRecord(pRecord, 0));
        // Deleting rows 1 to 2 of kFour leaves {1, 10} and {4, 40}, the points checked after
        // reading back.
        ASSERT_TRUE(buffer.deleteRows(1, 2));
        buffer.writeBack();
        const QString strPath = filePath(QString::fromLatin1(c.bXml ? "edited.trpx" : "edited.trp"));
        ASSERT_TRUE(c.bXml ? writeXmlProject(written.doc, strPath) : writeBinaryProject(written.doc, strPath, false));
        projtest::ProjectDocument read;

        ASSERT_TRUE(c.bXml ? readXmlProject(read.doc, strPath) : readBinaryProject(read.doc, strPath, false));

        const CRecord* pBack = read.doc.pFirstRecord;
        ASSERT_NE(pBack, nullptr);
        ASSERT_EQ(pBack->nCurveCount, pRecord->nCurveCount);
        // Every curve is compared, so in the XML two-curve case the unedited three-point curve
        // must come back as well.
        for (int k = 0; k < pRecord->nCurveCount; ++k) {
            EXPECT_EQ(pBack->pNumPoints[k], pRecord->pNumPoints[k]);
            EXPECT_EQ(testsupport::curvePoints(*pBack, k), testsupport::curvePoints(*pRecord, k));
        }
        EXPECT_EQ(testsupport::curvePoints(*pBack, 0), (Points{{1, 10}, {4, 40}}));
    }
}

} // namespace
