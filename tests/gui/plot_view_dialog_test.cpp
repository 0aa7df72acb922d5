// Double-clicks on the plot of the started program that open a real modal dialog: the dialog
// takes the release of the second click, so nothing of the double-click may stay pressed in the
// view once the dialog is gone.
#include "app/main_frame.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "modal_answerer.h"
#include "plot/plot_view.h"
#include "ui/dialog_buttons.h"

#include "support/test_records.h"

#include "running_app.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Each test starts the program with one spectrum record of two curves, shows the frame, places the
// legend at 400,50 .. 700,100 and paints once, so that the legend's rows exist before a
// double-click aims at one of them.
class PlotViewDialogTest : public testsupport::RunningAppTest {
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        CRecord* pRecord = testsupport::makeRecord(
            CRecord::kSpectra, {{{1.0f, 2.0f, 5.0f, 10.0f, 100.0f}, {0.1f, 0.5f, 1.0f, 0.8f, 0.2f}},
                                {{1.0f, 2.0f, 5.0f, 10.0f, 100.0f}, {0.2f, 0.7f, 2.0f, 0.9f, 0.3f}}});
        CTremorDoc::updateRecordRanges(pRecord);
        testsupport::appendRecord(doc(), pRecord);
        doc().allUpdate(true);
        frame().resize(1100, 800);
        frame().show();
        pView = frame().findChild<CPlotView*>();
        ASSERT_NE(pView, nullptr);
        pView->setLegendRect(WindowRect{400, 50, 700, 100});
        // One paint: the legend learns its rows.
        (void)pView->grab();
    }

    // A move carries no button of its own; press, release and double-click carry the left button.
    // buttons is what stays held after the event, so a release passes NoButton.
    void send(QWidget* pTarget, QEvent::Type type, QPoint pt, Qt::MouseButtons buttons)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(pt), QPointF(pTarget->mapToGlobal(pt)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(pTarget, &event);
    }

    // A double-click at pt whose dialog gets the second release and is cancelled.
    int doubleClickAndCancel(QPoint pt)
    {
        // The callback runs while the dialog is modal. It first hands the dialog the second
        // click's release, as the window system would, and then presses Cancel. A failed ASSERT
        // here leaves only the lambda, not the test.
        ModalAnswerer answerer([this](QDialog& dialog) {
            send(&dialog, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
            auto* pButtons = dialog.findChild<QDialogButtonBox*>();
            ASSERT_NE(pButtons, nullptr);
            ASSERT_NE(cancelButton(pButtons), nullptr);
            cancelButton(pButtons)->click();
        });
        // Press, release and double-click go to the view, but no closing release does: the dialog
        // has already taken it.
        send(pView, QEvent::MouseButtonPress, pt, Qt::LeftButton);
        send(pView, QEvent::MouseButtonRelease, pt, Qt::NoButton);
        send(pView, QEvent::MouseButtonDblClick, pt, Qt::LeftButton);
        // The tests expect exactly one answered dialog per double-click.
        return answerer.answered();
    }

    CPlotView* pView = nullptr;
};

TEST_F(PlotViewDialogTest, ACancelledLineDialogOfALegendSampleLeavesTheLegendInPlace)
{
    // This point is 10 px inside the legend's left edge and 3 px into its second row, where a
    // curve's line sample lies.
    const QPoint ptSample(pView->m_legend.left() + 10, pView->m_legend.top() + pView->m_legend.rowHeight() + 3);
    const int nLeft = pView->m_legend.left();
    const int nTop = pView->m_legend.top();

    EXPECT_EQ(doubleClickAndCancel(ptSample), 1);
    // These moves hold no button. If the view still took the left button as pressed on the legend,
    // they would drag the legend along.
    send(pView, QEvent::MouseMove, ptSample + QPoint(-120, 200), Qt::NoButton);
    send(pView, QEvent::MouseMove, ptSample + QPoint(-240, 300), Qt::NoButton);

    EXPECT_EQ(pView->m_legend.left(), nLeft) << "the legend does not follow the pointer";
    EXPECT_EQ(pView->m_legend.top(), nTop);
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(PlotViewDialogTest, ACancelledAxisDialogOfTheOrdinateMarginDrawsNoZoomBand)
{
    // The view must start in the mode in which a drag draws a zoom band; otherwise no band could
    // appear and the test would prove nothing.
    ASSERT_EQ(pView->bZoomMode, 1);
    const QImage before = pView->grab().toImage();
    const int nDepth = doc().zoomDepth();

    // x = 20 lies in the ordinate's margin (axisAtMargin gives 1 for x 39), so the double-click
    // opens the axis dialog.
    EXPECT_EQ(doubleClickAndCancel(QPoint(20, pView->height() / 2)), 1);
    send(pView, QEvent::MouseMove, QPoint(400, 150), Qt::NoButton);

    // Comparing the whole picture catches any band drawn between the double-click point and the
    // pointer.
    EXPECT_EQ(pView->grab().toImage(), before) << "no band follows the pointer";
    EXPECT_EQ(doc().zoomDepth(), nDepth);
}

} // namespace
