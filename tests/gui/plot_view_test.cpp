/*
 * Drives a CPlotView without the running program: each fixture test gets a CTremorDoc holding
 * three spectrum curves, a recording host standing in for the frame, and Qt mouse events sent
 * straight to the view. A drag is a press, moves that report the left button held, and a release
 * at the last point. SetUp paints once, because the legend's rows and the index of point positions
 * exist only after a paint; tests that change units or the record chain call recordChainChanged
 * and repaint before reading that index. The PlotMouseRules tests check the pure rounding,
 * threshold and margin functions of plot_mouse on their own.
 */
#include "plot/plot_view.h"

#include "core/page_state.h"
#include "core/plot_template.h"
#include "core/plot_template_list.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "ops/manual_spectrum.h"
#include "dialogs/line_setting_dialog.h"
#include "plot/plot_mouse.h"
#include "support/number_compare.h"
#include "support/unit_tables_scope.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace {

// The cases below derive their pixel values from this client size. For example, the abscissa
// margin starts at y 561 = 600 - 39, and a legend pulled in from the right edge ends at x 775 =
// 800 - 25.
constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;

// Records what the view asked of its frame.
class CRecordingHost : public PlotViewHost {
public:
    // Every state the view sends is kept, so tests can count them. A zoom sends exactly one state,
    // all zeros, which turns fitting off.
    void sendPlotState(const PlotStateValues& values) override { plotStates.push_back(values); }
    void zoomPanStateChanged() override { ++nZoomPanChanges; }
    // The axis index the view asks for: the cases below expect 1 for the ordinate margin and 0 for
    // the abscissa margin.
    void openAxisParameters(int nAxis) override { axisRequests.push_back(nAxis); }
    void saveCurrentPage() override { ++nPageSaves; }
    // Returns a new menu parented to pParent with six placeholder actions, so that the view builds
    // its own context menu around frame items.
    QMenu* createContextMenu(QWidget* pParent) override
    {
        auto* pMenu = new QMenu(pParent);
        for (int i = 0; i < 6; ++i)
            pMenu->addAction(QStringLiteral("Spectrum item %1").arg(i));
        return pMenu;
    }
    // kPageProperty yields nullptr, so the view has to cope with a command the frame does not
    // offer. Every other id gets an action that carries the id as data and is owned by owner.
    QAction* commandAction(unsigned nId) override
    {
        if (nId == cmd::kPageProperty)
            return nullptr;
        auto* pAction = new QAction(QStringLiteral("Command %1").arg(nId), &owner);
        pAction->setData(nId);
        return pAction;
    }
    // The three fit switches start all on and are kept here, so that tests can see when a zoom, a
    // template or a plot state turns them off.
    std::array<bool, 3> fitSwitches() const override { return fit; }
    void setFitSwitches(const std::array<bool, 3>& switches) override { fit = switches; }

    std::vector<PlotStateValues> plotStates;
    std::vector<int> axisRequests;
    int nZoomPanChanges = 0;
    int nPageSaves = 0;
    std::array<bool, 3> fit{true, true, true};
    // This is the parent of each action made by commandAction; those actions are deleted together
    // with the host.
    QObject owner;
};

// A spectrum record of nCurves acceleration curves over 1 .. 100 Hz.
CRecord* makeSpectra(int nCurves)
{
    // Five points per curve, matching the five frequencies written below.
    auto* pRecord = new CRecord(CRecord::kSpectra);
    pRecord->allocate(5, nCurves + 1);
    for (int j = 0; j < nCurves; ++j) {
        const auto i = static_cast<std::size_t>(j);
        pRecord->curveNames[i] = QStringLiteral("Curve %1").arg(j);
        pRecord->pVisible[i] = 1;
        pRecord->pLineDash[i] = 0;
        pRecord->pLineWidth[i] = 1;
        pRecord->ppX[i] = {1.0f, 2.0f, 5.0f, 10.0f, 100.0f};
        // Curve j peaks at 1 + j at 5 Hz, so the three curves reach 1, 2 and 3 and all fit under
        // the 0 .. 4 ordinate that the fixture sets.
        pRecord->ppY[i] = {0.1f, 0.5f, 1.0f + static_cast<float>(j), 0.8f, 0.2f};
    }
    // The record gets the ranges derived from its points, as a loaded record would carry them.
    CTremorDoc::updateRecordRanges(pRecord);
    return pRecord;
}

class PlotViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.pFirstRecord = makeSpectra(3);
        // Fixed ranges instead of a fit keep pixel-to-data mapping predictable: the plot shows 0
        // .. 100 Hz by 0 .. 4.
        doc.setAxisRanges(0.0f, 100.0f, 0.0f, 4.0f);
        view = std::make_unique<CPlotView>(doc);
        view->setHost(&host);
        view->resize(kViewWidth, kViewHeight);
        // The legend is 300 px wide at the top right; the resize test expects this width less 40.
        view->setLegendRect(WindowRect{500, 50, 800, 100});
        // Messages for the user are collected instead of shown; the test with a single manual
        // point expects exactly one.
        view->setMessageSink([this](const QString& strText) { messages.push_back(strText); });
        // One paint: the legend learns its rows and the index its points.
        (void)view->grab();
    }

    void send(QEvent::Type type, QPoint pt, Qt::MouseButton button = Qt::LeftButton)
    {
        // buttons is the state after the event: nothing held after a release, the pressed button
        // otherwise.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(pt), QPointF(view->mapToGlobal(pt)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }
    void move(QPoint pt)
    {
        // Moves made inside drag report the left button as held, as in a real drag; hover moves
        // report no button.
        QMouseEvent event(QEvent::MouseMove, QPointF(pt), QPointF(view->mapToGlobal(pt)), Qt::NoButton,
                          bDragButton ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons(Qt::NoButton), Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }
    // The release comes at the last point of path, or at ptFrom when path is empty, so the band or
    // pan ends where the pointer stopped.
    void drag(QPoint ptFrom, std::initializer_list<QPoint> path)
    {
        send(QEvent::MouseButtonPress, ptFrom);
        bDragButton = true;
        QPoint ptLast = ptFrom;
        for (QPoint pt : path) {
            move(pt);
            ptLast = pt;
        }
        bDragButton = false;
        send(QEvent::MouseButtonRelease, ptLast);
    }
    void doubleClick(QPoint pt)
    {
        // The order in which Qt delivers a double-click: press, release, double-click, release.
        send(QEvent::MouseButtonPress, pt);
        send(QEvent::MouseButtonRelease, pt);
        send(QEvent::MouseButtonDblClick, pt);
        send(QEvent::MouseButtonRelease, pt);
    }
    // Centre of row r of the legend in the given band.
    QPoint legendPoint(int nRow, int nBandX) const
    {
        // Going 3 px below a row's top lands inside that row. nBandX picks the part of the row:
        // the tests use 10 for the line sample, 45 for the bulb and 100 to 130 for the text.
        return {view->m_legend.left() + nBandX, view->m_legend.top() + nRow * view->m_legend.rowHeight() + 3};
    }

    CTremorDoc doc;
    CRecordingHost host;
    std::unique_ptr<CPlotView> view;
    std::vector<QString> messages;
    bool bDragButton = false;
};

TEST_F(PlotViewTest, ZoomRectangleAboveThresholdZoomsAndSwitchesFittingOff)
{
    struct Case {
        const char* szName;
        QPoint ptEnd;
        bool bZooms;
    } const cases[] = {
        {"15 x 25 zooms: the height exceeds 19", {215, 225}, true},
        {"25 x 15 zooms: the width exceeds 19", {225, 215}, true},
        {"19 x 19 does not zoom", {219, 219}, false},
        {"a click does not zoom", {200, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case starts from the same ranges, so the zoomed cases can be compared against them.
        doc.setAxisRanges(0.0f, 100.0f, 0.0f, 4.0f);
        // The view the last case zoomed from is kept once: start without it.
        doc.zoomHistory(CTremorDoc::kZoomReset);
        host.plotStates.clear();
        const int nDepth = doc.zoomDepth();
        // A drag from 200,200 to 215,225 is 15 px wide and 25 px high. Either side above 19 px
        // makes a zoom; 19 x 19 and a plain click do not.
        drag({200, 200}, {c.ptEnd});
        const std::vector<float> ranges = doc.axisRanges();
        if (c.bZooms) {
            EXPECT_EQ(doc.zoomDepth(), nDepth + 1);
            ASSERT_EQ(host.plotStates.size(), 1u);
            // A zoom sends exactly one state to the host, and in it all seven values are zero.
            EXPECT_EQ(host.plotStates[0], (PlotStateValues{0, 0, 0, 0, 0, 0, 0}));
            EXPECT_NE(ranges, (std::vector<float>{0.0f, 100.0f, 0.0f, 4.0f}));
        } else {
            EXPECT_EQ(doc.zoomDepth(), nDepth);
            EXPECT_TRUE(host.plotStates.empty());
            EXPECT_EQ(ranges, (std::vector<float>{0.0f, 100.0f, 0.0f, 4.0f}));
        }
    }
}

// A side of the box no wider than the zoom threshold holds no range to zoom to: its axis keeps
// the range it had, the other side zooms, and Rollback gives back the view before the zoom.
TEST_F(PlotViewTest, ZoomBoxKeepsTheAxisOfItsNarrowSide)
{
    struct NarrowSideCase {
        const char* szName;
        QPoint ptEnd;
        bool bLog;
        bool bZoomsX;
        bool bZoomsY;
    } const cases[] = {
        {"straight down, 0 px wide", {300, 450}, false, false, true},
        {"straight across, 0 px high", {600, 150}, false, true, false},
        {"15 x 25: only the height counts", {315, 175}, false, false, true},
        {"boundary: 19 px wide, 200 px high", {319, 350}, false, false, true},
        {"boundary: 20 px wide, 200 px high", {320, 350}, false, true, true},
        {"tiny 5 x 5 box is a click", {305, 155}, false, false, false},
        {"a normal box zooms both axes", {500, 350}, false, true, true},
        {"straight down on log axes", {300, 450}, true, false, true},
        {"straight across on log axes", {600, 150}, true, true, false},
    };
    for (const NarrowSideCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The log switches are set for each case and reset after the loop, because the view lives
        // on from case to case.
        view->bLogXSpectra = c.bLog ? 1 : 0;
        view->bLogYSpectra = c.bLog ? 1 : 0;
        // On log axes the lower limits must stay above 0, so those cases start from 1 .. 100 by
        // 0.1 .. 10.
        const std::vector<float> before = c.bLog ? std::vector<float>{1.0f, 100.0f, 0.1f, 10.0f}
                                                 : std::vector<float>{0.0f, 100.0f, 0.0f, 4.0f};
        doc.setAxisRanges(before[0], before[1], before[2], before[3]);
        const int nDepth = doc.zoomDepth();

        // Dragging from 300,150 to 300,450 makes a box 0 px wide and 300 px high, so only the
        // ordinate zooms. Going to 319,350 keeps x, since 19 px is not above the threshold;
        // 320,350 zooms both axes.
        drag({300, 150}, {c.ptEnd});

        const std::vector<float> after = doc.axisRanges();
        EXPECT_LT(after[0], after[1]) << "the abscissa keeps a width";
        EXPECT_LT(after[2], after[3]) << "the ordinate keeps a width";
        EXPECT_EQ(after[0] != before[0] || after[1] != before[1], c.bZoomsX);
        EXPECT_EQ(after[2] != before[2] || after[3] != before[3], c.bZoomsY);
        // Rolling back the single entry returns 0 and must give back exactly the ranges from
        // before the zoom, which brings the depth back to its starting value.
        if (c.bZoomsX || c.bZoomsY) {
            EXPECT_EQ(doc.zoomHistory(CTremorDoc::kZoomBack), 0);
            EXPECT_EQ(doc.axisRanges(), before) << "Rollback restores the view";
        }
        EXPECT_EQ(doc.zoomDepth(), nDepth);
    }
    view->bLogXSpectra = 0;
    view->bLogYSpectra = 0;
}

TEST_F(PlotViewTest, ZoomOnANoDataPageChangesNothing)
{
    // These unset markers describe a page without data. A drag over such a page must send no state
    // and push no zoom entry.
    doc.fAxisFMinimum = CTremorDoc::kUnsetMinimum;
    doc.fAxisFMaximum = CTremorDoc::kUnsetMaximum;
    drag({200, 200}, {{300, 300}});
    EXPECT_TRUE(host.plotStates.empty());
    EXPECT_EQ(doc.zoomDepth(), 0);
}

TEST_F(PlotViewTest, EveryPanStepIsOneRollbackEntry)
{
    // Switches the drag mode to pan; the host hears of the change once.
    view->OnPan();
    EXPECT_EQ(host.nZoomPanChanges, 1);
    const int nDepth = doc.zoomDepth();
    // Three moves beyond 9 px from the last anchor, one that stays within it.
    drag({400, 300}, {{415, 300}, {420, 300}, {440, 300}, {460, 310}});
    // Measured from each anchor: 400 to 415 is 15 px, a step; 415 to 420 is 5 px, none; 420 to 440
    // is 25 px from 415, a step; 440 to 460,310 is 20 px, a step. That makes three entries.
    EXPECT_EQ(doc.zoomDepth(), nDepth + 3);
    const std::vector<float> ranges = doc.axisRanges();
    // A drag to the right shows lower frequencies, so the lower limit falls below 0.
    EXPECT_LT(ranges[0], 0.0f) << "dragging right moves the abscissa range left";
    EXPECT_NEAR(ranges[1] - ranges[0], 100.0f, 1e-3f) << "a pan keeps the width";
    // Rollback returns 1 while older entries remain and 0 when it takes the last of the three.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc.zoomHistory(CTremorDoc::kZoomBack), i < 2 ? 1 : 0);
    EXPECT_EQ(doc.axisRanges(), (std::vector<float>{0.0f, 100.0f, 0.0f, 4.0f})) << "Rollback undoes step by step";
}

TEST_F(PlotViewTest, APanOnAPageWithoutDataKeepsItsAxes)
{
    const float fNone = CTremorDoc::kUnsetMinimum;
    const float fNoneMax = CTremorDoc::kUnsetMaximum;
    // The first case has both axes unset, the others one axis each. The set axis must stay put
    // too, since a pan moves both axes together.
    const std::vector<float> cases[] = {
        {fNone, fNoneMax, fNone, fNoneMax},
        {fNone, fNoneMax, 0.0f, 4.0f},
        {0.0f, 100.0f, fNone, fNoneMax},
    };
    view->OnPan();
    for (const std::vector<float>& ranges : cases) {
        SCOPED_TRACE(::testing::PrintToString(ranges));
        doc.setAxisRanges(ranges[0], ranges[1], ranges[2], ranges[3]);
        drag({400, 300}, {{430, 300}, {460, 340}, {475, 375}});
        EXPECT_EQ(doc.axisRanges(), ranges);
        // The depth stays 0 across all cases, because no case pushes an entry.
        EXPECT_EQ(doc.zoomDepth(), 0);
    }
}

// Only the markers of a page without data stop a zoom or a pan, not data far from zero.
TEST_F(PlotViewTest, RangesFarFromZeroZoomAndPan)
{
    // These ranges are large but are not the unset markers, so zoom and pan must both work on
    // them.
    const std::vector<float> ranges{-150000.0f, 150000.0f, -200000.0f, 100000.0f};
    doc.setAxisRanges(ranges[0], ranges[1], ranges[2], ranges[3]);
    drag({200, 200}, {{300, 300}});
    EXPECT_EQ(doc.zoomDepth(), 1) << "zoomed";
    doc.setAxisRanges(ranges[0], ranges[1], ranges[2], ranges[3]);
    // The history is reset so that the pan's single entry counts from 0 again.
    doc.zoomHistory(CTremorDoc::kZoomReset);
    view->OnPan();
    drag({400, 300}, {{430, 300}});
    EXPECT_EQ(doc.zoomDepth(), 1) << "panned";
    EXPECT_NE(doc.axisRanges(), ranges);
}

TEST_F(PlotViewTest, LegendMovesAndResizesBySteps)
{
    const int nLeft = view->m_legend.left();
    const int nTop = view->m_legend.top();
    // The press is on row 1's text at band 100. A 5 px move from the press is not a step, but 30
    // px from it is, so the legend moves by exactly 30.
    drag(legendPoint(1, 100), {legendPoint(1, 105), legendPoint(1, 130)});
    EXPECT_EQ(view->m_legend.left(), nLeft + 30) << "the 5 px move is no step, the 30 px move is";
    EXPECT_EQ(view->m_legend.top(), nTop);

    const int nRight = view->m_legend.left() + view->m_legend.width();
    // Grabbing 2 px inside the left edge resizes the legend instead of moving it.
    const QPoint ptEdge(view->m_legend.left() + 2, view->m_legend.top() + 5);
    drag(ptEdge, {ptEdge + QPoint(40, 0)});
    EXPECT_EQ(view->m_legend.left() + view->m_legend.width(), nRight) << "the left edge moves, the right stays";
    EXPECT_EQ(view->m_legend.width(), 300 - 40);
    EXPECT_FALSE(view->m_legend.isResizing());
    EXPECT_EQ(doc.zoomDepth(), 0) << "a legend drag is no zoom";
}

TEST_F(PlotViewTest, DoubleClickInTheMarginsOpensTheAxisDialog)
{
    struct Case {
        QPoint pt;
        int nAxis;
    } const cases[] = {
        {{39, 300}, 1},
        {{200, kViewHeight - 39}, 0},
        {{40, kViewHeight - 40}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pt.x());
        host.axisRequests.clear();
        doubleClick(c.pt);
        if (c.nAxis < 0)
            EXPECT_TRUE(host.axisRequests.empty());
        else
            EXPECT_EQ(host.axisRequests, std::vector<int>{c.nAxis});
    }
}

TEST_F(PlotViewTest, DoubleClickOnALineSampleEditsThatCurveAndKeepsAnUnshownDash)
{
    doc.pFirstRecord->pLineDash[2] = 2; // dotted: the line style list cannot show it
    doc.pFirstRecord->pLineColor[2] = makeRgb(255, 0, 0);
    int nRuns = 0;
    unsigned nStyleShown = 99;
    // The runner stands in for running the dialog: it reads the fields the view filled in, changes
    // only the width, and returns true for OK.
    view->setLineDialogRunner([&](CLineSettingDialog& dialog) {
        ++nRuns;
        nStyleShown = static_cast<unsigned>(dialog.nLineStyle);
        EXPECT_EQ(dialog.clrLine, makeRgb(255, 0, 0));
        dialog.nLineWidth = 4;
        return true;
    });
    // Row 2 at band 10 is the line sample of the third shown curve.
    doubleClick(legendPoint(2, 10));
    EXPECT_EQ(nRuns, 1);
    // nStyleShown starts at 99, so this check also proves that the runner ran.
    EXPECT_EQ(nStyleShown, 1u);
    EXPECT_EQ(doc.pFirstRecord->pLineWidth[2], 4) << "the third shown curve is edited";
    EXPECT_EQ(doc.pFirstRecord->pLineWidth[1], 1);
    EXPECT_EQ(doc.pFirstRecord->pLineDash[2], 2) << "an unchanged OK keeps the dotted dash";
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PlotViewTest, DoubleClickOnABulbTogglesActivityAndMarksTheProject)
{
    // Band 45 of row 1 is the second curve's bulb; a second double-click there turns the curve
    // active again.
    doubleClick(legendPoint(1, 45));
    EXPECT_EQ(doc.pFirstRecord->pActive[1], 0);
    EXPECT_TRUE(doc.IsModified());
    doubleClick(legendPoint(1, 45));
    EXPECT_EQ(doc.pFirstRecord->pActive[1], 1);
}

TEST_F(PlotViewTest, DoubleClickOnARowTextDoesNothing)
{
    int nRuns = 0;
    view->setLineDialogRunner([&](CLineSettingDialog&) { return ++nRuns > 0; });
    // A double-click on row 0's text opens no line dialog, toggles nothing and asks for no axis
    // dialog.
    doubleClick(legendPoint(0, 120));
    EXPECT_EQ(nRuns, 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(host.axisRequests.empty());
}

TEST_F(PlotViewTest, ManualInputDrawsTheClicksInOrderAndAddsOneSpectrumInOrderOfFrequency)
{
    // The asker returns its parameters without a dialog; its name becomes the new curve's name.
    view->setManualParamsAsker([](QWidget*) {
        ManualSpectrumParams params;
        params.strName = QStringLiteral("Hand");
        params.dDamping = 5.0;
        return std::optional<ManualSpectrumParams>(params);
    });
    view->startManualInput();
    const std::vector<QPoint> clicks{{600, 300}, {200, 400}, {400, 100}};
    std::vector<CFloatPoint> expected;
    for (QPoint pt : clicks) {
        // Each expected point is read through screenToData before the click, the same mapping the
        // view uses.
        expected.push_back(view->screenToData(pt));
        send(QEvent::MouseButtonPress, pt);
        send(QEvent::MouseButtonRelease, pt);
    }
    EXPECT_EQ(view->manualInputPoints(), expected);
    // A right-button press ends the input: the points go into one new record and the list is
    // cleared.
    send(QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
    EXPECT_FALSE(view->isManualInput());
    EXPECT_TRUE(view->manualInputPoints().empty());

    // The new record is linked right after the first one.
    const CRecord* pAdded = doc.pFirstRecord->pNext;
    ASSERT_NE(pAdded, nullptr);
    EXPECT_EQ(pAdded->curveName(0), QStringLiteral("Hand"));
    ASSERT_EQ(pAdded->pNumPoints[0], 3);
    // The clicks at 600, 200 and 400 px from the left: stored from the lowest frequency up.
    const std::size_t order[] = {1, 2, 0};
    // The clicks at x 600, 200 and 400 read rising frequencies in the order 200, 400, 600, which
    // are the points at indices 1, 2 and 0.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(pAdded->ppX[0][i], expected[order[i]].x) << "point " << i;
        EXPECT_FLOAT_EQ(pAdded->ppY[0][i], expected[order[i]].y);
    }
    EXPECT_TRUE(messages.empty());
}

// On axes from 0 a click left of the ordinate axis reads a negative frequency and one below the
// abscissa axis a negative value (-2.9 Hz, -3.3 m/s²), which no spectrum holds and the importer
// refuses: such a click adds no point, nor does one at a negative value on axes panned below 0.
// A click inside the axes adds its point.
TEST_F(PlotViewTest, ManualInputTakesNoPointLeftOfOrBelowTheAxesNorANegativeValue)
{
    struct ManualClickCase {
        const char* szName;
        std::vector<float> ranges; // x from, x to, y from, y to
        QPoint pt;
        bool bAdds;
    };
    const std::vector<float> kFromZero{0.0f, 100.0f, 0.0f, 4.0f};
    const std::vector<float> kPanned{-50.0f, 50.0f, -2.0f, 2.0f};
    const ManualClickCase cases[] = {
        {"left of the ordinate axis", kFromZero, {12, 300}, false},
        {"below the abscissa axis", kFromZero, {400, kViewHeight - 12}, false},
        {"left of and below the axes", kFromZero, {12, kViewHeight - 12}, false},
        {"inside the axes", kFromZero, {400, 300}, true},
        {"at a negative frequency inside axes panned below 0", kPanned, {150, 100}, false},
        {"at a negative value inside axes panned below 0", kPanned, {600, 450}, false},
        {"at a positive frequency and value inside axes panned below 0", kPanned, {600, 100}, true},
    };
    // The asker cancels, so no case adds a record; the end of the test checks this.
    view->setManualParamsAsker([](QWidget*) { return std::optional<ManualSpectrumParams>(); });
    for (const ManualClickCase& c : cases) {
        SCOPED_TRACE(c.szName);
        doc.setAxisRanges(c.ranges[0], c.ranges[1], c.ranges[2], c.ranges[3]);
        const CFloatPoint read = view->screenToData(c.pt);
        // The reading is checked first, so a failed point count cannot hide a wrong mapping. For
        // example, on -50 .. 50 Hz, x 150 reads a negative frequency.
        ASSERT_EQ(read.x >= 0.0f && read.y >= 0.0f, c.bAdds) << "the click reads " << read.x << ", " << read.y;
        view->startManualInput();

        send(QEvent::MouseButtonPress, c.pt);
        send(QEvent::MouseButtonRelease, c.pt);

        if (c.bAdds) {
            ASSERT_EQ(view->manualInputPoints().size(), 1u);
            EXPECT_EQ(view->manualInputPoints().front(), read);
        } else {
            EXPECT_TRUE(view->manualInputPoints().empty());
        }
        // Finishing with a cancelling asker throws the points away before the next case.
        view->finishManualInput();
    }
    EXPECT_EQ(doc.pFirstRecord->pNext, nullptr);
}

TEST_F(PlotViewTest, ManualInputOfFewerThanTwoPointsIsRefusedWithAMessage)
{
    bool bAsked = false;
    view->setManualParamsAsker([&](QWidget*) {
        bAsked = true;
        return std::optional<ManualSpectrumParams>(ManualSpectrumParams{});
    });
    // A single point is too few: finishing must not reach the asker, must show one message and
    // must leave no record.
    view->startManualInput();
    send(QEvent::MouseButtonPress, {300, 300});
    send(QEvent::MouseButtonRelease, {300, 300});
    view->finishManualInput();
    EXPECT_FALSE(bAsked);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(doc.pFirstRecord->pNext, nullptr);
    EXPECT_TRUE(view->manualInputPoints().empty());
}

TEST_F(PlotViewTest, ManualInputHintBlinksAndExistsInBothLanguages)
{
    // The hint string must exist in both languages and differ between them.
    for (int nLanguage : {kLanguageRussian, kLanguageEnglish})
        EXPECT_FALSE(loadString(27330, nLanguage).isEmpty()) << nLanguage;
    EXPECT_NE(loadString(27330, kLanguageRussian), loadString(27330, kLanguageEnglish));
    view->startManualInput();
    // Starting the input shows the hint, and each paint flips it.
    EXPECT_TRUE(view->isManualHintShown());
    (void)view->grab();
    EXPECT_FALSE(view->isManualHintShown()) << "every paint flips the hint";
    (void)view->grab();
    EXPECT_TRUE(view->isManualHintShown());
    view->setManualParamsAsker([](QWidget*) { return std::optional<ManualSpectrumParams>(); });
    // Finishing the input stops the blinking; the paint after it must find the input ended.
    view->finishManualInput();
    (void)view->grab();
    EXPECT_FALSE(view->isManualInput());
}

TEST_F(PlotViewTest, CancelledManualInputDiscardsThePoints)
{
    // A cancelling asker discards both points and leaves the project unmodified.
    view->setManualParamsAsker([](QWidget*) { return std::optional<ManualSpectrumParams>(); });
    view->startManualInput();
    for (QPoint pt : {QPoint(300, 300), QPoint(350, 250)}) {
        send(QEvent::MouseButtonPress, pt);
        send(QEvent::MouseButtonRelease, pt);
    }
    view->finishManualInput();
    EXPECT_EQ(doc.pFirstRecord->pNext, nullptr);
    EXPECT_TRUE(view->manualInputPoints().empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PlotViewTest, PlotStateRoundTripsThroughTheView)
{
    PlotState state;
    state.bAutoZoom = false;
    state.bAutoZoomXOnly = true;
    state.bAutoZoomYOnly = false;
    state.nLogXSpectra = 1;
    state.nLogYSpectra = 0;
    state.nLogXAccel = 1;
    state.nLogYAccel = 1;
    state.rcLegend = WindowRect{120, 40, 470, 100};
    state.bLegendVisible = false;
    state.bShowZpa = true;
    state.nAxisTitleLanguage = 0;
    view->setPlotState(state);
    EXPECT_EQ(view->plotState(), state);
    // The three auto-zoom flags false, true, false go to the host as its fit switches instead of
    // staying in the view.
    EXPECT_EQ(host.fit, (std::array<bool, 3>{false, true, false})) << "the fit switches live with the frame";

    // A state that never knew a legend placement leaves the legend where it is.
    PlotState unplaced = state;
    // An empty rect means the legend was never placed.
    unplaced.rcLegend = WindowRect{};
    view->setPlotState(unplaced);
    EXPECT_EQ(view->legendRect(), state.rcLegend);
}

TEST_F(PlotViewTest, APageComingBackShowsItsLegendWithinTheView)
{
    struct Case {
        const char* szName;
        WindowRect rcStored;
        bool bVisible;
        WindowRect rcShown;
    };
    // Beyond the right edge the 300 px legend is pulled in to end 25 px inside the 800 px width,
    // at 475 .. 775. Above the top, its top moves to 25 while its bottom stays at 100. A hidden
    // legend keeps its stored place.
    const Case cases[] = {
        {"partly beyond the right edge", WindowRect{700, 50, 1000, 100}, true, WindowRect{kViewWidth - 300 - 25, 50, kViewWidth - 25, 100}},
        {"above the top", WindowRect{100, -40, 400, 100}, true, WindowRect{100, 25, 400, 100}},
        {"inside", WindowRect{100, 60, 400, 100}, true, WindowRect{100, 60, 400, 100}},
        {"hidden keeps its place", WindowRect{700, 50, 1000, 100}, false, WindowRect{700, 50, 1000, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        view->setLegendRect(c.rcStored);
        view->setLegendState(legendStateValue(true, false));
        view->setLegendRect(c.rcStored);
        if (!c.bVisible)
            view->OnShowLegend();
        // The snapshot takes the stored rect and visibility; the legend is then moved away, so
        // that restoring has to put it back.
        const CPageState page(doc, view.get());
        view->setLegendRect(WindowRect{10, 10, 310, 100});

        page.restoreTo(doc, view.get());

        EXPECT_EQ(view->legendRect(), c.rcShown);
        EXPECT_EQ(view->legendState()[0], c.bVisible);
    }
}

TEST_F(PlotViewTest, ContextMenuOffersTheFirstTenTemplates)
{
    CPlotTemplateList& list = CPlotTemplateList::instance();
    list.clear();
    // Twelve templates, of which the submenu should list only T0 to T9.
    for (int i = 0; i < 12; ++i) {
        auto spTemplate = std::make_shared<CPlotTemplate>();
        spTemplate->setName(QStringLiteral("T%1").arg(i));
        list.append(spTemplate);
    }
    std::unique_ptr<QMenu> pMenu(view->buildContextMenu());
    const auto* pTemplates = pMenu->findChild<QMenu*>(QStringLiteral("PlotTemplateMenu"));
    ASSERT_NE(pTemplates, nullptr);
    // The template submenu must sit at index 4 among the menu's actions.
    EXPECT_EQ(pMenu->actions().indexOf(pTemplates->menuAction()), 4);
    QStringList names;
    for (QAction* pAction : pTemplates->actions())
        if (pAction->text().startsWith(u'T'))
            names.push_back(pAction->text());
    EXPECT_EQ(names.size(), 10);
    EXPECT_EQ(names.front(), QStringLiteral("T0"));
    EXPECT_EQ(names.back(), QStringLiteral("T9"));
    // The template list is shared by all tests, so each test empties it when done.
    list.clear();
}

TEST_F(PlotViewTest, TemplateRestylesOnlyAsManyCurvesAsItHasItems)
{
    CPlotTemplateList& list = CPlotTemplateList::instance();
    list.clear();
    auto spTemplate = std::make_shared<CPlotTemplate>();
    spTemplate->setName(QStringLiteral("Two"));
    for (int k = 0; k < 2; ++k) {
        CPlotTemplateItem item;
        // Item k gets red 10 * (k + 1), so the second curve should come out red 20.
        item.pen.colour = makeRgb(10 * (k + 1), 0, 0);
        item.pen.width = 5;
        spTemplate->items.push_back(item);
    }
    list.append(spTemplate);
    // Index 1 lies past the single template: nothing changes and the project stays unmodified.
    view->OnApplyTemplate(1); // beyond the list: nothing
    EXPECT_FALSE(doc.IsModified());
    view->OnApplyTemplate(0);
    EXPECT_EQ(doc.pFirstRecord->pLineWidth[0], 5);
    EXPECT_EQ(doc.pFirstRecord->pLineColor[1], makeRgb(20, 0, 0));
    EXPECT_EQ(doc.pFirstRecord->pLineWidth[2], 1) << "the third curve has no item";
    EXPECT_TRUE(doc.IsModified());
    list.clear();
}

// Axes applied from a template are the user's, as a zoom's are: the frame's automatic fits go
// off with them (so no refresh fits them away) and the template's log switches travel along.
// A template without axes leaves the fits as they were.
TEST_F(PlotViewTest, TemplateAxesSwitchTheAutomaticFitsOffAsAZoomDoes)
{
    struct TemplateFitCase {
        const char* szName;
        bool bAxes;
        bool bLogX;
        std::vector<PlotStateValues> expected;
        std::vector<float> ranges;
    };
    // On a log abscissa the template's lower limit is 1 instead of 0. Without axes, no state is
    // sent and the ranges stay 0 .. 100 by 0 .. 4.
    const TemplateFitCase cases[] = {
        {"axes on, linear", true, false, {PlotStateValues{0, 0, 0, 0, 0, 0, 0}}, {0.0f, 50.0f, 0.0f, 20.0f}},
        {"axes on, log abscissa", true, true, {PlotStateValues{0, 0, 0, 1, 0, 0, 0}}, {1.0f, 50.0f, 0.0f, 20.0f}},
        {"axes off", false, false, {}, {0.0f, 100.0f, 0.0f, 4.0f}},
    };
    CPlotTemplateList& list = CPlotTemplateList::instance();
    for (const TemplateFitCase& c : cases) {
        SCOPED_TRACE(c.szName);
        list.clear();
        auto spTemplate = std::make_shared<CPlotTemplate>();
        spTemplate->setName(QStringLiteral("T1"));
        spTemplate->items.push_back(CPlotTemplateItem());
        if (c.bAxes) {
            CPlotTemplateAxes axes(c.bLogX, false);
            axes.minX = c.ranges[0];
            axes.maxX = c.ranges[1];
            axes.minY = c.ranges[2];
            axes.maxY = c.ranges[3];
            spTemplate->setAxes(axes);
        }
        list.append(spTemplate);
        doc.setAxisRanges(0.0f, 100.0f, 0.0f, 4.0f);
        view->bLogXSpectra = 0;
        host.plotStates.clear();
        // The fits start on in every case, so the first two cases can show them turned off.
        host.fit = {true, true, true};

        view->OnApplyTemplate(0);

        EXPECT_EQ(host.plotStates, c.expected);
        EXPECT_EQ(doc.axisRanges(), c.ranges);
        EXPECT_EQ(view->bLogXSpectra, c.bLogX ? 1 : 0);
    }
    view->bLogXSpectra = 0;
    list.clear();
}

TEST_F(PlotViewTest, HoverShowsThePointAndAChangedChainForgetsIt)
{
    const CRecord* pRecord = doc.pFirstRecord;
    const std::vector<PlotPointEntry>& entries = view->pointIndex().entriesOf(pRecord);
    ASSERT_FALSE(entries.empty());
    // The second indexed point of the record, with its screen position.
    const PlotPointEntry entry = entries[1];
    const QPoint pt(entry.nX, entry.nY);
    move(pt);
    EXPECT_EQ(view->hoverRecordId(), pRecord->nId);
    EXPECT_EQ(view->hoverPoint(), entry.nPoint);
    EXPECT_EQ(view->tooltipTitle(), pRecord->curveName(entry.nCurve));
    EXPECT_TRUE(view->tooltipText().startsWith(QStringLiteral("Point index. %1").arg(entry.nPoint)));

    // The record goes: the next move finds nothing of it.
    CRecord* pGone = doc.pFirstRecord;
    doc.pFirstRecord = makeSpectra(1);
    delete pGone;
    move(pt + QPoint(1, 0));
    EXPECT_EQ(view->hoverRecordId(), 0u);
    EXPECT_TRUE(view->tooltipText().isEmpty());
}

TEST_F(PlotViewTest, HoverShowsThePointInTheUnitsOfTheAxes)
{
    // The unit tables stay loaded for this test's lifetime.
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    // A point of 0.5 g at 2 Hz; records hold m/s².
    constexpr double kHalfG = 0.5 * 9.81;
    CRecord* pRecord = doc.pFirstRecord;
    pRecord->ppY[0][1] = static_cast<float>(kHalfG);
    CTremorDoc::updateRecordRanges(pRecord);
    doc.setAxisRanges(0.0f, 100.0f, 0.0f, 10.0f);
    struct TooltipUnitCase {
        const char* szName;
        int nAccelerationUnit;
        double dExpectedY;
    } const cases[] = {
        {"g", 2, 0.5},
        {"cm/s²", 1, 100.0 * kHalfG},
        {"the base unit", 0, kHalfG},
    };
    for (const TooltipUnitCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CSettings::instance().units.setCurrentUnit(c.nAccelerationUnit, 0);
        // A unit change alters the plotted values, so the chain is marked changed and repainted
        // before the point index is read.
        view->recordChainChanged();
        (void)view->grab();
        const std::vector<PlotPointEntry>& entries = view->pointIndex().entriesOf(pRecord);
        const auto it = std::find_if(entries.begin(), entries.end(), [](const PlotPointEntry& entry) {
            return entry.nCurve == 0 && entry.nPoint == 1;
        });
        ASSERT_NE(it, entries.end());
        // The pointer first moves away, so the hover over the point is taken afresh.
        move(QPoint(5, 5));
        move(QPoint(it->nX, it->nY));

        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^Point index\\. 1\n\\(([^,]+), ([^)]+)\\)$")).match(view->tooltipText());
        ASSERT_TRUE(match.hasMatch()) << view->tooltipText().toStdString();
        EXPECT_TRUE(testsupport::isNear(match.captured(1).toDouble(), 2.0)) << "frequency in Hz, the frequency axis' one unit";
        EXPECT_TRUE(testsupport::isNear(match.captured(2).toDouble(), c.dExpectedY));
    }
}

// On a page whose ordinate reaches the largest float (a spectrum of 3.3e38 m/s², fitted), a zoom
// band that reaches above the axis and a pan that would carry the range past it leave the
// document ranges finite floats, in the base unit and in a unit that shows the values beyond
// the float range.
TEST_F(PlotViewTest, ZoomAndPanAtTheLargestFloatKeepTheRangesFinite)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    // This point sits close to the largest float (about 3.4e38), so unit conversions of the range
    // can leave the float range.
    doc.pFirstRecord->ppY[0][2] = 3.3342e38f;
    CTremorDoc::updateRecordRanges(doc.pFirstRecord);
    struct LargestFloatCase {
        const char* szName;
        int nAccelerationUnit;
        bool bPan;
    } const cases[] = {
        {"a zoom band from above the axis, m/sec²", 0, false},
        {"a zoom band from above the axis, cm/sec²", 1, false},
        {"a pan downwards, m/sec²", 0, true},
        {"a pan downwards, cm/sec²", 1, true},
    };
    for (const LargestFloatCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CSettings::instance().units.setCurrentUnit(c.nAccelerationUnit, 0);
        doc.setAxisRanges(0.0f, 100.0f, 0.0f, 3.4e38f);
        if (c.bPan) {
            view->OnPan();
            // A 120 px drag downward carries the ordinate range up, past the largest float.
            drag({400, 300}, {{400, 420}});
            // Switching back to zoom mode makes the next case's drag draw a band again.
            view->OnZoomIn();
        } else {
            // The band starts 2 px below the view's top, above the axis.
            drag({200, 2}, {{300, 300}});
        }
        const std::vector<float> ranges = doc.axisRanges();
        for (float fEnd : ranges)
            EXPECT_TRUE(std::isfinite(fEnd)) << ::testing::PrintToString(ranges);
        EXPECT_LT(ranges[2], ranges[3]);
    }
}

TEST_F(PlotViewTest, ZoomAndPanCommandsSwitchTheDragMode)
{
    CommandOwner& owner = view->commands();
    // Zoom mode is checked when the view starts.
    EXPECT_TRUE(owner.stateOf(cmd::kZoomIn).bChecked);
    ASSERT_TRUE(owner.execute(cmd::kPan));
    EXPECT_TRUE(owner.stateOf(cmd::kPan).bChecked);
    EXPECT_FALSE(owner.stateOf(cmd::kZoomIn).bChecked);
    // Hides the legend; moving it is then disabled and Show legend unchecked.
    view->OnShowLegend();
    EXPECT_FALSE(owner.stateOf(cmd::kMoveLegend).bEnabled) << "a hidden legend cannot be moved into view";
    EXPECT_FALSE(owner.stateOf(cmd::kShowLegend).bChecked);
}

TEST_F(PlotViewTest, ContrastColoursMarkTheProjectModified)
{
    view->OnContrastColors();
    EXPECT_TRUE(doc.IsModified());
    // After contrast colours the first two curves differ in colour, and the third curve's marker
    // border takes its line colour.
    EXPECT_NE(doc.pFirstRecord->pLineColor[0], doc.pFirstRecord->pLineColor[1]);
    EXPECT_EQ(doc.pFirstRecord->pMarkerBorder[2], doc.pFirstRecord->pLineColor[2]);
}

TEST_F(PlotViewTest, CopiedPictureIsTheClientSize)
{
    // Without a size the picture takes the client size; the count confirms that all three curves
    // were drawn.
    const QImage image = view->renderPicture();
    EXPECT_EQ(image.size(), QSize(kViewWidth, kViewHeight));
    EXPECT_EQ(view->shownCurveCount(), 3);
}

TEST_F(PlotViewTest, PictureOfAFixedSizeDoesNotDependOnTheWindow)
{
    const QSize fixed(kViewWidth * 2 + 17, kViewHeight + 33);

    // Rendering at a fixed size leaves the widget's size alone. An empty size gives a 1 x 1
    // picture.
    const QImage image = view->renderPicture(fixed);

    EXPECT_EQ(image.size(), fixed);
    EXPECT_EQ(view->shownCurveCount(), 3);
    EXPECT_EQ(view->size(), QSize(kViewWidth, kViewHeight));
    EXPECT_EQ(view->renderPicture(QSize()).size(), QSize(1, 1));
}

TEST_F(PlotViewTest, AMagnifiedPictureIsTheSamePlotDrawnLarger)
{
    // The leftmost column of the middle row that is not white: the ordinate's axis line.
    const auto firstInkColumn = [](const QImage& image) {
        const int y = image.height() / 2;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 200)
                return x;
        return -1;
    };
    const QImage plain = view->renderPicture(QSize(kViewWidth, kViewHeight));
    // Doubling both the size and the scale should double the margins too, within 2 px.
    const QImage magnified = view->renderPicture(QSize(kViewWidth * 2, kViewHeight * 2), 2.0);

    EXPECT_EQ(magnified.size(), QSize(kViewWidth * 2, kViewHeight * 2));
    const int nPlain = firstInkColumn(plain);
    ASSERT_GT(nPlain, 0);
    EXPECT_NEAR(firstInkColumn(magnified), 2 * nPlain, 2) << "the margins, tick labels included, grow with the picture";
}

TEST_F(PlotViewTest, PendingDeletionsAreRetriedAfterCommandsNotWhilePainting)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString strPath = folder.filePath(QStringLiteral("imported.txt"));
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A real file is queued for deletion, so the test can watch when the deletion happens.
    doc.filesToDelete.push_back(strPath);

    (void)view->grab();
    EXPECT_TRUE(QFile::exists(strPath)) << "painting deletes nothing";
    // The frame asks for the command states after every command.
    (void)view->commands().stateOf(cmd::kZoomIn);
    EXPECT_TRUE(QFile::exists(strPath)) << "the retry follows the command, outside it";
    // The queued retry runs from the event loop; the test waits up to 10 s for it.
    EXPECT_TRUE(QTest::qWaitFor([&strPath] { return !QFile::exists(strPath); }, 10000));
    EXPECT_FALSE(doc.hasFilesToDelete());
}

TEST(PlotViewLanguage, AxisTitlesStartInTheInterfaceLanguageWhileTheSettingsHoldNone)
{
    // Settings and interface language are global, so both are saved here and restored at the end.
    const int nSavedSetting = CSettings::instance().languageId();
    const int nSavedInterface = interfaceLanguage();
    struct Case {
        int nSetting;
        int nInterface;
        unsigned uExpected;
    } const cases[] = {{-1, kLanguageRussian, 0}, {-1, kLanguageEnglish, 1}, {1, kLanguageRussian, 1}, {0, kLanguageEnglish, 0}};
    for (const Case& c : cases) {
        // setting * 10 + interface tells the cases apart in the trace.
        SCOPED_TRACE(c.nSetting * 10 + c.nInterface);
        CSettings::instance().setLanguageId(c.nSetting);
        setInterfaceLanguage(c.nInterface);
        CTremorDoc doc;
        CPlotView view(doc);
        EXPECT_EQ(view.uLanguage, c.uExpected);
        EXPECT_EQ(view.plotState().nAxisTitleLanguage, static_cast<int>(c.uExpected));
    }
    CSettings::instance().setLanguageId(nSavedSetting);
    setInterfaceLanguage(nSavedInterface);
}

TEST(PlotMouseRules, ZoomedRangeOnALogAxisNeverRoundsTheLowerLimitToZero)
{
    struct Case {
        const char* szName;
        float fLo;
        float fHi;
        bool bLog;
    } const cases[] = {
        {"log band near zero keeps a positive lower limit", 0.03f, 80.0f, true},
        {"log band of small values", 0.001f, 0.9f, true},
        {"linear band may round to zero", 0.03f, 80.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        float fLo = c.fLo;
        float fHi = c.fHi;
        // Rounds both limits in place; 0.03 .. 80 on a linear axis has its lower limit rounded
        // down to 0.
        zoomedRange(fLo, fHi, c.bLog);
        EXPECT_GE(fHi, c.fHi);
        if (c.bLog)
            EXPECT_GT(fLo, 0.0f);
        else
            EXPECT_EQ(fLo, 0.0f) << "the linear rounding goes to zero for this band";
        EXPECT_LE(fLo, c.fLo);
    }
}

// Where the rounding of a log band reaches 0 the band keeps both of its own limits, so the
// zoom shows what the box held.
TEST(PlotMouseRules, LogBandWhoseRoundingReachesZeroKeepsTheBox)
{
    float fLo = 0.2f;
    float fHi = 3.0f;
    // Here the log rounding would reach 0, so both limits keep their own values.
    zoomedRange(fLo, fHi, true);
    EXPECT_EQ(fLo, 0.2f);
    EXPECT_EQ(fHi, 3.0f);
}

// A band the user drew is rounded out to nice steps and never in: seeded bands of every size,
// linear and over decades, come back whole (where ten steps from the rounded-down lower limit
// ended below the band, its top was left out).
TEST(PlotMouseRules, ZoomedRangeHoldsTheWholeBand)
{
    // The fixed seed makes every run test the same bands.
    std::mt19937 random(104729u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 20000; ++i) {
        const bool bLog = i % 2 == 1;
        // The scales range from 1e-4 to 1e4.
        const float fScale = std::pow(10.0f, -4.0f + 8.0f * unit(random));
        // A linear band may start below zero, down to 0.3 of its scale.
        const float fBandLo = bLog ? fScale : (unit(random) - 0.3f) * fScale;
        // A log band spans up to four decades from its lower limit.
        const float fBandHi = bLog ? fScale * std::pow(10.0f, 4.0f * unit(random)) : fBandLo + fScale * unit(random);
        // A band of zero width, when unit returns 0, is skipped.
        if (!(fBandLo < fBandHi))
            continue;
        float fLo = fBandLo;
        float fHi = fBandHi;
        zoomedRange(fLo, fHi, bLog);
        ASSERT_LE(fLo, fBandLo) << "band [" << fBandLo << ", " << fBandHi << "] zoomed to [" << fLo << ", " << fHi << "]";
        ASSERT_GE(fHi, fBandHi) << "band [" << fBandLo << ", " << fBandHi << "] zoomed to [" << fLo << ", " << fHi << "]";
        if (bLog) {
            ASSERT_GT(fLo, 0.0f);
        }
    }
}

TEST(PlotMouseRules, ThresholdsAndMargins)
{
    // Either side above 19 px makes a zoom rectangle, in either direction of the drag: from 30,30
    // to 10,10 is 20 x 20.
    EXPECT_TRUE(isZoomRectangle({0, 0}, {15, 25}));
    EXPECT_FALSE(isZoomRectangle({0, 0}, {19, 19}));
    EXPECT_TRUE(isZoomRectangle({30, 30}, {10, 10}));
    // 9 px on both axes is no step; 10 px on one axis is.
    EXPECT_FALSE(isDragStep({0, 0}, {9, -9}));
    EXPECT_TRUE(isDragStep({0, 0}, {0, -10}));
    // The third argument is the view height. x 39 selects the ordinate and y 561 the abscissa;
    // 40,560 is in neither margin.
    EXPECT_EQ(axisAtMargin(39, 0, 600), 1);
    EXPECT_EQ(axisAtMargin(40, 561, 600), 0);
    EXPECT_EQ(axisAtMargin(40, 560, 600), -1);
    EXPECT_EQ(zoomPlotStateValues(1, 0, 1, 0), (PlotStateValues{0, 0, 0, 1, 0, 1, 0}));
}

} // namespace
