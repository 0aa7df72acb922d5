// The axes of each page in the started program: every curve a page shows lies inside the axes
// the user did not fix, after a page switch, a new page, a report's walk over the pages, an open,
// a quantity switch or the point editor; a zoom, and the scale remembered with it, belong to the
// page they were made on, through a report and a save and reopen as well.
#include "app/main_frame.h"
#include "commands/command_ids.h"
#include "core/axis_dialog_model.h"
#include "core/page_list.h"
#include "core/page_state.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "dialogs/axis_settings_dialog.h"
#include "dialogs/edit_record_dialog.h"
#include "io/binary_project_file.h"
#include "io/xml_project_file.h"
#include "plot/plot_geometry.h"
#include "plot/plot_painter.h"
#include "plot/plot_view.h"
#include "ui/float_edit.h"
#include "ui/page_tab_strip.h"
#include "ui/project_tree.h"

#include "support/test_records.h"

#include "modal_answerer.h"
#include "mouse_input.h"
#include "plot_gestures.h"
#include "running_app.h"
#include "tree_gestures.h"

#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// The points of a spectrum over 0.5 to 45 Hz with values from 0.2 to 4.8 m/s².
testsupport::CurvePoints pageAxesSmallSpectrum()
{
    return {{0.5f, 2.0f, 5.0f, 12.0f, 20.0f, 45.0f}, {0.2f, 1.4f, 4.8f, 2.5f, 1.6f, 0.3f}};
}

// An accelerogram of fSeconds at 0.01 s whose values swing between fLow and fHigh.
CRecord* pageAxesAccelerogram(const char* szName, float fSeconds, float fLow, float fHigh)
{
    const int nSamples = static_cast<int>(std::lround(fSeconds / 0.01f)) + 1;
    std::vector<float> values;
    for (int i = 0; i < nSamples; ++i) {
        const double dWave = std::sin(2.0 * 3.14159265358979 * i / 97.0);
        values.push_back(static_cast<float>(dWave >= 0.0 ? fHigh * dWave : fLow * dWave));
    }
    CRecord* pRecord = testsupport::accelerogramRecord(QString::fromLatin1(szName), values, 0.01f);
    CTremorDoc::updateRecordRanges(pRecord);
    return pRecord;
}

CRecord* pageAxesSpectrum(const testsupport::CurvePoints& points)
{
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {points});
    CTremorDoc::updateRecordRanges(pRecord);
    return pRecord;
}

// The first point of a curve on show (visible, of the plotted quantity, of the record kind of
// the plot kind) that lies outside the document's axes of the plot kind shown; empty when every
// such point lies inside. The plot draws these axes, widened to its ticks at most.
std::string pointOutsideAxes(const CTremorDoc& doc, int nQuantity)
{
    const std::vector<float> ranges = doc.axisRanges();
    const int nKind = doc.displayMode() == CTremorDoc::kDisplaySpectra ? CRecord::kSpectra : CRecord::kAccelerograms;
    int nShown = 0;
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext) {
        for (int c = 0; c < p->nCurveCount; ++c) {
            const auto i = static_cast<std::size_t>(c);
            if (p->nKind != nKind || p->pVisible[i] == 0 || p->pQuantity[i] != nQuantity)
                continue;
            ++nShown;
            for (int j = 0; j < p->pNumPoints[i]; ++j) {
                const float fX = p->ppX[i][static_cast<std::size_t>(j)];
                const float fY = p->ppY[i][static_cast<std::size_t>(j)];
                if (fX < ranges[0] || fX > ranges[1] || fY < ranges[2] || fY > ranges[3])
                    return QString::asprintf("(%g, %g) of %s outside [%g, %g] x [%g, %g]", fX, fY,
                                             qPrintable(p->curveNames[i]), ranges[0], ranges[1], ranges[2], ranges[3])
                        .toStdString();
            }
        }
    }
    return nShown == 0 ? std::string("no curve on show") : std::string();
}

// A project of three pages that hold no ranges of their own, as older files keep them:
// "Spectra1" with a spectrum of 0.5 to 45 Hz, 0.2 to 4.8 m/s² (current), "Accels" with
// accelerograms of 2 s and 200 s between -0.6 and 0.8 m/s² shown as time series, "Spectra2"
// with a spectrum of 2e5 to 1.2e6 m/s² up to 95 Hz.
class PageAxesAppTest : public testsupport::PlotAppTest {
protected:
    // Writes the project of three pages and returns its path.
    QString writeProjectOfThreePages()
    {
        testsupport::appendRecord(doc(), pageAxesSpectrum(pageAxesSmallSpectrum()));
        CPageState accels;
        accels.nShowType = CPageState::kShowTimeSeries;
        accels.appendRecord(pageAxesAccelerogram("A2", 2.0f, 0.6f, 0.8f));
        accels.appendRecord(pageAxesAccelerogram("A200", 200.0f, 0.5f, 0.7f));
        CPageState spectra2;
        spectra2.nShowType = CPageState::kShowSpectra;
        spectra2.appendRecord(pageAxesSpectrum({{1.0f, 10.0f, 30.0f, 95.0f}, {2e5f, 1.2e6f, 8e5f, 3e5f}}));
        std::vector<NewPage> pages;
        pages.push_back(NewPage{QStringLiteral("Spectra1"), CPageState()});
        pages.push_back(NewPage{QStringLiteral("Accels"), accels});
        pages.push_back(NewPage{QStringLiteral("Spectra2"), spectra2});
        frame().pageList().replacePages(std::move(pages), 0, doc());
        const QString strPath = dir.filePath(QStringLiteral("three pages.trpx"));
        EXPECT_TRUE(writeXmlProject(doc(), strPath));
        return strPath;
    }

    void openProject(const QString& strPath, int nActive = 0, int nPages = 3)
    {
        doc().SetModifiedFlag(false);
        doc().strMessage = strPath;
        ASSERT_TRUE(frame().runCommand(cmd::kOpenProject));
        ASSERT_EQ(frame().pageList().count(), nPages);
        ASSERT_EQ(frame().pageList().activePage(), nActive);
    }

    // A new project of the pages given, page nCurrent current, written to strName (".trp" or
    // ".trpx") in the test's folder; its path. The records of each page are its chain.
    QString writePages(const QString& strName, const std::vector<std::pair<QString, CPageState>>& givenPages,
                       int nCurrent)
    {
        doc().SetModifiedFlag(false);
        EXPECT_TRUE(frame().runCommand(cmd::kNew));
        std::vector<NewPage> pages;
        for (int i = 0; i < static_cast<int>(givenPages.size()); ++i) {
            const auto& [strTitle, state] = givenPages[static_cast<std::size_t>(i)];
            pages.push_back(NewPage{strTitle, state});
            if (i != nCurrent)
                continue;
            // The current page's records are the document's.
            testsupport::appendRecord(doc(), state.firstRecord());
            pages.back().state.pFirstRecord = nullptr;
            doc().setDisplayMode(state.nShowType == CPageState::kShowTimeSeries ? CTremorDoc::kDisplayTimeSeries
                                                                                : CTremorDoc::kDisplaySpectra);
        }
        frame().pageList().replacePages(std::move(pages), nCurrent, doc());
        const QString strPath = dir.filePath(strName);
        EXPECT_TRUE(strName.endsWith(QStringLiteral(".trpx")) ? writeXmlProject(doc(), strPath)
                                                               : writeBinaryProject(doc(), strPath, false));
        return strPath;
    }

    // Three pages: "Spectra1" with the spectrum of 0.5 to 45 Hz, "Kept" with two spectra of 9
    // points over 0.5 to 50 Hz between 0.05 and 0.65 m/s² whose records keep the ranges 0 to
    // 20 Hz by 0 to 0.2 m/s², as a file may keep them, and no view of its own, and "Spectra3";
    // page nCurrent current.
    QString writeProjectWithKeptRanges(int nCurrent)
    {
        CPageState spectra1;
        spectra1.nShowType = CPageState::kShowSpectra;
        spectra1.appendRecord(pageAxesSpectrum(pageAxesSmallSpectrum()));
        CPageState kept;
        kept.nShowType = CPageState::kShowSpectra;
        for (const float fScale : {1.0f, 0.8f}) {
            testsupport::CurvePoints points{{0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 20.0f, 30.0f, 40.0f, 50.0f},
                                            {0.05f, 0.2f, 0.3f, 0.5f, 0.65f, 0.6f, 0.4f, 0.3f, 0.1f}};
            for (float& fY : points.y)
                fY *= fScale;
            CRecord* pRecord = pageAxesSpectrum(points);
            pRecord->pFreqMinimum[0] = 0.0f;
            pRecord->pFreqMaximum[0] = 20.0f;
            pRecord->pAccelMinimum[0] = 0.0f;
            pRecord->pAccelMaximum[0] = 0.2f;
            kept.appendRecord(pRecord);
        }
        CPageState spectra3;
        spectra3.nShowType = CPageState::kShowSpectra;
        spectra3.appendRecord(pageAxesSpectrum({{1.0f, 10.0f, 30.0f, 95.0f}, {2.0f, 12.0f, 8.0f, 3.0f}}));
        return writePages(QStringLiteral("kept ranges on page %1.trpx").arg(nCurrent + 1),
                          {{QStringLiteral("Spectra1"), spectra1},
                           {QStringLiteral("Kept"), kept},
                           {QStringLiteral("Spectra3"), spectra3}},
                          nCurrent);
    }

    // A click on the page's tab, as the user leaves one page for another.
    void clickTab(int nTab)
    {
        CPageTabStrip* pBar = frame().tabBar();
        pBar->resize(600, 30);
        QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(nTab).center());
        ASSERT_EQ(frame().pageList().activePage(), nTab);
    }


    CPlotGeometry shownGeometry() const { return plotgestures::shownGeometry(doc(), *pView); }

    // A zoom rectangle from (fX1, fY1) to (fX2, fY2), dragged with the mouse.
    void zoomTo(float fX1, float fY1, float fX2, float fY2)
    {
        plotgestures::dragZoom(doc(), pView, fX1, fY1, fX2, fY2);
        ASSERT_FALSE(frame().bAutoFitY) << "a zoom turns fitting off";
    }

    // The zoom of the issue on Spectra1: 10 to 40 Hz by 0.6 to 2.4 m/s².
    void zoomSpectra1() { zoomTo(10.2f, 2.38f, 39.8f, 0.62f); }

    // Axis Parameters on the ordinate: both limits fixed, from fMinimum to fMaximum.
    void fixOrdinate(float fMinimum, float fMaximum)
    {
        nAxisDialogAxis = CAxisDialogModel::kOrdinate;
        ModalAnswerer answerer([fMinimum, fMaximum](QDialog& dialog) {
            auto* pAxes = qobject_cast<CAxisSettingsDialog*>(&dialog);
            ASSERT_NE(pAxes, nullptr);
            for (const auto& [nField, fValue] :
                 {std::pair{CAxisDialogModel::kMinimum, fMinimum}, std::pair{CAxisDialogModel::kMaximum, fMaximum}}) {
                pAxes->fixedButton(nField)->click();
                pAxes->valueField(nField)->setText(QString::number(fValue));
            }
            pAxes->accept();
        });
        ASSERT_TRUE(frame().runCommand(cmd::kAxisParameters));
        ASSERT_EQ(answerer.answered(), 1);
        const std::vector<float> ranges = doc().axisRanges();
        ASSERT_EQ(ranges[2], fMinimum);
        ASSERT_EQ(ranges[3], fMaximum);
    }

    // The curve's item clicked in the project tree and Show chosen for it.
    void showFromTree(const CRecord& record)
    {
        const TreeItemRef ref = TreeItemRef::curve(record.nId, 0);
        ASSERT_NE(pTree->itemOf(ref), nullptr);
        treegestures::click(*pTree, ref);
        ASSERT_TRUE(frame().runCommand(cmd::kShowAccelerograms));
    }

public:
    // The ways into a page of the page switch test's cases.
    void clickAccelsTab() { clickTab(1); }
    void clickSpectra2Tab() { clickTab(2); }
    // "+" (a new page), an accelerogram of 3 s between -0.8 and 1.0 m/s² read into it as an
    // import adds it (hidden), Show Active Time Series (TH), and the record shown from the tree.
    void newPageWithAccelerogram()
    {
        ASSERT_TRUE(frame().runCommand(cmd::kNewPage));
        ASSERT_EQ(frame().pageList().activePage(), 3);
        CRecord* pRecord = pageAxesAccelerogram("A3", 3.0f, 0.8f, 1.0f);
        pRecord->pVisible[0] = 0;
        testsupport::appendRecord(doc(), pRecord);
        doc().allUpdate(true);
        ASSERT_TRUE(frame().runCommand(cmd::kShowActiveTimeSeries));
        showFromTree(*pRecord);
        ASSERT_NE(pRecord->pVisible[0], 0);
    }
};

// The page switch after a zoom or a fixed ordinate on Spectra1: the axes showed 0 to 1 on
// Accels (the ordinate alone with the fixed one), Spectra1's zoom on Spectra2 and on a new
// page's accelerogram, the unset ranges of a page without ranges being kept while fitting was
// off.
TEST_F(PageAxesAppTest, EveryCurveOfAPageEnteredLiesInsideItsAxes)
{
    struct PageSwitchCase {
        const char* szName;
        bool bZoom;
        void (PageAxesAppTest::*enter)();
        std::vector<float> expectedAtLeast; // ranges that must be held: x max, y min, y max
    };
    const auto clickAccels = &PageAxesAppTest::clickAccelsTab;
    const auto clickSpectra2 = &PageAxesAppTest::clickSpectra2Tab;
    const auto newPage = &PageAxesAppTest::newPageWithAccelerogram;
    const PageSwitchCase cases[] = {
        {"zoom, then Accels", true, clickAccels, {200.0f, -0.6f, 0.8f}},
        {"zoom, then Spectra2", true, clickSpectra2, {95.0f, 0.0f, 1.2e6f}},
        {"zoom, then a new page with an accelerogram", true, newPage, {3.0f, -0.8f, 1.0f}},
        {"fixed ordinate 0 to 3, then Accels", false, clickAccels, {200.0f, -0.6f, 0.8f}},
        {"fixed ordinate 0 to 3, then a new page with an accelerogram", false, newPage, {3.0f, -0.8f, 1.0f}},
    };
    const QString strProject = writeProjectOfThreePages();
    for (const PageSwitchCase& c : cases) {
        SCOPED_TRACE(c.szName);
        openProject(strProject);
        ASSERT_EQ(pointOutsideAxes(doc(), pView->nQuantity), "") << "Spectra1 is shown fitted";
        if (c.bZoom)
            zoomSpectra1();
        else
            fixOrdinate(0.0f, 3.0f);
        if (HasFatalFailure())
            return;

        (this->*c.enter)();

        EXPECT_EQ(pointOutsideAxes(doc(), pView->nQuantity), "");
        const std::vector<float> ranges = doc().axisRanges();
        EXPECT_GE(ranges[1], c.expectedAtLeast[0]);
        EXPECT_LE(ranges[2], c.expectedAtLeast[1]);
        EXPECT_GE(ranges[3], c.expectedAtLeast[2]);
        // Not the unset axes of a page without data, nor more than a rounding beyond the curves.
        EXPECT_LT(ranges[1], 2.0f * c.expectedAtLeast[0]);
        EXPECT_LT(ranges[3], 2.0f * c.expectedAtLeast[2]);
    }
}

// A page whose records carry ranges that do not hold their points, as a file may keep them (a
// record whose ranges were never measured holds 0 to 0): its curve lies inside the axes fitted
// when the page is entered, as on the page an open shows. (Before, the axes were fitted to the
// ranges kept, 0 to 1 on both axes, with the curve outside them.)
TEST_F(PageAxesAppTest, APageWhoseRecordsKeepRangesNotHoldingTheirPointsIsFittedToThePoints)
{
    testsupport::appendRecord(doc(), pageAxesSpectrum(pageAxesSmallSpectrum()));
    CPageState unmeasured;
    unmeasured.nShowType = CPageState::kShowSpectra;
    CRecord* pRecord = pageAxesSpectrum({{1.0f, 10.0f, 30.0f, 95.0f}, {2.0f, 12.0f, 8.0f, 3.0f}});
    pRecord->pFreqMinimum[0] = pRecord->pFreqMaximum[0] = 0.0f;
    pRecord->pAccelMinimum[0] = pRecord->pAccelMaximum[0] = 0.0f;
    unmeasured.appendRecord(pRecord);
    std::vector<NewPage> pages;
    pages.push_back(NewPage{QStringLiteral("Measured"), CPageState()});
    pages.push_back(NewPage{QStringLiteral("Unmeasured"), unmeasured});
    frame().pageList().replacePages(std::move(pages), 0, doc());
    const QString strPath = dir.filePath(QStringLiteral("unmeasured.trpx"));
    ASSERT_TRUE(writeXmlProject(doc(), strPath));
    doc().SetModifiedFlag(false);
    doc().strMessage = strPath;
    ASSERT_TRUE(frame().runCommand(cmd::kOpenProject));
    ASSERT_EQ(frame().pageList().count(), 2);

    clickTab(1);

    EXPECT_EQ(pointOutsideAxes(doc(), pView->nQuantity), "");
}

// Spectra2 shown (fitted), then Spectra1 zoomed to 10-40 Hz by 0.6-2.4 m/s², Velocity, the
// Spectra2 tab, Acceleration: Spectra2 was drawn at Spectra1's zoom, the scale remembered for
// acceleration when Spectra1 left it, with its curve (2e5 to 1.2e6) far above the plot; so it
// was when the project was saved on Spectra2 and opened again, and when Spectra2 had a zoom of
// its own.
TEST_F(PageAxesAppTest, AScaleRememberedOnOnePageIsNoViewOfAnother)
{
    struct RememberedCase {
        const char* szName;
        bool bSpectra2Zoomed;
        bool bSaveAndReopen;
    };
    const RememberedCase cases[] = {
        {"in the session", false, false},
        {"Spectra2 zoomed as well", true, false},
        {"through the project saved on Spectra2", false, true},
    };
    const QString strProject = writeProjectOfThreePages();
    const QString strSaved = dir.filePath(QStringLiteral("saved on Spectra2.trpx"));
    for (const RememberedCase& c : cases) {
        SCOPED_TRACE(c.szName);
        openProject(strProject);
        clickTab(2);
        ASSERT_EQ(pointOutsideAxes(doc(), pView->nQuantity), "") << "Spectra2 is shown fitted";
        if (c.bSpectra2Zoomed)
            zoomTo(1.0f, 1.25e6f, 50.0f, 4e5f);
        if (HasFatalFailure())
            return;
        const std::vector<float> spectra2View = doc().axisRanges();
        clickTab(0);
        zoomSpectra1();
        if (HasFatalFailure())
            return;
        const std::vector<float> spectra1Zoom = doc().axisRanges();
        ASSERT_TRUE(frame().runCommand(cmd::kPlotVelocity));
        clickTab(2);
        if (c.bSaveAndReopen) {
            ASSERT_TRUE(writeXmlProject(doc(), strSaved));
            openProject(strSaved, 2);
        }

        ASSERT_TRUE(frame().runCommand(cmd::kPlotAcceleration));

        EXPECT_NE(doc().axisRanges(), spectra1Zoom);
        // Spectra2's own zoom comes back with acceleration: the user fixed those axes there.
        if (c.bSpectra2Zoomed) {
            EXPECT_EQ(doc().axisRanges(), spectra2View);
        } else {
            EXPECT_EQ(pointOutsideAxes(doc(), pView->nQuantity), "");
        }
    }
}

// Spectra1 zoomed, Velocity, Spectra2, back to Spectra1, Acceleration: the scale remembered on
// Spectra1 is its own, and comes back there; so it does when Acceleration is pressed on Spectra2
// and Spectra1 is entered in it (before, Spectra1 came back fitted, its zoom lost). A zoom made
// in velocity on Spectra1, then Acceleration pressed on Spectra2: Spectra1 comes back in
// acceleration at the view it remembers for it, not at the velocity zoom over its acceleration
// curves (as it did before).
TEST_F(PageAxesAppTest, APageGetsBackTheScaleRememberedOnItForTheQuantityShown)
{
    struct RememberedQuantityCase {
        const char* szName;
        bool bZoomInVelocity;
        bool bAccelerationOnSpectra2;
    };
    const RememberedQuantityCase cases[] = {
        {"Acceleration pressed back on Spectra1", false, false},
        {"Acceleration pressed on Spectra2", false, true},
        {"a zoom in velocity, Acceleration pressed on Spectra2", true, true},
    };
    const QString strProject = writeProjectOfThreePages();
    for (const RememberedQuantityCase& c : cases) {
        SCOPED_TRACE(c.szName);
        openProject(strProject);
        // A velocity spectrum shown beside Spectra1's spectrum: 0.05 to 0.3 m/s over 0.5 to 45 Hz.
        CRecord* pVelocity = pageAxesSpectrum({{0.5f, 5.0f, 20.0f, 45.0f}, {0.05f, 0.3f, 0.2f, 0.1f}});
        pVelocity->pQuantity[0] = 1;
        pVelocity->pVisible[0] = 1;
        testsupport::appendRecord(doc(), pVelocity);
        doc().allUpdate(true);
        const std::vector<float> fitted = doc().axisRanges();
        if (!c.bZoomInVelocity)
            zoomSpectra1();
        if (HasFatalFailure())
            return;
        const std::vector<float> accelerationView = doc().axisRanges();
        ASSERT_TRUE(frame().runCommand(cmd::kPlotVelocity));
        if (c.bZoomInVelocity)
            zoomTo(5.0f, 0.28f, 30.0f, 0.12f);
        if (HasFatalFailure())
            return;
        clickTab(2);
        if (c.bAccelerationOnSpectra2) {
            ASSERT_TRUE(frame().runCommand(cmd::kPlotAcceleration));
        }
        clickTab(0);
        if (!c.bAccelerationOnSpectra2) {
            ASSERT_TRUE(frame().runCommand(cmd::kPlotAcceleration));
        }

        EXPECT_EQ(doc().axisRanges(), c.bZoomInVelocity ? fitted : accelerationView);
        if (c.bZoomInVelocity) {
            EXPECT_EQ(pointOutsideAxes(doc(), pView->nQuantity), "");
        }
    }
}

// Auto Zoom on with both axes' fitting off (as a project may keep its switches), Velocity: the
// axes stayed at acceleration's fit with the velocity spectrum wholly above them; Auto Zoom, then
// Acceleration: the ordinate stayed at velocity's range with the acceleration spectrum a flat line
// at its foot; after a round trip to another page, Velocity again: acceleration's ranges once more.
// A switch shows the new quantity's own remembered view, or its curves fitted, under every
// setting of the fit switches. A switch made on the time series, then RS: the spectra stayed at
// the other quantity's ranges (its fit or its zoom) with the curves shown off the plot; so did
// the time series after a switch on the spectra. The plot kind entered after a switch shows the
// new quantity as well.
TEST_F(PageAxesAppTest, AQuantitySwitchShowsTheNewQuantitysCurvesInItsOwnRanges)
{
    enum class SwitchPlotKind { Shown, TimeSeriesThenSpectra, SpectraThenTimeSeries };
    struct QuantitySwitchCase {
        const char* szName;
        std::array<bool, 3> fitSwitches;
        // Velocity shown and fitted, then Acceleration, before the switches checked: velocity
        // has a view of its own to come back to.
        bool bVelocityRemembered;
        // A round trip to Spectra2 before each switch checked.
        bool bRoundTrip;
        // The plot kind the switch is made on, and the one checked after it.
        SwitchPlotKind eKind = SwitchPlotKind::Shown;
        // The spectra zoomed in acceleration before the switches are set.
        bool bZoomFirst = false;
    };
    const QuantitySwitchCase cases[] = {
        {"Auto Zoom on, both axes' fitting off", {true, false, false}, false, false},
        {"Auto Zoom on, both axes' fitting off, velocity remembered", {true, false, false}, true, false},
        {"Auto Zoom on, both axes' fitting off, round trips", {true, false, false}, true, true},
        {"Auto Zoom on, the abscissa fitted alone", {true, true, false}, false, true},
        {"Auto Zoom on, the ordinate fitted alone", {true, false, true}, true, false},
        {"everything fitted", {true, true, true}, false, false},
        {"everything fitted, velocity remembered, round trips", {true, true, true}, true, true},
        {"fitting off", {false, false, false}, false, false},
        {"fitting off, velocity remembered, round trips", {false, false, false}, true, true},
        {"Auto Zoom off, both axes fitted", {false, true, true}, true, false},
        {"on TH then RS, fitting off", {false, false, false}, false, false, SwitchPlotKind::TimeSeriesThenSpectra},
        {"on TH then RS, everything fitted", {true, true, true}, false, false, SwitchPlotKind::TimeSeriesThenSpectra},
        {"on TH then RS, fitting off, velocity remembered, round trips", {false, false, false}, true, true,
         SwitchPlotKind::TimeSeriesThenSpectra},
        {"on TH then RS, fitting off, a zoom first", {false, false, false}, false, false,
         SwitchPlotKind::TimeSeriesThenSpectra, true},
        {"on TH then RS, everything fitted, a zoom first", {true, true, true}, false, false,
         SwitchPlotKind::TimeSeriesThenSpectra, true},
        {"on RS then TH, fitting off", {false, false, false}, false, false, SwitchPlotKind::SpectraThenTimeSeries},
        {"on RS then TH, everything fitted", {true, true, true}, false, false, SwitchPlotKind::SpectraThenTimeSeries},
        {"on RS then TH, fitting off, a zoom first, round trips", {false, false, false}, true, true,
         SwitchPlotKind::SpectraThenTimeSeries, true},
    };
    // The largest values of the two quantities' spectra and accelerograms: a view of one
    // quantity whose ordinate reaches twice the other's largest value is the other's.
    constexpr float kAccelerationPeak = 4.8f;
    constexpr float kVelocityPeak = 40.0f;
    constexpr float kAccelerogramPeak = 0.8f;
    constexpr float kVelocityTimeSeriesPeak = 30.0f;
    const QString strProject = writeProjectOfThreePages();
    for (const QuantitySwitchCase& c : cases) {
        SCOPED_TRACE(c.szName);
        openProject(strProject);
        // A velocity spectrum of 10 to 40 m/s beside Spectra1's acceleration spectrum.
        CRecord* pVelocity = pageAxesSpectrum({{0.5f, 5.0f, 20.0f, 45.0f}, {10.0f, 40.0f, 25.0f, 12.0f}});
        pVelocity->pQuantity[0] = 1;
        pVelocity->pVisible[0] = 1;
        testsupport::appendRecord(doc(), pVelocity);
        // Accelerograms of 2 s beside them: -0.6 to 0.8 m/s² and -20 to 30 m/s.
        CRecord* pAccelerogram = pageAxesAccelerogram("TA", 2.0f, 0.6f, kAccelerogramPeak);
        CRecord* pVelocityRecord = pageAxesAccelerogram("TV", 2.0f, 20.0f, kVelocityTimeSeriesPeak);
        pVelocityRecord->pQuantity[0] = 1;
        for (CRecord* pRecord : {pAccelerogram, pVelocityRecord}) {
            pRecord->pVisible[0] = 1;
            testsupport::appendRecord(doc(), pRecord);
        }
        doc().allUpdate(true);
        ASSERT_EQ(pointOutsideAxes(doc(), 0), "");
        if (c.eKind == SwitchPlotKind::SpectraThenTimeSeries) {
            // The time series have been shown in acceleration: they keep ranges of it.
            ASSERT_TRUE(frame().runCommand(cmd::kShowActiveTimeSeries));
            ASSERT_EQ(pointOutsideAxes(doc(), 0), "");
            ASSERT_TRUE(frame().runCommand(cmd::kShowActiveSpectra));
        }
        if (c.bVelocityRemembered) {
            ASSERT_TRUE(frame().runCommand(cmd::kPlotVelocity));
            ASSERT_TRUE(frame().runCommand(cmd::kAutoZoom));
            ASSERT_TRUE(frame().runCommand(cmd::kPlotAcceleration));
            ASSERT_TRUE(frame().runCommand(cmd::kAutoZoom));
        }
        if (c.bZoomFirst) {
            // The zoom is one of acceleration, whatever quantity the row before left shown.
            ASSERT_TRUE(frame().runCommand(cmd::kPlotAcceleration));
            zoomSpectra1();
        }
        if (HasFatalFailure())
            return;
        const std::vector<float> accelerationZoom = doc().axisRanges();
        frame().bAutoScale = c.fitSwitches[0];
        frame().bAutoFitX = c.fitSwitches[1];
        frame().bAutoFitY = c.fitSwitches[2];

        for (const int nQuantity : {1, 0, 1}) {
            SCOPED_TRACE(testing::Message() << "switched to quantity " << nQuantity);
            if (c.bRoundTrip) {
                clickTab(2);
                clickTab(0);
            }
            if (c.eKind == SwitchPlotKind::TimeSeriesThenSpectra) {
                ASSERT_TRUE(frame().runCommand(cmd::kShowActiveTimeSeries));
            }
            ASSERT_TRUE(frame().runCommand(cmd::kPlotAcceleration + static_cast<unsigned>(nQuantity)));
            if (c.eKind == SwitchPlotKind::TimeSeriesThenSpectra) {
                ASSERT_TRUE(frame().runCommand(cmd::kShowActiveSpectra));
            } else if (c.eKind == SwitchPlotKind::SpectraThenTimeSeries) {
                ASSERT_TRUE(frame().runCommand(cmd::kShowActiveTimeSeries));
            }

            ASSERT_EQ(pView->nQuantity, nQuantity);
            const bool bTimeSeries = doc().displayMode() == CTremorDoc::kDisplayTimeSeries;
            if (c.bZoomFirst && nQuantity == 0 && !bTimeSeries && !c.fitSwitches[1] && !c.fitSwitches[2]) {
                // The user fixed acceleration's spectra at the zoom: it comes back with them.
                EXPECT_EQ(doc().axisRanges(), accelerationZoom);
            } else {
                EXPECT_EQ(pointOutsideAxes(doc(), nQuantity), "");
            }
            const float fPeak = bTimeSeries ? (nQuantity == 0 ? kAccelerogramPeak : kVelocityTimeSeriesPeak)
                                            : (nQuantity == 0 ? kAccelerationPeak : kVelocityPeak);
            EXPECT_LT(doc().axisRanges()[3], 2.0f * fPeak) << "the ordinate of the other quantity";
            if (c.eKind == SwitchPlotKind::SpectraThenTimeSeries) {
                ASSERT_TRUE(frame().runCommand(cmd::kShowActiveSpectra));
            }
        }
        for (int nStep = 0; nStep < 10 && frame().isRollbackAvailable(); ++nStep) {
            const std::vector<float> before = doc().axisRanges();
            ASSERT_TRUE(frame().runCommand(cmd::kRollback));
            EXPECT_NE(doc().axisRanges(), before) << "Rollback " << nStep << " offered and changing nothing";
        }
    }
}

// Spectra1 zoomed, then the Spectra2 tab: Rollback stepped back from Spectra2's view to the views
// of Spectra1 before it (its zoom and what came before); back on Spectra1 it steps back
// through Spectra1's own views, to the fitted view the zoom started from.
TEST_F(PageAxesAppTest, RollbackStepsBackThroughThePagesOwnViews)
{
    openProject(writeProjectOfThreePages());
    const std::vector<float> fitted = doc().axisRanges();
    zoomSpectra1();
    if (HasFatalFailure())
        return;
    const std::vector<float> zoomed = doc().axisRanges();
    clickTab(2);
    const std::vector<float> spectra2 = doc().axisRanges();

    for (int nStep = 0; nStep < 5 && frame().isRollbackAvailable(); ++nStep) {
        SCOPED_TRACE(nStep);
        ASSERT_TRUE(frame().runCommand(cmd::kRollback));
        EXPECT_NE(doc().axisRanges(), zoomed);
        EXPECT_NE(doc().axisRanges(), fitted);
        EXPECT_EQ(pointOutsideAxes(doc(), pView->nQuantity), "");
    }
    EXPECT_EQ(doc().axisRanges(), spectra2);

    clickTab(0);
    ASSERT_EQ(doc().axisRanges(), zoomed);
    std::vector<std::vector<float>> views;
    for (int nStep = 0; nStep < 5 && frame().isRollbackAvailable(); ++nStep) {
        ASSERT_TRUE(frame().runCommand(cmd::kRollback));
        views.push_back(doc().axisRanges());
    }
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.back(), fitted) << "the view before the zoom";
}

// Zoom, File > New, two spectra read one after the other: the second, larger, ran off the plot,
// the zoom having turned fitting off for the new project too.
TEST_F(PageAxesAppTest, ANewProjectFitsWhatItShowsAfterAZoom)
{
    openProject(writeProjectOfThreePages());
    zoomSpectra1();
    ASSERT_TRUE(frame().runCommand(cmd::kNew));
    for (const float fPeak : {4.8f, 9.6f}) {
        SCOPED_TRACE(fPeak);
        testsupport::CurvePoints points = pageAxesSmallSpectrum();
        points.y[2] = fPeak;
        points.x.back() = 9.0f * fPeak;
        testsupport::appendRecord(doc(), pageAxesSpectrum(points));
        doc().allUpdate(true);

        EXPECT_EQ(pointOutsideAxes(doc(), pView->nQuantity), "");
    }
}

// The point editor on a shown curve: Edit..., one value raised above the ordinate, Apply or
// Save. An accelerogram of 500 samples of sin(i/7) m/s² at 0.01 s whose value at 0.11 s goes
// from 1 to 5 kept the ordinate at [-1, 1], the spike running off the top until Ctrl+A; so did
// a spectrum's point raised from 4.8 to 9.6. An axis the user fixed with a zoom stays.
TEST_F(PageAxesAppTest, ThePointEditorsApplyAndSaveKeepEveryPointInsideTheAxesNotFixed)
{
    struct PointEditCase {
        const char* szName;
        bool bSpectrum;
        bool bApply;
        bool bZoom;
    };
    const PointEditCase cases[] = {
        {"accelerogram, Save", false, false, false},
        {"accelerogram, Apply", false, true, false},
        {"spectrum, Save", true, false, false},
        {"spectrum, Apply", true, true, false},
        {"zoomed accelerogram, Save", false, false, true},
        {"zoomed accelerogram, Apply", false, true, true},
        {"zoomed spectrum, Apply", true, true, true},
    };
    for (const PointEditCase& c : cases) {
        SCOPED_TRACE(c.szName);
        doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame().runCommand(cmd::kNew));
        CRecord* pRecord = nullptr;
        int nRow = 0;
        QString strValue;
        if (c.bSpectrum) {
            pRecord = pageAxesSpectrum(pageAxesSmallSpectrum());
            nRow = 2;
            strValue = QStringLiteral("9.6");
        } else {
            std::vector<float> values;
            for (int i = 0; i < 500; ++i)
                values.push_back(static_cast<float>(std::sin(i / 7.0)));
            pRecord = testsupport::accelerogramRecord(QStringLiteral("sin"), values, 0.01f);
            CTremorDoc::updateRecordRanges(pRecord);
            nRow = 11;
            strValue = QStringLiteral("5");
        }
        testsupport::appendRecord(doc(), pRecord);
        doc().nDisplayMode = c.bSpectrum ? CTremorDoc::kDisplaySpectra : CTremorDoc::kDisplayTimeSeries;
        doc().allUpdate(true);
        ASSERT_EQ(pointOutsideAxes(doc(), pView->nQuantity), "");
        if (c.bZoom) {
            if (c.bSpectrum)
                zoomTo(1.0f, 4.0f, 30.0f, 0.5f);
            else
                zoomTo(0.5f, 0.9f, 3.5f, -0.9f);
            if (HasFatalFailure())
                return;
        }
        const std::vector<float> before = doc().axisRanges();
        pTree->selectItems({TreeItemRef::curve(pRecord->nId, 0)});
        ASSERT_TRUE(frame().router().stateOf(cmd::kEditPoints).bEnabled);

        std::vector<float> afterApply;
        std::string strOutsideAfterApply;
        ModalAnswerer answerer([&](QDialog& dialog) {
            auto* pEditor = qobject_cast<CEditRecordDialog*>(&dialog);
            ASSERT_NE(pEditor, nullptr);
            pEditor->beginCellEdit(nRow, 1);
            pEditor->cellEditor()->setText(strValue);
            QTest::keyClick(pEditor->cellEditor(), Qt::Key_Return);
            if (c.bApply) {
                ASSERT_TRUE(pEditor->apply());
                afterApply = doc().axisRanges();
                strOutsideAfterApply = pointOutsideAxes(doc(), pView->nQuantity);
            }
            pEditor->save();
        });
        ASSERT_TRUE(frame().runCommand(cmd::kEditPoints));
        ASSERT_EQ(answerer.answered(), 1);
        ASSERT_EQ(pRecord->ppY[0][static_cast<std::size_t>(nRow)], strValue.toFloat());

        if (c.bApply) {
            if (c.bZoom) {
                EXPECT_EQ(afterApply, before) << "the zoom stays after Apply";
            } else {
                EXPECT_EQ(strOutsideAfterApply, "") << "after Apply";
            }
        }
        if (c.bZoom) {
            EXPECT_EQ(doc().axisRanges(), before) << "the zoom stays";
        } else {
            EXPECT_EQ(pointOutsideAxes(doc(), pView->nQuantity), "");
        }
    }
}

// Page 2 of a project whose spectra keep the ranges 0 to 20 Hz by 0 to 0.2 m/s² while their
// points run over 0.5 to 50 Hz by 0.05 to 0.65 m/s²: every way into the page shows the axes a
// click on its tab shows, 0 to 50 Hz, which hold every point. (Before, the report's walk
// over the pages, which draws its pictures and writes its tables, showed the page at [0, 20] by
// [0, 0.35] with 3 of the 9 points of each spectrum, and the project opened on the page showed
// it so.)
TEST_F(PageAxesAppTest, EveryWayIntoAPageShowsTheAxesItsTabShows)
{
    struct PageEntryCase {
        const char* szName;
        std::function<void()> enter;
    };
    std::vector<float> ranges;
    std::string strOutside;
    const auto takeAxes = [&] {
        ranges = doc().axisRanges();
        strOutside = pointOutsideAxes(doc(), pView->nQuantity);
    };
    const QString strOnFirst = writeProjectWithKeptRanges(0);
    const QString strOnKept = writeProjectWithKeptRanges(1);
    const PageEntryCase cases[] = {
        {"its tab", [&] { openProject(strOnFirst); clickTab(1); takeAxes(); }},
        {"Next page from Spectra1", [&] {
             openProject(strOnFirst);
             ASSERT_TRUE(frame().runCommand(cmd::kNextPage));
             takeAxes();
         }},
        {"Previous page from Spectra3", [&] {
             openProject(strOnFirst);
             clickTab(2);
             ASSERT_TRUE(frame().runCommand(cmd::kPreviousPage));
             takeAxes();
         }},
        {"the report's walk over the pages", [&] { openProject(strOnFirst); frame().runOnPage(1, takeAxes); }},
        {"the project opened on it", [&] { openProject(strOnKept, 1); takeAxes(); }},
    };
    std::vector<float> tabAxes;
    for (const PageEntryCase& c : cases) {
        SCOPED_TRACE(c.szName);
        ranges.clear();

        c.enter();
        if (HasFatalFailure())
            return;

        ASSERT_EQ(ranges.size(), 4u);
        if (tabAxes.empty())
            tabAxes = ranges;
        EXPECT_EQ(ranges, tabAxes);
        EXPECT_EQ(ranges[0], 0.0f);
        EXPECT_EQ(ranges[1], 50.0f);
        EXPECT_LT(ranges[3], 1.0f) << "fitted to the points";
        EXPECT_EQ(strOutside, "");
    }
}

// A report of that page while Spectra1 is zoomed: its picture is the plot the page's tab shows,
// and afterwards Spectra1 keeps its zoom and the page the view it had, none of its own, and so
// is fitted to its points when the user enters it. (Before, the picture showed [0, 20] by
// [0, 0.35], and the page kept that view and the views its showing pushed: entered with the fit
// switches off, it came back at the cut view.)
TEST_F(PageAxesAppTest, AReportShowsAPageAsItsTabDoesAndLeavesEveryPageAsItWas)
{
    openProject(writeProjectWithKeptRanges(0));
    zoomSpectra1();
    if (HasFatalFailure())
        return;
    const std::vector<float> spectra1Zoom = doc().axisRanges();
    const PageEntry keptBefore = frame().pageList().entry(1);

    const ReportItem picture = frame().renderPageImage(1);
    const ReportItem table = frame().exportPageTable(1, QString(), {});

    ASSERT_EQ(frame().pageList().activePage(), 0);
    EXPECT_EQ(doc().axisRanges(), spectra1Zoom);
    EXPECT_FALSE(frame().bAutoFitX || frame().bAutoFitY) << "Spectra1's zoom stays";
    EXPECT_FALSE(table.filePath.isEmpty());
    const PageEntry& keptAfter = frame().pageList().entry(1);
    ASSERT_TRUE(keptAfter.state && keptBefore.state);
    EXPECT_EQ(keptAfter.state->fAxisRanges, keptBefore.state->fAxisRanges);
    EXPECT_EQ(keptAfter.state->nLogAxes, keptBefore.state->nLogAxes);
    EXPECT_EQ(keptAfter.view.fitSwitches, keptBefore.view.fitSwitches);
    EXPECT_EQ(keptAfter.view.zoomHistory.size(), keptBefore.view.zoomHistory.size());
    clickTab(1);
    EXPECT_EQ(pointOutsideAxes(doc(), pView->nQuantity), "");
    const QImage shown = pView->renderPicture(CMainFrame::reportPictureSize(pView->size()),
                                              CMainFrame::reportPictureScale(pView->width()));
    const QImage reported(picture.filePath, "PNG");
    ASSERT_FALSE(reported.isNull());
    EXPECT_TRUE(reported.convertToFormat(QImage::Format_RGB32) == shown.convertToFormat(QImage::Format_RGB32));
}

// Two pages: Spectra1 with a spectrum, and a page showing "small" with "big" hidden. Spectra1
// zoomed, the project saved, opened again, and "big" shown from the tree on the other page: the
// axes stayed those of "small", the other page having taken the switches of the zoomed page
// current at the save, and "big" lay outside them; so with accelerograms of 3 s and 200 s, in
// both formats. Each page now fits what it shows, whichever page was current at the save.
TEST_F(PageAxesAppTest, AZoomStaysOnItsPageThroughASaveAndReopen)
{
    struct ReopenCase {
        const char* szName;
        bool bTimeSeries;
        const char* szFile;
        bool bSavedOnTheZoomedPage;
    };
    const ReopenCase cases[] = {
        {"spectra, .trpx, saved on the zoomed page", false, "reopened.trpx", true},
        {"spectra, .trp, saved on the zoomed page", false, "reopened.trp", true},
        {"accelerograms, .trpx, saved on the zoomed page", true, "reopened.trpx", true},
        {"accelerograms, .trp, saved on the zoomed page", true, "reopened.trp", true},
        {"spectra, .trpx, saved on the other page", false, "reopened.trpx", false},
        {"accelerograms, .trp, saved on the other page", true, "reopened.trp", false},
    };
    for (const ReopenCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CPageState spectra1;
        spectra1.nShowType = CPageState::kShowSpectra;
        spectra1.appendRecord(pageAxesSpectrum(pageAxesSmallSpectrum()));
        CPageState other;
        CRecord* pSmall = nullptr;
        CRecord* pBig = nullptr;
        if (c.bTimeSeries) {
            other.nShowType = CPageState::kShowTimeSeries;
            pSmall = pageAxesAccelerogram("small", 3.0f, 0.8f, 1.0f);
            pBig = pageAxesAccelerogram("big", 200.0f, 0.5f, 0.7f);
        } else {
            other.nShowType = CPageState::kShowSpectra;
            pSmall = pageAxesSpectrum({{0.5f, 5.0f, 20.0f, 45.0f}, {0.1f, 0.5f, 0.3f, 0.2f}});
            pBig = pageAxesSpectrum({{0.5f, 5.0f, 20.0f, 45.0f}, {10.0f, 50.0f, 30.0f, 20.0f}});
        }
        pSmall->curveNames[0] = QStringLiteral("small");
        pBig->curveNames[0] = QStringLiteral("big");
        pBig->pVisible[0] = 0;
        other.appendRecord(pSmall);
        other.appendRecord(pBig);
        const QString strPath = writePages(QString::fromLatin1(c.szFile),
                                           {{QStringLiteral("Spectra1"), spectra1}, {QStringLiteral("Other"), other}}, 0);
        openProject(strPath, 0, 2);
        zoomSpectra1();
        if (!c.bSavedOnTheZoomedPage)
            clickTab(1);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(frame().runCommand(cmd::kSave));
        openProject(strPath, c.bSavedOnTheZoomedPage ? 0 : 1, 2);
        if (c.bSavedOnTheZoomedPage)
            clickTab(1);
        ASSERT_EQ(pointOutsideAxes(doc(), pView->nQuantity), "") << "\"small\" is shown fitted";
        const CRecord* pShown = doc().pFirstRecord;
        while (pShown != nullptr && pShown->curveNames[0] != QStringLiteral("big"))
            pShown = pShown->pNext;
        ASSERT_NE(pShown, nullptr);

        showFromTree(*pShown);

        EXPECT_EQ(pointOutsideAxes(doc(), pView->nQuantity), "");
    }
}

} // namespace
