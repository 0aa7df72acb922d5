// The steps of the main plot's linear axes in the started program: an axis rounded to nice
// steps keeps them however it comes back (zoom rectangles and Rollback, spectra read in beside
// it, a project saved and opened again, a plot template).
#include "app/main_frame.h"
#include "commands/command_ids.h"
#include "commands/spectrum_import_flow.h"
#include "core/nice_range.h"
#include "core/plot_template.h"
#include "core/plot_template_list.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/import_context.h"
#include "io/xml_project_file.h"
#include "plot/plot_geometry.h"
#include "plot/plot_painter.h"
#include "plot/plot_view.h"

#include "support/scripted_import_questions.h"
#include "support/test_records.h"

#include "mouse_input.h"
#include "plot_gestures.h"
#include "running_app.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The spectrum of the sequence: 0.5 to 43 Hz, fitted to [0, 45] in nine steps of 5.
constexpr const char* kSp3Text = "0.5 1.2\n1 1.5\n5 2.0\n10 1.8\n20 1.1\n43 0.9\n";

class AxisStepsAppTest : public testsupport::RunningAppTest {
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        CNiceRange::clearCache();
        frame().resize(1100, 800);
        pView = frame().findChild<CPlotView*>();
        ASSERT_NE(pView, nullptr);
        CPlotTemplateList::instance().clear();
    }
    void TearDown() override
    {
        CPlotTemplateList::instance().clear();
        RunningAppTest::TearDown();
    }

    // The geometry the view paints with now.
    CPlotGeometry shownGeometry() const { return plotgestures::shownGeometry(doc(), *pView); }

    // The view painted, as the window paints it between the user's steps (each paint rounds the
    // shown ordinate again).
    void paintView() const { (void)pView->grab(); }

    QString writeFile(const QString& strName, const char* szText) const
    {
        const QString strPath = dir.filePath(strName);
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(szText);
        return strPath;
    }

    int importSpectra(const QStringList& files)
    {
        testsupport::ScriptedImportQuestions questions;
        ImportContext context{doc(), questions, {}};
        return importSpectrumFiles(context, files, false).nAdded;
    }

    // Every curve of the records of that kind shown, and the page refreshed.
    void showAll(int nKind)
    {
        for (CRecord* p = doc().pFirstRecord; p != nullptr; p = p->pNext) {
            if (p->nKind != nKind)
                continue;
            for (int c = 0; c < p->nCurveCount; ++c)
                p->pVisible[static_cast<std::size_t>(c)] = 1;
        }
        doc().allUpdate(true);
    }

    // A zoom rectangle dragged with the mouse between two points of the plot.
    void zoom(QPoint ptFrom, QPoint ptTo) { plotgestures::dragZoom(pView, ptFrom, ptTo); }

    // The abscissa as painted: its range, its number of steps, the step between its labels.
    void expectAbscissaSteps(double dLo, double dHi, double dStep, int nCount) const
    {
        const CPlotGeometry geometry = shownGeometry();
        EXPECT_NEAR(geometry.dXLo, dLo, 1e-5);
        EXPECT_NEAR(geometry.dXHi, dHi, 1e-5);
        EXPECT_EQ(geometry.nXTicks, nCount);
        EXPECT_NEAR(geometry.dXStep, dStep, 1e-6);
    }

    CPlotView* pView = nullptr;
};

// sp3.dat shown: 0, 5, ..., 45; two zoom rectangles and two Rollbacks bring back [0, 45], which
// read 0.0, 4.5, 9.0, ... 45.0 before.
TEST_F(AxisStepsAppTest, SpectrumAxisKeepsItsStepsThroughZoomsAndRollbacks)
{
    ASSERT_TRUE(frame().runCommand(cmd::kNew));
    ASSERT_EQ(importSpectra({writeFile(QStringLiteral("sp3.dat"), kSp3Text)}), 1);
    showAll(CRecord::kSpectra);
    paintView();
    ASSERT_EQ(doc().axisRanges()[1], 45.0f);
    expectAbscissaSteps(0.0, 45.0, 5.0, 9);

    zoom({300, 200}, {700, 500});
    paintView();
    zoom({400, 300}, {600, 400});
    paintView();
    ASSERT_NE(doc().axisRanges()[1], 45.0f) << "zoomed in";
    ASSERT_TRUE(frame().runCommand(cmd::kRollback));
    paintView();
    ASSERT_TRUE(frame().runCommand(cmd::kRollback));
    paintView();

    ASSERT_EQ(doc().axisRanges()[0], 0.0f);
    ASSERT_EQ(doc().axisRanges()[1], 45.0f);
    expectAbscissaSteps(0.0, 45.0, 5.0, 9);
    EXPECT_EQ(shownGeometry().strXFormat, QStringLiteral("%.0f")) << "labels 0, 5, 10, not 0.0, 4.5, 9.0";
}

// An accelerogram of 10.30 to 10.90 s shows 0, 2, ..., 12; two spectrum files read in (their
// curves' ranges rounded) turned it into 0.0, 1.2, 2.4, .... A zoom over 10.24 to 10.95 s
// gives [10.2, 11] in eight steps of 0.1, which read steps of 0.08. Both come back with their
// steps from a project saved and opened again and from a plot template.
TEST_F(AxisStepsAppTest, TimeAxisKeepsItsStepsBesideNewSpectraAfterAZoomAndInAProjectAndATemplate)
{
    ASSERT_TRUE(frame().runCommand(cmd::kNew));
    std::vector<std::pair<float, float>> samples;
    for (int i = 0; i <= 60; ++i)
        samples.emplace_back(10.3f + 0.01f * static_cast<float>(i), 0.2f * std::sin(0.3f * static_cast<float>(i)));
    CRecord* pAccel = testsupport::makeCurveRecord(CRecord::kAccelerograms, QStringLiteral("late"), samples);
    CTremorDoc::updateRecordRanges(pAccel);
    testsupport::appendRecord(doc(), pAccel);
    doc().setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    showAll(CRecord::kAccelerograms);
    paintView();
    expectAbscissaSteps(0.0, 12.0, 2.0, 6);

    ASSERT_EQ(importSpectra({writeFile(QStringLiteral("sp3.dat"), kSp3Text),
                             writeFile(QStringLiteral("sp4.dat"), "0.2 0.7\n2 3.5\n8 2.5\n31 0.4\n77 0.3\n")}),
              2);
    ASSERT_EQ(doc().displayMode(), CTremorDoc::kDisplayTimeSeries) << "the accelerogram stays on show";
    paintView();
    {
        SCOPED_TRACE("two spectrum files read in");
        expectAbscissaSteps(0.0, 12.0, 2.0, 6);
    }

    // The zoom rectangle's sides at 10.24 and 10.95 s.
    const CPlotGeometry before = shownGeometry();
    const auto column = [&before](double dTime) {
        int nPx = 0;
        EXPECT_TRUE(before.mapX(dTime, nPx));
        return nPx;
    };
    zoom({column(10.24), 200}, {column(10.95), 500});
    paintView();
    {
        SCOPED_TRACE("zoom over 10.24 to 10.95 s");
        expectAbscissaSteps(10.2, 11.0, 0.1, 8);
    }
    const std::vector<float> zoomed = doc().axisRanges();

    // A fresh start opens the project: nothing of this run's roundings is remembered.
    const QString strProject = dir.filePath(QStringLiteral("steps.trpx"));
    ASSERT_TRUE(writeXmlProject(doc(), strProject));
    doc().SetModifiedFlag(false);
    ASSERT_TRUE(frame().runCommand(cmd::kNew));
    CNiceRange::clearCache();
    doc().openProjectFile(strProject);
    ASSERT_EQ(doc().GetPathName(), strProject);
    ASSERT_EQ(doc().displayMode(), CTremorDoc::kDisplayTimeSeries);
    ASSERT_EQ(doc().axisRanges(), zoomed);
    {
        SCOPED_TRACE("the project opened again");
        expectAbscissaSteps(10.2, 11.0, 0.1, 8);
    }

    auto spTemplate = std::make_shared<CPlotTemplate>();
    spTemplate->setName(QStringLiteral("zoomed"));
    CPlotTemplateAxes axes(false, false);
    axes.minX = zoomed[0];
    axes.maxX = zoomed[1];
    axes.minY = zoomed[2];
    axes.maxY = zoomed[3];
    spTemplate->setAxes(axes);
    CPlotTemplateList::instance().append(spTemplate);
    ASSERT_TRUE(frame().runCommand(cmd::kAutoZoom));
    ASSERT_EQ(doc().axisRanges()[1], 12.0f);
    CNiceRange::clearCache();
    pView->OnApplyTemplate(0);
    ASSERT_EQ(doc().axisRanges(), zoomed);
    {
        SCOPED_TRACE("the plot template");
        expectAbscissaSteps(10.2, 11.0, 0.1, 8);
    }
}

} // namespace
