// The plot view's commands in the started program: what stays of them when the page is left
// and shown again and when the report draws the page.
#include "app/main_frame.h"
#include "commands/command_ids.h"
#include "commands/report_building.h"
#include "core/page_list.h"
#include "core/plot_template.h"
#include "core/plot_template_list.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "plot/plot_view.h"

#include "io/binary_project_file.h"
#include "io/project_content.h"

#include "support/test_files.h"
#include "support/test_records.h"

#include "modal_answerer.h"
#include "running_app.h"

#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Page 1 of the started program holds spectra that the automatic fit shows over 0 .. 100 Hz
// by 0 .. 30 m/s²; the template list holds "T1" with its axes on, linear, 0 .. 50 by 0 .. 20.
class PlotViewAppTest : public testsupport::RunningAppTest {
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        CRecord* pRecord = testsupport::makeRecord(
            CRecord::kSpectra, {{{1.0f, 2.0f, 5.0f, 10.0f, 95.0f}, {1.0f, 5.0f, 28.0f, 9.0f, 2.0f}}});
        CTremorDoc::updateRecordRanges(pRecord);
        testsupport::appendRecord(doc(), pRecord);
        doc().allUpdate(true);
        frame().resize(1100, 800);
        pView = frame().findChild<CPlotView*>();
        ASSERT_NE(pView, nullptr);
        ASSERT_EQ(doc().axisRanges(), kFitted) << "the page starts fitted to its data";

        auto spTemplate = std::make_shared<CPlotTemplate>();
        spTemplate->setName(QStringLiteral("T1"));
        CPlotTemplateAxes axes(false, false);
        axes.minX = kTemplate[0];
        axes.maxX = kTemplate[1];
        axes.minY = kTemplate[2];
        axes.maxY = kTemplate[3];
        spTemplate->setAxes(axes);
        CPlotTemplateList::instance().clear();
        CPlotTemplateList::instance().append(spTemplate);
    }
    void TearDown() override
    {
        CPlotTemplateList::instance().clear();
        RunningAppTest::TearDown();
    }

    const std::vector<float> kFitted{0.0f, 100.0f, 0.0f, 30.0f};
    const std::vector<float> kTemplate{0.0f, 50.0f, 0.0f, 20.0f};
    CPlotView* pView = nullptr;
};

TEST_F(PlotViewAppTest, TemplateAxesStayWhenThePageIsLeftAndShownAgain)
{
    pView->OnApplyTemplate(0);
    ASSERT_EQ(doc().axisRanges(), kTemplate);

    ASSERT_TRUE(frame().runCommand(cmd::kNewPage));
    ASSERT_TRUE(frame().runCommand(cmd::kPreviousPage));

    ASSERT_EQ(frame().pageList().activePage(), 0);
    EXPECT_EQ(doc().axisRanges(), kTemplate);
}

TEST_F(PlotViewAppTest, ReportPictureOfThePageIsDrawnWithTheTemplateAxes)
{
    pView->OnApplyTemplate(0);
    ASSERT_TRUE(frame().runCommand(cmd::kNewPage));
    ASSERT_TRUE(frame().runCommand(cmd::kPreviousPage));

    // The picture is drawn by work run on the page, with the ranges the page shows then.
    std::vector<float> drawn;
    frame().runOnPage(0, [&] { drawn = doc().axisRanges(); });
    const ReportItem item = frame().renderPageImage(0);

    EXPECT_EQ(drawn, kTemplate);
    EXPECT_TRUE(QFile::exists(item.filePath));
    EXPECT_EQ(doc().axisRanges(), kTemplate) << "the page comes back as it was";
    // The picture is in the program's folder under the shared temporary folder: the test's
    // run leaves nothing there.
    frame().closeReport();
    EXPECT_FALSE(QFile::exists(item.filePath));
}

// A click of the left button on the plot, as the window system delivers it.
void clickPlot(CPlotView& view, QPoint pt)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(pt), view.mapToGlobal(QPointF(pt)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
}

// Spectrum > User input of spectrum data, three clicks in the plot, then the window is closed
// (Alt+F4): the input ends first, "New spectra parameters" is answered with OK, and the save
// question that follows covers the spectrum it added; Cancel keeps the window with the spectrum,
// Yes saves the project with it.
TEST_F(PlotViewAppTest, ClosingTheWindowDuringAManualInputAsksAboutItsSpectrumAndSavesIt)
{
    doc().SetModifiedFlag(false);
    const QString strProject = dir.filePath(QStringLiteral("manual.trp"));
    doc().strProjectPath = strProject;
    ASSERT_TRUE(frame().runCommand(cmd::kManualInput));
    ASSERT_TRUE(pView->isManualInput());
    for (const QPoint pt : {QPoint(300, 400), QPoint(500, 300), QPoint(700, 350)})
        clickPlot(*pView, pt);
    ASSERT_EQ(pView->manualInputPoints().size(), 3u);

    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    ModalAnswerer answerer([&](QDialog& dialog) {
        if (auto* pBox = qobject_cast<QMessageBox*>(&dialog)) {
            questions << pBox->text();
            pBox->button(answer)->click();
        }
    });
    EXPECT_FALSE(frame().close()) << "Cancel keeps the window";
    EXPECT_FALSE(pView->isManualInput());
    EXPECT_EQ(questions, QStringList{QStringLiteral("Save changes to Untitled?")});
    ASSERT_EQ(testsupport::recordCount(doc().pFirstRecord), 2) << "the spectrum was added before the question";
    const CRecord* pManual = doc().pFirstRecord->pNext;
    EXPECT_EQ(pManual->strShortName, QStringLiteral("Manual input spectrum"));
    EXPECT_EQ(pManual->pNumPoints[0], 3);

    answer = QMessageBox::Yes;
    questions.clear();
    EXPECT_TRUE(frame().close());
    EXPECT_EQ(questions.size(), 1);
    CProjectContent saved;
    ASSERT_EQ(parseBinaryProject(testsupport::readBytes(strProject), saved).status, ProjectReadStatus::Read);
    ASSERT_EQ(testsupport::recordCount(saved.pFirstRecord), 2);
    EXPECT_EQ(saved.pFirstRecord->pNext->strShortName, QStringLiteral("Manual input spectrum"));
    EXPECT_EQ(saved.pFirstRecord->pNext->pNumPoints[0], 3);
}

} // namespace
