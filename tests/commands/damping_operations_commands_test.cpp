/*
 * Exercise the damping commands registered on a FakeFrame: when they are enabled, how the two
 * single-run dialogs mark the project modified and refresh, how Set Damping writes a value and
 * swaps tree icons, and how addInterpolatedDampings adds interpolated spectra to the document.
 * ScriptedDampingDialogs and FakeTreeIcons answer the commands' dialog and icon calls and note
 * what was asked. The commands take their curves from vecChosen through the sources lambdas and
 * empty it through clearChosen, which every Set Damping case checks.
 */
#include "commands/damping_operations_commands.h"

#include "commands/command_ids.h"
#include "core/record.h"
#include "core/tree_item_ref.h"
#include "core/tremor_doc.h"
#include "fake_frame.h"
#include "ops/damping_interpolation.h"
#include "ops/damping_operations_strings.h"

#include "support/language_scope.h"
#include "support/test_records.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The dialogs' answers: a single-run dialog may add a record to the document before it ends
// with OK; the damping dialog answers with its value and notes the labels it was shown.
class ScriptedDampingDialogs : public DampingOperationsDialogs {
public:
    // The document is kept so that an accepted run can append a record to it, as a real dialog
    // could.
    explicit ScriptedDampingDialogs(CTremorDoc& document) : doc(document) {}

    bool bAccept = false;
    bool bAddRecord = false;
    // The Set Damping answer; nullopt is a Cancel.
    std::optional<float> damping;
    // Counts every dialog shown, whichever of the three it is.
    int nShown = 0;
    QStringList shownLabels;

    bool interpolateDamping() override { return run(); }
    bool frequencyDependentDamping() override { return run(); }
    std::optional<float> setDamping(const QStringList& labels) override
    {
        ++nShown;
        shownLabels = labels;
        return damping;
    }

private:
    bool run()
    {
        ++nShown;
        // A record is made only on OK, never on Cancel.
        if (bAccept && bAddRecord)
            testsupport::appendRecord(doc, testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {1.0f, 1.0f}}}));
        return bAccept;
    }
    CTremorDoc& doc;
};

class FakeTreeIcons : public TreeIcons {
public:
    // Icons keyed by record id and curve index; icon reports -1 for a key not in the map.
    std::map<std::pair<std::uint64_t, int>, int> icons;
    int icon(const TreeItemRef& item) const override
    {
        const auto it = icons.find({item.nRecordId, item.nCurve});
        return it == icons.end() ? -1 : it->second;
    }
    void setIcon(const TreeItemRef& item, int nIcon) override
    {
        // Only keys already in the map are changed, so a curve the test gave no icon keeps reading
        // -1.
        if (icons.count({item.nRecordId, item.nCurve}) != 0)
            icons[{item.nRecordId, item.nCurve}] = nIcon;
    }
};

class DampingOperationsCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OperationCommandSources sources;
        sources.chosenCurves = [this] { return vecChosen; };
        sources.clearChosen = [this] { vecChosen.clear(); };
        registerDampingOperationsCommands(frame, doc, dialogs, std::move(sources), &icons);
    }
    void TearDown() override { doc.SetModifiedFlag(false); }

    // A spectrum record of one curve of the damping, linked into the document.
    CurveRef addSpectrum(float fDamping, std::vector<float> y = {1.0f, 1.0f})
    {
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, std::move(y)}});
        // The curve's damping is set after the record is made; -1 marks a damping that is not set,
        // shown as "(-1.00%)" in the labels.
        pRecord->pDamping[0] = fDamping;
        testsupport::appendRecord(doc, pRecord);
        return {pRecord->nId, 0};
    }
    // The record is looked up by id on every call, so the value read is the document's current
    // one.
    float dampingOf(const CurveRef& ref) const { return findRecordById(doc.pFirstRecord, ref.nRecordId)->pDamping[0]; }

    testsupport::LanguageScope english{1};
    CTremorDoc doc;
    commandtest::FakeFrame frame;
    ScriptedDampingDialogs dialogs{doc};
    FakeTreeIcons icons;
    std::vector<CurveRef> vecChosen;
};

TEST_F(DampingOperationsCommandsTest, SpectrumCommandsNeedPlottedSpectraAndSetDampingIsAlwaysEnabled)
{
    struct Case {
        const char* name;
        bool bRecord;
        int nDisplayMode;
        bool bEnabled;
    };
    const Case cases[] = {
        {"empty chain", false, CTremorDoc::kDisplaySpectra, false},
        {"spectra plotted", true, CTremorDoc::kDisplaySpectra, true},
        {"time series plotted", true, CTremorDoc::kDisplayTimeSeries, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One spectrum is added the first time a case needs a record and kept for the later cases,
        // so the empty-chain case has to come first.
        if (c.bRecord && doc.pFirstRecord == nullptr)
            (void)addSpectrum(5.0f);
        doc.setDisplayMode(c.nDisplayMode);
        EXPECT_EQ(frame.state(cmd::kInterpolateDamping).bEnabled, c.bEnabled);
        EXPECT_EQ(frame.state(cmd::kFrequencyDependentDamping).bEnabled, c.bEnabled);
        // Set Damping stays enabled even with no record and in time-series mode.
        EXPECT_TRUE(frame.state(cmd::kSetDamping).bEnabled);
    }
}

TEST_F(DampingOperationsCommandsTest, SingleRunsMarkModifiedAfterEveryOk)
{
    struct Case {
        const char* name;
        bool bAccept;
        bool bAddRecord;
        bool bModified;
        int nRefreshes;
    };
    const Case cases[] = {
        {"Cancel", false, false, false, 0},
        {"OK with nothing made", true, false, true, 1},
        {"OK with a record made", true, true, true, 1},
    };
    // Both single-run commands go through the same table.
    for (const unsigned nId : {cmd::kInterpolateDamping, cmd::kFrequencyDependentDamping})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(nId) + " " + c.name);
            doc.SetModifiedFlag(false);
            frame.vecRefreshModes.clear();
            dialogs.bAccept = c.bAccept;
            dialogs.bAddRecord = c.bAddRecord;
            EXPECT_TRUE(frame.run(nId));
            EXPECT_EQ(doc.IsModified(), c.bModified);
            // An OK means exactly one refresh, with mode 1; a Cancel means none.
            EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>(static_cast<std::size_t>(c.nRefreshes), 1u));
        }
}

TEST_F(DampingOperationsCommandsTest, SetDampingGivesTheChosenCurvesTheValueAndTheirDampedIcons)
{
    const CurveRef unsetShown = addSpectrum(-1.0f);
    const CurveRef unsetHidden = addSpectrum(-1.0f);
    const CurveRef other = addSpectrum(2.0f);
    // The other curve has an icon but is not chosen; the hidden curve checks that a hidden icon
    // becomes the hidden spectrum icon, not the shown one.
    icons.icons = {{{unsetShown.nRecordId, 0}, kIconNoDampingShown},
                   {{unsetHidden.nRecordId, 0}, kIconNoDampingHidden},
                   {{other.nRecordId, 0}, kIconNoDampingShown}};
    vecChosen = {unsetShown, unsetHidden};
    // Zero lies within the range 0 to 100, so it is written.
    dialogs.damping = 0.0f;

    frame.run(cmd::kSetDamping);

    // One label for each chosen curve, carrying the curve name and its present damping.
    EXPECT_EQ(dialogs.shownLabels, (QStringList{"   C1^$^(-1.00%)", "   C1^$^(-1.00%)"}));
    EXPECT_EQ(dampingOf(unsetShown), 0.0f);
    EXPECT_EQ(dampingOf(unsetHidden), 0.0f);
    EXPECT_EQ(dampingOf(other), 2.0f);
    EXPECT_EQ(icons.icon(TreeItemRef::curve(unsetShown.nRecordId, 0)), kIconSpectrumShown);
    EXPECT_EQ(icons.icon(TreeItemRef::curve(unsetHidden.nRecordId, 0)), kIconSpectrumHidden);
    EXPECT_EQ(icons.icon(TreeItemRef::curve(other.nRecordId, 0)), kIconNoDampingShown);
    EXPECT_TRUE(doc.IsModified());
    // The tree's icons show the change, and one repaint the legend's new dampings; no refresh.
    EXPECT_EQ(frame.nRepaints, 1);
    EXPECT_EQ(frame.nRefreshes, 0);
    EXPECT_TRUE(vecChosen.empty());
}

TEST_F(DampingOperationsCommandsTest, SetDampingOutcomes)
{
    struct Case {
        const char* name;
        bool bChosen;
        std::optional<float> damping;
        int nShown;
        float fAfter;
        bool bModified;
        int nRepaints;
    };
    // A value outside 0 to 100 (the dialog refuses it itself) is not written and nothing is
    // said; OK marks the project modified whatever the value. A written value is repainted, so
    // that the legend shows it.
    const Case cases[] = {
        {"nothing chosen: no dialog", false, 7.0f, 0, 5.0f, false, 0},
        {"Cancel", true, std::nullopt, 1, 5.0f, false, 0},
        {"the value it has already", true, 5.0f, 1, 5.0f, true, 1},
        {"100 is allowed", true, 100.0f, 1, 100.0f, true, 1},
        {"above 100: not written", true, 100.5f, 1, 5.0f, true, 0},
        {"below 0: not written", true, -1.0f, 1, 5.0f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh curve with damping 5 for each case, so no case sees a value written by an
        // earlier one; the document keeps the earlier records.
        const CurveRef curve = addSpectrum(5.0f);
        // With no chosen curve the command shows no dialog and leaves the project unmodified.
        vecChosen = c.bChosen ? std::vector<CurveRef>{curve} : std::vector<CurveRef>{};
        dialogs.nShown = 0;
        dialogs.damping = c.damping;
        frame.nRepaints = 0;
        frame.nRefreshes = 0;
        doc.SetModifiedFlag(false);

        frame.run(cmd::kSetDamping);

        EXPECT_EQ(dialogs.nShown, c.nShown);
        EXPECT_EQ(dampingOf(curve), c.fAfter);
        EXPECT_EQ(doc.IsModified(), c.bModified);
        EXPECT_EQ(frame.nRepaints, c.nRepaints);
        EXPECT_EQ(frame.nRefreshes, 0);
        EXPECT_TRUE(vecChosen.empty());
    }
}

TEST_F(DampingOperationsCommandsTest, ADoubtfulSpectrumJoinsOnlyWhenTheUserKeepsIt)
{
    // Dampings 2 and 5 around the asked 3; the callback is called once for the interpolated
    // spectrum, and its answer alone decides whether the spectrum is added.
    const CurveRef two = addSpectrum(2.0f, {6.0f, 6.0f});
    const CurveRef five = addSpectrum(5.0f, {10.0f, 10.0f});
    struct Case {
        const char* name;
        bool bKeep;
        int nAdded;
    };
    const Case cases[] = {{"No", false, 0}, {"Yes", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int nAsked = 0;
        // The arguments are the document, the two curves to interpolate between, the dampings to
        // make, and the question asked about a doubtful result.
        const int nAdded = addInterpolatedDampings(doc, {two, five}, {3}, [&nAsked, &c] {
            ++nAsked;
            return c.bKeep;
        });
        EXPECT_EQ(nAsked, 1);
        EXPECT_EQ(nAdded, c.nAdded);
    }
}

TEST_F(DampingOperationsCommandsTest, InterpolatedSpectraJoinTheDocumentWithRoundedRanges)
{
    const CurveRef two = addSpectrum(2.0f, {10.0f, 20.0f});
    const CurveRef five = addSpectrum(5.0f, {6.0f, 12.0f});
    doc.SetModifiedFlag(false);

    // No question is passed here; both requested dampings, 3 and 4, are added.
    EXPECT_EQ(addInterpolatedDampings(doc, {two, five}, {3, 4}, {}), 2);

    // New records go straight after the last record made by the test, in the order of the
    // requested dampings.
    const CRecord* pNew = findRecordById(doc.pFirstRecord, five.nRecordId)->pNext;
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->curveNames[0], QStringLiteral("Interp. of damp. 3.00%"));
    // The first ordinate at 3% lies between the two inputs' first ordinates, 10 at 2% and 6 at 5%.
    EXPECT_NEAR(pNew->ppY[0][0], 8.03, 0.005);
    // The stored range is widened around the points: its minimum lies below the first ordinate and
    // its maximum above the second.
    EXPECT_LT(pNew->pAccelMinimum[0], pNew->ppY[0][0]);
    EXPECT_GT(pNew->pAccelMaximum[0], pNew->ppY[0][1]);
    ASSERT_NE(pNew->pNext, nullptr);
    // The second new record carries the second requested damping.
    EXPECT_EQ(pNew->pNext->pDamping[0], 4.0f);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
