/*
 * Tests the seismic margin command and runSeismicMargin. runSeismicMargin computes factors of
 * spectra against a reference, prints a table to the console, optionally writes a report file and
 * adds clipped and reference records to the document. The scripted dialog counts how often it is
 * shown and returns a fixed answer. The fixture hooks the scripted questions into the document, so
 * messages raised during a run are recorded. gravityInBaseUnit is checked against several unit
 * tables.
 */
#include "commands/seismic_margin_commands.h"

#include "commands/command_ids.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "core/units.h"
#include "fake_frame.h"
#include "ops/seismic_margin.h"

#include "support/console_capture.h"
#include "support/scripted_questions.h"
#include "support/test_files.h"
#include "support/number_compare.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

namespace {

class ScriptedSeismicMarginDialogs : public SeismicMarginDialogs {
public:
    bool bAccept = false;
    int nShown = 0;
    // Returns the scripted answer, true playing OK and false a cancel.
    bool seismicMargin() override
    {
        ++nShown;
        return bAccept;
    }
};

class SeismicMarginCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerSeismicMarginCommands(frame, doc, dialogs);
        // The document raises its messages through pQuestions. TearDown unhooks it because
        // questions, declared after doc, is destroyed first.
        doc.pQuestions = &questions;
    }
    void TearDown() override
    {
        doc.pQuestions = nullptr;
        doc.SetModifiedFlag(false);
    }

    // Adds a single-curve spectrum record with the given points and visibility and returns a
    // reference to its only curve.
    CurveRef addSpectrum(const QString& strName, std::vector<float> x, std::vector<float> y, bool bVisible = true)
    {
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{std::move(x), std::move(y)}});
        pRecord->curveNames[0] = strName;
        pRecord->pVisible[0] = bVisible ? 1 : 0;
        testsupport::appendRecord(doc, pRecord);
        return {pRecord->nId, 0};
    }
    QByteArray fileBytes(const QString& strPath) const
    {
        QFile file(strPath);
        // An absent or unreadable file yields empty bytes, so a missing report shows up as failed
        // content checks.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    CTremorDoc doc;
    commandtest::FakeFrame frame;
    ScriptedSeismicMarginDialogs dialogs;
    testsupport::ScriptedQuestions questions;
};

TEST_F(SeismicMarginCommandsTest, EnabledWhenSomeCurveOfEitherKindIsVisible)
{
    // With no records the command is disabled. A hidden spectrum alone does not enable it, but a
    // visible accelerogram does, in either display mode.
    EXPECT_FALSE(frame.state(cmd::kSeismicMargin).bEnabled);
    (void)addSpectrum(QStringLiteral("Hidden"), {1, 10}, {1, 1}, false);
    EXPECT_FALSE(frame.state(cmd::kSeismicMargin).bEnabled);
    testsupport::appendRecord(doc, testsupport::accelerogramRecord(QStringLiteral("A"), {0, 1, 0}, 0.01f));
    EXPECT_TRUE(frame.state(cmd::kSeismicMargin).bEnabled);
    doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    EXPECT_TRUE(frame.state(cmd::kSeismicMargin).bEnabled);
}

TEST_F(SeismicMarginCommandsTest, RefreshesEverythingOnlyAfterOk)
{
    frame.run(cmd::kSeismicMargin);
    EXPECT_EQ(dialogs.nShown, 1);
    // A cancelled dialog was shown once and led to no refresh.
    EXPECT_EQ(frame.nRefreshes, 0);

    dialogs.bAccept = true;
    frame.run(cmd::kSeismicMargin);
    // After OK, exactly one refresh, with mode 1, is recorded.
    EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>{1});
}

TEST_F(SeismicMarginCommandsTest, OkWritesTheReportThenTheTableThenAddsTheRecords)
{
    const CurveRef peak = addSpectrum(QStringLiteral("Спектр"), {1, 4, 5, 6, 20}, {1, 1, 3, 1, 1});
    const CurveRef flat = addSpectrum(QStringLiteral("Flat"), {1, 20}, {1, 1});
    CSeismicMarginParams params;
    params.nClippingChoice = sma::kClipAm;
    params.bAddClipped = true;
    params.bAddReference = true;
    QTemporaryDir dir;
    const QString strReport = dir.filePath(QStringLiteral("sma-report"));
    testsupport::ConsoleCapture console;

    // Both spectra are processed, and the report goes to a file in the temporary folder.
    ASSERT_TRUE(runSeismicMargin(doc, {peak, flat}, params, strReport));

    const QByteArray report = fileBytes(strReport);
    // "Спектр" in Windows-1251 starts the first row.
    EXPECT_TRUE(report.contains("\r\n\xD1\xEF\xE5\xEA\xF2\xF0              "));
    // The report ends its last line with CRLF as well.
    EXPECT_TRUE(report.endsWith("\r\n"));
    const std::string strText = console.text();
    // Flat's peak could not be clipped: the title and its row say so.
    const std::size_t nTitle = console.position("Референтный спектр: Стандартный GIP с множителем 0.330000. "
                                                "Проводилась подрезка спектра; спектры с пометкой «без подрезки» "
                                                "не подрезаны.");
    const std::size_t nRow = console.position("Спектр              ");
    EXPECT_NE(console.position("  без подрезки\n"), std::string::npos);
    const std::size_t nWarning = console.position("WARNING: The peak of the spectrum Flat");
    ASSERT_NE(nTitle, std::string::npos);
    // The title comes before the row of Спектр, which comes before the warning about Flat.
    EXPECT_LT(nTitle, nRow);
    EXPECT_LT(nRow, nWarning);
    EXPECT_NE(nWarning, std::string::npos);
    // The run leaves five entries in console.taken().
    EXPECT_EQ(console.taken().size(), 5u);

    const std::vector<const CRecord*> chain = testsupport::chainRecords(doc.pFirstRecord);
    // No clipped record of Flat.
    ASSERT_EQ(chain.size(), 4u);
    // Only Спектр gets a clipped record, named from its curve name and the clipping choice, and
    // the reference record follows it.
    EXPECT_EQ(chain[2]->curveName(0), QStringLiteral("Clip_Спектр_Am"));
    EXPECT_EQ(chain[3]->curveName(0), QStringLiteral("Ref_Стандартный GIP"));
    EXPECT_TRUE(doc.IsModified());
    // No message box was raised, because the report could be written.
    EXPECT_TRUE(questions.messages.empty());
}

TEST_F(SeismicMarginCommandsTest, GravityInBaseUnitIsTheReciprocalOfTheFactorOfG)
{
    struct GravityTablesCase {
        const char* szName;
        const char* szAccelerationUnits;
        double dGravity;
    };
    // The gravity is 1 over the factor of the unit named g. 1 / 0.10193679918450561 gives 9.81,
    // and a factor of 1 gives 1. Without a unit named g, or without tables, the result is 1.
    const GravityTablesCase cases[] = {
        {"g of the delivered file", "$UNIT_ACC m/sec2 m/sec2 1\n$UNIT_ACC g g 0.10193679918450561\n", 9.81},
        {"g in the base unit", "$UNIT_ACC g g 1\n$UNIT_ACC m/sec2 m/sec2 9.81\n", 1.0},
        {"no unit named g", "$UNIT_ACC m/sec2 m/sec2 1\n$UNIT_ACC cm/sec2 cm/sec2 100\n", 1.0},
        {"tables not loaded", nullptr, 1.0},
    };
    for (const GravityTablesCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CUnits units;
        QTemporaryDir dir;
        if (c.szAccelerationUnits != nullptr) {
            // The other quantities get base units so the file loads; only the acceleration lines
            // differ between cases.
            ASSERT_TRUE(testsupport::loadUnitFile(
                units, dir,
                QString::fromLatin1(c.szAccelerationUnits) +
                    QStringLiteral("$UNIT_VEL m/sec m/sec 1\n$UNIT_DSP m m 1\n$UNIT_FRQ Hz Hz 1\n"
                                   "$UNIT_PRD sec sec 1\n$UNIT_TME sec sec 1\n")));
        }

        EXPECT_TRUE(testsupport::isNear(gravityInBaseUnit(units), c.dGravity, 1e-12));
    }
}

TEST_F(SeismicMarginCommandsTest, FactorsAgainstTheBuiltInReferenceAreMultiplierOverZpaInGWithUnitTables)
{
    // A spectrum of 0.73 g, held in m/s² as every imported acceleration is.
    const testsupport::UnitTablesScope tables;
    ASSERT_TRUE(tables.bLoaded);
    const float fZpa = 0.73f * 9.81f;
    const CurveRef spectrum = addSpectrum(QStringLiteral("Floor"), {1, 33, 100}, {fZpa, fZpa, fZpa});
    CSeismicMarginParams params;
    params.bAddReference = true;
    testsupport::ConsoleCapture console;

    ASSERT_TRUE(runSeismicMargin(doc, {spectrum}, params, QString()));

    // FS = 0.33 / 0.73 at every frequency (the reference is 1.0 g from 33 Hz on).
    EXPECT_TRUE(console.contains("Floor                   0.452055    0.452055    0.452055"));
    const std::vector<const CRecord*> chain = testsupport::chainRecords(doc.pFirstRecord);
    ASSERT_EQ(chain.size(), 2u);
    // The expected ordinate carries the factor 9.81, so the reference record is held in m/s² like
    // the spectrum.
    EXPECT_TRUE(testsupport::isNear(chain[1]->ppY[0][0], 1.96f * 0.33f * 9.81f, 1e-5));
}

TEST_F(SeismicMarginCommandsTest, ReportThatCannotBeWrittenIsNamedAndTheRestGoesOn)
{
    const CurveRef spectrum = addSpectrum(QStringLiteral("S"), {1, 100}, {1, 1});
    CSeismicMarginParams params;
    params.bAddReference = true;
    QTemporaryDir dir;
    // The folders in this path do not exist, so the report cannot be written.
    const QString strReport = dir.filePath(QStringLiteral("missing/folder/report.txt"));
    testsupport::ConsoleCapture console;

    ASSERT_TRUE(runSeismicMargin(doc, {spectrum}, params, strReport));

    const std::string strLine = "ERROR: The report file " + strReport.toStdString() + " cannot be written.\n";
    // The error line comes first. The run still prints the table and adds the reference record,
    // which gives two records.
    EXPECT_EQ(console.taken().front(), strLine);
    EXPECT_TRUE(console.contains("Референтный спектр: "));
    ASSERT_EQ(questions.messages.size(), 1u);
    EXPECT_NE(questions.messages[0].find(strReport.toStdString()), std::string::npos);
    EXPECT_EQ(questions.captions[0], "Error");
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 2);
    // The missing folders are not created.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("missing"))).exists());
}

TEST_F(SeismicMarginCommandsTest, RefusalShowsItsMessageAndChangesNothing)
{
    const CurveRef spectrum = addSpectrum(QStringLiteral("S"), {1, 100}, {1, 1});
    CSeismicMarginParams params;
    params.nMultiplierChoice = sma::kUserMultiplier;
    // A user multiplier of 0 is refused before anything is printed, written or added.
    params.fUserMultiplier = 0.0f;
    params.bAddReference = true;
    QTemporaryDir dir;
    const QString strReport = dir.filePath(QStringLiteral("report.txt"));
    testsupport::ConsoleCapture console;

    EXPECT_FALSE(runSeismicMargin(doc, {spectrum}, params, strReport));

    EXPECT_EQ(questions.messages, std::vector<std::string>{"Invalid multiplier value."});
    EXPECT_EQ(questions.captions, std::vector<std::string>{"Error"});
    EXPECT_TRUE(console.taken().empty());
    EXPECT_FALSE(QFile::exists(strReport));
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 1);
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
