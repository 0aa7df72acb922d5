/*
 * Tests reloading records from their linked files. Each test imports a file through the reader of
 * its link type, records the path and link type on the new record, rewrites the file on disk and
 * reloads. Three entry points are exercised: reloadFromLinks over the whole document, which
 * returns how many records reloaded, and the per-format reloadTimeAccelerationLink and
 * reloadDatSpectrumLink. The tests check that a reload keeps the same record and its name and
 * colour, resizes every curve to the new length, and leaves a record untouched when its file is
 * refused, missing or not a regular file. They also check the exact console and question text each
 * outcome produces.
 */
#include "io/link_reload.h"

#include "accel_import_test_support.h"
#include "core/even_record_tally.h"
#include "io/dat_spectrum_format.h"
#include "io/single_acceleration_format.h"
#include "io/time_acceleration_format.h"
#include "support/recording_frame.h"
#include "support/test_files.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using acceltest::AccelImportTest;
using testsupport::curvePoints;
using testsupport::makeCurveRecord;

// Builds on the acceleration-import fixture, whose document, context, console, questions and
// temporary folder every test here shares.
class LinkReloadTest : public AccelImportTest {
protected:
    // Imports the file with the reader of the link type and links the record to it.
    CRecord* importLinked(const QString& strPath, int nLinkType)
    {
        // DAT spectra are read with damping 5.0, which a later test finds again in pDamping after
        // a reload. The reader also gets whether the document already holds a record.
        ImportResult result;
        if (nLinkType == kLinkDatSpectrum)
            result = importDatSpectrum(context, strPath, doc.pFirstRecord != nullptr, 5.0, 0, false);
        else if (nLinkType == kLinkSingleAcceleration)
            result = importSingleAccelerationFile(context, strPath);
        else
            result = importTimeAccelerationFile(context, strPath);
        EXPECT_NE(result.pRecord, nullptr);
        if (result.pRecord != nullptr) {
            // The imported record stays in the document's chain (the first test finds it as
            // doc.pFirstRecord); only its link fields are set here.
            result.pRecord->strLinkFile = strPath;
            result.pRecord->nLinkType = nLinkType;
        }
        // Cleared so each test's console checks see the reload's output alone, not the import's.
        console.clear();
        return result.pRecord;
    }

    // A header line "count step" followed by count values cycling 0 to 4. Example: thText(3, 0.1)
    // gives "3 0.1\n0\n1\n2\n".
    static QByteArray thText(int nCount, double dStep)
    {
        QByteArray text = QByteArray::number(nCount) + " " + QByteArray::number(dStep) + "\n";
        for (int i = 0; i < nCount; ++i)
            text += QByteArray::number(i % 5) + "\n";
        return text;
    }
};

TEST_F(LinkReloadTest, ALongerTextFileReloadsIntoALongerCurveOfTheSameRecord)
{
    const QString strPath = writeFile(QStringLiteral("long.th"), thText(200, 0.01));
    CRecord* pRecord = importLinked(strPath, kLinkSingleAcceleration);
    ASSERT_NE(pRecord, nullptr);
    const QString strName = pRecord->curveName(0);
    const COLORREF clr = pRecord->pLineColor[0];
    // Same file name, so the existing link now points at 300 points with step 0.02 instead of 200
    // at 0.01.
    writeFile(QStringLiteral("long.th"), thText(300, 0.02));

    EXPECT_EQ(reloadFromLinks(context), 1);
    EXPECT_EQ(doc.pFirstRecord, pRecord);
    EXPECT_EQ(pRecord->pNumPoints[0], 300);
    EXPECT_EQ(pRecord->nPointCount, 300);
    EXPECT_EQ(pRecord->ppX[0].size(), 300u);
    // The expected time is computed in double and cast, matching the float the record stores for
    // 299 steps of 0.02.
    EXPECT_EQ(pRecord->ppX[0][299], static_cast<float>(299 * 0.02));
    EXPECT_EQ(pRecord->curveName(0), strName);
    EXPECT_EQ(pRecord->pLineColor[0], clr);
    EXPECT_EQ(console.text(), "");
}

TEST_F(LinkReloadTest, AnUnevenTimeAccelerationFileReloadsWithoutTheStepCheck)
{
    const QString strPath = writeFile(QStringLiteral("ta.dat"), "0 1\n0.01 2\n0.02 3\n");
    CRecord* pRecord = importLinked(strPath, kLinkTimeAcceleration);
    ASSERT_NE(pRecord, nullptr);
    // "0.01" and "0.03" are as certain as "0.022", the finest line of their decade: no even
    // record rounds to these times.
    writeFile(QStringLiteral("ta.dat"), "0 1\n0.01 2\n0.022 3\n0.03 4 *\n");

    ImportContext reloadContext{doc, questions, {}};
    // The uneven times, and the extra field on the last line, come back exactly as written, with
    // nothing printed.
    EXPECT_TRUE(reloadTimeAccelerationLink(doc, *pRecord, strPath));
    EXPECT_EQ(curvePoints(*pRecord, 0),
              (std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {0.01f, 2.0f}, {0.022f, 3.0f}, {0.03f, 4.0f}}));
    EXPECT_EQ(console.text(), "");
}

// A linked file whose times are printed to three decimals at a rate whose step is no round
// decimal reloads as the import reads it: whole and evenly sampled, each time within half a
// printed unit of the file's (before, with the times as printed: steps of 0.004 s and 0.003 s
// at 256 Hz). A file no even record explains reloads with its times as printed: the reload
// makes no step check.
TEST_F(LinkReloadTest, TimesAnEvenRecordPrintsReloadEvenlySampled)
{
    // This first file only creates the linked record; every case below overwrites the same path
    // and reloads the same record.
    const QString strPath = writeFile(QStringLiteral("rate.dat"), "0 1\n0.01 2\n0.02 3\n");
    CRecord* pRecord = importLinked(strPath, kLinkTimeAcceleration);
    ASSERT_NE(pRecord, nullptr);
    for (const acceltest::PrintedRateFile& f : acceltest::kPrintedRateFiles) {
        SCOPED_TRACE(f.szName);
        // Times printed to three decimals may sit up to 0.0005 from i * step; the extra 1e-6
        // allows for float rounding.
        const double dStep = 1.0 / f.dRate;
        writeFile(QStringLiteral("rate.dat"), acceltest::printedTimesText(dStep, f.nCount, 3));

        ASSERT_TRUE(reloadTimeAccelerationLink(doc, *pRecord, strPath));

        ASSERT_EQ(pRecord->pNumPoints[0], f.nCount);
        const std::vector<float>& x = pRecord->ppX[0];
        EXPECT_TRUE(evenRecordOfFloats(x.data(), static_cast<std::size_t>(f.nCount)).bExplained);
        for (int i = 0; i < f.nCount; ++i)
            ASSERT_LE(std::fabs(x[static_cast<std::size_t>(i)] - i * dStep), 0.0005 + 1e-6) << i;
    }
    for (const acceltest::UnevenPrintedFile& f : acceltest::kUnevenPrintedFiles) {
        SCOPED_TRACE(f.szName);
        // 2000 lines printed to three decimals. Each reloaded time must equal the float parse of
        // its line's first field, showing that no spacing was imposed.
        const QByteArray text = acceltest::printedTimesText(f.dStep, 2000, 3, 1000, f.dShift);
        writeFile(QStringLiteral("rate.dat"), text);

        ASSERT_TRUE(reloadTimeAccelerationLink(doc, *pRecord, strPath));

        ASSERT_EQ(pRecord->pNumPoints[0], 2000);
        const QList<QByteArray> lines = text.split('\n');
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(pRecord->ppX[0][static_cast<std::size_t>(i)], lines[i].split(' ')[0].toFloat()) << i;
    }
    EXPECT_EQ(console.text(), "");
}

// A linked file whose times are printed no finer than their step, with a line left out, reloads
// with its times as printed: the reload makes no step check, and no sample is moved to hide the
// line left out. A line written twice is refused as the import refuses it, the record kept as
// it was. (Before, both reloaded as an even record a hair slower or faster, every time after
// the line moved by up to half a step.)
TEST_F(LinkReloadTest, TimesPrintedNoFinerThanTheirStepReloadAsPrintedOrAreRefusedWhenALineIsTwice)
{
    const QString strPath = writeFile(QStringLiteral("coarse.dat"), "0 1\n0.01 2\n0.02 3\n");
    CRecord* pRecord = importLinked(strPath, kLinkTimeAcceleration);
    ASSERT_NE(pRecord, nullptr);
    for (const acceltest::CoarsePrintFile& f : acceltest::kCoarsePrintFiles) {
        SCOPED_TRACE(f.szName);
        // Taken per case because a refused reload must leave the values of the previous case, not
        // those of the first import.
        const std::vector<float> before = pRecord->ppX[0];
        console.clear();
        writeFile(QStringLiteral("coarse.dat"), acceltest::coarsePrintText(f));

        const bool bReloaded = reloadTimeAccelerationLink(doc, *pRecord, strPath);

        if (f.bTwice) {
            EXPECT_FALSE(bReloaded);
            EXPECT_EQ(pRecord->ppX[0], before);
            // The reported line is the case's nLine plus 2.
            EXPECT_EQ(console.text(), "ERROR: File " + strPath.toStdString() + ", line " + std::to_string(f.nLine + 2) +
                                          ": the time is not greater than the time on the line before.\r\n");
        } else {
            EXPECT_TRUE(bReloaded);
            EXPECT_EQ(pRecord->ppX[0], acceltest::coarsePrintFloats(f));
            EXPECT_EQ(console.text(), "");
        }
    }
}

TEST_F(LinkReloadTest, AnUnchangedDatSpectrumReportsItselfAddedAgain)
{
    const QString strPath = writeFile(QStringLiteral("rs.dat"), "1 0.5\n2 0.8\n5 1.2\n10 0.9\n");
    CRecord* pRecord = importLinked(strPath, kLinkDatSpectrum);
    ASSERT_NE(pRecord, nullptr);
    const auto before = curvePoints(*pRecord, 0);

    // Reloading an unchanged spectrum still counts as a reload and prints the "added" message.
    // Points and the import's damping of 5 stay as they were.
    EXPECT_EQ(reloadFromLinks(context), 1);
    EXPECT_EQ(curvePoints(*pRecord, 0), before);
    EXPECT_EQ(pRecord->pDamping[0], 5.0f);
    EXPECT_EQ(console.text(), "Spectrum rs.dat added in the project.\r\n");
}

TEST_F(LinkReloadTest, ADatFileOfOtherLengthResizesEveryCurve)
{
    const QString strPath = writeFile(QStringLiteral("two.dat"), "1 0.5 0.6\n2 0.8 0.9\n5 1.2 1.3\n10 0.9 1.0\n");
    CRecord* pRecord = importLinked(strPath, kLinkDatSpectrum);
    ASSERT_NE(pRecord, nullptr);
    ASSERT_EQ(pRecord->nCurveCount, 2);
    // The file grows from 4 rows to 6, so both curves must grow. The last row "20 0.7 0.8" gives x
    // 20 and curve 1's y 0.8.
    writeFile(QStringLiteral("two.dat"), "1 0.5 0.6\n2 0.8 0.9\n3 1 1.1\n5 1.2 1.3\n10 0.9 1.0\n20 0.7 0.8\n");

    ASSERT_TRUE(reloadDatSpectrumLink(context, *pRecord, strPath));
    EXPECT_EQ(pRecord->nPointCount, 6);
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const auto k = static_cast<std::size_t>(c);
        EXPECT_EQ(pRecord->pNumPoints[k], 6);
        EXPECT_EQ(pRecord->ppX[k].size(), 6u);
        EXPECT_EQ(pRecord->ppY[k].size(), 6u);
        EXPECT_EQ(pRecord->ppX[k][5], 20.0f);
    }
    EXPECT_EQ(pRecord->ppY[1][5], 0.8f);
}

TEST_F(LinkReloadTest, RefusedReloadsLeaveTheRecordAsItWas)
{
    const QString strDat = writeFile(QStringLiteral("rs.dat"), "1 0.5 0.6\n2 0.8 0.9\n5 1.2 1.3\n10 0.9 1.0\n");
    const QString strTh = writeFile(QStringLiteral("a.th"), thText(10, 0.01));
    CRecord* pDat = importLinked(strDat, kLinkDatSpectrum);
    CRecord* pTh = importLinked(strTh, kLinkSingleAcceleration);
    ASSERT_NE(pDat, nullptr);
    ASSERT_NE(pTh, nullptr);
    const auto datBefore = curvePoints(*pDat, 1);
    const auto thBefore = curvePoints(*pTh, 0);

    struct Case {
        const char* szName;
        CRecord* pRecord;
        QString strPath;
        const char* szText;
    };
    // Each case breaks one file while the other stays valid. The TH cases include step sizes whose
    // computed times leave the float range or repeat once stored as floats.
    const Case cases[] = {
        {"empty DAT file", pDat, strDat, ""},
        {"DAT file of one column", pDat, strDat, "1\n2\n3\n"},
        {"DAT file of fewer columns than curves", pDat, strDat, "1 0.5\n2 0.8\n5 1.2\n10 0.9\n"},
        {"DAT line of text", pDat, strDat, "1 0.5 0.6\n2 x 0.9\n5 1.2 1.3\n"},
        {"DAT negative frequency", pDat, strDat, "1 0.5 0.6\n-2 0.8 0.9\n5 1.2 1.3\n"},
        {"TH count mismatch", pTh, strTh, "5 0.01\n1\n2\n"},
        {"TH header of text", pTh, strTh, "TH file\n1\n2\n"},
        {"TH step whose times leave the float range", pTh, strTh, "5 1e38\n1\n2\n3\n4\n5\n"},
        {"TH step whose times repeat in single precision", pTh, strTh, "5 1e-45\n1\n2\n3\n4\n5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // writeFile takes a name inside the temporary folder, hence only the file name of the
        // stored path.
        writeFile(QFileInfo(c.strPath).fileName(), c.szText);
        console.clear();
        // The other record's file is intact and reloads.
        EXPECT_EQ(reloadFromLinks(context), 1);
        EXPECT_EQ(curvePoints(*pDat, 1), datBefore);
        EXPECT_EQ(curvePoints(*pTh, 0), thBefore);
        EXPECT_TRUE(console.contains("ERROR: File " + c.strPath.toStdString() + " load failed.\r\n"));
        // Put the other file back.
        writeFile(QStringLiteral("rs.dat"), "1 0.5 0.6\n2 0.8 0.9\n5 1.2 1.3\n10 0.9 1.0\n");
        writeFile(QStringLiteral("a.th"), thText(10, 0.01));
    }
}

// A FIFO would hold the reload (and the opening of the project) for ever, a device would be read
// without end: anything but a regular file fails to load, and the other links reload.
TEST_F(LinkReloadTest, ALinkToAnythingButARegularFileFailsToLoadAndTheOthersReload)
{
    const QString strDat = writeFile(QStringLiteral("rs.dat"), "1 0.5 0.6\n2 0.8 0.9\n5 1.2 1.3\n10 0.9 1.0\n");
    const QString strSingle = writeFile(QStringLiteral("a.th"), thText(10, 0.01));
    const QString strTimed = writeFile(QStringLiteral("t.th"), "0 1\n0.01 2\n0.02 3\n0.03 4\n");
    CRecord* records[] = {importLinked(strDat, kLinkDatSpectrum), importLinked(strSingle, kLinkSingleAcceleration),
                          importLinked(strTimed, kLinkTimeAcceleration)};
    for (CRecord* pRecord : records)
        ASSERT_NE(pRecord, nullptr);

    int nReplaced = 0;
    for (const testsupport::NotAFile kind : testsupport::kAllNotAFiles) {
        for (CRecord* pReplaced : records) {
            SCOPED_TRACE(std::string(testsupport::notAFileName(kind)) + " in place of " + pReplaced->strLinkFile.toStdString());
            const std::vector<std::pair<float, float>> before[] = {curvePoints(*records[0], 1), curvePoints(*records[1], 0),
                                                                   curvePoints(*records[2], 0)};
            const QString strOwn = pReplaced->strLinkFile;
            // A fresh name per substitution (nReplaced) lets each kind be made in its own entry.
            pReplaced->strLinkFile = testsupport::makeNotAFile(tempDir, QStringLiteral("entry%1.th").arg(nReplaced++), kind);
            console.clear();
            questions.messages.clear();

            // Two of the three records reload, and the one pointing at a non-file fails. The
            // failure must be reported as a load failure, not as the missing-file warning.
            EXPECT_EQ(reloadFromLinks(context), 2);

            EXPECT_TRUE(console.contains("ERROR: File " + pReplaced->strLinkFile.toStdString() + " load failed.\r\n"))
                << console.text();
            EXPECT_FALSE(console.contains("WARNING:")) << console.text();
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(curvePoints(*records[i], i == 0 ? 1 : 0), before[i]);
            // Opening the non-file may or may not raise the one "Error opening the file."
            // question; nothing else is allowed.
            EXPECT_TRUE(questions.messages.empty() || questions.messages
                                                          == std::vector<std::string>{"Error opening the file."});
            // The link is restored so the next substitution starts from three valid links.
            pReplaced->strLinkFile = strOwn;
        }
    }
}

TEST_F(LinkReloadTest, ALinkTypeThisProgramCannotReadIsReportedAndKeepsTheRecord)
{
    const QString strPath = writeFile(QStringLiteral("other.th"), thText(4, 0.5));
    CRecord* pRecord = importLinked(strPath, kLinkSingleAcceleration);
    ASSERT_NE(pRecord, nullptr);
    // Link type 4 is one no reader handles here: the reload counts 0 and the record keeps its old
    // points even though its file changed.
    pRecord->nLinkType = 4;
    const auto before = curvePoints(*pRecord, 0);
    writeFile(QStringLiteral("other.th"), thText(6, 0.5));
    EXPECT_EQ(reloadFromLinks(context), 0);
    EXPECT_EQ(curvePoints(*pRecord, 0), before);
    EXPECT_EQ(console.text(), "ERROR: File " + strPath.toStdString() + " load failed.\r\n");
}

TEST_F(LinkReloadTest, AMissingDatFileIsReportedOnce)
{
    // A record outside the document, given straight to the DAT reload with a path that does not
    // exist: exactly one error question is raised.
    std::unique_ptr<CRecord> pRecord(
        makeCurveRecord(CRecord::kSpectra, QStringLiteral("s"), {{1.0f, 2.0f}, {2.0f, 3.0f}}));
    EXPECT_FALSE(reloadDatSpectrumLink(context, *pRecord, tempDir.filePath(QStringLiteral("gone.dat"))));
    EXPECT_EQ(questions.messages, (std::vector<std::string>{"Error opening the file."}));
}

TEST_F(LinkReloadTest, ALinkWhoseFileIsMissingKeepsItsDataWithAWarningOfWhatItHolds)
{
    // A file gone while its project is open leaves the values read from it; a project opened
    // without the file has none, as it stores no values of linked records: its points are 0.
    struct MissingLinkCase {
        const char* szName;
        bool bReadBeforeTheFileWent;
        const char* szWarning;
    };
    // The only difference between the cases is whether the curve was zeroed, so the second half of
    // the warning follows from the values the record holds.
    const MissingLinkCase cases[] = {
        {"file gone while the project is open", true, "; the record keeps the data it holds.\r\n"},
        {"project opened without the file", false,
         "; a project stores no values of linked records, so every point of the record is 0.\r\n"},
    };
    for (const MissingLinkCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The chain is emptied first so each case has a single linked record and reloadFromLinks
        // counts only it.
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        const QString strPath = writeFile(QStringLiteral("gone.th"), thText(4, 0.5));
        CRecord* pRecord = importLinked(strPath, kLinkSingleAcceleration);
        ASSERT_NE(pRecord, nullptr);
        if (!c.bReadBeforeTheFileWent) {
            std::fill(pRecord->ppX[0].begin(), pRecord->ppX[0].end(), 0.0f);
            std::fill(pRecord->ppY[0].begin(), pRecord->ppY[0].end(), 0.0f);
        }
        const auto before = curvePoints(*pRecord, 0);
        QFile::remove(strPath);

        EXPECT_EQ(reloadFromLinks(context), 0);

        EXPECT_EQ(curvePoints(*pRecord, 0), before);
        EXPECT_EQ(console.text(), "WARNING: Linked file " + strPath.toStdString() + " not found" + c.szWarning);
    }
}

TEST_F(LinkReloadTest, RelativeLinksAreReadFromTheProjectFolder)
{
    const QString strPath = writeFile(QStringLiteral("rel.th"), thText(3, 0.1));
    CRecord* pRecord = importLinked(strPath, kLinkSingleAcceleration);
    ASSERT_NE(pRecord, nullptr);
    // A relative link is resolved against the folder of doc.strProjectPath, here the temporary
    // folder holding rel.th.
    pRecord->strLinkFile = QStringLiteral("./rel.th");
    doc.strProjectPath = tempDir.filePath(QStringLiteral("project.trp"));
    writeFile(QStringLiteral("rel.th"), thText(7, 0.1));
    EXPECT_EQ(reloadFromLinks(context), 1);
    EXPECT_EQ(pRecord->pNumPoints[0], 7);
}

TEST_F(LinkReloadTest, TheReloadRefreshesEverythingAtItsEnd)
{
    testsupport::RecordingFrame frame;
    doc.pMainFrame = &frame;
    reloadFromLinks(context);
    // Reset before the checks so the document keeps no pointer to the local frame.
    doc.pMainFrame = nullptr;
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"refresh 1"}));
}

TEST(LinkTypes, OnlyTheTwoTimedFormatsCanBeLinked)
{
    // Only the two timed acceleration formats map to a link type; the raw format and 0 both give
    // kLinkNone.
    EXPECT_EQ(linkTypeOfAccelFileType(AccelImportQuestions::kSingleAcceleration), kLinkSingleAcceleration);
    EXPECT_EQ(linkTypeOfAccelFileType(AccelImportQuestions::kTimeAcceleration), kLinkTimeAcceleration);
    EXPECT_EQ(linkTypeOfAccelFileType(AccelImportQuestions::kRawFormat), kLinkNone);
    EXPECT_EQ(linkTypeOfAccelFileType(0), kLinkNone);
}

} // namespace
