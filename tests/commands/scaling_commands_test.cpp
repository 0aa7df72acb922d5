/*
 * Tests the scaling command. scaleRequestOf builds the request handed to the scale dialog from the
 * chosen tree items, the curves' visible flags and whether the page shows time series. The
 * registered kScaling handler passes that request to ScalingDialogs and then updates the chain and
 * refreshes the frame. The scripted dialog records every request and, when accepted, adds scaled
 * curves through addScaledCurves. Callbacks registered in SetUp let the handler read and clear the
 * fixture's chosen list, so tests can check that the choice is emptied after each run.
 */
#include "commands/scaling_commands.h"

#include "commands/command_ids.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"
#include "ops/scale_spectrum.h"

#include "support/test_records.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using testsupport::makeRecord;

// The scale dialog: the request it was given; on OK it scales the curves with the parameters
// as the real dialog's Apply does.
class ScriptedScalingDialogs : public ScalingDialogs {
public:
    // Set in SetUp to the fixture's document, which addScaledCurves changes.
    CTremorDoc* pDoc = nullptr;
    bool bAccept = true;
    // The curves and parameters handed to addScaledCurves when the dialog is accepted.
    std::vector<CurveRef> vecToScale;
    CScaleParams params;
    std::vector<CScaleRequest> requests;

    std::optional<std::vector<CurveRef>> scale(const CScaleRequest& request) override
    {
        requests.push_back(request);
        if (!bAccept)
            return std::nullopt;
        return addScaledCurves(*pDoc, vecToScale, params);
    }
};

class ScalingCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialogs.pDoc = &doc;
        ScalingCommandSources sources;
        // Both lambdas capture the fixture, so the handler reads and clears the live chosen list
        // and not a copy taken at registration.
        sources.chosenItems = [this] { return chosen; };
        sources.clearChosen = [this] { chosen.clear(); };
        registerScalingCommands(frame, doc, dialogs, std::move(sources));
    }
    // Clears the modified flag the handler left before the fixture is destroyed.
    void TearDown() override { doc.SetModifiedFlag(false); }

    // A record of the kind with curves named after the record's letter and the index (A0, A1).
    CRecord* add(int nKind, char chName, int nCurves)
    {
        // Each curve gets x values 1 and 2 and y values 1 and 4; only the names and the y range
        // matter to these tests.
        std::vector<testsupport::CurvePoints> curves(static_cast<std::size_t>(nCurves), {{1, 2}, {1, 4}});
        CRecord* pRecord = makeRecord(nKind, curves);
        for (int c = 0; c < nCurves; ++c)
            pRecord->curveNames[static_cast<std::size_t>(c)] = QString(QChar(chName)) + QString::number(c);
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }
    QStringList chainNames() const
    {
        // Collects the name of every curve in chain order, record by record.
        QStringList names;
        for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
            for (int c = 0; c < p->nCurveCount; ++c)
                names << p->curveName(c);
        return names;
    }

    CTremorDoc doc;
    commandtest::FakeFrame frame;
    ScriptedScalingDialogs dialogs;
    TreeItemList chosen;
};

TEST_F(ScalingCommandsTest, RequestFollowsTheChosenItemsAndThePageKind)
{
    // The chain order is A, C, B, D, so the ordinals run A0, A1, C0, B0, D0. B holds accelerograms
    // and the others hold spectra.
    CRecord* pA = add(CRecord::kSpectra, 'A', 2);
    CRecord* pC = add(CRecord::kSpectra, 'C', 1);
    CRecord* pB = add(CRecord::kAccelerograms, 'B', 1);
    CRecord* pD = add(CRecord::kSpectra, 'D', 1);
    struct Case {
        const char* pszName;
        bool bTimeSeries;
        // Visible flags of A0, A1, C0, B0, D0 (ordinals 0 to 4).
        std::vector<int> visible;
        TreeItemList items;
        int nInitialCurve;
        std::vector<CurveRef> curves;
    } const cases[] = {
        {"no choice: the third curve is the first shown", false, {0, 0, 1, 1, 1}, {}, 2, {}},
        {"no choice: the first shown is of the other kind", false, {0, 0, 0, 1, 1}, {}, -1, {}},
        {"no choice on a time-series page", true, {0, 0, 0, 1, 1}, {}, 3, {}},
        {"one curve chosen", false, {1, 1, 1, 1, 1}, {TreeItemRef::curve(pD->nId, 0)}, 4, {}},
        {"one curve of the other kind chosen", true, {1, 1, 1, 1, 1}, {TreeItemRef::curve(pD->nId, 0)}, -1, {}},
        {"one folder chosen", false, {1, 1, 1, 1, 1}, {TreeItemRef::folder(pA->nId)}, -1, {}},
        {"several chosen, handed in chain order",
         false,
         {1, 1, 1, 1, 1},
         {TreeItemRef::curve(pD->nId, 0), TreeItemRef::curve(pB->nId, 0), TreeItemRef::curve(pA->nId, 1)},
         -1,
         {{pA->nId, 1}, {pD->nId, 0}}},
        {"two spectra on a time-series page",
         true,
         {1, 1, 1, 1, 1},
         {TreeItemRef::curve(pA->nId, 0), TreeItemRef::curve(pC->nId, 0)},
         -1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        pA->pVisible = {c.visible[0], c.visible[1]};
        pC->pVisible = {c.visible[2]};
        pB->pVisible = {c.visible[3]};
        pD->pVisible = {c.visible[4]};
        // With no choice, nInitialCurve is the ordinal of the first visible curve, or -1 when that
        // curve is not of the page's kind. For example, visible {0,0,0,1,1} makes B0 (ordinal 3)
        // first, which gives -1 on a spectrum page and 3 on a time-series page. One chosen curve
        // of the page's kind gives its ordinal. Several chosen curves go into curves in chain
        // order, with curves of the other kind dropped. A folder, or choices that match nothing,
        // leave curves empty.
        const CScaleRequest request = scaleRequestOf(doc.pFirstRecord, c.bTimeSeries, c.items);
        EXPECT_EQ(request.bTimeSeries, c.bTimeSeries);
        EXPECT_EQ(request.nInitialCurve, c.nInitialCurve);
        EXPECT_EQ(request.curves, c.curves);
    }
}

TEST_F(ScalingCommandsTest, HandlerAsksForThePageKindAndEmptiesTheChoiceOnCancel)
{
    add(CRecord::kAccelerograms, 'B', 1);
    CRecord* pA = add(CRecord::kSpectra, 'A', 1);
    // The page shows time series, so the chosen spectrum A0 gives no initial curve.
    doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    chosen = {TreeItemRef::curve(pA->nId, 0)};
    dialogs.bAccept = false;

    ASSERT_TRUE(frame.run(cmd::kScaling));

    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(dialogs.requests[0].bTimeSeries);
    EXPECT_EQ(dialogs.requests[0].nInitialCurve, -1);
    // The choice is emptied even on cancel, while the modified flag, the refresh count and the
    // chain stay as they were.
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(frame.nRefreshes, 0);
    EXPECT_EQ(chainNames(), (QStringList{"B0", "A0"}));
    EXPECT_TRUE(frame.state(cmd::kScaling).bEnabled);
}

TEST_F(ScalingCommandsTest, ScaledSourcesGoAndTheRefreshFollowsTheRemovalAndTheChosenItems)
{
    struct Case {
        const char* pszName;
        int nCurvesOfA;
        std::vector<int> scaled; // curves of A
        bool bRemove;
        int nChosenItems;
        QStringList names;
        unsigned nRefreshMode;
    } const cases[] = {
        {"two of three curves removed", 3, {0, 2}, true, 2, {"A1", "Z0", "A0", "A2"}, 1},
        {"both curves of a folder removed", 2, {0, 1}, true, 0, {"Z0", "A0", "A1"}, 1},
        {"single-curve record removed", 1, {0}, true, 1, {"Z0", "A0"}, 1},
        {"sources kept, one chosen item", 2, {1}, false, 1, {"A0", "A1", "Z0", "A1(1)"}, 1},
        {"sources kept, three chosen items", 2, {1}, false, 3, {"A0", "A1", "Z0", "A1(1)"}, 3},
        {"sources kept, nothing chosen", 2, {1}, false, 0, {"A0", "A1", "Z0", "A1(1)"}, 0},
        {"eleven chosen items", 1, {0}, false, 11, {"A0", "Z0", "A0(1)"}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Clearing the chain, the flag and the recorded refreshes first keeps each case
        // independent of the one before.
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        doc.SetModifiedFlag(false);
        frame.vecRefreshModes.clear();
        CRecord* pA = add(CRecord::kSpectra, 'A', c.nCurvesOfA);
        add(CRecord::kSpectra, 'Z', 1);
        dialogs.vecToScale.clear();
        for (int nCurve : c.scaled)
            dialogs.vecToScale.push_back({pA->nId, nCurve});
        // The third field decides whether the scaled source curves are removed from A.
        dialogs.params = CScaleParams{ScaleMode::Multiply, 3.0f, c.bRemove};
        // Every chosen item points at A0, so only their number matters. When the sources are kept,
        // the expected refresh mode equals that number; when any source is removed, it is 1.
        chosen.assign(static_cast<std::size_t>(c.nChosenItems), TreeItemRef::curve(pA->nId, 0));

        ASSERT_TRUE(frame.run(cmd::kScaling));

        // Scaled curves follow Z as new records. A name already in the chain gets a (1) suffix, as
        // A1(1) shows. Removing every curve of A drops the record, as in the second case.
        EXPECT_EQ(chainNames(), c.names);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>{c.nRefreshMode});
        EXPECT_TRUE(chosen.empty());
    }
}

TEST_F(ScalingCommandsTest, RebuiltRecordKeepsEveryFieldOfTheCurveThatRemainsButTheLink)
{
    // Curve 1 gets distinct field values so that, once curves 0 and 2 are removed, those values
    // must appear at index 0 of the rebuilt record.
    CRecord* pA = add(CRecord::kSpectra, 'A', 3);
    pA->strShortName = QStringLiteral("Folder");
    pA->strLinkFile = QStringLiteral("a.dat");
    pA->nLinkType = 1;
    pA->nUnitIndex = 2;
    pA->nImportFormat = 1;
    pA->curveComments[1] = QStringLiteral("kept");
    pA->pLineDash[1] = 3;
    pA->pZpa[1] = 0.7f;
    pA->pSubType[1] = 1;
    pA->pDamping[1] = 4.0f;
    const std::uint64_t nId = pA->nId;
    dialogs.vecToScale = {{nId, 0}, {nId, 2}};
    dialogs.params = CScaleParams{ScaleMode::Divide, 2.0f, true};

    ASSERT_TRUE(frame.run(cmd::kScaling));

    // The same object stays first in the chain, so the record is changed in place and not
    // replaced.
    ASSERT_EQ(doc.pFirstRecord, pA);
    ASSERT_EQ(pA->nCurveCount, 1);
    EXPECT_EQ(pA->curveNames[0], QStringLiteral("A1"));
    EXPECT_EQ(pA->strShortName, QStringLiteral("Folder"));
    // Its remaining curve no longer matches the linked file's columns.
    EXPECT_TRUE(pA->strLinkFile.isEmpty());
    EXPECT_EQ(pA->nLinkType, 0);
    EXPECT_EQ(pA->nUnitIndex, 2);
    EXPECT_EQ(pA->nImportFormat, 1);
    EXPECT_EQ(pA->curveComments[0], QStringLiteral("kept"));
    EXPECT_EQ(pA->pLineDash[0], 3);
    EXPECT_EQ(pA->pZpa[0], 0.7f);
    EXPECT_EQ(pA->pSubType[0], 1);
    EXPECT_EQ(pA->pDamping[0], 4.0f);
    // The scaled records stand behind it, named as their sources.
    EXPECT_EQ(chainNames(), (QStringList{"A1", "A0", "A2"}));
}

TEST_F(ScalingCommandsTest, OkMarksTheDocumentModifiedAlsoWhenItMadeNothing)
{
    struct MadeNothingCase {
        const char* szName;
        bool bScaleA; // else nothing was chosen in the dialog
    } const cases[] = {
        {"a ZPA conversion of a curve that ends at 0", true},
        {"no curve chosen in the dialog", false},
    };
    for (const MadeNothingCase& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        frame.vecRefreshModes.clear();
        CRecord* pA = add(CRecord::kSpectra, 'A', 1);
        // A last y value of 0 makes the curve end at 0, the case in which the ZPA conversion
        // produces nothing.
        pA->ppY[0][1] = 0.0f;
        doc.SetModifiedFlag(false);
        dialogs.vecToScale.clear();
        if (c.bScaleA)
            dialogs.vecToScale.push_back({pA->nId, 0});
        dialogs.params = CScaleParams{ScaleMode::ConvertZpa, 0.5f, true};

        ASSERT_TRUE(frame.run(cmd::kScaling));

        EXPECT_EQ(chainNames(), QStringList{"A0"});
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>{0}) << "nothing removed, no tree item chosen";
    }
}

TEST_F(ScalingCommandsTest, NewRecordKeepsTheSourcePenAndRange)
{
    CRecord* pA = add(CRecord::kSpectra, 'A', 1);
    // Pen fields set here must be copied to the new record.
    pA->pLineColor[0] = 0x0000ff;
    pA->pMarkerStyle[0] = 4;
    dialogs.vecToScale = {{pA->nId, 0}};
    dialogs.params = CScaleParams{ScaleMode::Multiply, 1.5f, false};

    ASSERT_TRUE(frame.run(cmd::kScaling));

    const CRecord& made = *pA->pNext;
    EXPECT_EQ(made.pLineColor[0], COLORREF{0x0000ff});
    EXPECT_EQ(made.pMarkerStyle[0], 4);
    // The range follows the scaled values: the y values 1 and 4 times 1.5 give 1.5 and 6.0.
    EXPECT_EQ(made.pAccelMinimum[0], 1.5f);
    EXPECT_EQ(made.pAccelMaximum[0], 6.0f);
}

} // namespace
