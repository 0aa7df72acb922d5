/*
 * Tests the window that synthesises an accelerogram from a prototype so that its response spectra
 * fit target spectra, together with its save dialog and the command that opens it. The fixture
 * builds the window over FakeHost, which hands out three prototypes and two target spectra from
 * memory and records close and save requests. Each test picks a prototype, sets the time and
 * iteration limits, clicks Generate, and pumps the event loop with waitUntil until the worker's
 * run ends. plotsTheCurves and pixelsOfColor check what the spectra plot holds and what it
 * actually paints. The last tests run the real command in a running application, to check that
 * closing the frame destroys a running window and that the targets follow the current page.
 */
#include "dialogs/synthesis_window.h"

#include "app/main_frame.h"
#include "commands/command_ids.h"
#include "commands/synthesis_commands.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/save_varnik_dialog.h"
#include "modal_answerer.h"
#include "ui/non_negative_int_edit.h"

#include "support/console_capture.h"
#include "support/test_records.h"

#include "running_app.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The inline namespace lets the TEST_F macros outside it name the fixtures without qualification.
// It is reopened further down for the second fixture.
inline namespace synthesis_window_test {

// An accelerogram of nCount samples 0.01 s apart, named strName.
CAccelerogramPrototype prototypeOf(const QString& strName, int nCount)
{
    CRecord record(CRecord::kAccelerograms);
    testsupport::CurvePoints points;
    for (int i = 0; i < nCount; ++i) {
        const double t = i * 0.01;
        points.x.push_back(static_cast<float>(t));
        // Each sample is a 3 Hz sine plus an 11 Hz sine at half amplitude. With nCount 1 the only
        // sample is at t = 0, where both sines are 0.
        points.y.push_back(static_cast<float>(std::sin(2 * M_PI * 3 * t) + 0.5 * std::sin(2 * M_PI * 11 * t)));
    }
    // The temporary record is freed on return, so the prototype is built from its curve 0 before
    // that.
    const std::unique_ptr<CRecord> pRecord(testsupport::makeRecord(CRecord::kAccelerograms, {points}));
    pRecord->curveNames[0] = strName;
    return CAccelerogramPrototype(*pRecord, 0);
}

SynthesisTargets tinyTargets()
{
    SynthesisTargets targets;
    // Two targets on the same five abscissas; T1's ordinates are 1.3 times T0's, e.g. 1.2 becomes
    // 1.56. Sources, colours and curves are parallel vectors indexed by target: T0 is red and T1
    // is blue.
    for (int i = 0; i < 2; ++i) {
        SynthesisCurve curve;
        curve.vecX = {1.0f, 2.0f, 5.0f, 10.0f, 20.0f};
        curve.vecY = {0.5f, 0.8f, 1.2f, 1.0f, 0.6f};
        for (float& fY : curve.vecY)
            fY *= 1.0f + 0.3f * static_cast<float>(i);
        curve.fDamping = 5.0f;
        curve.strName = QStringLiteral("T%1").arg(i);
        targets.sources.push_back({CurveRef{100, i}, curve.strName});
        targets.colors.push_back(i == 0 ? makeRgb(200, 0, 0) : makeRgb(0, 0, 200));
        targets.curves.push_back(curve);
    }
    return targets;
}

// The frame's side without a frame: prototypes and targets from memory, what was asked of it.
class FakeHost : public SynthesisHost {
public:
    std::vector<CAccelerogramPrototype> vecPrototypes;
    SynthesisTargets targets = tinyTargets();
    int nClosed = 0;
    int nTargetCollections = 0;
    // Empty until the window calls saveSynthesisResults.
    std::optional<SynthesisSaveChoices> saved;
    SynthesisSnapshot savedResults;

    void onCloseSynthesis() override { ++nClosed; }
    std::vector<CAccelerogramPrototype> collectAccelerograms() override { return vecPrototypes; }
    SynthesisTargets collectTargetSpectra() override
    {
        // Counted so tests can prove each new synthesis collects the targets again rather than
        // reusing the last ones.
        ++nTargetCollections;
        return targets;
    }
    void saveSynthesisResults(const SynthesisSaveChoices& choices, const SynthesisSnapshot& results) override
    {
        saved = choices;
        savedResults = results;
    }
};

// Processes events until the condition holds or 20 s have passed.
bool waitUntil(const std::function<bool()>& condition)
{
    // 20000 ms in all, with each pass handling events for at most 10 ms.
    const QDeadlineTimer deadline(20000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The condition is evaluated once more so the result reflects the state at the deadline.
    return condition();
}

// Whether the spectra plot's first set is the curve set given, point by point.
::testing::AssertionResult plotsTheCurves(const CGraphicCtrl& plot, const SynthesisCurveSet& curves)
{
    // Compares exact float values, since the plot must hold the very targets given, not a
    // resampling of them.
    const GraphCurveSet* pSet = plot.firstSet();
    if (pSet == nullptr)
        return ::testing::AssertionFailure() << "the plot holds no target set";
    if (pSet->nCurves != static_cast<int>(curves.size()))
        return ::testing::AssertionFailure() << "the plot holds " << pSet->nCurves << " targets, not " << curves.size();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const GraphCurve& shown = pSet->pCurves[i];
        const SynthesisCurve& curve = curves[i];
        if (shown.nCount != static_cast<int>(curve.vecX.size()))
            return ::testing::AssertionFailure() << "target " << i << " is drawn with " << shown.nCount
                                                 << " points, not " << curve.vecX.size();
        for (std::size_t j = 0; j < curve.vecX.size(); ++j)
            if (shown.pX[j] != curve.vecX[j] || shown.pY[j] != curve.vecY[j])
                return ::testing::AssertionFailure() << "target " << i << " differs at point " << j;
    }
    return ::testing::AssertionSuccess();
}

// Pixels of the colour in what the plot draws.
int pixelsOfColor(CGraphicCtrl& plot, COLORREF clr)
{
    // RGB32 makes pixel() comparable with qRgb. Only exact colour matches count, so blended edge
    // pixels are not included.
    const QImage image = plot.render().convertToFormat(QImage::Format_RGB32);
    const QRgb rgb = qRgb(redOf(clr), greenOf(clr), blueOf(clr));
    int nCount = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            nCount += image.pixel(x, y) == rgb ? 1 : 0;
    return nCount;
}

// Generate, with the refusal's text (empty when it ran).
QString generateAnsweringRefusal(CSVarnikAccelerogrammFromSpectrumsDialog& window)
{
    QString strMessage;
    // Keeps the text of a message box; other dialogs are answered without being read.
    ModalAnswerer answerer([&strMessage](QDialog& dialog) {
        if (auto* pBox = qobject_cast<QMessageBox*>(&dialog))
            strMessage = pBox->text();
    });
    window.generateButton()->click();
    return strMessage;
}

class SynthesisWindowTest : public ::testing::Test {
protected:
    SynthesisWindowTest()
    {
        // English interface so the label and message texts below match. The destructor sets it
        // again after each test.
        setInterfaceLanguage(kLanguageEnglish);
        // Index order used by the tests: 0 is Short, 50 samples (0.5 s); 1 is Quake, 256 samples;
        // 2 is Empty, 1 sample.
        host.vecPrototypes = {prototypeOf(QStringLiteral("Short"), 50), prototypeOf(QStringLiteral("Quake"), 256),
                              prototypeOf(QStringLiteral("Empty"), 1)};
        pWindow = std::make_unique<CSVarnikAccelerogrammFromSpectrumsDialog>(nullptr);
        // The host is set before show, so the window opens with the host's prototypes and targets.
        pWindow->setHost(&host);
        pWindow->show();
    }
    ~SynthesisWindowTest() override { setInterfaceLanguage(kLanguageEnglish); }

    void setLimits(int nSeconds, int nIterations)
    {
        pWindow->timeLimitEdit()->setText(QString::number(nSeconds));
        pWindow->iterationLimitEdit()->setText(QString::number(nIterations));
    }
    bool finished() const { return !pWindow->isRunning(); }
    // Generate (or Continue) and wait for the end of the run.
    void runToEnd()
    {
        pWindow->generateButton()->click();
        // A fatal assertion here returns only from runToEnd. Callers that go on after it still
        // run.
        ASSERT_TRUE(pWindow->isRunning());
        ASSERT_TRUE(waitUntil([this] { return finished(); }));
    }

    // Members are destroyed in reverse order, so the window goes before the host it points to, and
    // before the console capture.
    testsupport::ConsoleCapture console;
    FakeHost host;
    std::unique_ptr<CSVarnikAccelerogrammFromSpectrumsDialog> pWindow;
};

} // namespace

TEST_F(SynthesisWindowTest, OpensWithNoPrototypeChosenAndGenerateDisabled)
{
    EXPECT_EQ(pWindow->prototypeList()->count(), 3);
    EXPECT_EQ(pWindow->prototypeList()->currentIndex(), -1);
    EXPECT_FALSE(pWindow->generateButton()->isEnabled());
    EXPECT_EQ(pWindow->generateButton()->text(), QStringLiteral("Generate"));
    EXPECT_EQ(pWindow->pointCountLabel()->text(), QStringLiteral("Number of points = "));
    EXPECT_FALSE(pWindow->saveButton()->isEnabled());
    EXPECT_TRUE(pWindow->stopButton()->isHidden());
    EXPECT_TRUE(pWindow->progressBar()->isHidden());
    EXPECT_TRUE(pWindow->timeLimitLabel()->isHidden());
    // Optimal is the chosen density but stays disabled until the preinterpolate box is ticked.
    EXPECT_FALSE(pWindow->densityButton(SynthesisGridDensity::Optimal)->isEnabled());
    EXPECT_TRUE(pWindow->densityButton(SynthesisGridDensity::Optimal)->isChecked());
    EXPECT_EQ(pWindow->timeLimitEdit()->text(), QStringLiteral("300"));
    EXPECT_EQ(pWindow->iterationLimitEdit()->text(), QStringLiteral("40"));
    // The two targets are already collected when the window opens.
    EXPECT_EQ(pWindow->targets().count(), 2);
}

TEST_F(SynthesisWindowTest, GenerateNeedsAPrototypeWithSamplesAndBothLimits)
{
    struct Case {
        const char* szName;
        int nPrototype;
        const char* szTimeLimit;
        bool bEnabled;
    };
    // The cases run on one window without reset, so each sets both the prototype and the time
    // limit. The iteration limit stays at its default of 40.
    const Case cases[] = {
        {"prototype and limits", 1, "300", true},
        {"empty prototype", 2, "300", false},
        {"empty time limit", 1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        pWindow->prototypeList()->setCurrentIndex(c.nPrototype);
        pWindow->timeLimitEdit()->setText(QString::fromUtf8(c.szTimeLimit));
        EXPECT_EQ(pWindow->generateButton()->isEnabled(), c.bEnabled);
    }
    pWindow->prototypeList()->setCurrentIndex(1);
    // Quake: 256 points at 0.01 s.
    EXPECT_EQ(pWindow->pointCountLabel()->text(), QStringLiteral("Number of points = 256"));
    EXPECT_EQ(pWindow->timeStepLabel()->text(), QStringLiteral("Time step, s = 0.01"));
}

TEST_F(SynthesisWindowTest, RefusesAProblemTheEngineCannotRunWithAMessage)
{
    // Short holds 50 × 0.01 s = 0.5 s, below the 1 s the refusal asks for.
    pWindow->prototypeList()->setCurrentIndex(0);
    QString strMessage;
    {
        // The braces end the answerer before the checks below run.
        ModalAnswerer answerer([&strMessage](QDialog& dialog) {
            if (auto* pBox = qobject_cast<QMessageBox*>(&dialog))
                strMessage = pBox->text();
        });
        pWindow->generateButton()->click();
    }
    EXPECT_TRUE(strMessage.contains(QStringLiteral("at least 1 s"))) << strMessage.toStdString();
    EXPECT_FALSE(pWindow->isRunning());
    EXPECT_FALSE(pWindow->session().hasSynthesis());
    EXPECT_TRUE(pWindow->generateButton()->isEnabled());
}

TEST_F(SynthesisWindowTest, GenerateThenContinueAddsTheIterationLimit)
{
    pWindow->prototypeList()->setCurrentIndex(1);
    // 3 iterations give 3 steps; Continue with 2 more brings the total to 5. The label then shows
    // the running total followed by "+".
    setLimits(600, 3);

    runToEnd();

    EXPECT_EQ(pWindow->session().totalSteps(), 3);
    EXPECT_EQ(pWindow->generateButton()->text(), QStringLiteral("Continue"));
    EXPECT_TRUE(pWindow->saveButton()->isEnabled());
    EXPECT_TRUE(pWindow->cancelButton()->isEnabled());
    EXPECT_FALSE(pWindow->stopButton()->isEnabled());
    EXPECT_FALSE(pWindow->prototypeList()->isEnabled());
    EXPECT_EQ(pWindow->progressBar()->value(), 100);
    EXPECT_EQ(pWindow->iterationLimitLabel()->text(), QStringLiteral("Iteration limit = 3+"));
    EXPECT_FALSE(pWindow->iterationLimitLabel()->isHidden());
    // One result per target.
    EXPECT_EQ(pWindow->session().snapshot().results.size(), 2u);

    setLimits(600, 2);
    runToEnd();

    EXPECT_EQ(pWindow->session().totalSteps(), 5);
    EXPECT_EQ(pWindow->iterationLimitLabel()->text(), QStringLiteral("Iteration limit = 5+"));
    // One residual value per step over both runs.
    EXPECT_EQ(pWindow->session().snapshot().vecResidualValues.size(), 5u);
    EXPECT_TRUE(console.contains("stop by iteration limit"));
}

TEST_F(SynthesisWindowTest, ResidualPlotTimeAxisCountsOnOverContinue)
{
    // A clock of the test's: every reading 0.25 s after the one before.
    const auto pReadings = std::make_shared<std::atomic<int>>(0);
    // The clock returns 0, 0.25, 0.5 and so on, one reading per call. The counter is shared and
    // atomic so every copy of the lambda bumps the same value. Assigning pWindow destroys the
    // fixture's window.
    pWindow = std::make_unique<CSVarnikAccelerogrammFromSpectrumsDialog>(nullptr, [pReadings] { return 0.25 * (*pReadings)++; });
    pWindow->setHost(&host);
    pWindow->show();
    pWindow->prototypeList()->setCurrentIndex(1);
    setLimits(600, 3);
    runToEnd();
    const std::size_t nFirstRun = pWindow->session().snapshot().vecResidualSeconds.size();
    setLimits(600, 3);
    runToEnd();

    const SynthesisSnapshot snapshot = pWindow->session().snapshot();
    const std::vector<float>& seconds = snapshot.vecResidualSeconds;
    ASSERT_EQ(nFirstRun, 3u);
    ASSERT_EQ(seconds.size(), 6u);
    // The second run's line goes on from the first's, never back.
    EXPECT_GT(seconds[3], seconds[2]);
    // With less_equal, is_sorted passes only when each value is strictly above the one before it.
    EXPECT_TRUE(std::is_sorted(seconds.begin(), seconds.end(), std::less_equal<float>()));
    // The plot draws that line.
    const GraphCurveSet* pShown = pWindow->residualPlot()->firstSet();
    ASSERT_NE(pShown, nullptr);
    ASSERT_EQ(pShown->nCurves, 1);
    ASSERT_EQ(pShown->pCurves[0].nCount, 6);
    EXPECT_EQ(std::vector<float>(pShown->pCurves[0].pX, pShown->pCurves[0].pX + 6), seconds);
    // The seconds of both runs, read on the same clock, hold every step of them.
    EXPECT_GE(static_cast<double>(pWindow->session().totalSeconds()) + 1.0, static_cast<double>(seconds.back()));
    EXPECT_EQ(pWindow->timeLimitLabel()->text(),
              QStringLiteral("Time limit = %1+").arg(pWindow->session().totalSeconds()));
}

TEST_F(SynthesisWindowTest, StopEndsTheRunAndLeavesItToContinue)
{
    pWindow->prototypeList()->setCurrentIndex(1);
    // Limits this high keep the run from ending on its own before Stop. The wait makes sure at
    // least one step has been recorded.
    setLimits(65000, 65000);
    pWindow->generateButton()->click();
    ASSERT_TRUE(pWindow->isRunning());
    EXPECT_FALSE(pWindow->cancelButton()->isEnabled());
    EXPECT_FALSE(pWindow->generateButton()->isEnabled());
    EXPECT_TRUE(pWindow->stopButton()->isVisible());
    ASSERT_TRUE(waitUntil([this] { return !pWindow->session().snapshot().vecResidualValues.empty(); }));

    pWindow->stopButton()->click();

    ASSERT_TRUE(waitUntil([this] { return finished(); }));
    EXPECT_LT(pWindow->session().totalSteps(), 65000);
    EXPECT_EQ(pWindow->generateButton()->text(), QStringLiteral("Continue"));
    EXPECT_TRUE(pWindow->generateButton()->isEnabled());
}

TEST_F(SynthesisWindowTest, CancelResetsAfterARunAndThenAsksToClose)
{
    pWindow->prototypeList()->setCurrentIndex(1);
    // The first Cancel after a run resets the synthesis; only a second Cancel asks the host to
    // close.
    setLimits(600, 1);
    runToEnd();

    pWindow->cancelButton()->click();

    EXPECT_FALSE(pWindow->session().hasSynthesis());
    EXPECT_EQ(pWindow->generateButton()->text(), QStringLiteral("Generate"));
    EXPECT_FALSE(pWindow->saveButton()->isEnabled());
    EXPECT_TRUE(pWindow->iterationLimitLabel()->isHidden());
    EXPECT_FALSE(pWindow->prototypeList()->isEnabled());
    EXPECT_TRUE(pWindow->generateButton()->isEnabled());
    EXPECT_EQ(host.nClosed, 0);

    pWindow->cancelButton()->click();

    EXPECT_EQ(host.nClosed, 1);
}

TEST_F(SynthesisWindowTest, EveryNewSynthesisTakesThePageTargetsAgainRefinedWhenAsked)
{
    pWindow->prototypeList()->setCurrentIndex(1);
    setLimits(600, 1);
    // Opening the window has already collected once, so the count is taken as a baseline.
    const int nCollections = host.nTargetCollections;
    runToEnd();
    EXPECT_EQ(host.nTargetCollections, nCollections + 1);
    EXPECT_EQ(pWindow->session().targets()[0].vecX.size(), 5u);
    pWindow->cancelButton()->click();

    // Ticking preinterpolate enables the density choices.
    pWindow->preinterpolateBox()->setChecked(true);
    EXPECT_TRUE(pWindow->densityButton(SynthesisGridDensity::Fine)->isEnabled());
    pWindow->densityButton(SynthesisGridDensity::Coarse)->setChecked(true);
    runToEnd();
    pWindow->cancelButton()->click();
    pWindow->densityButton(SynthesisGridDensity::Fine)->setChecked(true);
    runToEnd();

    // The page's targets refined once with the density chosen last, not refined again on top of
    // the grid of the run before.
    EXPECT_EQ(host.nTargetCollections, nCollections + 3);
    // The expected grid is Fine applied once to fresh targets. An empty return from
    // preinterpolateTargets is taken as success.
    SynthesisCurveSet expected = tinyTargets().curves;
    EXPECT_TRUE(preinterpolateTargets(expected, SynthesisGridDensity::Fine).isEmpty());
    ASSERT_GT(expected[0].vecX.size(), 5u);
    ASSERT_EQ(pWindow->session().targets().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pWindow->session().targets()[i].vecX, expected[i].vecX);
        EXPECT_EQ(pWindow->session().targets()[i].vecY, expected[i].vecY);
    }
    EXPECT_TRUE(plotsTheCurves(*pWindow->spectraPlot(), expected));
}

TEST_F(SynthesisWindowTest, TheSpectraPlotDrawsTheTargetsARefusedGenerateCollected)
{
    // The first target's colour as the plot draws it.
    const COLORREF clrTarget = scaledColor(tinyTargets().colors[0], 0.9f);
    // Spectra on the page that the prototype cannot fit: they reach above its highest frequency.
    SynthesisTargets tooHigh = tinyTargets();
    // The last abscissa moves from 20 to 80, which the refusal reports as above the prototype's
    // highest frequency.
    for (SynthesisCurve& curve : tooHigh.curves)
        curve.vecX.back() = 80.0f;
    struct RefusedTargetsCase {
        const char* szName;
        bool bPageHasSpectra;
        bool bPreinterpolate;
        const char* szRefusal;
    };
    const RefusedTargetsCase cases[] = {
        {"page without spectra", false, false, "needs a target spectrum"},
        {"page without spectra, box ticked", false, true, "needs a target spectrum"},
        {"spectra beyond the prototype", true, false, "above the highest frequency"},
        {"spectra beyond the prototype, box ticked: drawn refined", true, true, "above the highest frequency"},
    };
    pWindow->prototypeList()->setCurrentIndex(1);
    setLimits(600, 1);
    // Each case first completes a good run and resets, so the plot starts out showing the tiny
    // targets. It then swaps the host's targets and checks that the refused Generate still
    // collected and drew the new ones.
    for (const RefusedTargetsCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // A run on a page with spectra, then reset: the plot draws that run's targets.
        host.targets = tinyTargets();
        pWindow->preinterpolateBox()->setChecked(false);
        runToEnd();
        pWindow->cancelButton()->click();
        ASSERT_TRUE(plotsTheCurves(*pWindow->spectraPlot(), tinyTargets().curves));
        ASSERT_GT(pixelsOfColor(*pWindow->spectraPlot(), clrTarget), 0);

        host.targets = c.bPageHasSpectra ? tooHigh : SynthesisTargets{};
        pWindow->preinterpolateBox()->setChecked(c.bPreinterpolate);
        const QString strRefusal = generateAnsweringRefusal(*pWindow);

        EXPECT_TRUE(strRefusal.contains(QString::fromUtf8(c.szRefusal))) << strRefusal.toStdString();
        EXPECT_FALSE(pWindow->isRunning());
        // With the box ticked, the expected curves are refined with Optimal, the density checked
        // by default.
        SynthesisCurveSet expected = host.targets.curves;
        if (c.bPreinterpolate) {
            EXPECT_TRUE(preinterpolateTargets(expected, SynthesisGridDensity::Optimal).isEmpty());
        }
        ASSERT_EQ(pWindow->targets().curves.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(pWindow->targets().curves[i].vecX, expected[i].vecX) << i;
        EXPECT_TRUE(plotsTheCurves(*pWindow->spectraPlot(), expected));
        EXPECT_EQ(pWindow->spectraPlot()->curveColors(), synthesisPlotColors(host.targets.colors));
        // The second set exists but holds no curves, because the refused run produced no results.
        ASSERT_NE(pWindow->spectraPlot()->secondSet(), nullptr);
        EXPECT_EQ(pWindow->spectraPlot()->secondSet()->nCurves, 0);
        // With no targets on the page, no red target pixels remain from the earlier run.
        EXPECT_EQ(pixelsOfColor(*pWindow->spectraPlot(), clrTarget) > 0, c.bPageHasSpectra);
    }
}

TEST_F(SynthesisWindowTest, SaveHandsTheResultsPairedWithTheirTargets)
{
    pWindow->prototypeList()->setCurrentIndex(1);
    setLimits(600, 2);
    runToEnd();
    std::vector<SynthesisSaveItem> vecAsked;
    // Replaces the save dialog: records the items offered, then returns them all with no new tab
    // and an empty tab name.
    pWindow->setSaveQuestion([&vecAsked](std::vector<SynthesisSaveItem> vecItems) {
        vecAsked = vecItems;
        return std::optional<SynthesisSaveChoices>(SynthesisSaveChoices{false, QString(), vecItems});
    });

    pWindow->saveButton()->click();

    // Three items: the synthesised accelerogram, then one per target, T0 and T1. Each target item
    // carries the CurveRef of the spectrum it was fitted to.
    ASSERT_EQ(vecAsked.size(), 3u);
    EXPECT_EQ(vecAsked[0].strName, QStringLiteral("Vrm_from_Quake"));
    EXPECT_EQ(vecAsked[2].strName, QStringLiteral("Vrm_from_T1"));
    EXPECT_EQ(vecAsked[2].source, (CurveRef{100, 1}));
    ASSERT_TRUE(host.saved.has_value());
    // The output has the same 256 samples as the Quake prototype.
    EXPECT_EQ(host.savedResults.vecOutput.size(), 256u);
    EXPECT_EQ(host.savedResults.results.size(), 2u);
}

TEST_F(SynthesisWindowTest, GoesDuringARunAfterStoppingIt)
{
    pWindow->prototypeList()->setCurrentIndex(1);
    setLimits(65000, 65000);
    pWindow->generateButton()->click();
    ASSERT_TRUE(pWindow->isRunning());
    ASSERT_TRUE(waitUntil([this] { return !pWindow->session().snapshot().vecResidualValues.empty(); }));

    // Called mid-run, cancel stops the session and hides the window.
    pWindow->cancel();

    EXPECT_FALSE(pWindow->session().isRunning());
    EXPECT_TRUE(pWindow->isHidden());
    pWindow.reset();
    // Progress and the end queued by the worker before it stopped go with the window.
    QCoreApplication::processEvents();
    // The console shows the first iteration was reported before the window went.
    EXPECT_TRUE(console.contains(" Iteration: 1\n"));
}

TEST(SaveVarnikDialog, TicksGroupsAndChildrenTogetherAndKeepsSaveByTheTabName)
{
    setInterfaceLanguage(kLanguageEnglish);
    CAccelerogramPrototype prototype;
    prototype.strName = QStringLiteral("Quake");
    const std::vector<SynthesisTargetSource> vecSources = {{CurveRef{1, 0}, QStringLiteral("A")},
                                                           {CurveRef{1, 1}, QStringLiteral("B")}};
    // The tree holds the result accelerogram and a "Response spectra" group. Tree items 2 and 3
    // are the group's children under item 1.
    CSaveVarnikDialog dialog(synthesisSaveItems(prototype, vecSources, 2), nullptr);

    ASSERT_EQ(dialog.tree()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.tree()->topLevelItem(0)->text(0), QStringLiteral("Vrm_from_Quake"));
    EXPECT_EQ(dialog.tree()->topLevelItem(1)->text(0), QStringLiteral("Response spectra"));
    EXPECT_FALSE(dialog.tabNameEdit()->isEnabled());
    EXPECT_EQ(dialog.tabNameEdit()->text(), QStringLiteral("Varnik Result"));

    // The group follows its children: unticking it unticks both, and it is ticked again only once
    // both children are ticked.
    dialog.treeItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(dialog.treeItem(2)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(dialog.treeItem(3)->checkState(0), Qt::Unchecked);
    dialog.treeItem(3)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(dialog.treeItem(1)->checkState(0), Qt::Unchecked);
    dialog.treeItem(2)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(dialog.treeItem(1)->checkState(0), Qt::Checked);

    // The tab name can be edited only with the new-tab box ticked, and an empty name disables
    // Save.
    dialog.newTabBox()->setChecked(true);
    EXPECT_TRUE(dialog.tabNameEdit()->isEnabled());
    dialog.tabNameEdit()->clear();
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    dialog.tabNameEdit()->setText(QStringLiteral("Results"));
    EXPECT_TRUE(dialog.saveButton()->isEnabled());

    const SynthesisSaveChoices choices = dialog.choices();
    EXPECT_TRUE(choices.bNewTab);
    EXPECT_EQ(choices.strTabName, QStringLiteral("Results"));
    ASSERT_EQ(choices.items.size(), 3u);
    EXPECT_TRUE(choices.items[1].bTicked);
}

inline namespace synthesis_window_test {

class SynthesisCommandInstallTest : public testsupport::RunningAppTest {};

} // namespace

TEST_F(SynthesisCommandInstallTest, ClosingTheFrameStopsTheRunAndDestroysTheWindow)
{
    // A spectrum with damping 5 becomes the one target; the hidden accelerogram is still offered
    // as the one prototype.
    CRecord* pSpectrum = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2, 5, 10, 20}, {0.5f, 0.8f, 1.2f, 1, 0.6f}}});
    pSpectrum->pDamping[0] = 5.0f;
    testsupport::appendRecord(doc(), pSpectrum);
    testsupport::CurvePoints points;
    for (int i = 0; i < 256; ++i) {
        points.x.push_back(static_cast<float>(i) * 0.01f);
        points.y.push_back(static_cast<float>(std::sin(0.2 * i)));
    }
    CRecord* pAccelerogram = testsupport::makeRecord(CRecord::kAccelerograms, {points});
    pAccelerogram->pVisible[0] = 0;
    testsupport::appendRecord(doc(), pAccelerogram);
    doc().allUpdate(true);
    ASSERT_TRUE(frame().router().stateOf(cmd::kSynthesizeAccelerogram).bEnabled);
    ASSERT_TRUE(frame().runCommand(cmd::kSynthesizeAccelerogram));
    // The QPointer turns null once the window is deleted, which is what the test checks at the
    // end.
    QPointer<CSVarnikAccelerogrammFromSpectrumsDialog> pWindow =
        frame().findChild<CSVarnikAccelerogrammFromSpectrumsDialog*>();
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->prototypeCount(), 1);
    EXPECT_EQ(pWindow->targets().count(), 1);
    pWindow->prototypeList()->setCurrentIndex(0);
    pWindow->timeLimitEdit()->setText(QStringLiteral("65000"));
    pWindow->iterationLimitEdit()->setText(QStringLiteral("65000"));
    pWindow->generateButton()->click();
    ASSERT_TRUE(pWindow->isRunning());

    // The document is marked unmodified before the frame is closed.
    doc().SetModifiedFlag(false);
    EXPECT_TRUE(frame().close());
    // Runs the pending deleteLater deletions now, so the window's destruction happens before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(pWindow.isNull());
}

TEST_F(SynthesisCommandInstallTest, TheSpectraPlotShowsTheTargetsOfThePageGenerateIsPressedOn)
{
    // The first page: two shown spectra and a hidden accelerogram of 2.56 s to fit them with.
    CRecord* pSpectra = testsupport::makeRecord(
        CRecord::kSpectra, {{{1, 2, 5, 10, 20}, {0.5f, 0.8f, 1.2f, 1, 0.6f}}, {{1, 2, 5, 10, 20}, {0.6f, 1, 1.5f, 1.2f, 0.7f}}});
    pSpectra->pDamping[0] = 5.0f;
    pSpectra->pDamping[1] = 5.0f;
    testsupport::appendRecord(doc(), pSpectra);
    testsupport::CurvePoints points;
    for (int i = 0; i < 256; ++i) {
        points.x.push_back(static_cast<float>(i) * 0.01f);
        points.y.push_back(static_cast<float>(std::sin(0.2 * i) + 0.5 * std::sin(0.7 * i)));
    }
    CRecord* pAccelerogram = testsupport::makeRecord(CRecord::kAccelerograms, {points});
    pAccelerogram->pVisible[0] = 0;
    testsupport::appendRecord(doc(), pAccelerogram);
    doc().allUpdate(true);
    ASSERT_TRUE(frame().runCommand(cmd::kSynthesizeAccelerogram));
    QPointer<CSVarnikAccelerogrammFromSpectrumsDialog> pWindow =
        frame().findChild<CSVarnikAccelerogrammFromSpectrumsDialog*>();
    ASSERT_NE(pWindow, nullptr);
    const CGraphicCtrl& plot = *pWindow->spectraPlot();
    // On opening, the plot already draws the page's two targets.
    ASSERT_TRUE(plotsTheCurves(plot, pWindow->targets().curves));
    ASSERT_EQ(pWindow->targets().count(), 2);
    pWindow->prototypeList()->setCurrentIndex(0);
    pWindow->timeLimitEdit()->setText(QStringLiteral("600"));
    pWindow->iterationLimitEdit()->setText(QStringLiteral("1"));
    // Captures the QPointer by reference and reads it on each call.
    const auto finished = [&pWindow] { return !pWindow->isRunning(); };

    // Generate, let it finish, Cancel (reset).
    pWindow->generateButton()->click();
    ASSERT_TRUE(pWindow->isRunning());
    ASSERT_TRUE(waitUntil(finished));
    pWindow->cancelButton()->click();
    ASSERT_FALSE(pWindow->session().hasSynthesis());
    EXPECT_EQ(pWindow->targets().count(), 2);
    EXPECT_TRUE(plotsTheCurves(plot, pWindow->targets().curves));

    // A page without a shown spectrum: Generate is refused and nothing is drawn as a target.
    ASSERT_TRUE(frame().runCommand(cmd::kNewPage));
    ASSERT_EQ(doc().pFirstRecord, nullptr);
    EXPECT_TRUE(generateAnsweringRefusal(*pWindow).contains(QStringLiteral("needs a target spectrum")));
    EXPECT_EQ(pWindow->targets().count(), 0);
    EXPECT_TRUE(plotsTheCurves(plot, SynthesisCurveSet{}));

    pWindow->preinterpolateBox()->setChecked(true);
    EXPECT_TRUE(generateAnsweringRefusal(*pWindow).contains(QStringLiteral("needs a target spectrum")));
    EXPECT_EQ(pWindow->targets().count(), 0);
    EXPECT_TRUE(plotsTheCurves(plot, SynthesisCurveSet{}));

    // Back on the page with spectra, the box still ticked: the run fits them refined, as drawn.
    ASSERT_TRUE(frame().runCommand(cmd::kPreviousPage));
    ASSERT_NE(doc().pFirstRecord, nullptr);
    EXPECT_TRUE(generateAnsweringRefusal(*pWindow).isEmpty());
    ASSERT_TRUE(pWindow->session().hasSynthesis());
    ASSERT_TRUE(waitUntil(finished));
    ASSERT_EQ(pWindow->targets().count(), 2);
    EXPECT_GT(pWindow->targets().curves[1].vecX.size(), 5u);
    EXPECT_EQ(pWindow->session().targets().size(), 2u);
    EXPECT_EQ(pWindow->session().targets()[1].vecX, pWindow->targets().curves[1].vecX);
    EXPECT_TRUE(plotsTheCurves(plot, pWindow->targets().curves));
}
