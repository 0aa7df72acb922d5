/*
 * Tests the accelerogram-synthesis commands. These cover when the command is enabled, the single
 * synthesis window, collecting prototype accelerograms and target spectra, and saving the chosen
 * results to the current page or to a new one. They also cover the save tree that groups the
 * result items. ScriptedSynthesisDialogs records opens, shows and closes, and remembers the host
 * it was given. The fixture registers the commands with an addPage source that logs each title.
 * results() fakes a finished run: a fixed four-sample output with step 0.5, plus each target's
 * ordinates doubled, so a saved curve can be traced back to its target. Save tests collect the
 * targets, build items with synthesisSaveItems, then call saveSynthesisResults.
 */
#include "commands/synthesis_commands.h"

#include "commands/command_ids.h"
#include "core/page_list.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"
#include "generation/synthesis_session.h"

#include "support/test_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using testsupport::makeRecord;

inline namespace synthesis_commands_test {

// The synthesis window without a window: whether it is open and who its host is.
class ScriptedSynthesisDialogs : public SynthesisDialogs {
public:
    // A non-null host is what isWindowOpen reports as an open window.
    SynthesisHost* pHost = nullptr;
    int nOpened = 0;
    int nShown = 0;
    int nDestroyed = 0;

    bool isWindowOpen() const override { return pHost != nullptr; }
    void showWindow() override { ++nShown; }
    void openWindow(SynthesisHost& host) override
    {
        ++nOpened;
        pHost = &host;
    }
    // Closing a window that is not open is ignored and not counted, so nDestroyed counts only real
    // closes.
    void destroyWindow() override
    {
        if (pHost == nullptr)
            return;
        ++nDestroyed;
        pHost = nullptr;
    }
};

class SynthesisCommandsTest : public ::testing::Test {
protected:
    SynthesisCommandsTest()
    {
        SynthesisCommandSources sources;
        // Used when the save choices ask for a new tab. It logs the title and adds a page over the
        // same document, which then becomes the page the results go to.
        sources.addPage = [this](const QString& strTitle) {
            vecAddedPages.push_back(strTitle);
            frame.pages.addPage(strTitle, doc, nullptr);
        };
        // Runs for every TEST_F. All members, including vecAddedPages used by the lambda, are
        // constructed before this body.
        pCommands = registerSynthesisCommands(frame, doc, dialogs, std::move(sources));
    }

    CRecord* addSpectrum(const QString& strName, float fDamping)
    {
        // One curve at x 1, 2, 4 with ordinates 1, 2, 3. results() doubles these to 2, 4, 6, as
        // the saved spectrum shows.
        CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1, 2, 4}, {1, 2, 3}}});
        pRecord->curveNames[0] = strName;
        pRecord->pDamping[0] = fDamping;
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }
    CRecord* addAccelerogram(const QString& strName)
    {
        // Four samples, 0, 1, -1, 0, with a step of 0.5.
        CRecord* pRecord = testsupport::accelerogramRecord(strName, {0, 1, -1, 0}, 0.5f);
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }
    // Results as a run would publish them: the output and one result per target.
    static SynthesisSnapshot results(const SynthesisTargets& targets)
    {
        SynthesisSnapshot snapshot;
        // With the 0.5 step these four samples become times 0, 0.5, 1 and 1.5 when saved.
        snapshot.vecOutput = {0.0f, 0.5f, -0.5f, 0.0f};
        snapshot.fTimeStep = 0.5f;
        for (const SynthesisCurve& target : targets.curves) {
            SynthesisCurve result = target;
            for (float& fY : result.vecY)
                fY *= 2.0f;
            snapshot.results.push_back(result);
        }
        return snapshot;
    }
    // Walks records in chain order and the curves within each, so the saved results appear after
    // the curves that were already there.
    std::vector<QString> curveNamesOfChain() const
    {
        std::vector<QString> vecNames;
        for (const CRecord* pRecord = doc.pFirstRecord; pRecord != nullptr; pRecord = pRecord->pNext)
            for (int i = 0; i < pRecord->nCurveCount; ++i)
                vecNames.push_back(pRecord->curveName(i));
        return vecNames;
    }

    commandtest::FakeFrame frame;
    CTremorDoc doc;
    ScriptedSynthesisDialogs dialogs;
    std::unique_ptr<CSynthesisCommands> pCommands;
    std::vector<QString> vecAddedPages;
};

} // namespace

TEST_F(SynthesisCommandsTest, EnabledOnlyWithAVisibleActiveSpectrumWhileSpectraArePlotted)
{
    struct Case {
        const char* szName;
        int nDisplayMode;
        bool bSpectrum;
        bool bVisible;
        bool bActive;
        bool bAccelerogram;
        bool bEnabled;
    };
    // Display mode 0 has spectra plotted and 1 has time series plotted. Only a spectrum that is
    // both visible and active, shown with mode 0, enables the command.
    const Case cases[] = {
        {"empty page", 0, false, false, false, false, false},
        {"visible active spectrum", 0, true, true, true, false, true},
        {"time series plotted", 1, true, true, true, false, false},
        {"hidden spectrum", 0, true, false, true, false, false},
        {"inactive spectrum", 0, true, true, false, false, false},
        {"shown accelerogram only", 0, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case builds its own page, frame and dialogs with empty sources, so no case sees
        // another's records.
        CTremorDoc page;
        commandtest::FakeFrame pageFrame;
        ScriptedSynthesisDialogs pageDialogs;
        const auto pPageCommands = registerSynthesisCommands(pageFrame, page, pageDialogs, {});
        page.setDisplayMode(c.nDisplayMode);
        if (c.bSpectrum) {
            CRecord* pRecord = makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 2}}});
            pRecord->pVisible[0] = c.bVisible ? 1 : 0;
            pRecord->pActive[0] = c.bActive ? 1 : 0;
            testsupport::appendRecord(page, pRecord);
        }
        if (c.bAccelerogram)
            testsupport::appendRecord(page, testsupport::accelerogramRecord(QStringLiteral("A"), {0, 1}, 0.1f));

        EXPECT_EQ(pageFrame.state(cmd::kSynthesizeAccelerogram).bEnabled, c.bEnabled);
        // The frame's command state and the free function must agree.
        EXPECT_EQ(synthesisEnabled(page), c.bEnabled);
    }
}

TEST_F(SynthesisCommandsTest, OpensOneWindowAndShowsItAgain)
{
    addSpectrum(QStringLiteral("S"), 5.0f);

    ASSERT_TRUE(frame.run(cmd::kSynthesizeAccelerogram));
    // The second run shows the window that is already open instead of opening another. The host
    // given is the commands object itself.
    ASSERT_TRUE(frame.run(cmd::kSynthesizeAccelerogram));

    EXPECT_EQ(dialogs.nOpened, 1);
    EXPECT_EQ(dialogs.nShown, 1);
    EXPECT_EQ(dialogs.pHost, pCommands.get());

    // Closing the synthesis destroys the window through the dialogs.
    pCommands->onCloseSynthesis();
    EXPECT_EQ(dialogs.nDestroyed, 1);
    EXPECT_FALSE(dialogs.isWindowOpen());
}

TEST_F(SynthesisCommandsTest, OpensNothingWhileTimeSeriesArePlotted)
{
    addSpectrum(QStringLiteral("S"), 5.0f);
    doc.setDisplayMode(1);

    (void)frame.run(cmd::kSynthesizeAccelerogram);

    EXPECT_EQ(dialogs.nOpened, 0);
}

TEST_F(SynthesisCommandsTest, CollectsAccelerogramsOfEveryPage)
{
    addAccelerogram(QStringLiteral("First"));
    // The second accelerogram is appended after a second page is added, so the two lie on
    // different pages. The prototypes still come back in page order.
    frame.pages.addPage(QStringLiteral("Two"), doc, nullptr);
    addAccelerogram(QStringLiteral("Second"));

    const std::vector<CAccelerogramPrototype> vecPrototypes = pCommands->collectAccelerograms();

    ASSERT_EQ(vecPrototypes.size(), 2u);
    EXPECT_EQ(vecPrototypes[0].strName, QStringLiteral("First"));
    EXPECT_EQ(vecPrototypes[1].strName, QStringLiteral("Second"));
}

TEST_F(SynthesisCommandsTest, SavesTickedResultsWithThePrefixVrm)
{
    CRecord* pPrototypeRecord = addAccelerogram(QStringLiteral("Quake"));
    addSpectrum(QStringLiteral("Floor"), 5.0f);
    const SynthesisTargets targets = pCommands->collectTargetSpectra();
    const CAccelerogramPrototype prototype(*pPrototypeRecord, 0);
    SynthesisSaveChoices choices;
    // Item 0 is the accelerogram result and each later item is one target's spectrum; all start
    // ticked.
    choices.items = synthesisSaveItems(prototype, targets.sources, targets.count());

    pCommands->saveSynthesisResults(choices, results(targets));

    // Saved names are "VrmAccelerationFrom" plus the prototype's name and "VrmDerivedSpectrFrom"
    // plus the target's name, appended after the existing curves.
    EXPECT_EQ(curveNamesOfChain(), (std::vector<QString>{QStringLiteral("Quake"), QStringLiteral("Floor"),
                                                         QStringLiteral("VrmAccelerationFromQuake"),
                                                         QStringLiteral("VrmDerivedSpectrFromFloor")}));
    const CRecord* pSpectrum = testsupport::lastRecord(doc.pFirstRecord);
    // The damping is taken from the target, 5, along with the doubled ordinates.
    EXPECT_EQ(pSpectrum->pDamping[0], 5.0f);
    EXPECT_EQ(testsupport::curvePoints(*pSpectrum, 0),
              (std::vector<std::pair<float, float>>{{1, 2}, {2, 4}, {4, 6}}));
    EXPECT_EQ(frame.vecRefreshModes, (std::vector<unsigned>{1}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SynthesisCommandsTest, SavedAccelerogramStartsAtZeroWithThePrototypeStep)
{
    CRecord* pPrototypeRecord = addAccelerogram(QStringLiteral("Quake"));
    addSpectrum(QStringLiteral("Floor"), 5.0f);
    const SynthesisTargets targets = pCommands->collectTargetSpectra();
    SynthesisSaveChoices choices;
    choices.items = synthesisSaveItems(CAccelerogramPrototype(*pPrototypeRecord, 0), targets.sources, 1);
    // Unticking the only spectrum item leaves the accelerogram as the last record saved.
    choices.items[1].bTicked = false;

    pCommands->saveSynthesisResults(choices, results(targets));

    const CRecord* pSaved = testsupport::lastRecord(doc.pFirstRecord);
    EXPECT_EQ(pSaved->nKind, CRecord::kAccelerograms);
    // Times are index × 0.5, starting at 0; 0.5 is the step of both the prototype and the
    // snapshot.
    EXPECT_EQ(testsupport::curvePoints(*pSaved, 0),
              (std::vector<std::pair<float, float>>{{0, 0}, {0.5f, 0.5f}, {1, -0.5f}, {1.5f, 0}}));
}

TEST_F(SynthesisCommandsTest, PairsEachResultWithItsTargetAfterTheTargetsChanged)
{
    CRecord* pPrototypeRecord = addAccelerogram(QStringLiteral("Quake"));
    CRecord* pFirst = addSpectrum(QStringLiteral("Roof"), 2.0f);
    addSpectrum(QStringLiteral("Floor"), 5.0f);
    const SynthesisTargets targets = pCommands->collectTargetSpectra();
    SynthesisSaveChoices choices;
    choices.items = synthesisSaveItems(CAccelerogramPrototype(*pPrototypeRecord, 0), targets.sources, 2);
    // Only the accelerogram result is dropped; both spectra stay ticked.
    choices.items[0].bTicked = false;
    // Meanwhile the first target is hidden and renamed: position would pair result 0 with Floor.
    pFirst->pVisible[0] = 0;
    pFirst->curveNames[0] = QStringLiteral("Attic");

    pCommands->saveSynthesisResults(choices, results(targets));

    const std::vector<QString> vecNames = curveNamesOfChain();
    ASSERT_EQ(vecNames.size(), 5u);
    // Results are paired through the curve each target came from, so result 0 still goes to the
    // renamed curve and takes its current name.
    EXPECT_EQ(vecNames[3], QStringLiteral("VrmDerivedSpectrFromAttic"));
    EXPECT_EQ(vecNames[4], QStringLiteral("VrmDerivedSpectrFromFloor"));
}

TEST_F(SynthesisCommandsTest, ResultOfARemovedTargetKeepsTheTargetsName)
{
    CRecord* pPrototypeRecord = addAccelerogram(QStringLiteral("Quake"));
    CRecord* pTarget = addSpectrum(QStringLiteral("Roof"), 2.0f);
    const SynthesisTargets targets = pCommands->collectTargetSpectra();
    SynthesisSaveChoices choices;
    choices.items = synthesisSaveItems(CAccelerogramPrototype(*pPrototypeRecord, 0), targets.sources, 1);
    // Detaches and frees the target, so its source curve no longer exists when saving.
    pPrototypeRecord->pNext = nullptr;
    delete pTarget;

    pCommands->saveSynthesisResults(choices, results(targets));

    EXPECT_EQ(curveNamesOfChain(), (std::vector<QString>{QStringLiteral("Quake"),
                                                         QStringLiteral("VrmAccelerationFromQuake"),
                                                         QStringLiteral("VrmDerivedSpectrFromRoof")}));
    // With the curve gone, the name Roof and the damping 2 come from the targets collected before
    // the removal.
    EXPECT_EQ(testsupport::lastRecord(doc.pFirstRecord)->pDamping[0], 2.0f);
}

TEST_F(SynthesisCommandsTest, SavesToANewTabWhenAsked)
{
    CRecord* pPrototypeRecord = addAccelerogram(QStringLiteral("Quake"));
    addSpectrum(QStringLiteral("Floor"), 5.0f);
    const SynthesisTargets targets = pCommands->collectTargetSpectra();
    // The fields are: save to a new tab, that tab's title, and the items, which are filled next.
    SynthesisSaveChoices choices{true, QStringLiteral("Varnik Result"), {}};
    choices.items = synthesisSaveItems(CAccelerogramPrototype(*pPrototypeRecord, 0), targets.sources, 1);

    pCommands->saveSynthesisResults(choices, results(targets));

    EXPECT_EQ(vecAddedPages, (std::vector<QString>{QStringLiteral("Varnik Result")}));
    // The added tab makes two pages, and the document now holds the new tab's records.
    EXPECT_EQ(frame.pages.count(), 2);
    // The new tab holds the results only, named after the sources left on the first tab.
    EXPECT_EQ(curveNamesOfChain(), (std::vector<QString>{QStringLiteral("VrmAccelerationFromQuake"),
                                                         QStringLiteral("VrmDerivedSpectrFromFloor")}));
}

TEST(SynthesisSaveTree, ShowsOneNodePerSingleItemAndGroupsSeveral)
{
    // Sets the interface to English so that the group text reads "Response spectra".
    setInterfaceLanguage(kLanguageEnglish);
    struct Case {
        const char* szName;
        int nTargets;
        std::vector<QString> vecTexts;
    };
    // With one target, its result is a single node. With two, a group node comes first and the
    // results follow as its children. With none, only the accelerogram node remains.
    const Case cases[] = {
        {"one target", 1, {QStringLiteral("Vrm_from_P"), QStringLiteral("Vrm_from_T0")}},
        {"two targets", 2,
         {QStringLiteral("Vrm_from_P"), QStringLiteral("Response spectra"), QStringLiteral("Vrm_from_T0"),
          QStringLiteral("Vrm_from_T1")}},
        {"no target", 0, {QStringLiteral("Vrm_from_P")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CAccelerogramPrototype prototype;
        prototype.strName = QStringLiteral("P");
        std::vector<SynthesisTargetSource> vecSources;
        for (int i = 0; i < c.nTargets; ++i)
            vecSources.push_back({CurveRef{1, i}, QStringLiteral("T%1").arg(i)});

        const CSynthesisSaveTree tree(synthesisSaveItems(prototype, vecSources, c.nTargets));

        std::vector<QString> vecTexts;
        for (const CSynthesisSaveTree::Node& node : tree.nodes()) {
            vecTexts.push_back(node.strText);
            // Every node starts checked.
            EXPECT_TRUE(node.bChecked);
        }
        EXPECT_EQ(vecTexts, c.vecTexts);
    }
}

TEST(SynthesisSaveTree, GroupAndChildrenTickTogether)
{
    CAccelerogramPrototype prototype;
    const std::vector<SynthesisTargetSource> vecSources = {{CurveRef{1, 0}, QStringLiteral("A")},
                                                           {CurveRef{1, 1}, QStringLiteral("B")}};
    CSynthesisSaveTree tree(synthesisSaveItems(prototype, vecSources, 2));
    // Node indices: 0 is the accelerogram, 1 the group, 2 and 3 its children. Items are numbered
    // without the group, so node 2 is item 1 and node 3 is item 2.
    const int nGroup = 1;
    const int nFirstChild = 2;
    const int nSecondChild = 3;

    tree.toggle(nFirstChild);
    // Unticking one child is enough to uncheck the group. Ticking the group ticks both children,
    // and the group is checked again only once both children are ticked.
    EXPECT_FALSE(tree.nodes()[nGroup].bChecked);
    EXPECT_FALSE(tree.items()[1].bTicked);
    tree.toggle(nSecondChild);
    EXPECT_FALSE(tree.nodes()[nGroup].bChecked);
    tree.toggle(nGroup);
    EXPECT_TRUE(tree.nodes()[nFirstChild].bChecked);
    EXPECT_TRUE(tree.items()[2].bTicked);
    tree.toggle(nFirstChild);
    tree.toggle(nFirstChild);
    EXPECT_TRUE(tree.nodes()[nGroup].bChecked);
    tree.toggle(nGroup);
    // With the group and the accelerogram both off, no item is left ticked.
    tree.toggle(0);
    EXPECT_FALSE(tree.anyTicked());
}

TEST(SynthesisSaveTree, SaveNeedsATickedItemAndANameForANewTab)
{
    CAccelerogramPrototype prototype;
    // Both trees hold only the accelerogram item. The second has it unticked.
    CSynthesisSaveTree ticked(synthesisSaveItems(prototype, {}, 0));
    CSynthesisSaveTree cleared(synthesisSaveItems(prototype, {}, 0));
    cleared.toggle(0);
    struct Case {
        const char* szName;
        const CSynthesisSaveTree* pTree;
        bool bNewTab;
        const char* szTabName;
        bool bEnabled;
    };
    const Case cases[] = {
        {"ticked, same tab", &ticked, false, "", true},
        {"ticked, new tab named", &ticked, true, "Varnik Result", true},
        {"ticked, new tab without a name", &ticked, true, "", false},
        {"nothing ticked", &cleared, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Saving needs at least one ticked item and, when a new tab is asked for, a non-empty tab
        // name.
        EXPECT_EQ(synthesisSaveEnabled(*c.pTree, c.bNewTab, QString::fromUtf8(c.szTabName)), c.bEnabled);
    }
}
