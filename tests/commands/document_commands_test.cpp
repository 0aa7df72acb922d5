/*
 * Tests the document commands. These cover the rule that gives each command its enabled and
 * checked state from the document's records, display mode and curve selection; the commands that
 * need a handler; link conversion and reload; show-active; and spectrum calculation. Most tests
 * append three-point records with chosen visible and active flags. They then read back the
 * records, the modified flag, the captured Messages pane or the counters of the scripted dialogs.
 */
#include "commands/document_commands.h"

#include "io/import_context.h"
#include "io/single_column_history.h"
#include "document_command_test_support.h"

#include "support/unit_tables_scope.h"

#include <QDir>

using namespace cmdtest;

namespace {

// Adds a helper that appends one record of the given kind to the fixture's document, sets the
// visible and active flags of its first curve, and returns it so a test can set links or data.
class DocumentCommandsTest : public DocumentCommandTest {
protected:
    CRecord* add(int nKind, int nVisible = 1, int nActive = 1)
    {
        CRecord* pRecord = makeRecord(nKind);
        pRecord->pVisible[0] = nVisible;
        pRecord->pActive[0] = nActive;
        appendRecord(doc, pRecord);
        return pRecord;
    }
};

// The document fixtures of the rule table.
enum class Fixture { Empty, ShownSpectrum, ShownAccelInSpectraMode, ShownAccelInTimeMode, HiddenAccel, VisibleInactiveAccel, Linked };

// Table-driven: each case names a fixture kind and one command, and expects the full state as an
// enabled-then-checked pair. The checked flag follows the display mode even when the command is
// disabled, as "show spectra needs records" shows. Hidden accelerograms still enable Fourier and
// RG 1.61, but a visible inactive one does not count as shown.
TEST_F(DocumentCommandsTest, EnablingRulesFollowTheChainAndTheDisplayMode)
{
    struct Case {
        const char* szName;
        Fixture fixture;
        int nCommand;
        CommandState expected;
    };
    const Case cases[] = {
        {"import always", Fixture::Empty, cmd::kImportSpectrum, {true, false}},
        {"open always", Fixture::Empty, cmd::kOpenProject, {true, false}},
        {"links to absolute always", Fixture::Empty, cmd::kLinksToAbsolute, {true, false}},
        {"show spectra needs records", Fixture::Empty, cmd::kShowActiveSpectra, {false, true}},
        {"show spectra checked", Fixture::ShownSpectrum, cmd::kShowActiveSpectra, {true, true}},
        {"show time series unchecked", Fixture::ShownSpectrum, cmd::kShowActiveTimeSeries, {true, false}},
        {"modify needs a shown spectrum", Fixture::Empty, cmd::kModifySpectrum, {false, false}},
        {"modify with a shown spectrum", Fixture::ShownSpectrum, cmd::kModifySpectrum, {true, false}},
        {"calculate in spectra mode", Fixture::ShownAccelInSpectraMode, cmd::kCalculateSpectra, {false, false}},
        {"calculate in time mode", Fixture::ShownAccelInTimeMode, cmd::kCalculateSpectra, {true, false}},
        {"baseline in spectra mode", Fixture::ShownAccelInSpectraMode, cmd::kBaselineCorrection, {false, false}},
        {"sinc in spectra mode", Fixture::ShownAccelInSpectraMode, cmd::kSincInterpolation, {true, false}},
        {"visible inactive enables no shown rule", Fixture::VisibleInactiveAccel, cmd::kCalculateSpectra, {false, false}},
        {"fourier with a hidden accelerogram", Fixture::HiddenAccel, cmd::kFourierSpectra, {true, false}},
        {"rg 1.61 with a hidden accelerogram", Fixture::HiddenAccel, cmd::kSpectrumFromAccelerogramRg161, {true, false}},
        {"fourier without accelerograms", Fixture::ShownSpectrum, cmd::kFourierSpectra, {false, false}},
        {"psd never", Fixture::ShownAccelInTimeMode, cmd::kPsdCalculation, {false, false}},
        {"fourier transform never", Fixture::ShownAccelInTimeMode, cmd::kFourierTransform, {false, false}},
        {"reload without links", Fixture::ShownSpectrum, cmd::kReloadFromLinks, {false, false}},
        {"reload with a link", Fixture::Linked, cmd::kReloadFromLinks, {true, false}},
        {"not a document command", Fixture::ShownSpectrum, cmd::kRollback, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case gets a new document so records and display mode never carry over from one case
        // to the next; the fixture's own document stays unused.
        CTremorDoc fixture;
        const auto addTo = [&](int nKind, int nVisible, int nActive) {
            CRecord* pRecord = makeRecord(nKind);
            pRecord->pVisible[0] = nVisible;
            pRecord->pActive[0] = nActive;
            appendRecord(fixture, pRecord);
            return pRecord;
        };
        // Fixtures that set no display mode keep the default, and the spectra-mode cases rely on
        // that default.
        switch (c.fixture) {
        case Fixture::Empty: break;
        case Fixture::ShownSpectrum: addTo(CRecord::kSpectra, 1, 1); break;
        case Fixture::ShownAccelInSpectraMode: addTo(CRecord::kAccelerograms, 1, 1); break;
        case Fixture::ShownAccelInTimeMode:
            addTo(CRecord::kAccelerograms, 1, 1);
            fixture.nDisplayMode = CTremorDoc::kDisplayTimeSeries;
            break;
        case Fixture::HiddenAccel: addTo(CRecord::kAccelerograms, 0, 1); break;
        case Fixture::VisibleInactiveAccel:
            addTo(CRecord::kAccelerograms, 1, 0);
            fixture.nDisplayMode = CTremorDoc::kDisplayTimeSeries;
            break;
        // The record gets a link file and link type 1, and this is what makes reload enabled.
        case Fixture::Linked: {
            CRecord* pRecord = addTo(CRecord::kSpectra, 1, 1);
            pRecord->strLinkFile = QStringLiteral("a.dat");
            pRecord->nLinkType = 1;
            break;
        }
        }
        // The rule is a free function of document, command and curve selection; an empty selection
        // is passed here.
        EXPECT_EQ(documentCommandRule(fixture, c.nCommand, {}), c.expected);
    }
}

// Export of an accelerogram needs a selection of accelerogram curves and no spectrum curve. An
// empty selection disables it, two accelerograms enable it, and an accelerogram together with a
// spectrum disables it.
TEST_F(DocumentCommandsTest, ExportNeedsSelectedAccelerogramsAndNoSelectedSpectrum)
{
    const CRecord* pAccel = add(CRecord::kAccelerograms);
    const CRecord* pAccel2 = add(CRecord::kAccelerograms);
    const CRecord* pSpectrum = add(CRecord::kSpectra);
    // Builds a selection of each record's first curve, named by record id and curve index 0, with
    // the optional second field left empty.
    const auto selected = [](std::initializer_list<const CRecord*> records) {
        CurveSelection selection;
        for (const CRecord* p : records)
            selection.push_back(SelectedCurve{CurveRef{p->nId, 0}, std::nullopt});
        return selection;
    };
    EXPECT_FALSE(documentCommandRule(doc, cmd::kExportAccelerogram, {}).bEnabled);
    EXPECT_TRUE(documentCommandRule(doc, cmd::kExportAccelerogram, selected({pAccel, pAccel2})).bEnabled);
    EXPECT_FALSE(documentCommandRule(doc, cmd::kExportAccelerogram, selected({pAccel, pSpectrum})).bEnabled);
}

// Commands backed by an operation handler or by the clipboard source stay disabled and refuse to
// run until that handler or source is set. This holds even when the rule alone would enable them,
// as it does for modify-spectrum with a shown spectrum.
TEST_F(DocumentCommandsTest, CommandsWithoutAHandlerStayDisabled)
{
    add(CRecord::kSpectra);
    CDocumentCommands commands(doc, questions, range, dialogs);
    EXPECT_FALSE(commands.state(cmd::kModifySpectrum).bEnabled);
    EXPECT_FALSE(commands.execute(cmd::kModifySpectrum));
    EXPECT_FALSE(commands.state(cmd::kPaste).bEnabled);

    int nRuns = 0;
    commands.setOperationHandler(cmd::kModifySpectrum, [&] { ++nRuns; });
    commands.setClipboardSource([] { return ClipboardContents{}; });
    EXPECT_TRUE(commands.state(cmd::kModifySpectrum).bEnabled);
    EXPECT_TRUE(commands.state(cmd::kPaste).bEnabled);
    EXPECT_TRUE(commands.execute(cmd::kModifySpectrum));
    EXPECT_EQ(nRuns, 1);
    // owns tells which commands this object answers for: rollback is not one of them, save is.
    EXPECT_FALSE(commands.owns(cmd::kRollback));
    EXPECT_TRUE(commands.owns(cmd::kSave));
}

// To absolute, a relative link is resolved against the project folder (./data/a.dat becomes
// folder/data/a.dat) and an absolute one stays as it is. Back to relative, both links become ./
// paths under the folder. An empty failure list means every link converted, and a changed link
// marks the project modified.
TEST_F(DocumentCommandsTest, LinkConversionMarksTheProjectModifiedWhenALinkChanged)
{
    const QString strFolder = tempDir.path();
    doc.strProjectPath = strFolder + QStringLiteral("/p.trp");
    CRecord* pRelative = add(CRecord::kSpectra);
    pRelative->strLinkFile = QStringLiteral("./data/a.dat");
    pRelative->nLinkType = 1;
    CRecord* pAbsolute = add(CRecord::kSpectra);
    pAbsolute->strLinkFile = strFolder + QStringLiteral("/b.dat");
    pAbsolute->nLinkType = 1;

    EXPECT_TRUE(convertLinksCommand(doc, true).empty());
    EXPECT_EQ(pRelative->strLinkFile, strFolder + QStringLiteral("/data/a.dat"));
    EXPECT_EQ(pAbsolute->strLinkFile, strFolder + QStringLiteral("/b.dat"));
    EXPECT_TRUE(doc.IsModified());

    // Cleared so the second conversion is seen to set the flag on its own.
    doc.SetModifiedFlag(false);
    EXPECT_TRUE(convertLinksCommand(doc, false).empty());
    EXPECT_EQ(pRelative->strLinkFile, QStringLiteral("./data/a.dat"));
    EXPECT_EQ(pAbsolute->strLinkFile, QStringLiteral("./b.dat"));
    EXPECT_TRUE(doc.IsModified());
}

// A link on another drive root cannot be made relative to the project folder. The conversion
// returns it in the failure list, logs an error, keeps the link unchanged and leaves the project
// unmodified.
TEST_F(DocumentCommandsTest, LinkThatCannotBeConvertedIsReportedAndKept)
{
    doc.strProjectPath = tempDir.filePath(QStringLiteral("p.trp"));
    CRecord* pOtherRoot = add(CRecord::kSpectra);
    pOtherRoot->strLinkFile = QStringLiteral("D:\\data\\a.dat");
    pOtherRoot->nLinkType = 1;
    const std::vector<QString> failed = convertLinksCommand(doc, false);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(pOtherRoot->strLinkFile, QStringLiteral("D:\\data\\a.dat"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(console.contains("ERROR: Convertation link: D:\\data\\a.dat - failed."));
}

// Reload reads each link relative to the project folder. The missing file only brings a warning,
// and its record keeps the data it had (its third y value is still 3). The present four-line file
// replaces the other record's three points with four, and the project stays unmodified.
TEST_F(DocumentCommandsTest, ReloadWarnsOfAMissingFileAndKeepsTheRecordsData)
{
    doc.strProjectPath = tempDir.filePath(QStringLiteral("p.trp"));
    CRecord* pMissing = add(CRecord::kSpectra);
    pMissing->strLinkFile = QStringLiteral("./gone.dat");
    pMissing->nLinkType = 1;
    CRecord* pPresent = add(CRecord::kSpectra);
    pPresent->strLinkFile = QStringLiteral("./here.dat");
    pPresent->nLinkType = 1;
    writeFile(QStringLiteral("here.dat"), QByteArray("1 0.5\n2 0.7\n4 0.9\n8 1.1\n"));
    // Cleared after setup so the check at the end shows that reload itself marks nothing modified.
    doc.SetModifiedFlag(false);

    ImportContext context{doc, questions, singleColumnHistoryReader(questions)};
    EXPECT_EQ(reloadFromLinksCommand(context), 1);
    EXPECT_EQ(pMissing->ppY[0][2], 3.0f);
    EXPECT_EQ(pPresent->pNumPoints[0], 4);
    EXPECT_TRUE(console.contains("WARNING: Linked file ./gone.dat not found"));
    EXPECT_FALSE(console.contains("ERROR"));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentCommandsTest, ShowActiveSwitchesThePlotKindAndFitsTheAxes)
{
    add(CRecord::kAccelerograms);
    showActiveCommand(doc, CTremorDoc::kDisplayTimeSeries);
    EXPECT_EQ(doc.nDisplayMode, CTremorDoc::kDisplayTimeSeries);
    EXPECT_NE(std::find(frame.calls.begin(), frame.calls.end(), "autoScale"), frame.calls.end());
}

TEST_F(DocumentCommandsTest, CalculateAsksTheRangeAgainAfterACancelAndUsesVisibleCurvesOnly)
{
    CRecord* pFirst = add(CRecord::kAccelerograms, 1, 0);
    add(CRecord::kAccelerograms, 1, 1);
    add(CRecord::kAccelerograms, 0, 1);
    for (int j = 0; j < 3; ++j)
        pFirst->ppX[0][static_cast<std::size_t>(j)] = 0.01f * static_cast<float>(j);
    // Gives every record x values of 0, 0.01 and 0.02, an even step of 0.01 s.
    for (CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
        for (int j = 0; j < 3; ++j)
            p->ppX[0][static_cast<std::size_t>(j)] = 0.01f * static_cast<float>(j);
    // Both range answers are cancels. Each visible accelerogram, active or not, is asked for its
    // range, and the hidden one is not. So two questions are asked, the command returns 0 and no
    // record is added.
    range.answers = {std::nullopt, std::nullopt};
    EXPECT_EQ(calculateVisibleSpectraCommand(doc, questions, range), 0);
    EXPECT_EQ(range.nAsked, 2);
    EXPECT_EQ(recordCount(doc.pFirstRecord), 3);
}

// With the built-in table kind and one damping of 5, calculating from two shown accelerograms in
// time-series mode turns 2 records into 4. The range is asked once, no unit question is asked, and
// the document becomes modified.
TEST_F(DocumentCommandsTest, CalculateKeepsTheUnitsOfTheCalculationAndAsksNone)
{
    // With the unit tables loaded every unit question would be asked.
    const testsupport::UnitTablesScope units;
    ASSERT_TRUE(units.bLoaded);
    for (int i = 0; i < 2; ++i) {
        CRecord* pAccel = add(CRecord::kAccelerograms);
        for (int j = 0; j < 3; ++j)
            pAccel->ppX[0][static_cast<std::size_t>(j)] = 0.01f * static_cast<float>(j);
    }
    doc.nDisplayMode = CTremorDoc::kDisplayTimeSeries;
    doc.calcSettings.kind = CSpectrumCalcSettings::kBuiltInTable;
    doc.calcSettings.damping = {5.0f};
    CDocumentCommands commands(doc, questions, range, dialogs);
    // Running through execute also checks that the rule enables calculate in time-series mode when
    // accelerograms are shown.
    ASSERT_TRUE(commands.execute(cmd::kCalculateSpectra));
    EXPECT_EQ(recordCount(doc.pFirstRecord), 4);
    EXPECT_EQ(std::count(questions.asked.begin(), questions.asked.end(), "units"), 0);
    EXPECT_EQ(range.nAsked, 1);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
