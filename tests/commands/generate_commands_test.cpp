/*
 * Tests the generate-accelerogram command: when it is enabled, which selected item opens the
 * generation window, and how saved results are written into the document. The fixture wires a
 * FakeFrame, a CTremorDoc and ScriptedGenerateDialogs into registerGenerateCommands, with
 * callbacks that return the test's selection and add real pages. Tests run the command through the
 * frame, then call onSaveGenerationResults directly, as the window would. The scripted dialogs
 * record messages, the curve names asked about, and counts of opens, shows and destroys, which the
 * tests check along with the record chain. A last test checks GenerationSaveChoices on its own.
 */
#include "commands/generate_commands.h"

#include "commands/command_ids.h"
#include "commands/generate_strings.h"
#include "core/page_list.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"
#include "generation/generation_session.h"
#include "io/message_format.h"

#include "support/step_ramps.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The generation window and the question "Save results..." without a window: the window is the
// session it would own and a closed flag; the question answers with `answer`, its page name left
// empty standing for the name the dialog proposes.
class ScriptedGenerateDialogs : public GenerateDialogs {
public:
    // Every text passed to showMessage, in the order shown.
    std::vector<QString> vecMessages;
    // What the save question returns; left empty, the question returns nothing, which the cancel
    // test relies on.
    std::optional<GenerationSaveChoices> answer;
    // The curve name of each save question asked, in order; stays empty when results are refused
    // before the question.
    std::vector<QString> vecAskedCurves;
    // The session handed to openWindow; it stays set after bWindowClosed is raised and is dropped
    // only by destroyWindow.
    std::unique_ptr<CGenerationSession> pWindowSession;
    // The listener the window reports to; tests compare it with the commands object and call
    // onCloseGeneration through it.
    GenerationListener* pHost = nullptr;
    // Raised by a test to act as the user closing the window: isWindowOpen turns false while the
    // session is kept.
    bool bWindowClosed = false;
    int nOpened = 0;
    int nShown = 0;
    int nDestroyed = 0;

    void showMessage(const QString& strText) override { vecMessages.push_back(strText); }
    // Works on a copy so the stored answer keeps its empty page name for later calls; only an
    // empty name is filled in with generationPageName.
    std::optional<GenerationSaveChoices> askSaveChoices(const QString& strCurveName) override
    {
        vecAskedCurves.push_back(strCurveName);
        std::optional<GenerationSaveChoices> choices = answer;
        if (choices && choices->strPageName.isEmpty())
            choices->strPageName = generationPageName(strCurveName);
        return choices;
    }
    // Open means a session exists and the window was not marked closed.
    bool isWindowOpen() const override { return pWindowSession != nullptr && !bWindowClosed; }
    // Asks the session itself which record and curve it was made for; false when there is no
    // window.
    bool isWindowForSpectrum(const CRecord& record, int nCurve) const override
    {
        return pWindowSession != nullptr && pWindowSession->isForSpectrum(record, nCurve);
    }
    void showWindow() override { ++nShown; }
    // Takes ownership of the session and clears the closed flag, so a window opened after a close
    // counts as open again.
    void openWindow(std::unique_ptr<CGenerationSession> pSession, GenerationListener& host) override
    {
        ++nOpened;
        pWindowSession = std::move(pSession);
        pHost = &host;
        bWindowClosed = false;
    }
    // Does nothing without a session, so TearDown and the case loops can call it again without
    // counting a second destroy.
    void destroyWindow() override
    {
        if (pWindowSession == nullptr)
            return;
        ++nDestroyed;
        pWindowSession.reset();
        pHost = nullptr;
    }
};

// A response spectrum the generator accepts: 30 frequencies from 0.5 to 50 Hz, 5 % damping.
testsupport::CurvePoints spectrumPoints()
{
    // Log-spaced frequencies: f = 0.5·100^(i/29), so i = 0 gives 0.5 Hz and i = 29 gives 50 Hz.
    testsupport::CurvePoints points;
    for (int i = 0; i < 30; ++i) {
        const float f = 0.5f * std::pow(100.0f, static_cast<float>(i) / 29.0f);
        points.x.push_back(f);
        // Rises linearly below 5 Hz (0.5 Hz gives 0.28) and is flat at 1.0 from there, meeting 0.2
        // + 0.16·5 = 1.0 at the join.
        points.y.push_back(f < 5.0f ? 0.2f + 0.16f * f : 1.0f);
    }
    return points;
}

// A fixed calculated spectrum; the save test expects these three points back as (1, 0.5), (10,
// 1.1), (30, 0.9).
CGeneratedSpectrum generatedSpectrum()
{
    CGeneratedSpectrum spectrum;
    spectrum.nCount = 3;
    spectrum.vecFrequencies = {1.0, 10.0, 30.0};
    spectrum.vecValues = {0.5, 1.1, 0.9};
    return spectrum;
}

// Four samples 0.01 s apart, with every array as long as nCount; the incomplete-results test
// spoils one of these.
CGeneratedTimeHistory generatedHistory()
{
    CGeneratedTimeHistory history;
    history.nCount = 4;
    history.vecTime = {0.0, 0.01, 0.02, 0.03};
    history.vecAcceleration = {0.0, 0.3, -0.2, 0.0};
    history.vecVelocity = {0.0, 0.1, 0.2, 0.1};
    history.vecDisplacement = {0.0, 0.001, 0.003, 0.004};
    return history;
}

// Names of every curve along the chain, record by record and curve by curve, so tests can check
// both order and suffixes.
std::vector<QString> curveNamesOf(const CRecord* pFirst)
{
    std::vector<QString> names;
    for (const CRecord* pRecord : testsupport::chainRecords(pFirst))
        for (int i = 0; i < pRecord->nCurveCount; ++i)
            names.push_back(pRecord->curveName(i));
    return names;
}

class GenerateCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before registering, so the strings read through loadString and formatStringId come
        // out in English.
        setInterfaceLanguage(kLanguageEnglish);
        GenerateCommandSources sources;
        // The selection is read each time the command runs, so a test may set it after SetUp.
        sources.selectedItems = [this] { return selection; };
        // Adds a real page to the frame's page list as well as recording the title, so tests can
        // check page count, active page and titles.
        sources.addPage = [this](const QString& strTitle) {
            vecPagesAdded.push_back(strTitle);
            frame.pages.addPage(strTitle, doc, nullptr);
        };
        sources.restoreTreeState = [this] { ++nTreeRestores; };
        // Kept so tests can call onSaveGenerationResults and compare it with the listener the
        // window got.
        pCommands = registerGenerateCommands(frame, doc, dialogs, std::move(sources));
    }
    void TearDown() override
    {
        // Destroys any window a test left open, dropping its session before the fixture's members
        // go.
        dialogs.destroyWindow();
        doc.SetModifiedFlag(false);
    }

    // A spectra record of nCurves curves named "C1", "C2", ...; the first named strFirstName.
    CRecord* addSpectra(const QString& strFirstName, int nCurves = 1)
    {
        // Every curve gets spectrumPoints; curves after the first keep the names makeRecord gives
        // them, such as "C2".
        CRecord* pRecord =
            testsupport::makeRecord(CRecord::kSpectra, std::vector<testsupport::CurvePoints>(nCurves, spectrumPoints()));
        // 5 % damping on each curve, the damping of the accepted spectrum.
        for (float& fDamping : pRecord->pDamping)
            fDamping = 5.0f;
        pRecord->curveNames[0] = strFirstName;
        // The short name is derived from the first curve's name; the target-copy test expects the
        // copy to carry it unchanged.
        pRecord->strShortName = strFirstName + QStringLiteral(".dat");
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }
    CRecord* addAccelerogram()
    {
        // A four-sample accelerogram 0.01 s apart, which the command must pass over.
        CRecord* pRecord = testsupport::accelerogramRecord(QStringLiteral("A1"), {0.0f, 0.1f, -0.1f, 0.0f}, 0.01f);
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }
    void generateFor(const CRecord& record, int nCurve = 0)
    {
        // A single selected curve, so the window opens for exactly this record and curve.
        selection = {TreeItemRef::curve(record.nId, nCurve)};
        frame.run(cmd::kGenerateAccelerogram);
    }
    // Opens the window for curve nCurve of the record and saves the generated results with
    // these choices.
    void saveWith(const CRecord& record, const GenerationSaveChoices& choices, int nCurve = 0)
    {
        generateFor(record, nCurve);
        // A failed ASSERT here returns only from this helper; the calling test carries on and
        // fails on its own checks.
        ASSERT_EQ(dialogs.nOpened, 1);
        dialogs.answer = choices;
        // Stands in for the window's save request, handing over the fixed results for the same
        // record id and curve.
        pCommands->onSaveGenerationResults(generatedSpectrum(), generatedHistory(), record.nId, nCurve);
    }
    static GenerationSaveChoices keepAll()
    {
        GenerationSaveChoices choices;
        // bAcceleration keeps its default; the save test expects three history curves from these
        // choices, so the default is on.
        choices.bVelocity = choices.bDisplacement = choices.bCalculatedSpectra = choices.bTargetSpectra = true;
        return choices;
    }

    CTremorDoc doc;
    commandtest::FakeFrame frame;
    ScriptedGenerateDialogs dialogs;
    std::unique_ptr<CGenerateCommands> pCommands;
    TreeItemList selection;
    std::vector<QString> vecPagesAdded;
    int nTreeRestores = 0;
};

// Each case builds its own page, frame and dialogs, so no window or record carries over between
// cases.
TEST_F(GenerateCommandsTest, EnabledAndRunOnlyForPlottedSpectraWithARecordAndASelection)
{
    struct Case {
        const char* szName;
        int nDisplayMode;
        bool bRecord;
        bool bSelection;
        bool bEnabled;
    };
    const Case cases[] = {
        {"spectra, record, selection", CTremorDoc::kDisplaySpectra, true, true, true},
        {"accelerograms plotted", CTremorDoc::kDisplayTimeSeries, true, true, false},
        {"empty page", CTremorDoc::kDisplaySpectra, false, true, false},
        {"nothing selected", CTremorDoc::kDisplaySpectra, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CTremorDoc page;
        commandtest::FakeFrame pageFrame;
        ScriptedGenerateDialogs pageDialogs;
        // The record is made even when not appended, so "empty page" still selects an id that
        // names no record on the page.
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {spectrumPoints()});
        pRecord->pDamping[0] = 5.0f;
        const TreeItemList items = {TreeItemRef::curve(pRecord->nId, 0)};
        if (c.bRecord)
            testsupport::appendRecord(page, pRecord);
        GenerateCommandSources sources;
        sources.selectedItems = [&] { return c.bSelection ? items : TreeItemList{}; };
        const auto pPageCommands = registerGenerateCommands(pageFrame, page, pageDialogs, std::move(sources));
        // Set after registering; the state read below must reflect the page's mode at the time it
        // is queried.
        page.setDisplayMode(c.nDisplayMode);

        EXPECT_EQ(pageFrame.state(cmd::kGenerateAccelerogram).bEnabled, c.bEnabled);
        // Run even when disabled, to check that the handler itself refuses and opens no window.
        pageFrame.run(cmd::kGenerateAccelerogram);
        EXPECT_EQ(pageDialogs.nOpened, c.bEnabled ? 1 : 0);
        pageDialogs.destroyWindow();
        // A record that was never appended belongs to no chain, so the case deletes it itself.
        if (!c.bRecord)
            delete pRecord;
    }
}

// With two spectra selected, only the first gets the window; the second gets the "other spectrum
// running" message instead.
TEST_F(GenerateCommandsTest, OpensTheWindowForTheFirstSpectrumAndRefusesTheNext)
{
    const CRecord* pFirst = addSpectra(QStringLiteral("S1"));
    const CRecord* pSecond = addSpectra(QStringLiteral("S2"));
    selection = {TreeItemRef::curve(pFirst->nId, 0), TreeItemRef::curve(pSecond->nId, 0)};

    frame.run(cmd::kGenerateAccelerogram);

    EXPECT_EQ(dialogs.nOpened, 1);
    ASSERT_TRUE(dialogs.pWindowSession != nullptr);
    EXPECT_TRUE(dialogs.pWindowSession->isForSpectrum(*pFirst, 0));
    EXPECT_EQ(dialogs.pHost, pCommands.get());
    EXPECT_EQ(dialogs.vecMessages, std::vector<QString>{loadString(kStrOtherSpectrumRunning)});
    EXPECT_EQ(dialogs.nShown, 1);
}

// The accelerogram curve and the folder item are skipped without a message, so the window opens
// for curve 1 of the spectra record.
TEST_F(GenerateCommandsTest, PassesOverAccelerogramAndFolderItems)
{
    const CRecord* pAccelerogram = addAccelerogram();
    const CRecord* pSpectra = addSpectra(QStringLiteral("S1"), 2);
    selection = {TreeItemRef::curve(pAccelerogram->nId, 0), TreeItemRef::folder(pSpectra->nId),
                 TreeItemRef::curve(pSpectra->nId, 1)};

    frame.run(cmd::kGenerateAccelerogram);

    EXPECT_EQ(dialogs.nOpened, 1);
    EXPECT_TRUE(dialogs.vecMessages.empty());
    EXPECT_TRUE(dialogs.pWindowSession->isForSpectrum(*pSpectra, 1));
}

// The second run for the same spectrum only shows the open window again: nothing is opened a
// second time and no message appears.
TEST_F(GenerateCommandsTest, TheSameSpectrumBringsTheOpenWindowBackWithoutAMessage)
{
    const CRecord* pRecord = addSpectra(QStringLiteral("S1"));
    generateFor(*pRecord);

    generateFor(*pRecord);

    EXPECT_EQ(dialogs.nOpened, 1);
    EXPECT_EQ(dialogs.nShown, 1);
    EXPECT_TRUE(dialogs.vecMessages.empty());
}

// Once the window has been closed, the next spectrum first destroys the old window, then opens a
// new one without the "running" message.
TEST_F(GenerateCommandsTest, AClosedWindowIsDestroyedBeforeTheNextOpens)
{
    const CRecord* pFirst = addSpectra(QStringLiteral("S1"));
    const CRecord* pSecond = addSpectra(QStringLiteral("S2"));
    generateFor(*pFirst);
    dialogs.bWindowClosed = true;

    generateFor(*pSecond);

    EXPECT_EQ(dialogs.nDestroyed, 1);
    EXPECT_EQ(dialogs.nOpened, 2);
    EXPECT_TRUE(dialogs.pWindowSession->isForSpectrum(*pSecond, 0));
    EXPECT_TRUE(dialogs.vecMessages.empty());
}

TEST_F(GenerateCommandsTest, ARefusedTargetShowsTheSessionsErrorAndGoesOnToTheNextItem)
{
    CRecord* pRefused = addSpectra(QStringLiteral("Descending"));
    // Reversing the first curve's frequencies makes them descend; the probe confirms that init
    // refuses such a target.
    std::reverse(pRefused->ppX[0].begin(), pRefused->ppX[0].end());
    const CRecord* pAccepted = addSpectra(QStringLiteral("S1"));
    CGenerationSession probe(*pRefused, 0);
    // The arguments are the point count, 5 % damping and the curve's x and y arrays, as in the
    // probe's own construction.
    ASSERT_FALSE(probe.init(pRefused->pNumPoints[0], 5.0f, pRefused->ppX[0].data(), pRefused->ppY[0].data()));
    selection = {TreeItemRef::curve(pRefused->nId, 0), TreeItemRef::curve(pAccepted->nId, 0)};

    frame.run(cmd::kGenerateAccelerogram);

    // The message expected is the session's own error text, not a text of the command.
    EXPECT_EQ(dialogs.vecMessages, std::vector<QString>{probe.lastErrorText()});
    // Guards against both texts being empty, which would let the previous check pass for nothing.
    EXPECT_FALSE(probe.lastErrorText().isEmpty());
    EXPECT_EQ(dialogs.nOpened, 1);
    EXPECT_TRUE(dialogs.pWindowSession->isForSpectrum(*pAccepted, 0));
}

// A required spectrum typed with the point editor steps down at 10 Hz (cm/s²: 0.5/150, 1.5/900,
// 10/900, 10/600, 20/450, 33/350, 50/350): the generator is handed the step opened into its steep
// ramp, as every operation reads it, and the window opens on what the ramp twin gives.
TEST_F(GenerateCommandsTest, ASteppedTargetOpensTheWindowOnTheStepOpenedIntoItsRamp)
{
    const std::vector<float> vecF = {0.5f, 1.5f, 10.0f, 10.0f, 20.0f, 33.0f, 50.0f};
    const std::vector<float> vecV = {1.5f, 9.0f, 9.0f, 6.0f, 4.5f, 3.5f, 3.5f};
    CRecord* pStepped = testsupport::makeRecord(CRecord::kSpectra, {testsupport::CurvePoints{vecF, vecV}});
    pStepped->pDamping[0] = 5.0f;
    testsupport::appendRecord(doc, pStepped);
    // The twin is built on the ramped frequencies with the unchanged ordinates; the window's
    // session must match its target and working arrays.
    const std::vector<float> vecTwinF = testsupport::rampedFrequencies(vecF);
    CGenerationSession twin(*pStepped, 0);
    ASSERT_TRUE(twin.init(static_cast<int>(vecTwinF.size()), 5.0f, vecTwinF.data(), vecV.data()))
        << twin.lastErrorText().toStdString();

    generateFor(*pStepped);

    // gtest evaluates the streamed text only when the check fails, so front() runs only on a
    // non-empty vector.
    EXPECT_TRUE(dialogs.vecMessages.empty()) << dialogs.vecMessages.front().toStdString();
    ASSERT_EQ(dialogs.nOpened, 1);
    const CGenerationSession& session = *dialogs.pWindowSession;
    EXPECT_TRUE(session.isForSpectrum(*pStepped, 0));
    EXPECT_EQ(session.target.vecFrequencies, twin.target.vecFrequencies);
    EXPECT_EQ(session.target.vecValues, twin.target.vecValues);
    EXPECT_EQ(session.working.vecFrequencies, twin.working.vecFrequencies);
    EXPECT_EQ(session.working.vecTargetValues, twin.working.vecTargetValues);
    // The record keeps its step.
    EXPECT_EQ(pStepped->ppX[0], vecF);
}

// A velocity or displacement spectrum is no target of an accelerogram (its ordinates would be
// taken and shown as accelerations): it is refused by name and the next item is taken.
TEST_F(GenerateCommandsTest, ASpectrumThatIsNoAccelerationIsRefusedByName)
{
    struct NotAccelerationCase {
        int nQuantity;
        const char* szName;
    };
    // Quantity 1 and quantity 2 are the two non-acceleration spectra, as the comment above says.
    const NotAccelerationCase cases[] = {{1, "Velocity"}, {2, "Displacement"}};
    for (const NotAccelerationCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CRecord* pRefused = addSpectra(QString::fromLatin1(c.szName));
        pRefused->pQuantity[0] = c.nQuantity;
        const CRecord* pAccepted = addSpectra(QStringLiteral("S1"));
        selection = {TreeItemRef::curve(pRefused->nId, 0), TreeItemRef::curve(pAccepted->nId, 0)};
        // The fixture is shared across cases, so the window, messages and open count are reset;
        // earlier records stay but are not selected.
        dialogs.destroyWindow();
        dialogs.vecMessages.clear();
        dialogs.nOpened = 0;

        frame.run(cmd::kGenerateAccelerogram);

        // The refusal names the curve, formatted into kStrTargetNotAcceleration.
        EXPECT_EQ(dialogs.vecMessages,
                  std::vector<QString>{formatStringId(kStrTargetNotAcceleration, QString::fromLatin1(c.szName))});
        EXPECT_EQ(dialogs.nOpened, 1);
        ASSERT_NE(dialogs.pWindowSession, nullptr);
        EXPECT_TRUE(dialogs.pWindowSession->isForSpectrum(*pAccepted, 0));
    }
}

TEST_F(GenerateCommandsTest, CloseRequestDestroysTheWindow)
{
    generateFor(*addSpectra(QStringLiteral("S1")));

    // Called through the listener, as the window would ask to be closed.
    dialogs.pHost->onCloseGeneration();

    EXPECT_EQ(dialogs.nDestroyed, 1);
    EXPECT_FALSE(dialogs.isWindowOpen());
}

TEST_F(GenerateCommandsTest, SavesTargetThenCalculatedSpectrumThenHistoriesWithUniqueNames)
{
    const CRecord* pTarget = addSpectra(QStringLiteral("S1"));

    saveWith(*pTarget, keepAll());

    // Expected order: the target, its copy, the calculated spectrum, then one accelerogram record
    // for the histories.
    const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1]->nKind, CRecord::kSpectra);
    EXPECT_EQ(records[2]->nKind, CRecord::kSpectra);
    EXPECT_EQ(records[3]->nKind, CRecord::kAccelerograms);
    // Each clash adds the next free "(n)": the copy becomes "S1(1)", and the three history curves
    // follow "Accsyn_from_S1" as (1) to (3).
    const std::vector<QString> expected = {
        QStringLiteral("S1"),
        QStringLiteral("S1(1)"),
        QStringLiteral("Accsyn_from_S1"),
        QStringLiteral("Accsyn_from_S1(1)"),
        QStringLiteral("Accsyn_from_S1(2)"),
        QStringLiteral("Accsyn_from_S1(3)"),
    };
    EXPECT_EQ(curveNamesOf(doc.pFirstRecord), expected);
    // The calculated spectrum takes the target's 5 % damping.
    EXPECT_EQ(records[2]->pDamping[0], 5.0f);
    EXPECT_EQ(testsupport::curvePoints(*records[2], 0),
              (std::vector<std::pair<float, float>>{{1.0f, 0.5f}, {10.0f, 1.1f}, {30.0f, 0.9f}}));
    EXPECT_EQ(dialogs.vecAskedCurves, std::vector<QString>{QStringLiteral("S1")});
    EXPECT_TRUE(doc.IsModified());
    // One full refresh (mode 1) and one tree restore after a save that stays on the current page.
    EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>{1});
    EXPECT_EQ(nTreeRestores, 1);
    EXPECT_TRUE(vecPagesAdded.empty());
}

TEST_F(GenerateCommandsTest, OneAccelerogramRecordHoldsACurvePerCheckedQuantity)
{
    struct Case {
        const char* szName;
        bool bAcceleration;
        bool bVelocity;
        bool bDisplacement;
        std::vector<int> quantities;
    };
    // Quantities are expected in the order acceleration 0, velocity 1, displacement 2, with
    // unchecked ones left out.
    const Case cases[] = {
        {"all three", true, true, true, {0, 1, 2}},
        {"velocity alone", false, true, false, {1}},
        {"acceleration and displacement", true, false, true, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CRecord* pTarget = addSpectra(QStringLiteral("S1"));
        GenerationSaveChoices choices;
        choices.bAcceleration = c.bAcceleration;
        choices.bVelocity = c.bVelocity;
        choices.bDisplacement = c.bDisplacement;

        saveWith(*pTarget, choices);

        const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
        // Two records: the target and one accelerogram record; the spectra choices stay at
        // defaults that add no record.
        ASSERT_EQ(records.size(), 2u);
        const CRecord& history = *records[1];
        EXPECT_EQ(history.nKind, CRecord::kAccelerograms);
        ASSERT_EQ(history.nCurveCount, static_cast<int>(c.quantities.size()));
        for (int i = 0; i < history.nCurveCount; ++i)
            EXPECT_EQ(history.pQuantity[static_cast<std::size_t>(i)], c.quantities[static_cast<std::size_t>(i)]);
        // Each history curve carries the four generated samples.
        EXPECT_EQ(testsupport::curvePoints(history, 0).size(), 4u);

        dialogs.destroyWindow();
        dialogs.nOpened = 0;
        // The chain is deleted and the head cleared so the next case starts from a page without
        // records.
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
    }
}

TEST_F(GenerateCommandsTest, ANewPageTitledAfterTheTargetReceivesTheRecords)
{
    const CRecord* pTarget = addSpectra(QStringLiteral("S1"));
    GenerationSaveChoices choices = keepAll();
    choices.bNewPage = true;

    saveWith(*pTarget, choices);

    // The new page is titled "TH from " followed by the target's name, becomes the active page
    // (index 1), and receives the saved records.
    EXPECT_EQ(vecPagesAdded, std::vector<QString>{QStringLiteral("TH from S1")});
    ASSERT_EQ(frame.pages.count(), 2);
    EXPECT_EQ(frame.pages.activePage(), 1);
    EXPECT_EQ(frame.pages.pageTitle(1), QStringLiteral("TH from S1"));
    // The target's name is free on the new page.
    const std::vector<QString> expected = {
        QStringLiteral("S1"),
        QStringLiteral("Accsyn_from_S1"),
        QStringLiteral("Accsyn_from_S1(1)"),
        QStringLiteral("Accsyn_from_S1(2)"),
        QStringLiteral("Accsyn_from_S1(3)"),
    };
    EXPECT_EQ(curveNamesOf(doc.pFirstRecord), expected);
    // The first page keeps the target alone.
    EXPECT_EQ(curveNamesOf(frame.pages.pageState(0)->firstRecord()), std::vector<QString>{QStringLiteral("S1")});
}

TEST_F(GenerateCommandsTest, TheTargetCopyHoldsOnlyTheTargetCurve)
{
    struct Case {
        const char* szName;
        int nCurves;
        int nTarget;
        QString strCopyName;
    };
    // A one-curve record is copied as "S1(1)"; the second of three curves is copied as "C2(1)",
    // because "C2" is still taken on the page.
    const Case cases[] = {
        {"one-curve record copied whole", 1, 0, QStringLiteral("S1(1)")},
        {"second curve of three", 3, 1, QStringLiteral("C2(1)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CRecord* pTarget = addSpectra(QStringLiteral("S1"), c.nCurves);
        const std::size_t nTarget = static_cast<std::size_t>(c.nTarget);
        // The first ordinate and line colour of the target curve are marked, so the copy can be
        // told to come from that curve.
        pTarget->ppY[nTarget][0] = 0.75f;
        pTarget->pLineColor[nTarget] = 0x123456;
        GenerationSaveChoices choices;
        choices.bTargetSpectra = true;

        saveWith(*pTarget, choices, c.nTarget);

        const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
        ASSERT_EQ(records.size(), 3u);
        const CRecord& copy = *records[1];
        EXPECT_EQ(copy.nCurveCount, 1);
        EXPECT_EQ(copy.curveName(0), c.strCopyName);
        EXPECT_EQ(copy.strShortName, pTarget->strShortName);
        EXPECT_EQ(copy.pLineColor[0], COLORREF{0x123456});
        EXPECT_EQ(testsupport::curvePoints(copy, 0), testsupport::curvePoints(*pTarget, c.nTarget));

        dialogs.destroyWindow();
        dialogs.nOpened = 0;
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
    }
}

TEST_F(GenerateCommandsTest, TheTargetIsFoundByIdOnAnyPageOrSavedFromItsCopyOnceRemoved)
{
    // Saving looks the target up by id: a rename changes the names used, and a removed target is
    // saved again from the session's own copy.
    enum class Change { RenamedHere, RenamedAndOnAnotherPage, Removed };
    struct Case {
        const char* szName;
        Change change;
        QString strNamedAfter;
    };
    const Case cases[] = {
        {"renamed on the page", Change::RenamedHere, QStringLiteral("Renamed")},
        {"renamed, another page current", Change::RenamedAndOnAnotherPage, QStringLiteral("Renamed")},
        {"removed", Change::Removed, QStringLiteral("S1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CTremorDoc page;
        commandtest::FakeFrame pageFrame;
        ScriptedGenerateDialogs pageDialogs;
        CRecord* pTarget = testsupport::makeRecord(CRecord::kSpectra, {spectrumPoints()});
        pTarget->pDamping[0] = 5.0f;
        pTarget->curveNames[0] = QStringLiteral("S1");
        testsupport::appendRecord(page, pTarget);
        // The id is kept apart because the removed case frees the record before the save.
        const std::uint64_t nTargetId = pTarget->nId;
        const TreeItemList items = {TreeItemRef::curve(nTargetId, 0)};
        GenerateCommandSources sources;
        sources.selectedItems = [&] { return items; };
        const auto pPageCommands = registerGenerateCommands(pageFrame, page, pageDialogs, std::move(sources));
        pageFrame.run(cmd::kGenerateAccelerogram);
        ASSERT_EQ(pageDialogs.nOpened, 1);

        if (c.change == Change::Removed) {
            deleteRecordChain(page.pFirstRecord);
            page.pFirstRecord = nullptr;
        } else {
            pTarget->curveNames[0] = QStringLiteral("Renamed");
        }
        if (c.change == Change::RenamedAndOnAnotherPage)
            pageFrame.pages.newPageAtEnd(page, nullptr);
        GenerationSaveChoices choices;
        // With acceleration off and only the two spectra kept, the last record of the chain is the
        // calculated spectrum.
        choices.bAcceleration = false;
        choices.bCalculatedSpectra = true;
        choices.bTargetSpectra = true;
        pageDialogs.answer = choices;
        pPageCommands->onSaveGenerationResults(generatedSpectrum(), generatedHistory(), nTargetId, 0);

        EXPECT_EQ(pageDialogs.vecAskedCurves, std::vector<QString>{c.strNamedAfter});
        const CRecord* pSaved = lastRecordOfChain(page.pFirstRecord);
        ASSERT_NE(pSaved, nullptr);
        EXPECT_EQ(pSaved->curveName(0), QStringLiteral("Accsyn_from_") + c.strNamedAfter);
        EXPECT_EQ(pSaved->pDamping[0], 5.0f);
        const std::vector<QString> names = curveNamesOf(page.pFirstRecord);
        // The target copy must be present under the name used; in the removed case it brings "S1"
        // back.
        EXPECT_NE(std::find(names.begin(), names.end(), c.strNamedAfter), names.end()) << "target copy";
        pageDialogs.destroyWindow();
    }
}

TEST_F(GenerateCommandsTest, IncompleteResultsAreRefusedBeforeTheQuestion)
{
    struct Case {
        const char* szName;
        std::function<void(CGeneratedSpectrum&, CGeneratedTimeHistory&)> spoil;
        unsigned nMessage;
    };
    // A zero or negative count gives the size message; a cleared array, or time one sample short
    // of nCount 4, gives the missing-array message.
    const Case cases[] = {
        {"empty spectrum", [](CGeneratedSpectrum& s, CGeneratedTimeHistory&) { s = {}; }, kStrResultSizeNotPositive},
        {"negative history count", [](CGeneratedSpectrum&, CGeneratedTimeHistory& h) { h.nCount = -1; },
         kStrResultSizeNotPositive},
        {"spectrum without frequencies", [](CGeneratedSpectrum& s, CGeneratedTimeHistory&) { s.vecFrequencies.clear(); },
         kStrResultArrayMissing},
        {"history without velocity", [](CGeneratedSpectrum&, CGeneratedTimeHistory& h) { h.vecVelocity.clear(); },
         kStrResultArrayMissing},
        {"time shorter than the count", [](CGeneratedSpectrum&, CGeneratedTimeHistory& h) { h.vecTime.pop_back(); },
         kStrResultArrayMissing},
    };
    const CRecord* pTarget = addSpectra(QStringLiteral("S1"));
    generateFor(*pTarget);
    // An answer is set, so a spoiled result that reached the question would be saved and the
    // record count check would catch it.
    dialogs.answer = keepAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        dialogs.vecMessages.clear();
        CGeneratedSpectrum spectrum = generatedSpectrum();
        CGeneratedTimeHistory history = generatedHistory();
        c.spoil(spectrum, history);

        pCommands->onSaveGenerationResults(spectrum, history, pTarget->nId, 0);

        EXPECT_EQ(dialogs.vecMessages, std::vector<QString>{loadString(c.nMessage)});
        EXPECT_TRUE(dialogs.vecAskedCurves.empty());
        EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 1);
    }
}

TEST_F(GenerateCommandsTest, CancelOfTheQuestionKeepsTheProjectAsItWas)
{
    const CRecord* pTarget = addSpectra(QStringLiteral("S1"));
    generateFor(*pTarget);

    // No answer is set, so the question returns nothing, as a cancel would.
    pCommands->onSaveGenerationResults(generatedSpectrum(), generatedHistory(), pTarget->nId, 0);

    EXPECT_EQ(dialogs.vecAskedCurves.size(), 1u);
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 1);
    EXPECT_FALSE(doc.IsModified());
    // Nothing is saved: the page is not marked modified and no refresh is asked for.
    EXPECT_EQ(frame.nRefreshes, 0);
}

TEST(GenerationSaveChoicesTest, SaveNeedsAHistoryOrTheCalculatedSpectrum)
{
    struct Case {
        const char* szName;
        bool bAcceleration;
        bool bVelocity;
        bool bCalculated;
        bool bTarget;
        int nHistories;
        bool bKeeps;
    };
    // Only histories or the calculated spectrum count as results; the target copy alone is not
    // enough. Displacement is left at its default, which the "nothing" case shows is off.
    const Case cases[] = {
        {"target alone", false, false, false, true, 0, false},
        {"nothing", false, false, false, false, 0, false},
        {"calculated spectrum", false, false, true, false, 0, true},
        {"two histories", true, true, false, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        GenerationSaveChoices choices;
        choices.bAcceleration = c.bAcceleration;
        choices.bVelocity = c.bVelocity;
        choices.bCalculatedSpectra = c.bCalculated;
        choices.bTargetSpectra = c.bTarget;
        EXPECT_EQ(choices.historyCount(), c.nHistories);
        EXPECT_EQ(choices.keepsResults(), c.bKeeps);
    }
}

} // namespace
