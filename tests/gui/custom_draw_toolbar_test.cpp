/*
 * Checks how the custom-drawn toolbar shifts an action's icon for the hot and checked states. Each
 * action gets the same black-square icon, and the test finds where the square's top left corner
 * lands in a grab of each button. The shift is measured against a plain button that is neither hot
 * nor checked. The check runs for two button sides, 39 and 32.
 */
#include "ui/custom_draw_toolbar.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <vector>

#include <gtest/gtest.h>

namespace {

// A 24-pixel image: a black square 16 pixels wide on a transparent ground.
QIcon blackSquareIcon()
{
    // The pixmap is kImageSize on each side, and the 16-pixel square is drawn at offset 4 inside
    // it.
    QPixmap pixmap(CCustomDrawToolBar::kImageSize, CCustomDrawToolBar::kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(4, 4, 16, 16, Qt::black);
    return QIcon(pixmap);
}

// The top left corner of the black square where the button shows it.
QPoint squareCornerOf(QWidget* pButton)
{
    // The scan runs row by row, so the first match is the topmost black pixel, and within that row
    // the leftmost one. That pixel is the square's top left corner.
    const QImage image = pButton->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0)
                return {x, y};
    // (-1, -1) means no black pixel was found. The caller asserts against it before taking
    // differences.
    return {-1, -1};
}

TEST(CustomDrawToolBar, HotImagesRiseAndCheckedImagesSinkByOnePixel)
{
    struct Case {
        const char* szName;
        bool bHot;
        bool bChecked;
        QPoint ptShift;
    };
    // Hot moves the square up and left by one pixel and checked moves it down and right by one.
    // With both, the two shifts cancel: -1 + 1 = 0 on each axis.
    const Case cases[] = {
        {"hot", true, false, {-1, -1}},
        {"checked", false, true, {1, 1}},
        {"hot and checked", true, true, {0, 0}},
    };
    for (int nSide : {39, 32}) {
        SCOPED_TRACE(nSide);
        CCustomDrawToolBar bar(QStringLiteral("Tools"), nSide);
        QAction* pPlain = bar.addAction(blackSquareIcon(), QStringLiteral("plain"));
        std::vector<QAction*> actions;
        for (const Case& c : cases) {
            QAction* pAction = bar.addAction(blackSquareIcon(), QString::fromLatin1(c.szName));
            pAction->setCheckable(c.bChecked);
            pAction->setChecked(c.bChecked);
            actions.push_back(pAction);
        }
        bar.show();
        // Lets the toolbar lay itself out and create its buttons before widgetForAction and grab
        // are used.
        QCoreApplication::processEvents();
        QWidget* pPlainButton = bar.widgetForAction(pPlain);
        // Clears the hot state on the reference button, which could otherwise be drawn hot if the
        // pointer happens to rest over it.
        pPlainButton->setAttribute(Qt::WA_UnderMouse, false);
        const QPoint ptPlain = squareCornerOf(pPlainButton);
        ASSERT_NE(ptPlain, QPoint(-1, -1));
        for (std::size_t i = 0; i < actions.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.szName);
            QWidget* pButton = bar.widgetForAction(actions[i]);
            // The hot state is set through the attribute rather than by moving the mouse, so the
            // result does not depend on the pointer.
            pButton->setAttribute(Qt::WA_UnderMouse, c.bHot);
            EXPECT_EQ(pButton->size(), pPlainButton->size()) << "the face keeps the button's size";
            EXPECT_EQ(squareCornerOf(pButton) - ptPlain, c.ptShift);
        }
    }
}

} // namespace
