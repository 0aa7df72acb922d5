/*
 * Tests the import of VM files, XML projects whose sets hold spectra and accelerograms, through
 * importVmSpectra, importVmAccelerograms and importSpectraVmCommand. Each test either writes a
 * file into the temporary directory with writeVm and accel or takes one from the test data. It
 * then runs an import against the shared context and reads back the record chain from
 * doc.pFirstRecord, the console text, the VmImportSummary counts and whether the file still
 * exists. Loops that compare exact console text or record lists clear the console and free the
 * chain between cases, so nothing carries over. Tests that check refreshes or the accelerogram
 * command's summary set a RecordingFrame as doc.pMainFrame.
 */
#include "io/vm_import.h"

#include "accel_import_test_support.h"
#include "core/color.h"
#include "core/curve_ref.h"
#include "core/curve_style_limits.h"
#include "core/finite_values.h"
#include "io/vm_export.h"
#include "support/damage_sweep.h"
#include "support/recording_frame.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

using acceltest::AccelImportTest;
using testsupport::curvePoints;
using testsupport::lastRecord;
using testsupport::recordCount;

// Adds file builders and a chain reader to AccelImportTest, whose doc, context, console, questions
// and tempDir the tests use unqualified.
class VmImportTest : public AccelImportTest {
protected:
    // Wraps strBody in an XML declaration and a project root in the namespace urn:x, writes it
    // through writeFile and returns the path the import calls take.
    QString writeVm(const char* szName, const std::string& strBody, const char* szVersion = "2")
    {
        std::string strText = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project xmlns=\"urn:x\"";
        // szVersion becomes the root's version attribute; nullptr leaves the attribute out, which
        // is how the tests write the older layout.
        if (szVersion != nullptr)
            strText += std::string(" version=\"") + szVersion + "\"";
        // strBody goes in as given, so a test can put elements of either layout, or nothing,
        // inside the root.
        strText += ">\n" + strBody + "</project>\n";
        return writeFile(QString::fromUtf8(szName), QByteArray::fromStdString(strText));
    }
    // Builds one accel element. The arguments are pasted in without escaping, so callers pass only
    // text that needs none in XML, and an empty szName yields name="" rather than no attribute.
    static std::string accel(const char* szName, const char* szStep, const char* szPoints, const char* szData)
    {
        return std::string("<accel name=\"") + szName + "\" time_step=\"" + szStep + "\" num_points=\"" + szPoints +
               "\"><data>" + szData + "</data></accel>";
    }
    // Collects the chain from doc.pFirstRecord in its order. The pointers stay owned by doc and
    // become invalid once a test deletes the chain.
    std::vector<CRecord*> records() const
    {
        std::vector<CRecord*> all;
        for (CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
            all.push_back(p);
        return all;
    }
};

// A VM file the program wrote, cut at every length or with any byte changed, adds spectra that
// hold only finite floats (points, damping, ZPA) with ascending frequencies and a pen width the
// program draws, or adds nothing.
TEST_F(VmImportTest, EveryDamageOfAWrittenFileAddsOnlySoundSpectra)
{
    // Two points with rising frequencies and a damping of 5, so the undamaged export holds one
    // valid spectrum whose every field the sweep can break.
    CRecord* pWritten = testsupport::makeCurveRecord(CRecord::kSpectra, QStringLiteral("s"), {{0.5f, 1.25f}, {2.0f, 0.25f}});
    pWritten->pDamping[0] = 5.0f;
    const CurveSelection selection{SelectedCurve{CurveRef{pWritten->nId, 0}, std::nullopt}};
    QString strDefaultName;
    // The exported text is the base every damaged copy is made from. The record it came from is
    // freed at once, since only the bytes are needed.
    const QByteArray whole = QByteArray::fromStdString(vmExportText(pWritten, selection, strDefaultName));
    deleteRecordChain(pWritten);
    const QString strPath = writeFile(QStringLiteral("damaged.vm"), whole);
    // The undamaged file must give exactly one record, so the sweep starts from a file the
    // importer accepts. That record is then freed so each copy is judged against an empty
    // document.
    importVmSpectra(context, strPath, true);
    ASSERT_EQ(recordCount(doc.pFirstRecord), 1);
    deleteRecordChain(doc.pFirstRecord);
    doc.pFirstRecord = nullptr;
    // Every damaged copy made by the two named mutators is written over the same path and imported
    // with accelerograms. The callback returns whether every added record is sound, and the count
    // of copies that were not must be zero. A copy that adds nothing passes, because the loop over
    // an empty chain leaves bSound true.
    const int nUnsafe = testsupport::countUnsafeDamage(
        whole, {testsupport::toLetter, testsupport::neighbour}, [&](const QByteArray& bytes) {
            writeFile(QStringLiteral("damaged.vm"), bytes);
            // Cleared per copy so the text does not pile up across the sweep.
            console.clear();
            importVmSpectra(context, strPath, true);
            bool bSound = true;
            for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext) {
                // A record needs at least one curve, and curvesNotFinite must find nothing in it.
                bSound = bSound && curvesNotFinite(*p).isEmpty() && p->nCurveCount >= 1;
                for (int c = 0; c < p->nCurveCount && bSound; ++c) {
                    const auto k = static_cast<std::size_t>(c);
                    // Plain assignment is enough here: the loop condition lets this run only while
                    // bSound is still true.
                    bSound = isCurveLineWidth(p->pLineWidth[k]);
                    // Frequencies must not fall from one point to the next. Equal neighbours pass
                    // because of >=, and a curve of 0 or 1 point skips the loop.
                    for (int i = 1; i < p->pNumPoints[k]; ++i)
                        bSound = bSound && p->ppX[k][static_cast<std::size_t>(i)] >= p->ppX[k][static_cast<std::size_t>(i - 1)];
                }
            }
            // The chain is freed before the verdict is returned, so the next copy starts from an
            // empty document.
            deleteRecordChain(doc.pFirstRecord);
            doc.pFirstRecord = nullptr;
            return bSound;
        });
    EXPECT_EQ(nUnsafe, 0);
}

TEST_F(VmImportTest, SetsGiveOneSpectrumRecordPerSpectrumWithItsAttributes)
{
    const QString strPath = dataFile("kelvar_sets.vm");
    // With false the accelerograms themselves are not read, so nAccelerograms stays 0. The spectra
    // calculated for an accelerogram still come in, as the fourth record.
    const VmImportSummary summary = importVmSpectra(context, strPath, false);
    EXPECT_EQ(summary.nSpectra, 4);
    EXPECT_EQ(summary.nAccelerograms, 0);
    EXPECT_TRUE(summary.bComplete);
    const std::vector<CRecord*> all = records();
    ASSERT_EQ(all.size(), 4u);

    const CRecord& first = *all[0];
    EXPECT_EQ(first.nKind, CRecord::kSpectra);
    EXPECT_EQ(first.strSourceFile, strPath);
    // The short name and the curve name are both the name read from the file.
    EXPECT_EQ(first.strShortName, QString::fromUtf8("Отм. 12.0"));
    EXPECT_EQ(first.curveName(0), QString::fromUtf8("Отм. 12.0"));
    EXPECT_EQ(curvePoints(first, 0),
              (std::vector<std::pair<float, float>>{{1.0f, 0.2f}, {2.0f, 0.5f}, {5.0f, 1.1f}, {10.0f, 0.8f}, {33.0f, 0.3f}}));
    EXPECT_EQ(first.pDamping[0], 5.0f);
    EXPECT_EQ(first.pLineColor[0], makeRgb(255, 0, 0));
    EXPECT_EQ(first.pLineWidth[0], 2);
    EXPECT_EQ(first.pMarkerStyle[0], 1);

    EXPECT_EQ(all[1]->curveName(0), QStringLiteral("Floor-X"));
    EXPECT_EQ(all[1]->pLineColor[0], makeRgb(75, 150, 255));
    EXPECT_EQ(all[1]->pLineWidth[0], 3);
    EXPECT_EQ(all[1]->pDamping[0], 2.0f);
    EXPECT_EQ(all[2]->curveName(0), QStringLiteral("Floor-Y"));
    // A spectrum without a width takes the settings' default pen width, and it does not inherit
    // the previous spectrum's colour.
    EXPECT_EQ(all[2]->pLineWidth[0], CSettings::instance().defaultPenWidth());
    EXPECT_NE(all[2]->pLineColor[0], makeRgb(75, 150, 255));
    // The calculated spectra of an accelerogram are named after it.
    EXPECT_EQ(all[3]->strShortName, QStringLiteral("calc"));

    // Each added spectrum writes one line ending in \r\n, in file order, and a clean file writes
    // nothing else.
    EXPECT_EQ(console.text(), "Spectrum Отм. 12.0 added in the project.\r\nSpectrum Floor-X added in the project.\r\n"
                              "Spectrum Floor-Y added in the project.\r\nSpectrum calc added in the project.\r\n");
}

TEST_F(VmImportTest, FinishReadsTheAccelerogramsTooAndRefreshes)
{
    // The frame records the calls made to it. It is attached only for this import and detached
    // right after, since it lives on this test's stack.
    testsupport::RecordingFrame frame;
    doc.pMainFrame = &frame;
    // With true the accelerograms are read as well, and the single accelerogram lands after the
    // four spectra at the end of the chain.
    const VmImportSummary summary = importVmSpectra(context, dataFile("kelvar_sets.vm"), true);
    doc.pMainFrame = nullptr;
    EXPECT_EQ(summary.nSpectra, 4);
    EXPECT_EQ(summary.nAccelerograms, 1);
    const CRecord& accel = *lastRecord(doc.pFirstRecord);
    EXPECT_EQ(accel.nKind, CRecord::kAccelerograms);
    EXPECT_EQ(accel.curveName(0), QStringLiteral("Record A"));
    // Times run from 0 in steps of the accel's time_step: 0, 0.005 and 0.01 for three values.
    EXPECT_EQ(curvePoints(accel, 0),
              (std::vector<std::pair<float, float>>{{0.0f, 0.1f}, {0.005f, -0.2f}, {0.01f, 0.3f}}));
    // The last call the frame saw is a refresh, and the import leaves the document modified.
    EXPECT_EQ(frame.calls.back(), "refresh 1");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(VmImportTest, TheOlderLayoutIsReadWithoutAVersion)
{
    // The older-layout file carries no version, yet its one spectrum is read with its colour and
    // damping.
    const VmImportSummary summary = importVmSpectra(context, dataFile("kelvar_old_layout.vm"), false);
    EXPECT_EQ(summary.nSpectra, 1);
    ASSERT_NE(doc.pFirstRecord, nullptr);
    const CRecord& record = *doc.pFirstRecord;
    EXPECT_EQ(record.curveName(0), QStringLiteral("S1"));
    EXPECT_EQ(record.pLineColor[0], makeRgb(128, 0, 0));
    EXPECT_EQ(record.pDamping[0], 7.0f);
    EXPECT_EQ(curvePoints(record, 0),
              (std::vector<std::pair<float, float>>{{1.0f, 0.5f}, {2.5f, 0.9f}, {20.0f, 0.4f}}));
}

TEST_F(VmImportTest, PointTextIsTakenInPairsAndNamesAreMadeUnique)
{
    // &amp; in the name is decoded to &. The point text mixes a newline and a double space: any
    // whitespace separates values, values are taken as frequency-then-value pairs, and the lone 5
    // is left over.
    const QString strPath = writeVm("p.vm", "<set name=\"s\"><spectrums><spectrum name=\"A&amp;B\" damp=\"0.05\">"
                                            "1 2\n3  4 5</spectrum></spectrums></set>");
    // The same file is imported twice, so the second spectrum's name clashes and gets the suffix
    // (1).
    importVmSpectra(context, strPath, false);
    importVmSpectra(context, strPath, false);
    const std::vector<CRecord*> all = records();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(curvePoints(*all[0], 0), (std::vector<std::pair<float, float>>{{1.0f, 2.0f}, {3.0f, 4.0f}}));
    EXPECT_EQ(all[0]->curveName(0), QStringLiteral("A&B"));
    EXPECT_EQ(all[1]->curveName(0), QStringLiteral("A&B(1)"));
    // The unpaired last value is dropped, but not in silence.
    EXPECT_EQ(console.count("WARNING: The VM file " + strPath.toStdString() +
                            ": the points of the spectrum \"A&B\" end with a value without its pair; that value was "
                            "not read.\r\n"),
              2u);
}

TEST_F(VmImportTest, ARefusedSpectrumEndsItsSetOnly)
{
    questions.coincidentModes = {1};
    // Set a holds a valid spectrum, one with a negative frequency and another valid one; set b
    // holds one valid spectrum. Version 3 is used so the removal setting would apply.
    const QString strPath = writeVm("bad.vm",
                                    "<set name=\"a\"><spectrums>"
                                    "<spectrum name=\"ok\" damp=\"0.05\">1 1 2 2</spectrum>"
                                    "<spectrum name=\"neg\" damp=\"0.05\">1 1 -2 2</spectrum>"
                                    "<spectrum name=\"after\" damp=\"0.05\">1 1 2 2</spectrum>"
                                    "</spectrums></set>"
                                    "<set name=\"b\"><spectrums><spectrum name=\"next\" damp=\"0.05\">1 1 2 2</spectrum>"
                                    "</spectrums></set>",
                                    "3");
    CSettings::instance().setRemoveVmAfterLoad(true);
    // The refusal stops set a at neg, so after is never read, but set b is still read: two spectra
    // and an incomplete summary.
    const VmImportSummary summary = importVmSpectra(context, strPath, false);
    EXPECT_EQ(summary.nSpectra, 2);
    EXPECT_FALSE(summary.bComplete);
    const std::vector<CRecord*> all = records();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->curveName(0), QStringLiteral("a-ok"));
    EXPECT_EQ(all[1]->curveName(0), QStringLiteral("next"));
    // The refusal appears as an ERROR line quoting the fault.
    EXPECT_TRUE(console.contains("ERROR: line 2 negative frequencies\r\n"));
    // Not everything was imported: the file stays.
    EXPECT_TRUE(QFile::exists(strPath));
}

TEST_F(VmImportTest, RemoveVmAfterLoadDeletesOnlyWhollyImportedFilesOfVersion3)
{
    const std::string strBody = "<set name=\"s\"><spectrums><spectrum name=\"x\" damp=\"0.05\">1 1 2 2</spectrum>"
                                "</spectrums></set>";
    struct Case {
        const char* szVersion;
        bool bSetting;
        bool bDeleted;
    };
    // Only version 3 with the setting on deletes the file. Version 2 with the setting on, and
    // version 3 with it off, both keep it.
    const Case cases[] = {{"3", true, true}, {"2", true, false}, {"3", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szVersion) + (c.bSetting ? " on" : " off"));
        CSettings::instance().setRemoveVmAfterLoad(c.bSetting);
        // Each case rewrites drop.vm, so a file deleted by an earlier case exists again before the
        // import.
        const QString strPath = writeVm("drop.vm", strBody, c.szVersion);
        importVmSpectra(context, strPath, false);
        EXPECT_EQ(QFile::exists(strPath), !c.bDeleted);
    }
    // Deletion happens at once rather than being queued: doc.filesToDelete stays empty after all
    // three cases.
    EXPECT_TRUE(doc.filesToDelete.empty());
}

TEST_F(VmImportTest, AMalformedFileIsReportedOnceAndWhatPrecedesTheErrorIsImported)
{
    // The text breaks off in the middle of a start tag, after one complete set.
    const QString strPath = writeFile(QStringLiteral("broken.vm"),
                                      "<?xml version=\"1.0\"?>\n<project version=\"3\"><set name=\"s\"><spectrums>"
                                      "<spectrum name=\"x\" damp=\"0.05\">1 1 2 2</spectrum></spectrums></set><se");
    CSettings::instance().setRemoveVmAfterLoad(true);
    // Even with version 3 and the removal setting on, an incomplete read keeps the file. The
    // spectrum read before the XML error still counts.
    const VmImportSummary summary = importVmSpectra(context, strPath, true);
    EXPECT_FALSE(summary.bComplete);
    // The XML error gives one ERROR line, not one per element left unread.
    EXPECT_EQ(console.count("ERROR:"), 1u);
    EXPECT_TRUE(console.contains("ERROR: The VM file " + strPath.toStdString() + " is not a well-formed XML document"));
    EXPECT_EQ(summary.nSpectra, 1);
    EXPECT_TRUE(QFile::exists(strPath));
}

TEST_F(VmImportTest, AMissingFileAddsNothingAndSaysSo)
{
    // The path lies in the temporary directory, but nothing is written there.
    const QString strPath = tempDir.filePath(QStringLiteral("none.vm"));
    const VmImportSummary summary = importVmSpectra(context, strPath, false);
    EXPECT_EQ(summary.nSpectra, 0);
    EXPECT_EQ(doc.pFirstRecord, nullptr);
    EXPECT_EQ(console.text(), "ERROR: The VM file " + strPath.toStdString() + " cannot be opened.\r\n");
    console.clear();
    // The accelerogram import reports the missing file by returning false.
    EXPECT_FALSE(importVmAccelerograms(context, strPath, false));
}

TEST_F(VmImportTest, ANamedAccelerogramWithoutCalculatedSpectraBringsTheAccelerogramsAlong)
{
    const QString strPath =
        writeVm("a.vm", "<set name=\"s\"><spectrums/><accels>" + accel("quake", "0.01", "2", "1 2") + "</accels></set>");
    // Even with false, this accelerogram comes in: nAccelerograms is 1 and it is the first record.
    const VmImportSummary summary = importVmSpectra(context, strPath, false);
    EXPECT_EQ(summary.nAccelerograms, 1);
    ASSERT_NE(doc.pFirstRecord, nullptr);
    EXPECT_EQ(doc.pFirstRecord->curveName(0), QStringLiteral("quake"));
}

TEST_F(VmImportTest, AccelerogramsTakeTheirPointCountStepAndValues)
{
    struct Case {
        const char* szName;
        const char* szStep;
        const char* szPoints;
        const char* szData;
        std::vector<std::pair<float, float>> points; // empty: no record
    };
    // Times are the point index times the step. With step 1e38 and 5 points the last time is 4e38,
    // above FLT_MAX of about 3.4e38, so the record is refused. With 8e37 the last time is 3.2e38
    // and fits; the expected times are the double products cast to float. One point makes only
    // time 0, so even step 3e38 is accepted. 1e-45 rounds to FLT_TRUE_MIN, about 1.4e-45, and
    // 2e-45 rounds to that same float, so five points repeat times and are refused, while two
    // points give 0 and FLT_TRUE_MIN.
    const Case cases[] = {
        {"four of six values", "0.01", "4", "1 2 3 4 5 6", {{0.0f, 1.0f}, {0.01f, 2.0f}, {0.02f, 3.0f}, {0.03f, 4.0f}}},
        {"step 0.005", "0.005", "3", "1\n2\t3", {{0.0f, 1.0f}, {0.005f, 2.0f}, {0.01f, 3.0f}}},
        {"a value that is no number", "1", "2", "x 2", {}},
        {"a value cut short by a letter", "1", "2", "1x5 2", {}},
        {"a point count cut short by a letter", "0.01", "2x", "1 2", {}},
        {"a step cut short by a letter", "0.0x", "2", "1 2", {}},
        {"three of four values", "0.01", "4", "1 2 3", {}},
        {"zero step", "0", "2", "1 2", {}},
        {"step 0.000", "0.000", "2", "1 2", {}},
        {"no points", "0.01", "0", "1 2", {}},
        {"empty data", "0.01", "2", "", {}},
        {"huge point count", "0.01", "2000000000", "1 2", {}},
        {"a step beyond float", "1e39", "2", "1 2", {}},
        {"times beyond float: last time 4e38", "1e38", "5", "1 2 3 4 5", {}},
        {"boundary: last time 3.2e38", "8e37", "5", "1 2 3 4 5",
         {{0.0f, 1.0f},
          {static_cast<float>(8e37), 2.0f},
          {static_cast<float>(2 * 8e37), 3.0f},
          {static_cast<float>(3 * 8e37), 4.0f},
          {static_cast<float>(4 * 8e37), 5.0f}}},
        {"boundary: one point stands at 0 whatever the step", "3e38", "1", "7", {{0.0f, 7.0f}}},
        {"times that repeat in single precision: 0, 1.4e-45, 1.4e-45, ...", "1e-45", "5", "1 2 3 4 5", {}},
        {"boundary: two points of 1e-45 s", "1e-45", "2", "1 2", {{0.0f, 1.0f}, {FLT_TRUE_MIN, 2.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Refused cases leave no record and accepted ones are deleted below, so each case starts
        // from an empty chain.
        doc.pFirstRecord = nullptr;
        const QString strPath =
            writeVm("acc.vm", "<set name=\"s\"><accels>" + accel("a", c.szStep, c.szPoints, c.szData) + "</accels></set>");
        VmImportSummary summary;
        // true marks the read as part of a spectra import. The call returns true even when the
        // accelerogram is refused; the refusal shows only in summary.bComplete and the console.
        EXPECT_TRUE(importVmAccelerograms(context, strPath, true, &summary));
        if (c.points.empty()) {
            EXPECT_EQ(doc.pFirstRecord, nullptr);
            EXPECT_FALSE(summary.bComplete);
        } else {
            ASSERT_NE(doc.pFirstRecord, nullptr);
            EXPECT_EQ(curvePoints(*doc.pFirstRecord, 0), c.points);
            // One accel gives one record, so deleting the head empties the chain.
            delete doc.pFirstRecord;
            doc.pFirstRecord = nullptr;
        }
        // Read as part of a spectra import, only what could not be read is reported.
        EXPECT_TRUE(questions.messages.empty());
        // A refusal writes both a WARNING and the "not all accelerograms" line; an accepted case
        // writes neither.
        EXPECT_EQ(console.contains("WARNING:"), c.points.empty());
        EXPECT_EQ(console.contains("not all accelerograms"), c.points.empty());
        console.clear();
    }
}

TEST_F(VmImportTest, TheMenuCommandNamesNamelessAccelerogramsAfterTheFileAndReports)
{
    testsupport::RecordingFrame frame;
    doc.pMainFrame = &frame;
    // Four accels: one nameless, two both named dup, and one whose name holds a Windows path.
    const QString strPath = writeVm("named.vm", "<set name=\"s\"><accels>" + accel("", "0.01", "2", "1 2") +
                                                    accel("dup", "0.01", "2", "1 2") + accel("dup", "0.01", "2", "1 2") +
                                                    accel("C:\\rec\\A/B", "0.01", "2", "1 2") + "</accels></set>");
    // false takes the menu-command path: names are completed and a summary line is written to the
    // console.
    EXPECT_TRUE(importVmAccelerograms(context, strPath, false));
    const std::vector<CRecord*> all = records();
    ASSERT_EQ(all.size(), 4u);
    // The nameless accel takes the file name and the second dup gets (1). The path-like name loses
    // everything up to its last backslash, while the forward slash stays.
    EXPECT_EQ(all[0]->curveName(0), QStringLiteral("named.vm"));
    EXPECT_EQ(all[1]->curveName(0), QStringLiteral("dup"));
    EXPECT_EQ(all[2]->curveName(0), QStringLiteral("dup(1)"));
    EXPECT_EQ(all[3]->curveName(0), QStringLiteral("A/B"));
    // The success summary has no line ending.
    EXPECT_EQ(console.text(), "Accelerogramms from file: " + strPath.toStdString() + " added from projects.");

    // Read as part of a spectra import, the nameless one keeps its empty name.
    doc.pMainFrame = nullptr;
    deleteRecordChain(doc.pFirstRecord);
    doc.pFirstRecord = nullptr;
    // Read through the spectra import, the same accels give a first record whose short name stays
    // empty.
    importVmSpectra(context, strPath, true);
    ASSERT_NE(doc.pFirstRecord, nullptr);
    EXPECT_EQ(doc.pFirstRecord->strShortName, QString());
}

TEST_F(VmImportTest, TheMenuCommandReportsFilesWithoutOrWithFailedAccelerograms)
{
    testsupport::RecordingFrame frame;
    doc.pMainFrame = &frame;
    // A file with no accels still returns true, and the command reports it as a failed load.
    const QString strNone = writeVm("none.vm", "<set name=\"s\"><spectrums/></set>");
    EXPECT_TRUE(importVmAccelerograms(context, strNone, false));
    EXPECT_EQ(console.text(), "ERROR: File " + strNone.toStdString() + " load failed.\r\n");

    // The text's "% s" is a plain "%s" to printf: the blank flag does not apply to text.
    console.clear();
    const QString strSome =
        writeVm("some.vm", "<set name=\"s\"><accels>" + accel("a", "0.01", "2", "1 2") + accel("b", "0.01", "5", "1") +
                               "</accels></set>");
    EXPECT_TRUE(importVmAccelerograms(context, strSome, false));
    // b claims 5 points but holds one value, so it gets its own WARNING ahead of the summary line.
    const std::string strFewValues = "WARNING: The VM file " + strSome.toStdString() +
                                     ": the data of the accelerogram \"b\" hold fewer than 5 numbers; it was not "
                                     "imported.\r\n";
    EXPECT_EQ(console.text(), strFewValues + "When loading accelerograms from file:" + strSome.toStdString() +
                                  " - not all accelerograms  loaded.");

    // Before the main frame has shown itself (the files of the command line are read while the
    // window is hidden) the summary goes to the Messages pane all the same, never into a box.
    doc.pMainFrame = nullptr;
    console.clear();
    EXPECT_TRUE(importVmAccelerograms(context, strSome, false));
    EXPECT_EQ(console.text(), strFewValues + "When loading accelerograms from file:" + strSome.toStdString() +
                                  " - not all accelerograms  loaded.");
    EXPECT_TRUE(questions.messages.empty());

    // Version 1 makes the command return false, unlike the files above, which open but yield
    // nothing or only part.
    EXPECT_FALSE(importVmAccelerograms(context, writeVm("v1.vm", "", "1"), false));
}

TEST_F(VmImportTest, AnAccelerogramPassedOverIsNotReportedAsAdded)
{
    testsupport::RecordingFrame frame;
    doc.pMainFrame = &frame;
    const QString strPath =
        writeVm("step.vm", "<set name=\"s\"><accels>" + accel("a", "0.01", "2", "1 2") + accel("b", "0", "2", "1 2") +
                               accel("c", "0.01", "2", "") + "</accels></set>");
    VmImportSummary summary;
    EXPECT_TRUE(importVmAccelerograms(context, strPath, false, &summary));
    // Only a counts, and the two refusals mark the summary incomplete.
    EXPECT_EQ(summary.nAccelerograms, 1);
    EXPECT_FALSE(summary.bComplete);
    const std::string strFile = strPath.toStdString();
    EXPECT_EQ(console.text(), "WARNING: The VM file " + strFile +
                                  ": the accelerogram \"b\" has no time step greater than 0, no point count of at "
                                  "least 1 or no data; it was not imported.\r\n"
                                  "WARNING: The VM file " + strFile +
                                  ": the accelerogram \"c\" has no time step greater than 0, no point count of at "
                                  "least 1 or no data; it was not imported.\r\n"
                                  "When loading accelerograms from file:" + strFile +
                                  " - not all accelerograms  loaded.");
}

TEST_F(VmImportTest, AStepWhoseTimesLeaveTheFloatRangeIsNamedAndTheOthersAreImported)
{
    testsupport::RecordingFrame frame;
    doc.pMainFrame = &frame;
    // far's last time would be 4 times 1e38, past FLT_MAX; near beside it is still imported.
    const QString strPath = writeVm("far.vm", "<set name=\"s\"><accels>" + accel("far", "1e38", "5", "1 2 3 4 5") +
                                                  accel("near", "0.01", "2", "1 2") + "</accels></set>");
    EXPECT_TRUE(importVmAccelerograms(context, strPath, false));
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(doc.pFirstRecord->curveName(0), QStringLiteral("near"));
    const std::string strFile = strPath.toStdString();
    // The WARNING prints the step as 1e+38 and the limit as 3.4E+38.
    EXPECT_EQ(console.text(), "WARNING: The VM file " + strFile +
                                  ": with the time step 1e+38 the times of the 5 points of the accelerogram \"far\" go "
                                  "beyond 3.4E+38 s; it was not imported.\r\n"
                                  "When loading accelerograms from file:" + strFile +
                                  " - not all accelerograms  loaded.");
}

TEST_F(VmImportTest, AStepWhoseTimesRepeatInSinglePrecisionIsNamedAndTheOthersAreImported)
{
    testsupport::RecordingFrame frame;
    doc.pMainFrame = &frame;
    // With step 1e-45, single precision gives the second and third times the same value, so tiny
    // is refused and near is kept.
    const QString strPath = writeVm("tiny.vm", "<set name=\"s\"><accels>" + accel("tiny", "1e-45", "5", "1 2 3 4 5") +
                                                   accel("near", "0.01", "2", "1 2") + "</accels></set>");
    EXPECT_TRUE(importVmAccelerograms(context, strPath, false));
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(doc.pFirstRecord->curveName(0), QStringLiteral("near"));
    const std::string strFile = strPath.toStdString();
    EXPECT_EQ(console.text(), "WARNING: The VM file " + strFile +
                                  ": with the time step 1e-45 the times of the 5 points of the accelerogram \"tiny\" do "
                                  "not increase: single precision gives two of them the same value; it was not "
                                  "imported.\r\n"
                                  "When loading accelerograms from file:" + strFile +
                                  " - not all accelerograms  loaded.");
}

TEST_F(VmImportTest, DamagedPointsVersionsAndAttributesAreReported)
{
    struct VmDamageCase {
        const char* szName;
        std::string strBody;
        const char* szVersion;
        int nSpectra;
        const char* szMessage;
    };
    const std::string strAccel = "<accels>" + accel("q", "0.01", "2", "1 2") + "</accels>";
    // Each case names how many spectra it expects imported and a piece of console text; any %s in
    // that text is replaced by the file path before the search. A point that is not a finite float
    // refuses its spectrum. A damaged damp value or an unknown attribute name only warns, and the
    // spectrum still comes in. A version the program does not read refuses every set.
    const VmDamageCase cases[] = {
        {"a point that is no number", "<set name=\"s\"><spectrums><spectrum name=\"x\" damp=\"0.05\">1 1 2x5 3 4 4"
                                      "</spectrum></spectrums></set>",
         "2", 0, "the points of the spectrum \"x\" hold an item that is not a number; the spectrum was not imported."},
        {"an older point that is no number",
         "<RS><set name=\"s\"><spec name=\"o\" damp=\"0.05\"><val><fr>1</fr><acc>1x</acc></val></spec></set></RS>",
         nullptr, 0, "the points of the spectrum \"o\" hold an item that is not a number"},
        {"an infinite point", "<set name=\"s\"><spectrums><spectrum name=\"x\" damp=\"0.05\">1 1 2 inf"
                              "</spectrum></spectrums></set>",
         "2", 0, "the points of the spectrum \"x\" hold an item that is not a number"},
        {"a point beyond float", "<set name=\"s\"><spectrums><spectrum name=\"x\" damp=\"0.05\">1 1 2 1e39"
                                 "</spectrum></spectrums></set>",
         "2", 0, "the points of the spectrum \"x\" hold an item that is not a number"},
        {"an older point that is nan",
         "<RS><set name=\"s\"><spec name=\"o\" damp=\"0.05\"><val><fr>nan</fr><acc>1</acc></val></spec></set></RS>",
         nullptr, 0, "the points of the spectrum \"o\" hold an item that is not a number"},
        {"a damping that is nan", "<set name=\"s\"><spectrums><spectrum name=\"x\" damp=\"nan\">1 1 2 2"
                                  "</spectrum></spectrums></set>",
         "2", 1, "the attribute damp of the element spectrum \"x\" is not a number."},
        {"a damaged version", "<set name=\"s\"><spectrums><spectrum name=\"x\" damp=\"0.05\">1 1 2 2</spectrum>"
                              "</spectrums>" + strAccel + "</set>",
         "x", 0, "ERROR: The VM file %s names the version \"x\", which this program does not read; its sets were not "
                 "imported.\r\n"},
        {"a damaged damp name", "<set name=\"s\"><spectrums><spectrum name=\"x\" dxmp=\"0.05\">1 1 2 2</spectrum>"
                                "</spectrums></set>",
         "2", 1, "the element spectrum \"x\" has the attribute dxmp, which the format does not know; it was not read."},
        {"a damaged color name", "<set name=\"s\"><spectrums><spectrum name=\"x\" damp=\"0.05\" xolor=\"red\">"
                                 "1 1 2 2</spectrum></spectrums></set>",
         "2", 1, "has the attribute xolor"},
        {"a damaged width name", "<set name=\"s\"><spectrums><spectrum name=\"x\" damp=\"0.05\" color=\"red\" "
                                 "wxdth=\"2\">1 1 2 2</spectrum></spectrums></set>",
         "2", 1, "has the attribute wxdth"},
        {"a damaged spectrum name", "<set name=\"s\"><spectrums><spectrum xame=\"x\" damp=\"0.05\">1 1 2 2"
                                    "</spectrum></spectrums></set>",
         "2", 1, "the element spectrum \"\" has the attribute xame"},
        {"a damaged accelerogram name", "<set name=\"s\">" + std::string("<accels><accel xame=\"q\" time_step=\"0.01\" "
                                        "num_points=\"2\"><data>1 2</data></accel></accels></set>"),
         "2", 0, "the element accel \"\" has the attribute xame"},
        {"a damaged damping value", "<set name=\"s\"><spectrums><spectrum name=\"x\" damp=\"0.0x5\">1 1 2 2"
                                    "</spectrum></spectrums></set>",
         "2", 1, "the attribute damp of the element spectrum \"x\" is not a number."},
    };
    for (const VmDamageCase& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        const QString strPath = writeVm("damaged.vm", c.strBody, c.szVersion);
        // Turned on for each case and back off after the loop. Every case ends incomplete, which
        // keeps its file.
        CSettings::instance().setRemoveVmAfterLoad(true);
        const VmImportSummary summary = importVmSpectra(context, strPath, false);
        EXPECT_EQ(summary.nSpectra, c.nSpectra);
        // Every case leaves the summary incomplete, including those that still import their
        // spectrum.
        EXPECT_FALSE(summary.bComplete);
        QString strMessage = QString::fromUtf8(c.szMessage);
        strMessage.replace(QStringLiteral("%s"), strPath);
        // When the search fails, the whole console text is printed.
        EXPECT_TRUE(console.contains(strMessage.toStdString())) << console.text();
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
    }
    CSettings::instance().setRemoveVmAfterLoad(false);
}

TEST_F(VmImportTest, TheAccelerogramCommandReportsADamagedVersion)
{
    testsupport::RecordingFrame frame;
    doc.pMainFrame = &frame;
    // The accelerogram command also refuses version "2x".
    const QString strPath = writeVm("v.vm", "<set name=\"s\"><accels>" + accel("q", "0.01", "2", "1 2") + "</accels></set>",
                                    "2x");
    EXPECT_FALSE(importVmAccelerograms(context, strPath, false));
    EXPECT_EQ(doc.pFirstRecord, nullptr);
    const std::string strFile = strPath.toStdString();
    // Two ERROR lines appear: the version refusal, then the command's load failure.
    EXPECT_EQ(console.text(), "ERROR: The VM file " + strFile +
                                  " names the version \"2x\", which this program does not read; its sets were not "
                                  "imported.\r\nERROR: File " + strFile + " load failed.\r\n");
}

TEST_F(VmImportTest, AFileOpenedThroughTheFrameBecomesTheProjectBesideIt)
{
    // The extension is upper case, .VM.
    const QString strPath = writeVm("Site.VM", "<set name=\"s\"><spectrums><spectrum name=\"x\" damp=\"0.05\">1 1 2 2"
                                               "</spectrum></spectrums></set>");
    // With true, the file becomes the project, named beside it with .trp in place of .vm, and the
    // document is left unmodified.
    importSpectraVmCommand(context, strPath, true);
    EXPECT_EQ(doc.strProjectPath, tempDir.filePath(QStringLiteral("Site.trp")));
    EXPECT_FALSE(doc.IsModified());

    doc.strProjectPath.clear();
    // With false, the project path stays empty and the document is modified.
    importSpectraVmCommand(context, strPath, false);
    EXPECT_TRUE(doc.strProjectPath.isEmpty());
    EXPECT_TRUE(doc.IsModified());

    // projectPathOfVmFile replaces a .vm extension but appends .trp to any other, as the .xml
    // example shows.
    EXPECT_EQ(detail::projectPathOfVmFile(QStringLiteral("C:\\d\\site.vm")), QStringLiteral("C:\\d\\site.trp"));
    EXPECT_EQ(detail::projectPathOfVmFile(QStringLiteral("/d/site.xml")), QStringLiteral("/d/site.xml.trp"));
}

// A damping is held in percent as a float: a damp whose percent no float holds refuses its
// spectrum with a line naming it (never a spectrum of infinite damping); the spectra beside it,
// in both layouts, are imported.
TEST_F(VmImportTest, ADampWhosePercentNoFloatHoldsRefusesItsSpectrumAlone)
{
    struct VmDampCase {
        const char* szName;
        const char* szDamp;
        bool bOlderLayout;
        bool bImported;
        float fDamping;
        bool bNotANumber; // the attribute's own warning too: its text is no number
    };
    // The damping is stored as damp times 100. 3.5e36 gives 3.5e38, above FLT_MAX of about
    // 3.4028e38, so it is refused; 3.4e36 gives 3.4e38 and is kept. 1e39x gets the not-a-number
    // warning and is still refused for its size, so the number before the letter is the value
    // judged.
    const VmDampCase cases[] = {
        {"1e39", "1e39", false, false, 0.0f, false},
        {"-1e39", "-1e39", false, false, 0.0f, false},
        {"1e300", "1e300", false, false, 0.0f, false},
        {"a fraction a float holds, its percent not", "3.5e36", false, false, 0.0f, false},
        {"1e39 in the older layout", "1e39", true, false, 0.0f, false},
        {"1e39 followed by more text", "1e39x", false, false, 0.0f, true},
        {"boundary: the largest percent", "3.4e36", false, true, 3.4e38f, false},
    };
    for (const VmDampCase& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        const std::string strBody =
            c.bOlderLayout
                ? std::string("<RS><set name=\"s\"><spec name=\"far\" damp=\"") + c.szDamp +
                      "\"><val><fr>1</fr><acc>2</acc></val></spec><spec name=\"near\" damp=\"0.05\"><val><fr>1</fr>"
                      "<acc>2</acc></val></spec></set></RS>"
                : std::string("<set name=\"s\"><spectrums><spectrum name=\"far\" damp=\"") + c.szDamp +
                      "\">1 2</spectrum><spectrum name=\"near\" damp=\"0.05\">1 2</spectrum></spectrums></set>";
        // No version is written for the older layout, which is how writeVm produces it.
        const QString strPath = writeVm("damp.vm", strBody, c.bOlderLayout ? nullptr : "2");

        const VmImportSummary summary = importVmSpectra(context, strPath, false);

        const std::vector<CRecord*> all = records();
        // far is either refused alone or kept beside near, and near is always last.
        ASSERT_EQ(all.size(), c.bImported ? 2u : 1u);
        EXPECT_EQ(summary.bComplete, c.bImported);
        EXPECT_EQ(all.back()->curveName(0), QStringLiteral("s-near"));
        // near's damp of 0.05 is held as 5.0.
        EXPECT_EQ(all.back()->pDamping[0], 5.0f);
        const std::string strFile = strPath.toStdString();
        const std::string strRefusal = "WARNING: The VM file " + strFile + ": the spectrum \"far\" has the damping damp=\"" +
                                       c.szDamp + "\", which as a percentage is greater than 3.4E+38 in magnitude; the "
                                                  "spectrum was not imported.\r\n";
        const std::string strNotANumber = !c.bNotANumber
                                              ? std::string()
                                              : "WARNING: The VM file " + strFile + ": the attribute damp of the element " +
                                                    (c.bOlderLayout ? "spec" : "spectrum") + " \"far\" is not a number.\r\n";
        if (c.bImported) {
            EXPECT_EQ(all.front()->pDamping[0], c.fDamping);
            EXPECT_EQ(console.text(), "Spectrum s-far added in the project.\r\nSpectrum s-near added in the project.\r\n");
        } else {
            // When present, the not-a-number warning comes before the refusal, and near is
            // announced after both.
            EXPECT_EQ(console.text(), strNotANumber + strRefusal + "Spectrum s-near added in the project.\r\n");
        }
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
    }
}

// A pen width is held within the widths the program draws, 1 to 15: a file's width outside them
// is brought to the nearest with a WARNING naming the file and the spectrum (and the file counts
// as not read as written); 0 and a missing width are the pen one pixel wide and read as 1
// without a word. Spectra of a set, calculated spectra of an accelerogram and spectra of the
// older layout alike; an accelerogram takes no width from its file.
TEST_F(VmImportTest, APenWidthOutsideWhatTheProgramDrawsIsBroughtIntoRangeAndNamed)
{
    enum class VmWidthWhere { SetSpectrum, SpectrumWithoutColour, CalculatedSpectrum, OlderSpec, AccelerogramCommand };
    struct VmPenWidthCase {
        const char* szName;
        VmWidthWhere eWhere;
        const char* szWidth; // nullptr: no width attribute
        int nWidth;          // 0: the default pen width
        const char* szNote;  // the WARNING's account of the width; nullptr: no WARNING
    };
    // Widths are clamped to 1 to 15 with a WARNING: two billion, 99999999999 and 16 become 15, and
    // -5 becomes 1. 0 and a missing width read as 1 without a word. Without a colour the width is
    // not read and the default pen width applies, and an accel's own width is never read.
    const VmPenWidthCase cases[] = {
        {"two billion", VmWidthWhere::SetSpectrum, "2000000000", 15,
         "line width 2000000000 (outside 1 to 15, read as 15)"},
        {"minus five", VmWidthWhere::SetSpectrum, "-5", 1, "line width -5 (outside 1 to 15, read as 1)"},
        {"zero, the pen one pixel wide", VmWidthWhere::SetSpectrum, "0", 1, nullptr},
        {"no width", VmWidthWhere::SetSpectrum, nullptr, 1, nullptr},
        {"a normal width", VmWidthWhere::SetSpectrum, "3", 3, nullptr},
        {"boundary: 1", VmWidthWhere::SetSpectrum, "1", 1, nullptr},
        {"boundary: 15", VmWidthWhere::SetSpectrum, "15", 15, nullptr},
        {"boundary: 16", VmWidthWhere::SetSpectrum, "16", 15, "line width 16 (outside 1 to 15, read as 15)"},
        {"beyond int", VmWidthWhere::SetSpectrum, "99999999999", 15,
         "line width 99999999999 (outside 1 to 15, read as 15)"},
        {"no colour: the width is not read", VmWidthWhere::SpectrumWithoutColour, "2000000000", 0, nullptr},
        {"calculated, two billion", VmWidthWhere::CalculatedSpectrum, "2000000000", 15,
         "line width 2000000000 (outside 1 to 15, read as 15)"},
        {"calculated, minus five", VmWidthWhere::CalculatedSpectrum, "-5", 1,
         "line width -5 (outside 1 to 15, read as 1)"},
        {"calculated, a normal width", VmWidthWhere::CalculatedSpectrum, "4", 4, nullptr},
        {"older layout, two billion", VmWidthWhere::OlderSpec, "2000000000", 15,
         "line width 2000000000 (outside 1 to 15, read as 15)"},
        {"older layout, minus five", VmWidthWhere::OlderSpec, "-5", 1, "line width -5 (outside 1 to 15, read as 1)"},
        {"older layout, zero", VmWidthWhere::OlderSpec, "0", 1, nullptr},
        {"older layout, a normal width", VmWidthWhere::OlderSpec, "2", 2, nullptr},
        {"accelerogram command, two billion on the accel", VmWidthWhere::AccelerogramCommand, "2000000000", 0, nullptr},
    };
    for (const VmPenWidthCase& c : cases) {
        SCOPED_TRACE(c.szName);
        console.clear();
        // An empty string omits the width attribute altogether.
        const std::string strWidth = c.szWidth != nullptr ? std::string(" width=\"") + c.szWidth + "\"" : std::string();
        // SpectrumWithoutColour writes color="", so only the colour's value is missing.
        const std::string strSpectrum = "<spectrum name=\"w\" damp=\"0.05\" color=\"" +
                                        std::string(c.eWhere == VmWidthWhere::SpectrumWithoutColour ? "" : "red") +
                                        "\"" + strWidth + " dash=\"0\">1 2 5 3</spectrum>";
        std::string strBody;
        switch (c.eWhere) {
        case VmWidthWhere::SetSpectrum:
        case VmWidthWhere::SpectrumWithoutColour:
            strBody = "<set name=\"s\"><spectrums>" + strSpectrum + "</spectrums></set>";
            break;
        case VmWidthWhere::CalculatedSpectrum:
            strBody = "<set name=\"s\"><accels><accel name=\"a\" time_step=\"0.01\" num_points=\"2\"><data>1 2</data>"
                      "<calc_spectrums>" + strSpectrum + "</calc_spectrums></accel></accels></set>";
            break;
        case VmWidthWhere::OlderSpec:
            // The older layout spells the attribute colour and nests points in val, fr and acc.
            strBody = "<RS><set name=\"s\"><spec name=\"w\" damp=\"0.05\" colour=\"red\"" + strWidth +
                      " dash=\"0\"><val><fr>1</fr><acc>2</acc></val></spec></set></RS>";
            break;
        case VmWidthWhere::AccelerogramCommand:
            strBody = "<set name=\"s\"><accels><accel name=\"a\" time_step=\"0.01\" num_points=\"2\"" + strWidth +
                      "><data>1 2</data></accel></accels></set>";
            break;
        }
        const QString strPath = writeVm("width.vm", strBody, c.eWhere == VmWidthWhere::OlderSpec ? nullptr : "2");

        VmImportSummary summary;
        // The calculated case passes true, so the accelerogram and its calc_spectrums are both
        // read.
        if (c.eWhere == VmWidthWhere::AccelerogramCommand)
            (void)importVmAccelerograms(context, strPath, false, &summary);
        else
            summary = importVmSpectra(context, strPath, c.eWhere == VmWidthWhere::CalculatedSpectrum);

        const std::vector<CRecord*> all = records();
        // The calculated case gives the accelerogram and its spectrum. Spectra come before
        // accelerograms in the chain, so front() is the record that carries the file's width.
        ASSERT_EQ(all.size(), c.eWhere == VmWidthWhere::CalculatedSpectrum ? 2u : 1u);
        // Every record, the accelerogram included, must end within the drawable range.
        for (const CRecord* pRecord : all)
            EXPECT_TRUE(isCurveLineWidth(pRecord->pLineWidth[0])) << pRecord->pLineWidth[0];
        // 0 in the table stands for the settings' default pen width.
        const int nWidth = c.nWidth != 0 ? c.nWidth : CSettings::instance().defaultPenWidth();
        EXPECT_EQ(all.front()->pLineWidth[0], nWidth);
        if (c.eWhere == VmWidthWhere::AccelerogramCommand) {
            EXPECT_EQ(all.front()->nKind, CRecord::kAccelerograms);
            EXPECT_FALSE(console.contains("line width")) << console.text();
        } else {
            std::string strWarning;
            if (c.szNote != nullptr)
                strWarning = "WARNING: The VM file " + strPath.toStdString() + ": the spectrum \"w\" has the " +
                             c.szNote + ".\r\n";
            EXPECT_EQ(console.text(), strWarning + "Spectrum w added in the project.\r\n");
            // A clamped width marks the summary incomplete; a width read as written, or silently
            // read as 1, does not.
            EXPECT_EQ(summary.bComplete, c.szNote == nullptr);
        }
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
    }
}

// The unit asked for the spectra that name none may take one beyond the float range: that one is
// refused with a line naming it and its file, and no line calls it added. A spectrum whose unit
// the file names is announced at once; those after one whose unit is still to be asked are
// announced once the unit is settled, in their order.
TEST_F(VmImportTest, ASpectrumTheAskedUnitRefusesIsNeverCalledAdded)
{
    // The unit tables stay loaded for the scope of this test; without them no conversion could be
    // checked.
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    constexpr int kVmTestUnitG = 2;
    // The canned unit answer is kVmTestUnitG, the unit the ERROR line below calls g, used for the
    // spectra that name no unit.
    questions.unitChoices = {{0, kVmTestUnitG}};
    // Spectra a and c name their units in these attributes; b and d name none and take the asked
    // unit.
    const std::string strNamed = " UnitAccName=\"m/sec2\" UnitAccFact=\"1\" UnitFrqName=\"Hz\" UnitFrqFact=\"1\"";
    // b's values of 3.0e38 and 1e38, converted from g, go beyond the float range, so b alone is
    // refused.
    const QString strPath = writeVm("units.vm",
                                    "<set name=\"s\"><spectrums>"
                                    "<spectrum name=\"a\" damp=\"0.05\"" + strNamed + ">1 2 10 3</spectrum>"
                                    "<spectrum name=\"b\" damp=\"0.05\">1 3.0e38 10 1e38</spectrum>"
                                    "<spectrum name=\"c\" damp=\"0.05\"" + strNamed + ">1 2 10 3</spectrum>"
                                    "<spectrum name=\"d\" damp=\"0.05\">1 2 10 3</spectrum>"
                                    "</spectrums></set>",
                                    "3");

    const VmImportSummary summary = importVmSpectra(context, strPath, false);

    const std::vector<CRecord*> all = records();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->strShortName, QStringLiteral("s-a"));
    EXPECT_EQ(all[1]->strShortName, QStringLiteral("s-c"));
    EXPECT_EQ(all[2]->strShortName, QStringLiteral("s-d"));
    EXPECT_EQ(summary.nSpectra, 3);
    EXPECT_FALSE(summary.bComplete);
    // a is announced at once. b's refusal comes once the unit is settled; c names its unit yet is
    // announced after b, and d comes last.
    EXPECT_EQ(console.text(), "Spectrum s-a added in the project.\r\nERROR: Converting s-b (file " +
                                  strPath.toStdString() +
                                  ") from g to m/sec² gives values greater than 3.4E+38 in magnitude: no record is "
                                  "made of it.\r\nSpectrum s-c added in the project.\r\nSpectrum s-d added in the "
                                  "project.\r\n");
}

} // namespace
