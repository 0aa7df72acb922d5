// Rollback in the started program: every press the user can make steps back to an earlier view
// of the page, plot kind and quantity on show that differs from the one shown, and where none is
// left Rollback is not offered (its menu item disabled, its toolbar button hidden).
#include "app/main_frame.h"
#include "commands/command_ids.h"
#include "core/axis_dialog_model.h"
#include "core/page_list.h"
#include "core/page_state.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "dialogs/axis_settings_dialog.h"
#include "io/xml_project_file.h"
#include "plot/plot_geometry.h"
#include "plot/plot_view.h"
#include "ui/float_edit.h"
#include "ui/page_tab_strip.h"

#include "support/test_records.h"

#include "modal_answerer.h"
#include "plot_gestures.h"
#include "running_app.h"

#include <QAction>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using RollbackView = std::vector<float>;

CRecord* rollbackSpectrum(const testsupport::CurvePoints& points, int nQuantity)
{
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {points});
    pRecord->pQuantity[0] = nQuantity;
    CTremorDoc::updateRecordRanges(pRecord);
    return pRecord;
}

// A project of two spectrum pages: "Spectra" (current) with an acceleration spectrum of 0.5 to
// 45 Hz, 0.2 to 4.8 m/s², and a velocity spectrum of 0.02 to 0.09 m/s; "Other" with an
// acceleration spectrum up to 95 Hz and 12 m/s².
class RollbackAppTest : public testsupport::PlotAppTest {
protected:
    void SetUp() override
    {
        PlotAppTest::SetUp();
        if (HasFatalFailure())
            return;
        testsupport::appendRecord(doc(), rollbackSpectrum({{0.5f, 2.0f, 5.0f, 12.0f, 20.0f, 45.0f},
                                                           {0.2f, 1.4f, 4.8f, 2.5f, 1.6f, 0.3f}},
                                                          0));
        testsupport::appendRecord(doc(), rollbackSpectrum({{0.5f, 3.0f, 9.0f, 40.0f}, {0.02f, 0.09f, 0.05f, 0.03f}}, 1));
        CPageState other;
        other.nShowType = CPageState::kShowSpectra;
        other.appendRecord(rollbackSpectrum({{1.0f, 10.0f, 30.0f, 95.0f}, {2.0f, 12.0f, 8.0f, 3.0f}}, 0));
        std::vector<NewPage> pages;
        pages.push_back(NewPage{QStringLiteral("Spectra"), CPageState()});
        pages.push_back(NewPage{QStringLiteral("Other"), other});
        frame().pageList().replacePages(std::move(pages), 0, doc());
        strProject = dir.filePath(QStringLiteral("two pages.trpx"));
        ASSERT_TRUE(writeXmlProject(doc(), strProject));
    }

public:
    using testsupport::RunningAppTest::doc;
    using testsupport::RunningAppTest::frame;
    using testsupport::PlotAppTest::pView;

    // File > Open of the project, with acceleration plotted: "Spectra" shown fitted, no view to
    // step back to.
    void openProject()
    {
        ASSERT_TRUE(frame().runCommand(cmd::kPlotAcceleration));
        doc().SetModifiedFlag(false);
        doc().strMessage = strProject;
        ASSERT_TRUE(frame().runCommand(cmd::kOpenProject));
        ASSERT_EQ(frame().pageList().count(), 2);
        ASSERT_EQ(frame().pageList().activePage(), 0);
    }

    void clickTab(int nTab)
    {
        CPageTabStrip* pBar = frame().tabBar();
        pBar->resize(600, 30);
        QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(nTab).center());
        ASSERT_EQ(frame().pageList().activePage(), nTab);
    }

    // A zoom rectangle of 10 to 40 Hz by 0.6 to 2.4 m/s², dragged with the mouse.
    void zoom()
    {
        plotgestures::dragZoom(doc(), pView, 10.2f, 2.38f, 39.8f, 0.62f);
        ASSERT_FALSE(frame().bAutoFitY) << "a zoom turns fitting off";
    }

    // Axis Parameters on the ordinate, OK; with fixed limits when given, else nothing changed.
    void axisDialogOk(std::optional<std::pair<float, float>> fixedOrdinate)
    {
        nAxisDialogAxis = CAxisDialogModel::kOrdinate;
        ModalAnswerer answerer([fixedOrdinate](QDialog& dialog) {
            auto* pAxes = qobject_cast<CAxisSettingsDialog*>(&dialog);
            ASSERT_NE(pAxes, nullptr);
            if (fixedOrdinate) {
                for (const auto& [nField, fValue] : {std::pair{CAxisDialogModel::kMinimum, fixedOrdinate->first},
                                                     std::pair{CAxisDialogModel::kMaximum, fixedOrdinate->second}}) {
                    pAxes->fixedButton(nField)->click();
                    pAxes->valueField(nField)->setText(QString::number(fValue));
                }
            }
            pAxes->accept();
        });
        ASSERT_TRUE(frame().runCommand(cmd::kAxisParameters));
        ASSERT_EQ(answerer.answered(), 1);
    }

    bool rollbackOffered() const
    {
        const QAction* pAction = frame().action(cmd::kRollback);
        return pAction != nullptr && pAction->isEnabled();
    }

    // Presses Rollback while it is offered (at most nLimit times); each press must change the
    // view. The views the presses showed, in order.
    std::vector<RollbackView> pressRollbackWhileOffered(int nLimit = 30)
    {
        std::vector<RollbackView> views;
        while (rollbackOffered() && static_cast<int>(views.size()) < nLimit) {
            SCOPED_TRACE(testing::Message() << "press " << views.size() + 1);
            const RollbackView before = doc().axisRanges();
            EXPECT_TRUE(frame().runCommand(cmd::kRollback));
            views.push_back(doc().axisRanges());
            EXPECT_NE(views.back(), before) << "a press that changes nothing";
        }
        EXPECT_FALSE(frame().isRollbackAvailable());
        EXPECT_TRUE(frame().rollbackTool()->isHidden()) << "no toolbar button once nothing is left";
        return views;
    }

protected:
    QString strProject;
};

// After a zoom and five round trips to another page by the tabs, ten Rollbacks left the zoom
// before the eleventh returned to the fitted view; a page never zoomed offered Rollback after a
// visit and every press changed nothing; Auto Zoom and the axis dialog's OK of a view that did
// not change each left one such press; after a quantity switch Rollback put the other quantity's
// ranges over the curves shown.
TEST_F(RollbackAppTest, EveryRollbackOfferedChangesTheViewAndNoneIsOfferedWhenNothingDiffers)
{
    // Acts on the opened project; returns the views Rollback is to step back through.
    using Steps = std::function<std::vector<RollbackView>(RollbackAppTest&)>;
    struct RollbackCase {
        const char* szName;
        Steps act;
    };
    const RollbackCase cases[] = {
        {"zoom, five round trips to the other page",
         [](RollbackAppTest& t) {
             const RollbackView fitted = t.doc().axisRanges();
             t.zoom();
             for (int i = 0; i < 5; ++i) {
                 t.clickTab(1);
                 t.clickTab(0);
             }
             return std::vector<RollbackView>{fitted};
         }},
        {"zoom, then the other page, never zoomed, entered three times",
         [](RollbackAppTest& t) {
             t.zoom();
             t.clickTab(1);
             t.clickTab(0);
             t.clickTab(1);
             return std::vector<RollbackView>{};
         }},
        {"Auto Zoom of the fitted view, twice",
         [](RollbackAppTest& t) {
             EXPECT_TRUE(t.frame().runCommand(cmd::kAutoZoom));
             EXPECT_TRUE(t.frame().runCommand(cmd::kAutoZoom));
             return std::vector<RollbackView>{};
         }},
        {"zoom, Auto Zoom, Auto Zoom",
         [](RollbackAppTest& t) {
             const RollbackView fitted = t.doc().axisRanges();
             t.zoom();
             const RollbackView zoomed = t.doc().axisRanges();
             EXPECT_TRUE(t.frame().runCommand(cmd::kAutoZoom));
             EXPECT_TRUE(t.frame().runCommand(cmd::kAutoZoom));
             return std::vector<RollbackView>{zoomed, fitted};
         }},
        {"zoom, velocity: no view of velocity before",
         [](RollbackAppTest& t) {
             t.zoom();
             EXPECT_TRUE(t.frame().runCommand(cmd::kPlotVelocity));
             return std::vector<RollbackView>{};
         }},
        {"zoom, velocity, zoom on velocity, acceleration",
         [](RollbackAppTest& t) {
             const RollbackView fitted = t.doc().axisRanges();
             t.zoom();
             EXPECT_TRUE(t.frame().runCommand(cmd::kPlotVelocity));
             plotgestures::dragZoom(t.doc(), t.pView, 1.0f, 0.08f, 30.0f, 0.03f);
             EXPECT_TRUE(t.frame().runCommand(cmd::kPlotAcceleration));
             return std::vector<RollbackView>{fitted};
         }},
        {"zoom, velocity, acceleration, velocity: the velocity views only",
         [](RollbackAppTest& t) {
             t.zoom();
             EXPECT_TRUE(t.frame().runCommand(cmd::kPlotVelocity));
             const RollbackView velocityFitted = t.doc().axisRanges();
             plotgestures::dragZoom(t.doc(), t.pView, 1.0f, 0.08f, 30.0f, 0.03f);
             EXPECT_TRUE(t.frame().runCommand(cmd::kPlotAcceleration));
             EXPECT_TRUE(t.frame().runCommand(cmd::kPlotVelocity));
             return std::vector<RollbackView>{velocityFitted};
         }},
        {"Axis Parameters, OK with nothing changed",
         [](RollbackAppTest& t) {
             const RollbackView before = t.doc().axisRanges();
             t.axisDialogOk(std::nullopt);
             // The dialog fits the automatic axes without the final rounding: one step back to the
             // view before it where that moved the axes, none where it did not.
             return t.doc().axisRanges() == before ? std::vector<RollbackView>{} : std::vector<RollbackView>{before};
         }},
        {"Axis Parameters, OK twice with nothing changed",
         [](RollbackAppTest& t) {
             const RollbackView before = t.doc().axisRanges();
             t.axisDialogOk(std::nullopt);
             t.axisDialogOk(std::nullopt);
             return t.doc().axisRanges() == before ? std::vector<RollbackView>{} : std::vector<RollbackView>{before};
         }},
        {"Axis Parameters, OK with the ordinate fixed at 1 to 3",
         [](RollbackAppTest& t) {
             const RollbackView before = t.doc().axisRanges();
             t.axisDialogOk(std::pair{1.0f, 3.0f});
             EXPECT_EQ(t.doc().axisRanges()[3], 3.0f);
             return std::vector<RollbackView>{before};
         }},
        {"zoom, then Axis Parameters, OK with nothing changed",
         [](RollbackAppTest& t) {
             const RollbackView fitted = t.doc().axisRanges();
             t.zoom();
             const RollbackView zoomed = t.doc().axisRanges();
             t.axisDialogOk(std::nullopt);
             return std::vector<RollbackView>{zoomed, fitted};
         }},
    };
    for (const RollbackCase& c : cases) {
        SCOPED_TRACE(c.szName);
        openProject();
        if (HasFatalFailure())
            return;
        EXPECT_FALSE(rollbackOffered()) << "a project opened has no view to step back to";

        const std::vector<RollbackView> expected = c.act(*this);
        if (HasFatalFailure())
            return;

        EXPECT_EQ(pressRollbackWhileOffered(), expected);
    }
}

// Zoom, Axis Parameters with OK and nothing changed (the view fitted), Rollback (the zoom back),
// then the other page's tab and back, or on time series TH clicked again: the fitted view came
// back and Rollback was offered to return to the zoom, the dialog's OK having turned fitting on
// and Rollback bringing the zoom back without it. A view comes back with the fitting it was shown
// with; Auto Zoom in place of the dialog always kept the zoom.
TEST_F(RollbackAppTest, AZoomBroughtBackByRollbackStaysWhenThePageIsEnteredAgain)
{
    enum class Leave { RoundTrip, TimeSeriesClicked };
    struct ZoomBackCase {
        const char* szName;
        bool bTimeSeries;
        // Auto Zoom in place of the axis dialog.
        bool bAutoZoom;
        Leave leave;
    };
    const ZoomBackCase cases[] = {
        {"spectra, axis dialog, round trip", false, false, Leave::RoundTrip},
        {"spectra, Auto Zoom, round trip", false, true, Leave::RoundTrip},
        {"time series, axis dialog, round trip", true, false, Leave::RoundTrip},
        {"time series, axis dialog, TH clicked again", true, false, Leave::TimeSeriesClicked},
        {"time series, Auto Zoom, TH clicked again", true, true, Leave::TimeSeriesClicked},
    };
    for (const ZoomBackCase& c : cases) {
        SCOPED_TRACE(c.szName);
        openProject();
        if (HasFatalFailure())
            return;
        if (c.bTimeSeries) {
            // An accelerogram of 2 s swinging between -0.8 and 0.8 m/s², shown as time series.
            std::vector<float> values;
            for (int i = 0; i <= 200; ++i)
                values.push_back(0.8f * static_cast<float>(std::sin(0.1 * i)));
            testsupport::appendRecord(doc(), testsupport::accelerogramRecord(QStringLiteral("A"), values, 0.01f));
            doc().allUpdate(true);
            ASSERT_TRUE(frame().runCommand(cmd::kShowActiveTimeSeries));
            ASSERT_EQ(doc().displayMode(), CTremorDoc::kDisplayTimeSeries);
        }
        const RollbackView fitted = doc().axisRanges();
        if (c.bTimeSeries)
            plotgestures::dragZoom(doc(), pView, 0.4f, 0.6f, 1.4f, -0.3f);
        else
            zoom();
        if (HasFatalFailure())
            return;
        const RollbackView zoomed = doc().axisRanges();
        ASSERT_NE(zoomed, fitted);
        if (c.bAutoZoom)
            ASSERT_TRUE(frame().runCommand(cmd::kAutoZoom));
        else
            axisDialogOk(std::nullopt);
        ASSERT_EQ(doc().axisRanges(), fitted);
        ASSERT_TRUE(frame().runCommand(cmd::kRollback));
        ASSERT_EQ(doc().axisRanges(), zoomed);

        if (c.leave == Leave::RoundTrip) {
            clickTab(1);
            clickTab(0);
        } else {
            ASSERT_TRUE(frame().runCommand(cmd::kShowActiveTimeSeries));
        }

        EXPECT_EQ(doc().axisRanges(), zoomed);
        EXPECT_EQ(pressRollbackWhileOffered(), std::vector<RollbackView>{fitted});
    }
}

// Each page steps back through its own views: a zoom on each page, then the tabs back and forth;
// Rollback on each page returns to that page's fitted view and nothing else.
TEST_F(RollbackAppTest, EachPageStepsBackThroughItsOwnViews)
{
    openProject();
    if (HasFatalFailure())
        return;
    const RollbackView spectraFitted = doc().axisRanges();
    zoom();
    clickTab(1);
    const RollbackView otherFitted = doc().axisRanges();
    plotgestures::dragZoom(doc(), pView, 20.0f, 10.0f, 80.0f, 4.0f);
    if (HasFatalFailure())
        return;
    for (int i = 0; i < 3; ++i) {
        clickTab(0);
        clickTab(1);
    }

    EXPECT_EQ(pressRollbackWhileOffered(), std::vector<RollbackView>{otherFitted});
    clickTab(0);
    EXPECT_EQ(pressRollbackWhileOffered(), std::vector<RollbackView>{spectraFitted});
}

// Seeded walks of zooms, tab clicks, Auto Zoom, quantity switches, the axis dialog's OK and
// Rollback: every press offered changes the view to one this page has shown in this quantity.
TEST_F(RollbackAppTest, RandomWalksStepBackOnlyToViewsOfThePageAndQuantityShown)
{
    for (const unsigned uSeed : {7u, 1009u, 65537u}) {
        SCOPED_TRACE(uSeed);
        openProject();
        if (HasFatalFailure())
            return;
        std::mt19937 random(uSeed);
        // The views each page has shown in each quantity.
        std::map<std::pair<int, int>, std::set<RollbackView>> seen;
        const auto note = [this, &seen] {
            seen[{frame().pageList().activePage(), pView->nQuantity}].insert(doc().axisRanges());
        };
        note();
        int nPresses = 0;
        for (int nStep = 0; nStep < 40; ++nStep) {
            SCOPED_TRACE(nStep);
            switch (std::uniform_int_distribution<int>(0, 6)(random)) {
            case 0: {
                const QRect rcPlot = plotgestures::shownGeometry(doc(), *pView).plotArea();
                std::uniform_int_distribution<int> x(rcPlot.left() + 5, rcPlot.center().x() - 25);
                std::uniform_int_distribution<int> y(rcPlot.top() + 5, rcPlot.center().y() - 25);
                const QPoint ptFrom(x(random), y(random));
                const QPoint ptTo(ptFrom.x() + rcPlot.width() / 3, ptFrom.y() + rcPlot.height() / 3);
                plotgestures::dragZoom(pView, ptFrom, ptTo);
                break;
            }
            case 1:
                clickTab(1 - frame().pageList().activePage());
                break;
            case 2:
                ASSERT_TRUE(frame().runCommand(cmd::kAutoZoom));
                break;
            case 3:
                ASSERT_TRUE(frame().runCommand(pView->nQuantity == 0 ? cmd::kPlotVelocity : cmd::kPlotAcceleration));
                break;
            case 4:
                axisDialogOk(std::nullopt);
                break;
            default:
                if (rollbackOffered()) {
                    const RollbackView before = doc().axisRanges();
                    ASSERT_TRUE(frame().runCommand(cmd::kRollback));
                    ++nPresses;
                    EXPECT_NE(doc().axisRanges(), before) << "a press that changes nothing";
                    const std::set<RollbackView>& shown = seen[{frame().pageList().activePage(), pView->nQuantity}];
                    EXPECT_EQ(shown.count(doc().axisRanges()), 1u) << "a view this page never showed in this quantity";
                }
                break;
            }
            if (HasFatalFailure())
                return;
            note();
        }
        EXPECT_GT(nPresses, 0);
    }
}

} // namespace
