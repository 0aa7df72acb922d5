/*
 * Tests the commands that remove valleys from spectra and modify spectra, and the helpers that add
 * their results to the document. SetUp registers the commands with a fake frame and a
 * document-command owner; run and enabled send each id to whichever owner claims it. Dialogs are
 * scripted to accept or cancel, and spectra are appended with testsupport helpers and addressed as
 * a record id with a curve index.
 */
#include "commands/spectrum_modification_commands.h"

#include "commands/command_ids.h"
#include "commands/document_commands.h"
#include "core/curve_colors.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "document_command_test_support.h"
#include "fake_frame.h"
#include "ops/spectrum_modification.h"
#include "ops/valley_removal.h"

#include "support/language_scope.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

namespace {

// The dialogs end with OK or Cancel as scripted.
class ScriptedModificationDialogs : public SpectrumModificationDialogs {
public:
    // Both dialogs return the same answer, which each case sets before running a command.
    bool bAccept = false;

    bool removeValleys() override { return bAccept; }
    bool modifySpectrum() override { return bAccept; }
};

class SpectrumModificationCommandsTest : public ::testing::Test {
protected:
    // Registration is done here, after every member is built, because it needs the frame, the
    // document, the dialogs and the document commands.
    void SetUp() override { registerSpectrumModificationCommands(frame, doc, dialogs, docCommands); }

    // Runs the command through whichever owner holds it, as the router would.
    bool run(unsigned nId)
    {
        // An id claimed by the document commands runs there; any other id goes to the frame.
        return docCommands.owns(static_cast<int>(nId)) ? docCommands.execute(static_cast<int>(nId)) : frame.run(nId);
    }
    bool enabled(unsigned nId) const
    {
        return docCommands.owns(static_cast<int>(nId)) ? docCommands.state(static_cast<int>(nId)).bEnabled
                                                       : frame.state(nId).bEnabled;
    }
    void TearDown() override { doc.SetModifiedFlag(false); }

    CurveRef addSpectrum(std::vector<float> x, std::vector<float> y)
    {
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{std::move(x), std::move(y)}});
        testsupport::appendRecord(doc, pRecord);
        // Each added record holds one curve, so the reference points at curve 0.
        return {pRecord->nId, 0};
    }

    // Kept in scope for the whole test so that strings such as the curve name checked below come
    // out in one language.
    testsupport::LanguageScope english{1};
    CTremorDoc doc;
    commandtest::FakeFrame frame;
    testsupport::ScriptedAccelQuestions questions;
    testsupport::ScriptedFrequencyRange range;
    cmdtest::ScriptedDialogs fileDialogs;
    // Declared after the objects it is given, so they are built before it.
    CDocumentCommands docCommands{doc, questions, range, fileDialogs};
    ScriptedModificationDialogs dialogs;
};

TEST_F(SpectrumModificationCommandsTest, BothNeedPlottedSpectraAndModificationAShownOne)
{
    struct Case {
        const char* name;
        bool bRecord;
        bool bShown;
        int nDisplayMode;
        bool bValleysEnabled;
        bool bModifyEnabled;
    };
    const Case cases[] = {
        {"empty chain", false, false, CTremorDoc::kDisplaySpectra, false, false},
        {"hidden spectrum plotted", true, false, CTremorDoc::kDisplaySpectra, true, false},
        {"shown spectrum plotted", true, true, CTremorDoc::kDisplaySpectra, true, true},
        {"time series plotted", true, true, CTremorDoc::kDisplayTimeSeries, false, false},
    };
    // The cases share one document: the spectrum is added at the first case that needs it, and
    // later cases only toggle its visibility and the display mode.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bRecord && doc.pFirstRecord == nullptr)
            (void)addSpectrum({1, 2}, {1, 1});
        if (doc.pFirstRecord != nullptr)
            doc.pFirstRecord->pVisible[0] = c.bShown ? 1 : 0;
        doc.setDisplayMode(c.nDisplayMode);
        // Valley removal needs plotted spectra, even hidden ones; modification also needs a
        // spectrum that is shown. Time-series mode disables both.
        EXPECT_EQ(enabled(cmd::kRemoveValleys), c.bValleysEnabled);
        EXPECT_EQ(enabled(cmd::kModifySpectrum), c.bModifyEnabled);
    }
}

TEST_F(SpectrumModificationCommandsTest, OkRefreshesEverythingAndCancelChangesNothing)
{
    struct Case {
        const char* name;
        unsigned nId;
        bool bAccept;
        bool bModified;
        int nRefreshes;
    };
    const Case cases[] = {
        {"valleys, Cancel", cmd::kRemoveValleys, false, false, 0},
        {"valleys, OK", cmd::kRemoveValleys, true, true, 1},
        {"modification, Cancel", cmd::kModifySpectrum, false, false, 0},
        {"modification, OK with nothing made", cmd::kModifySpectrum, true, false, 1},
    };
    (void)addSpectrum({1, 2}, {1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.SetModifiedFlag(false);
        frame.vecRefreshModes.clear();
        dialogs.bAccept = c.bAccept;
        // Every run reports the command as handled, whether it ends with OK or Cancel.
        ASSERT_TRUE(run(c.nId));
        EXPECT_EQ(doc.IsModified(), c.bModified);
        EXPECT_EQ(static_cast<int>(frame.vecRefreshModes.size()), c.nRefreshes);
        if (c.nRefreshes > 0) {
            // OK refreshes once, with mode 1, even when it makes nothing; Cancel neither refreshes
            // nor marks the document modified.
            EXPECT_EQ(frame.vecRefreshModes.back(), 1u);
        }
    }
}

TEST_F(SpectrumModificationCommandsTest, AddedModificationMarksTheDocumentModified)
{
    const CurveRef target = addSpectrum({1, 2}, {2, 2});
    const CurveRef reference = addSpectrum({1, 2}, {3, 3});
    doc.SetModifiedFlag(false);
    const int nColourBefore = curveColorIndex();
    // One curve is made, and its ordinates are 6 where the target's are 2 and the reference's are
    // 3.
    ASSERT_EQ(addModifiedSpectra(doc, {target}, {reference, true, true, false}), 1);
    EXPECT_TRUE(doc.IsModified());
    const CRecord* pMade = testsupport::lastRecord(doc.pFirstRecord);
    EXPECT_EQ(testsupport::curvePoints(*pMade, 0), (std::vector<std::pair<float, float>>{{1, 6}, {2, 6}}));
    // One colour for the curve and one more skipped after it.
    EXPECT_EQ(curveColorIndex(), nColourBefore + 2);

    doc.SetModifiedFlag(false);
    // An empty reference makes nothing and leaves the document unmodified.
    EXPECT_EQ(addModifiedSpectra(doc, {target}, {CurveRef{}, true, true, false}), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(SpectrumModificationCommandsTest, ValleyFreeSpectraJoinTheDocumentWithRoundedRanges)
{
    // The point at 10.5 is a valley between 5 and 7.
    const CurveRef source = addSpectrum({10, 10.5f, 11, 12}, {5, 2, 7, 1});
    doc.SetModifiedFlag(false);
    ASSERT_EQ(addValleyFreeSpectra(doc, {source}, {}), 1);
    EXPECT_TRUE(doc.IsModified());
    const CRecord* pMade = testsupport::lastRecord(doc.pFirstRecord);
    EXPECT_EQ(pMade->curveNames[0], QStringLiteral("Valley(C1)"));
    // The new record's ranges enclose its points: frequency from at most 10 to at least 12, and
    // maximum acceleration at least 7.
    EXPECT_LE(pMade->pFreqMinimum[0], 10.0f);
    EXPECT_GE(pMade->pFreqMaximum[0], 12.0f);
    EXPECT_GE(pMade->pAccelMaximum[0], 7.0f);
}

} // namespace
