// The plotted quantity in the started program: a switch to the quantity already shown (its
// button clicked again, a curve shown with a double-click in the project tree) keeps the ranges
// and log flags in force; a switch to another quantity remembers and restores them.
#include "app/main_frame.h"
#include "commands/command_ids.h"
#include "commands/spectrum_import_flow.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/import_context.h"
#include "plot/plot_geometry.h"
#include "plot/plot_painter.h"
#include "plot/plot_view.h"
#include "ui/project_tree.h"

#include "support/scripted_import_questions.h"

#include "mouse_input.h"
#include "plot_gestures.h"
#include "running_app.h"
#include "tree_gestures.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two spectra over 0.5 to 45 Hz with values from 0.2 to 4.8 m/s².
constexpr const char* kS1Text = "0.5 0.2\n2 1.4\n5 4.8\n12 2.5\n20 1.6\n45 0.3\n";
constexpr const char* kS2Text = "0.7 0.3\n3 2.2\n8 3.9\n15 2.1\n30 0.9\n43 0.25\n";

class QuantitySwitchAppTest : public testsupport::RunningAppTest {
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        frame().resize(1100, 800);
        pView = frame().findChild<CPlotView*>();
        pTree = frame().findChild<CProjectTree*>();
        ASSERT_NE(pView, nullptr);
        ASSERT_NE(pTree, nullptr);
        ASSERT_TRUE(frame().runCommand(cmd::kNew));
        QStringList files;
        for (const auto& [szName, szText] : {std::pair{"s1.dat", kS1Text}, std::pair{"s2.dat", kS2Text}}) {
            const QString strPath = dir.filePath(QLatin1String(szName));
            QFile file(strPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(szText);
            files << strPath;
        }
        testsupport::ScriptedImportQuestions questions;
        ImportContext context{doc(), questions, {}};
        ASSERT_EQ(importSpectrumFiles(context, files, false).nAdded, 2);
        for (CRecord* p = doc().pFirstRecord; p != nullptr; p = p->pNext)
            p->pVisible[0] = 1;
        doc().allUpdate(true);
    }

    CPlotGeometry shownGeometry() const { return plotgestures::shownGeometry(doc(), *pView); }

    // A zoom rectangle from (fX1, fY1) to (fX2, fY2), dragged with the mouse.
    void zoomTo(float fX1, float fY1, float fX2, float fY2) { plotgestures::dragZoom(doc(), pView, fX1, fY1, fX2, fY2); }

    // A double-click on the record's item in the project tree, as the user shows a curve.
    void doubleClickRecord(const CRecord& record)
    {
        const TreeItemRef ref = TreeItemRef::curve(record.nId, 0);
        ASSERT_NE(pTree->itemOf(ref), nullptr);
        const QPoint pt = treegestures::pointOnItem(*pTree, ref);
        treegestures::click(*pTree, ref);
        treegestures::sendMouse(*pTree, QEvent::MouseButtonDblClick, pt, Qt::LeftButton, Qt::LeftButton,
                                Qt::NoModifier);
        treegestures::sendMouse(*pTree, QEvent::MouseButtonRelease, pt, Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
    }

    CPlotView* pView = nullptr;
    CProjectTree* pTree = nullptr;
};

// Zoom to 0-18 x 1.2-3.0, v then a, lgY, Auto Zoom (0-45 x 0-6), Shift+H, double-click s1: the
// plot showed the zoom remembered at the a -> v switch, linear, s1 cut above 18 Hz. It keeps the
// fitted logarithmic view.
TEST_F(QuantitySwitchAppTest, ShowingOneCurveKeepsTheViewInForce)
{
    zoomTo(0.1f, 2.98f, 17.9f, 1.22f);
    const std::vector<float> zoomed = doc().axisRanges();
    ASSERT_EQ(zoomed[0], 0.0f);
    ASSERT_EQ(zoomed[1], 18.0f);
    ASSERT_NEAR(zoomed[2], 1.2f, 1e-6f);
    ASSERT_NEAR(zoomed[3], 3.0f, 1e-6f);

    ASSERT_TRUE(frame().runCommand(cmd::kPlotVelocity));
    ASSERT_TRUE(frame().runCommand(cmd::kPlotAcceleration));
    ASSERT_EQ(doc().axisRanges(), zoomed) << "the switch back restores the scale of acceleration";
    ASSERT_TRUE(frame().runCommand(cmd::kLogScaleY));
    ASSERT_TRUE(frame().runCommand(cmd::kAutoZoom));
    const std::vector<float> fitted = doc().axisRanges();
    ASSERT_EQ(fitted[0], 0.0f);
    ASSERT_GE(fitted[1], 45.0f);
    ASSERT_GE(fitted[3], 4.8f);
    ASSERT_TRUE(frame().runCommand(cmd::kHideAllRecords));

    doubleClickRecord(*doc().pFirstRecord);

    ASSERT_NE(doc().pFirstRecord->pVisible[0], 0) << "s1 is shown";
    EXPECT_EQ(pView->nQuantity, 0);
    EXPECT_EQ(doc().axisRanges(), fitted) << "the ranges in force stay";
    EXPECT_NE(pView->bLogYSpectra, 0) << "the logarithmic ordinate stays";
    // s1 lies inside the plot: its last point (45 Hz) left of the abscissa's end.
    const CPlotGeometry geometry = shownGeometry();
    int nLastColumn = 0;
    ASSERT_TRUE(geometry.mapX(45.0, nLastColumn));
    EXPECT_LE(nLastColumn, geometry.plotArea().right());
}

// Clicking the button of the quantity on show changes nothing; another quantity and back
// restores what was remembered at the switch.
TEST_F(QuantitySwitchAppTest, TheQuantityOnShowClickedAgainKeepsRangesAndLogFlags)
{
    zoomTo(0.1f, 2.98f, 17.9f, 1.22f);
    const std::vector<float> zoomed = doc().axisRanges();
    ASSERT_TRUE(frame().runCommand(cmd::kPlotVelocity));
    ASSERT_TRUE(frame().runCommand(cmd::kPlotAcceleration));
    ASSERT_TRUE(frame().runCommand(cmd::kLogScaleY));
    ASSERT_TRUE(frame().runCommand(cmd::kAutoZoom));
    const std::vector<float> fitted = doc().axisRanges();
    ASSERT_NE(fitted, zoomed);
    const int nDepth = doc().zoomDepth();

    ASSERT_TRUE(frame().runCommand(cmd::kPlotAcceleration));

    EXPECT_EQ(doc().axisRanges(), fitted);
    EXPECT_NE(pView->bLogYSpectra, 0);
    EXPECT_EQ(doc().zoomDepth(), nDepth) << "nothing to step back to: nothing changed";
    EXPECT_TRUE(frame().action(cmd::kPlotAcceleration)->isChecked());
}

} // namespace
