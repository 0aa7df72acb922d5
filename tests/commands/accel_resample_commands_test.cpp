/*
 * Tests the Fourier, sinc-interpolation and thinning commands that registerAccelResampleCommands
 * adds to the document's command set. It checks when each command is enabled, and what running
 * each one does to the record chain, the frame refreshes and the modified flag. A scripted dialogs
 * object answers in place of real dialogs. When accepted, its sinc and thinning methods run the
 * operation over every shown accelerogram, so a test sees both the handler and the operation's
 * effect. SetUp registers the commands first; each test then adds accelerograms and runs a command
 * by its id.
 */
#include "commands/accel_resample_commands.h"

#include "commands/command_ids.h"
#include "commands/document_commands.h"
#include "core/curve_colors.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "document_command_test_support.h"
#include "fake_frame.h"
#include "ops/accel_thinning.h"
#include "ops/accelerogram_samples.h"
#include "ops/sinc_interpolation.h"

#include "support/console_capture.h"
#include "support/test_records.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// The dialogs' answers; an accepted one runs its "Apply" or OK over every shown accelerogram.
class ScriptedResampleDialogs : public AccelResampleDialogs {
public:
    explicit ScriptedResampleDialogs(CTremorDoc& doc) : doc(doc) {}

    void fourierSpectra() override { ++nFourierShown; }
    bool sincInterpolation() override
    {
        ++nSincShown;
        if (bAccept)
            nAdded = addSincInterpolations(doc, accelerogramCurves(doc.pFirstRecord, true), sincParams);
        return bAccept;
    }
    bool thinOut() override
    {
        ++nThinShown;
        if (bAccept)
            nAdded = addThinnedAccelerograms(doc, accelerogramCurves(doc.pFirstRecord, true), thinParams);
        return bAccept;
    }

    CTremorDoc& doc;
    // Setting this to false makes every dialog report a cancel without running its operation.
    bool bAccept = true;
    CSincInterpolationParams sincParams{true, 2.0, 0};
    CAccelThinningParams thinParams{2};
    int nFourierShown = 0;
    int nSincShown = 0;
    int nThinShown = 0;
    int nAdded = 0;
};

class AccelResampleCommandsTest : public cmdtest::AccelOperationCommandTest {
protected:
    void SetUp() override
    {
        AccelOperationCommandTest::SetUp();
        registerAccelResampleCommands(frame, doc, dialogs, docCommands);
    }
    // Fixes the default input at 40 points for the tests in this file.
    CRecord* addAccelerogram(const QString& strName, int nPoints = 40)
    {
        return AccelOperationCommandTest::addAccelerogram(strName, nPoints);
    }

    // Built from the inherited document, which is constructed before this member, so the stored
    // reference is bound to a live object.
    ScriptedResampleDialogs dialogs{doc};
};

TEST_F(AccelResampleCommandsTest, EachCommandIsEnabledByItsRuleOnceItsHandlerIsThere)
{
    struct Case {
        const char* szName;
        unsigned nId;
        int nDisplayMode;
        int nVisible;
        bool bEnabled;
    };
    // From these cases: Fourier stays enabled even with its accelerogram hidden. Sinc needs a
    // shown accelerogram but works in either display mode. Thinning needs a shown accelerogram and
    // the time-series display.
    const Case cases[] = {
        {"Fourier with a hidden accelerogram", cmd::kFourierSpectra, CTremorDoc::kDisplaySpectra, 0, true},
        {"sinc with spectra plotted", cmd::kSincInterpolation, CTremorDoc::kDisplaySpectra, 1, true},
        {"sinc with a hidden accelerogram", cmd::kSincInterpolation, CTremorDoc::kDisplayTimeSeries, 0, false},
        {"thinning with time series plotted", cmd::kReducePoints, CTremorDoc::kDisplayTimeSeries, 1, true},
        {"thinning with spectra plotted", cmd::kReducePoints, CTremorDoc::kDisplaySpectra, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case starts again from a chain with a single accelerogram, so an earlier case
        // cannot change the result.
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        addAccelerogram(QStringLiteral("A"))->pVisible[0] = c.nVisible;
        doc.setDisplayMode(c.nDisplayMode);

        EXPECT_EQ(docCommands.state(static_cast<int>(c.nId)).bEnabled, c.bEnabled);
    }
}

TEST_F(AccelResampleCommandsTest, FourierSpectraOpensOnRecordsAndChangesNothing)
{
    addAccelerogram(QStringLiteral("A"));

    EXPECT_TRUE(run(cmd::kFourierSpectra));

    EXPECT_EQ(dialogs.nFourierShown, 1);
    // Fourier only opens its dialog: it triggers no refresh and leaves the document unmodified.
    EXPECT_EQ(frame.nRefreshes, 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(AccelResampleCommandsTest, AcceptedDialogsAddRecordsRefreshAndMarkModified)
{
    struct Case {
        const char* szName;
        unsigned nId;
        const char* szLastName;
    };
    const Case cases[] = {
        {"sinc", cmd::kSincInterpolation, "Sinc_80_B"},
        {"thinning", cmd::kReducePoints, "Thin out from B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        // The flag and the refresh log are cleared per case, so the check after the run sees only
        // this run's effects.
        doc.SetModifiedFlag(false);
        frame.vecRefreshModes.clear();
        addAccelerogram(QStringLiteral("A"));
        addAccelerogram(QStringLiteral("B"));

        EXPECT_TRUE(run(c.nId));

        EXPECT_EQ(dialogs.nAdded, 2);
        // Two inputs give two new records, four in all, and the record made from B comes last.
        expectResultAddedLast(4, QString::fromUtf8(c.szLastName));
    }
}

TEST_F(AccelResampleCommandsTest, CancelledDialogsChangeNothing)
{
    addAccelerogram(QStringLiteral("A"));
    dialogs.bAccept = false;

    for (unsigned nId : {cmd::kSincInterpolation, cmd::kReducePoints})
        EXPECT_TRUE(run(nId));

    EXPECT_EQ(dialogs.nSincShown, 1);
    EXPECT_EQ(dialogs.nThinShown, 1);
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 1);
    EXPECT_EQ(frame.nRefreshes, 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(AccelResampleCommandsTest, SincThatAddsNothingKeepsTheModifiedFlagAndReportsTheCurve)
{
    // A single-point accelerogram is too short to interpolate, so sinc adds nothing.
    addAccelerogram(QStringLiteral("Short"), 1);
    testsupport::ConsoleCapture console;

    EXPECT_TRUE(run(cmd::kSincInterpolation));

    EXPECT_EQ(dialogs.nAdded, 0);
    // One refresh in mode 1 still happens even though no record was added. The modified flag stays
    // clear, and the short curve is named in the error.
    EXPECT_EQ(frame.vecRefreshModes, std::vector<unsigned>{1});
    EXPECT_FALSE(doc.IsModified());
    EXPECT_NE(console.position("ERROR: The accelerogram Short has fewer than 2 points"), std::string::npos);
}

TEST_F(AccelResampleCommandsTest, ThinningMovesTheColourIndexOnByTheCurvesPickedFirst)
{
    addAccelerogram(QStringLiteral("A"));
    addAccelerogram(QStringLiteral("B"));
    addAccelerogram(QStringLiteral("C"));
    // Restarts the colour cycle, so the colour a new curve gets is counted from zero.
    resetCurveColorIndex();

    // The operation is called directly, without the command, with 3 as its thinning parameter; it
    // makes one record for each of the three inputs.
    EXPECT_EQ(addThinnedAccelerograms(doc, accelerogramCurves(doc.pFirstRecord, true), {3}), 3);

    // Three steps on: the first new curve takes the fourth colour.
    const CRecord* pFirstMade = testsupport::chainRecords(doc.pFirstRecord)[3];
    // Index 3 in the chain is the first record after the inputs A, B and C.
    EXPECT_EQ(pFirstMade->pLineColor[0], cycleColor(3));
}

} // namespace
