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
        ASSERT_TRUE(QDir().mkpath(tempFolder()));
    }

    CRecord* add(CRecord* pRecord)
    {
        records.emplace_back(pRecord);
        if (records.size() > 1)
            records[records.size() - 2]->pNext = pRecord;
        return pRecord;
    }
    CRecord* first() const { return records.empty() ? nullptr : records.front().get(); }

    std::vector<std::string> names(ReportTableMode mode, int nQuantity)
    {
        std::vector<std::string> vecNames;
        for (const ReportTableCurve& curve : reportTableCurves(first(), mode, nQuantity, {}, {}))
            vecNames.push_back(curve.strName.toStdString());
        return vecNames;
    }

    // The index file's lines without byte-order mark and line ends.
    static QStringList indexLines(const QString& strPath)
    {
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << strPath.toStdString();
        QString strText = QString::fromUtf8(file.readAll().mid(3));
        return strText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The table of the chain's curves of the mode's kind and acceleration.
    ReportPageTableResult writeTable(ReportTableMode mode, const QString& strDataFolder, const QString& strPage)
    {
        return writeReportPageTable(reportTableCurves(first(), mode, 0, {}, {}), mode, tempFolder(), strDataFolder,
                                    strPage);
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
    pRecord->pZpa[0] = -1.0f;

    const ReportPageTableResult result = writeTable(ReportTableMode::Spectra, QString(), QStringLiteral("P"));

    EXPECT_TRUE(isNear(pRecord->pZpa[0], 0.7));
    const QStringList lines = indexLines(result.strIndexPath);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].split(u'\t').value(5), QStringLiteral("0.7"));
}

TEST_F(ReportPageTableTest, NoteComesFromTheCallbackWithTheCommentAndTheItem)
{
    CRecord* pRecord = add(makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}}));
    pRecord->curveComments = {"comment"};
    const ReportItem item{QString(), QStringLiteral("title"), QStringLiteral("page"), QString()};

    const std::vector<ReportTableCurve> vecCurves = reportTableCurves(
        first(), ReportTableMode::Spectra, 0,
        [](const QString& strComment, const ReportItem& built) { return strComment + u'@' + built.pageName; }, item);

    ASSERT_EQ(vecCurves.size(), 1u);
    EXPECT_EQ(vecCurves[0].strNote, QStringLiteral("comment@page"));
}

TEST_F(ReportPageTableTest, TimeSeriesNotStartingAtZeroShowsTheStepFromTheLastAbscissa)
{
    // n·dt = 0.05 s against a last abscissa of 10.04 s: the step becomes 10.04 / 4.
    add(makeRecord(CRecord::kAccelerograms, {{{10, 10.01f, 10.02f, 10.03f, 10.04f}, {1, -2, 3, 0, 1}}}));

    const ReportPageTableResult result = writeTable(ReportTableMode::TimeSeries, QString(), QStringLiteral("P"));

    const QStringList lines = indexLines(result.strIndexPath);
    ASSERT_EQ(lines.size(), 2);
    const QStringList cells = lines[1].split(u'\t');
    EXPECT_TRUE(isNear(cells.value(1).toDouble(), 2.51, 1e-5));
    EXPECT_EQ(cells.value(4), QStringLiteral("-2"));
    EXPECT_EQ(cells.value(5), QStringLiteral("3"));
}

TEST_F(ReportPageTableTest, CurvesOfOneNameGetNumberedDataFilesListedInTheDataFolder)
{
    CRecord* pRecord = add(makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}, {{1, 2}, {3, 3}}}));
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
        const QString strData = dataFolder() + QString::number(&c - kCases);
        ASSERT_TRUE(QDir().mkpath(strData));

        const ReportPageTableResult result =
            writeTable(ReportTableMode::Spectra, strData, QString::fromUtf8(c.szCaption));

        EXPECT_FALSE(result.bDataFileFailed);
        EXPECT_TRUE(QFile::exists(strData + u'/' + QString::fromUtf8(c.szFolder) + QStringLiteral("/C1.txt")));
        for (const QString& strEntry : QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            EXPECT_TRUE(strEntry == QLatin1String("tmp") || strEntry.startsWith(QLatin1String("Report_data")))
                << strEntry.toStdString();
    }
}

} // namespace
