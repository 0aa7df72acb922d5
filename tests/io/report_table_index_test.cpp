/*
 * Tests writeReportTable, which writes a tab-separated index with one row per spectrum or time
 * series. When a page folder is given, it also writes one data file per curve and links it from
 * the row, relative to the index's directory. The result says whether the index was written, which
 * data files were written or failed, and, for spectra, each curve's ZPA. reportTableHeader is
 * checked as well. reportDataFileText is compared with the TH export's text for the same record.
 * Files are compared byte for byte, including their leading byte-order mark and CR LF line ends.
 */
#include "io/report_table_index.h"

#include "core/record.h"
#include "io/single_acceleration_format.h"
#include "support/test_records.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// "<missing>" stands in for an unreadable file, so a failed comparison shows a visible value.
QByteArray fileBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

ReportTableCurve curve(const QString& strName, std::vector<double> vecX, std::vector<double> vecY)
{
    ReportTableCurve c;
    c.strName = strName;
    c.vecX = std::move(vecX);
    c.vecY = std::move(vecY);
    return c;
}

class ReportTableIndexTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The index lies two levels above the page folder, so links read "Report_data/Page_1/…".
        strPageFolder = dir.path() + QStringLiteral("/Report_data/Page_1");
        ASSERT_TRUE(QDir().mkpath(strPageFolder));
        strIndex = dir.path() + QStringLiteral("/index.TMP");
    }

    QTemporaryDir dir;
    QString strPageFolder;
    QString strIndex;
};

TEST_F(ReportTableIndexTest, SpectraIndexLinksNumberedDataFilesOfOneName)
{
    // No ZPA is given here, so the index shows this curve's last ordinate, 0.25 at 50 Hz. The
    // second curve's given 0.3 is used as is.
    ReportTableCurve first = curve(QStringLiteral("Спектр 1"), {0.5, 10, 50}, {0.1, 0.4, 0.25});
    first.dDamping = 5;
    first.strNote = QStringLiteral("roof");
    // This curve has the same name as the first, so its data file gets "(1)" added. In both file
    // names the space becomes an underscore.
    ReportTableCurve second = curve(QStringLiteral("Спектр 1"), {1, 2}, {1e-5, 1234567});
    second.dDamping = 2;
    second.dZpa = 0.3;

    const ReportTableResult result = writeReportTable(strIndex, ReportTableMode::Spectra, {first, second}, strPageFolder);

    ASSERT_TRUE(result.bIndexWritten);
    EXPECT_TRUE(result.vecFailedDataFiles.isEmpty());
    EXPECT_EQ(result.vecDataFiles, (QStringList{strPageFolder + QStringLiteral("/Спектр_1.txt"),
                                                strPageFolder + QStringLiteral("/Спектр_1(1).txt")}));
    EXPECT_EQ(result.vecZpa, (std::vector<double>{0.25, 0.3}));
    // Spectrum columns hold the lowest and highest abscissa, point count, damping, ZPA and note. A
    // missing note shows as "-".
    const QByteArray expected = QByteArray("\xEF\xBB\xBF")
        + "File name\tFmin, Hz\tFmax, Hz\tNT\tD, %\tZPA\tNote\r\n"
        + QStringLiteral("Спектр 1<file://Report_data/Page_1/Спектр_1.txt>\t0.5\t50\t3\t5\t0.25\troof\r\n").toUtf8()
        + QStringLiteral("Спектр 1<file://Report_data/Page_1/Спектр_1(1).txt>\t1\t2\t2\t2\t0.3\t-\r\n").toUtf8();
    EXPECT_EQ(fileBytes(strIndex), expected);
    EXPECT_EQ(fileBytes(strPageFolder + QStringLiteral("/Спектр_1.txt")),
              QByteArray("\xEF\xBB\xBF" "0.5\t0.1\r\n10\t0.4\r\n50\t0.25\r\n"));
    // Values keep six significant digits, so 1234567 is written as 1.23457e+06.
    EXPECT_EQ(fileBytes(strPageFolder + QStringLiteral("/Спектр_1(1).txt")),
              QByteArray("\xEF\xBB\xBF" "1\t1e-05\r\n2\t1.23457e+06\r\n"));
}

TEST_F(ReportTableIndexTest, TimeSeriesRowsWithoutFolderHaveNoLinks)
{
    // A record starting at 100 s: n·dt and the last abscissa differ by more than 1 s, and the
    // step shown is its duration over its number of steps (0.5 s, not 101 / 2).
    const std::vector<ReportTableCurve> vecCurves{
        curve(QStringLiteral("a/../b"), {0, 0.01, 0.02, 0.03}, {-1, 2, 0.5, 0}),
        curve(QStringLiteral("late"), {100, 100.5, 101}, {1, 1, 1}),
        curve(QStringLiteral("single"), {4}, {7}),
    };

    // Without a page folder no data file is written and rows carry bare names, even one holding
    // "/..".
    const ReportTableResult result = writeReportTable(strIndex, ReportTableMode::TimeSeries, vecCurves, {});

    ASSERT_TRUE(result.bIndexWritten);
    // Time-series rows give step, last abscissa, count, minimum and maximum, with an empty note
    // cell. A single point has step 0.
    const QByteArray expected = QByteArray("\xEF\xBB\xBF")
        + "File name\tDT, sec\tTT, sec\tNT\tMIN.\tMAX.\tNote\r\n"
        + "a/../b\t0.01\t0.03\t4\t-1\t2\t\r\n"
        + "late\t0.5\t101\t3\t1\t1\t\r\n"
        + "single\t0\t4\t1\t7\t7\t\r\n";
    EXPECT_EQ(fileBytes(strIndex), expected);
    EXPECT_TRUE(QDir(strPageFolder).isEmpty());
}

TEST_F(ReportTableIndexTest, TimeSeriesDataFileStaysInsideThePageFolder)
{
    const std::vector<ReportTableCurve> vecCurves{curve(QStringLiteral("../x"), {0, 0.5}, {1, -1}),
                                                  curve(QStringLiteral("one"), {3}, {9})};

    ASSERT_TRUE(writeReportTable(strIndex, ReportTableMode::TimeSeries, vecCurves, strPageFolder).bIndexWritten);

    // The slash in "../x" is spelled out so the file stays in the folder. A data file starts with
    // count and step, then holds one value per line.
    EXPECT_EQ(fileBytes(strPageFolder + QStringLiteral("/..-slash-x.txt")),
              QByteArray("\xEF\xBB\xBF" "2 0.5\r\n1\r\n-1\r\n"));
    EXPECT_EQ(fileBytes(strPageFolder + QStringLiteral("/one.txt")), QByteArray("\xEF\xBB\xBF" "1 0\r\n9\r\n"));
}

// The data file of a time series is laid out as a TH file and written as the TH export writes
// the record: the step is the record's, its duration over its number of steps, whatever time
// it starts at, and each sample reads back as the float the record holds.
TEST_F(ReportTableIndexTest, TimeSeriesDataFileIsWrittenAsTheThExportWritesTheRecord)
{
    struct DataFileCase {
        const char* szName;
        double dStart;
        const char* szData;
    };
    // Both starts must give the same file. The step comes from duration over steps, not from the
    // first two times.
    const DataFileCase cases[] = {
        {"from 100 s at 0.0005 s: its first two floats lie 0.00050354 s apart", 100.0,
         "5 0.0005\r\n0.1234567\r\n-2\r\n123.45679\r\n1.5e-06\r\n-0.4567891\r\n"},
        {"boundary: from 0 at 0.0005 s", 0.0,
         "5 0.0005\r\n0.1234567\r\n-2\r\n123.45679\r\n1.5e-06\r\n-0.4567891\r\n"},
    };
    const std::vector<float> values{0.1234567f, -2.0f, 123.45679f, 1.5e-6f, -0.4567891f};
    for (const DataFileCase& c : cases) {
        SCOPED_TRACE(c.szName);
        std::vector<std::pair<float, float>> points;
        for (std::size_t i = 0; i < values.size(); ++i)
            points.emplace_back(static_cast<float>(c.dStart + static_cast<double>(i) * 0.0005), values[i]);
        // A record built from the same points gives the TH export's text to compare against.
        CRecord* pRecord = testsupport::makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("late"), points);
        ReportTableCurve late = curve(QStringLiteral("late"), {}, {});
        for (const auto& [fTime, fValue] : points) {
            late.vecX.push_back(fTime);
            late.vecY.push_back(fValue);
        }
        const QString strThText = thCurveText(*pRecord, 0);
        deleteRecordChain(pRecord);
        const QString strPath = strPageFolder + QStringLiteral("/late.txt");
        // Each case starts without the previous case's data file.
        QFile::remove(strPath);

        ASSERT_TRUE(writeReportTable(strIndex, ReportTableMode::TimeSeries, {late}, strPageFolder).bIndexWritten);
        // An existing index is never overwritten, so the next case needs this one gone.
        QFile::remove(strIndex);

        EXPECT_EQ(fileBytes(strPath), QByteArray("\xEF\xBB\xBF") + c.szData);
        EXPECT_EQ(reportDataFileText(ReportTableMode::TimeSeries, late), strThText);
    }
}

TEST_F(ReportTableIndexTest, HeaderNamesTheOrdinateUnitOfThePicture)
{
    struct HeaderUnitCase {
        const char* szName;
        ReportTableMode mode;
        QString strUnit;
        const char* szHeader;
    } const cases[] = {
        {"spectra in g", ReportTableMode::Spectra, QStringLiteral("g"),
         "File name\tFmin, Hz\tFmax, Hz\tNT\tD, %\tZPA, g\tNote"},
        {"time series in cm/sec²", ReportTableMode::TimeSeries, QStringLiteral("cm/sec²"),
         "File name\tDT, sec\tTT, sec\tNT\tMIN., cm/sec²\tMAX., cm/sec²\tNote"},
        {"no unit: the bare texts", ReportTableMode::Spectra, QString(),
         "File name\tFmin, Hz\tFmax, Hz\tNT\tD, %\tZPA\tNote"},
    };
    for (const HeaderUnitCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // A unit is appended after a comma to the ZPA column, or to both extreme columns for time
        // series. An empty unit leaves the header texts bare.
        EXPECT_EQ(reportTableHeader(c.mode, c.strUnit).join(u'\t').toStdString(), c.szHeader);
    }
}

TEST_F(ReportTableIndexTest, ADampingNotGivenLeavesItsCellEmpty)
{
    ReportTableCurve undamped = curve(QStringLiteral("u"), {1, 2}, {0.5, 0.4});
    undamped.dDamping = -1;
    undamped.bDampingGiven = false;

    ASSERT_TRUE(writeReportTable(strIndex, ReportTableMode::Spectra, {undamped}, {}, QStringLiteral("g")).bIndexWritten);

    // With the damping flag off, the D cell is empty whatever dDamping holds. ZPA is again the
    // last ordinate, 0.4.
    EXPECT_TRUE(fileBytes(strIndex).endsWith("\r\nu\t1\t2\t2\t\t0.4\t-\r\n"));
}

TEST_F(ReportTableIndexTest, ExistingIndexIsNeverOverwritten)
{
    QFile existing(strIndex);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("other");
    existing.close();

    // The curve list is empty, so only the refusal to overwrite decides the result.
    const ReportTableResult result = writeReportTable(strIndex, ReportTableMode::Spectra, {}, {});

    EXPECT_FALSE(result.bIndexWritten);
    EXPECT_EQ(fileBytes(strIndex), QByteArray("other"));
}

TEST_F(ReportTableIndexTest, UnwritableDataFileIsListedAndItsRowHasNoLink)
{
    // This folder is never created, so writing its data file fails.
    const QString strMissingFolder = dir.path() + QStringLiteral("/Report_data/missing");

    const ReportTableResult result = writeReportTable(
        strIndex, ReportTableMode::Spectra, {curve(QStringLiteral("c"), {1}, {2})}, strMissingFolder);

    ASSERT_TRUE(result.bIndexWritten);
    EXPECT_EQ(result.vecFailedDataFiles, QStringList{strMissingFolder + QStringLiteral("/c.txt")});
    // The row is still written, without a link. One point gives Fmin = Fmax = 1, and D shows 0 for
    // a curve whose damping was left unset.
    EXPECT_TRUE(fileBytes(strIndex).endsWith("c\t1\t1\t1\t0\t2\t-\r\n"));
}

} // namespace
