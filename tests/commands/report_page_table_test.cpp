/*
 * Tests the table written for a report page. reportTableCurves picks the curves of a record chain
 * to list for a table mode and quantity, scaling ordinates by a unit factor. writeReportPageTable
 * writes a tab-separated index file into a temp folder and, when a data folder is given, one text
 * file per curve in a page subfolder, linked from the row's first cell. The fixture owns the
 * records and chains them through pNext in the order they are added, and indexLines reads the
 * index back as rows with the header first. The cases cover which curves are listed, unknown ZPA
 * and damping, units, the time step, duplicate names, a missing data folder, a failed file and
 * page names that must stay inside the data folder.
 */
#include "commands/report_page_table.h"

#include "core/record.h"
#include "io/report_data_folder.h"
#include "support/number_compare.h"
#include "support/test_records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::isNear;
using testsupport::makeRecord;

namespace {

// A chain of records freed with the fixture.
class ReportPageTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // writeTable writes the index into this folder, so it has to exist before any test writes.
        ASSERT_TRUE(QDir().mkpath(tempFolder()));
    }

    CRecord* add(CRecord* pRecord)
    {
        // The fixture takes ownership and links the previous record to the new one, so first()
        // walks every record in insertion order.
        records.emplace_back(pRecord);
        if (records.size() > 1)
            records[records.size() - 2]->pNext = pRecord;
        return pRecord;
    }
    // An empty chain gives nullptr, so the functions under test receive no records at all.
    CRecord* first() const { return records.empty() ? nullptr : records.front().get(); }

    std::vector<std::string> names(ReportTableMode mode, int nQuantity)
    {
        std::vector<std::string> vecNames;
        // Factor 1.0 keeps the records' unit; the note callback and the item are left empty
        // because only the names are compared.
        for (const ReportTableCurve& curve : reportTableCurves(first(), mode, nQuantity, 1.0, {}, {}))
            vecNames.push_back(curve.strName.toStdString());
        return vecNames;
    }

    // The index file's lines without byte-order mark and line ends.
    static QStringList indexLines(const QString& strPath)
    {
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << strPath.toStdString();
        // mid(3) drops the UTF-8 byte-order mark. Skipping empty parts means the final "\r\n" adds
        // no empty row, so a one-curve table has exactly two lines.
        QString strText = QString::fromUtf8(file.readAll().mid(3));
        return strText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The table of the chain's curves of the mode's kind and acceleration, shown in the base unit
    // unless a unit's factor and name are given.
    ReportPageTableResult writeTable(ReportTableMode mode, const QString& strDataFolder, const QString& strPage,
                                     double dFactor = 1.0, const QString& strUnit = QString())
    {
        // Quantity 0 selects acceleration, and no note callback or item is passed.
        return writeReportPageTable(reportTableCurves(first(), mode, 0, dFactor, {}, {}), mode, tempFolder(),
                                    strDataFolder, strPage, strUnit);
    }

    QString tempFolder() const { return dir.filePath(QStringLiteral("tmp")); }
    QString dataFolder() const { return dir.filePath(QStringLiteral("Report_data")); }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<CRecord>> records;
};

// An inactive curve is drawn dashed and listed in the legend: the table lists it as well.
TEST_F(ReportPageTableTest, ListsEveryVisibleCurveOfThePlottedQuantityAndTheTableKindActiveOrNot)
{
    CRecord* pSpectra = add(makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}, {{1, 2}, {1, 1}}, {{1, 2}, {1, 1}},
                                                           {{1, 2}, {1, 1}}}));
    // A hidden curve is left out, an inactive one is kept, and a curve of quantity 1 appears only
    // when velocity is asked for. Time series come only from the accelerogram record.
    pSpectra->curveNames = {"shown", "hidden", "inactive", "velocity"};
    pSpectra->pVisible[1] = 0;
    pSpectra->pActive[2] = 0;
    pSpectra->pQuantity[3] = 1;
    CRecord* pAccel = add(makeRecord(CRecord::kAccelerograms, {{{0, 0.01}, {1, 2}}, {{0, 0.01}, {1, 2}}}));
    pAccel->curveNames = {"acc", "acc velocity"};
    pAccel->pQuantity[1] = 1;

    const struct Case {
        const char* szName;
        ReportTableMode mode;
        int nQuantity;
        std::vector<std::string> expected;
    } kCases[] = {
        {"spectra, acceleration", ReportTableMode::Spectra, 0, {"shown", "inactive"}},
        {"spectra, velocity", ReportTableMode::Spectra, 1, {"velocity"}},
        {"time series, acceleration", ReportTableMode::TimeSeries, 0, {"acc"}},
        {"time series, velocity", ReportTableMode::TimeSeries, 1, {"acc velocity"}},
        {"no curve of the quantity", ReportTableMode::Spectra, 2, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(names(c.mode, c.nQuantity), c.expected);
    }
}

TEST_F(ReportPageTableTest, UnknownZpaIsShownAsTheLastOrdinateAndKeptByTheRecord)
{
    CRecord* pRecord = add(makeRecord(CRecord::kSpectra, {{{0.5, 10, 33}, {0.2, 0.9, 0.7}}}));
    // -1 marks the ZPA as unknown. The table then shows the last ordinate, 0.7, and also writes it
    // back into the record.
    pRecord->pZpa[0] = -1.0f;

    const ReportPageTableResult result = writeTable(ReportTableMode::Spectra, QString(), QStringLiteral("P"));

    EXPECT_TRUE(isNear(pRecord->pZpa[0], 0.7));
    const QStringList lines = indexLines(result.strIndexPath);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].split(u'\t').value(5), QStringLiteral("0.7"));
}

TEST_F(ReportPageTableTest, OrdinateColumnsAndDataFilesAreInThePicturesUnitAndNameIt)
{
    // Records hold m/s²; the picture shows g (the delivered unit file's factor).
    constexpr double kGravity = 9.81;
    constexpr double kFactorOfG = 0.10193679918450561;
    // Ordinates are stored in m/s². With the factor of g, 0.5 · 9.81 · 0.10193679918… gives 0.5 g,
    // and the header names the unit as "ZPA, g".
    CRecord* pSpectra = add(makeRecord(CRecord::kSpectra, {{{0.5, 33}, {0.2 * kGravity, 0.5 * kGravity}}}));
    pSpectra->pZpa[0] = static_cast<float>(0.5 * kGravity);
    CRecord* pSeries =
        add(makeRecord(CRecord::kAccelerograms, {{{0, 0.01f, 0.02f}, {-0.2 * kGravity, 0.3 * kGravity, 0.1 * kGravity}}}));
    pSeries->curveNames = {"acc"};
    ASSERT_EQ(prepareReportDataFolder(dataFolder()), ReportDataFolderState::Ready);
    struct PictureUnitCase {
        const char* szName;
        ReportTableMode mode;
        int nFirstColumn; // ZPA of spectra, MIN. and MAX. of time series
        std::vector<double> vecExpected;
        QStringList vecHeaders;
        const char* szPage;
    } const cases[] = {
        {"spectra: ZPA", ReportTableMode::Spectra, 5, {0.5}, {QStringLiteral("ZPA, g")}, "S"},
        {"time series: MIN. and MAX.", ReportTableMode::TimeSeries, 4, {-0.2, 0.3},
         {QStringLiteral("MIN., g"), QStringLiteral("MAX., g")}, "T"},
    };
    for (const PictureUnitCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const ReportPageTableResult result =
            writeTable(c.mode, dataFolder(), QString::fromLatin1(c.szPage), kFactorOfG, QStringLiteral("g"));

        const QStringList lines = indexLines(result.strIndexPath);
        ASSERT_EQ(lines.size(), 2);
        const QStringList header = lines[0].split(u'\t');
        const QStringList cells = lines[1].split(u'\t');
        for (std::size_t k = 0; k < c.vecExpected.size(); ++k) {
            const int nColumn = c.nFirstColumn + static_cast<int>(k);
            EXPECT_EQ(header.value(nColumn), c.vecHeaders.value(static_cast<int>(k)));
            EXPECT_TRUE(isNear(cells.value(nColumn).toDouble(), c.vecExpected[k], 1e-5));
        }
        // The curve's data file beside the table holds the same unit.
        QFile data(dataFolder() + u'/' + QString::fromLatin1(c.szPage) + u'/' + cells.value(0).section(u'<', 0, 0)
                   + QStringLiteral(".txt"));
        ASSERT_TRUE(data.open(QIODevice::ReadOnly));
        const QStringList dataLines = QString::fromUtf8(data.readAll().mid(3)).split(QStringLiteral("\r\n"));
        // The value checked is each curve's last ordinate in g: 0.5 for the spectrum, 0.1 for the
        // series. This shows that the data files are scaled as well.
        const QString strLastValue = c.mode == ReportTableMode::Spectra ? dataLines.value(1).section(u'\t', 1)
                                                                        : dataLines.value(3);
        EXPECT_TRUE(isNear(strLastValue.toDouble(), c.mode == ReportTableMode::Spectra ? 0.5 : 0.1, 1e-5));
    }
    EXPECT_TRUE(isNear(pSpectra->pZpa[0], 0.5 * kGravity)) << "the record keeps m/s²";
}

TEST_F(ReportPageTableTest, ADampingNotGivenIsWrittenAsAnEmptyCell)
{
    CRecord* pRecord = add(makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}, {{1, 2}, {1, 1}}}));
    // A damping of -1 is left blank. The row keeps all 7 cells so later columns do not shift, and
    // 5 is written without decimals.
    pRecord->pDamping[0] = -1.0f;
    pRecord->pDamping[1] = 5.0f;

    const ReportPageTableResult result = writeTable(ReportTableMode::Spectra, QString(), QStringLiteral("P"));

    const QStringList lines = indexLines(result.strIndexPath);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].split(u'\t').value(4), QString()) << "not -1";
    EXPECT_EQ(lines[1].split(u'\t').size(), 7);
    EXPECT_EQ(lines[2].split(u'\t').value(4), QStringLiteral("5"));
}

TEST_F(ReportPageTableTest, NoteComesFromTheCallbackWithTheCommentAndTheItem)
{
    CRecord* pRecord = add(makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}}));
    pRecord->curveComments = {"comment"};
    const ReportItem item{QString(), QStringLiteral("title"), QStringLiteral("page"), QString()};

    // The callback receives the curve's comment and the item passed in, and its result becomes the
    // row's note.
    const std::vector<ReportTableCurve> vecCurves = reportTableCurves(
        first(), ReportTableMode::Spectra, 0, 1.0,
        [](const QString& strComment, const ReportItem& built) { return strComment + u'@' + built.pageName; }, item);

    ASSERT_EQ(vecCurves.size(), 1u);
    EXPECT_EQ(vecCurves[0].strNote, QStringLiteral("comment@page"));
}

TEST_F(ReportPageTableTest, TimeSeriesNotStartingAtZeroShowsItsDurationOverItsSteps)
{
    // n·dt = 0.05 s against a last abscissa of 10.04 s: the step is the record's duration over
    // its number of steps, 0.04 / 4, not its last time over them (10.04 / 4).
    add(makeRecord(CRecord::kAccelerograms, {{{10, 10.01f, 10.02f, 10.03f, 10.04f}, {1, -2, 3, 0, 1}}}));

    const ReportPageTableResult result = writeTable(ReportTableMode::TimeSeries, QString(), QStringLiteral("P"));

    const QStringList lines = indexLines(result.strIndexPath);
    ASSERT_EQ(lines.size(), 2);
    const QStringList cells = lines[1].split(u'\t');
    EXPECT_TRUE(isNear(cells.value(1).toDouble(), 0.01, 1e-5));
    // The minimum and maximum of the ordinates 1, -2, 3, 0, 1 fill columns 4 and 5.
    EXPECT_EQ(cells.value(4), QStringLiteral("-2"));
    EXPECT_EQ(cells.value(5), QStringLiteral("3"));
}

TEST_F(ReportPageTableTest, CurvesOfOneNameGetNumberedDataFilesListedInTheDataFolder)
{
    CRecord* pRecord = add(makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}, {{1, 2}, {3, 3}}}));
    // Equal names get numbered files, "Same.txt" and then "Same(1).txt". The space in "Page 1"
    // becomes '_' in the folder name. Links are relative, starting with the data folder's own
    // name.
    pRecord->curveNames = {"Same", "Same"};
    ASSERT_EQ(prepareReportDataFolder(dataFolder()), ReportDataFolderState::Ready);

    const ReportPageTableResult result = writeTable(ReportTableMode::Spectra, dataFolder(), QStringLiteral("Page 1"));

    EXPECT_FALSE(result.bDataFileFailed);
    const QString strPage = dataFolder() + QStringLiteral("/Page_1/");
    EXPECT_TRUE(QFile::exists(strPage + QStringLiteral("Same.txt")));
    EXPECT_TRUE(QFile::exists(strPage + QStringLiteral("Same(1).txt")));
    const QStringList lines = indexLines(result.strIndexPath);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Same<file://Report_data/Page_1/Same(1).txt>\t")));
    // Saving again removes exactly these files: they are the program's.
    ASSERT_EQ(prepareReportDataFolder(dataFolder()), ReportDataFolderState::Ready);
    EXPECT_FALSE(QFile::exists(strPage + QStringLiteral("Same.txt")));
    EXPECT_FALSE(QFile::exists(strPage + QStringLiteral("Same(1).txt")));
}

TEST_F(ReportPageTableTest, WithoutDataFolderTheTableHasNoLinksAndNoDataFiles)
{
    add(makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}}));

    const ReportPageTableResult result = writeTable(ReportTableMode::Spectra, QString(), QStringLiteral("P"));

    const QStringList lines = indexLines(result.strIndexPath);
    ASSERT_EQ(lines.size(), 2);
    // Without a data folder the rows carry no link, and the temp folder holds nothing but the
    // index file.
    EXPECT_FALSE(lines[1].contains(QStringLiteral("<file://")));
    EXPECT_EQ(QDir(tempFolder()).entryList(QDir::Files), QStringList{QFileInfo(result.strIndexPath).fileName()});
}

TEST_F(ReportPageTableTest, DataFileThatCannotBeCreatedLeavesItsRowWithoutLink)
{
    add(makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}}));
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    // A file where the page folder should be: nothing can be created inside it.
    QFile blocker(dataFolder() + QStringLiteral("/P"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const ReportPageTableResult result = writeTable(ReportTableMode::Spectra, dataFolder(), QStringLiteral("P"));

    // The failure is reported through bDataFileFailed while the table is still written. The
    // unnamed curve's row begins with its plain default name "C1", with no link.
    EXPECT_TRUE(result.bDataFileFailed);
    const QStringList lines = indexLines(result.strIndexPath);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("C1\t")));
}

TEST_F(ReportPageTableTest, PageCaptionsNeverLeadOutOfTheDataFolder)
{
    add(makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}}));
    const struct Case {
        const char* szCaption;
        const char* szFolder;
    } kCases[] = {
        {"../x", "..-slash-x"}, {"a/b", "a-slash-b"}, {"..", "_.."}, {".", "_."}, {"", "_"},
        {"a\\..\\b", "a-backslash-..-backslash-b"}, {"Страница 1", "Страница_1"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.szCaption);
        // Each case writes into its own folder, numbered by its index in kCases, so folders left
        // by earlier cases cannot hide a wrong one.
        const QString strData = dataFolder() + QString::number(&c - kCases);
        ASSERT_TRUE(QDir().mkpath(strData));

        const ReportPageTableResult result =
            writeTable(ReportTableMode::Spectra, strData, QString::fromUtf8(c.szCaption));

        EXPECT_FALSE(result.bDataFileFailed);
        EXPECT_TRUE(QFile::exists(strData + u'/' + QString::fromUtf8(c.szFolder) + QStringLiteral("/C1.txt")));
        // Nothing may appear beside the temp folder and the numbered data folders, which would
        // mean a caption led outside them.
        for (const QString& strEntry : QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            EXPECT_TRUE(strEntry == QLatin1String("tmp") || strEntry.startsWith(QLatin1String("Report_data")))
                << strEntry.toStdString();
    }
}

} // namespace
