#pragma once
// Checks that a shown window shows its texts whole: every label gets at least the size its text
// needs (the height for its width when it wraps), and the window is wide enough for its title.
#include "ui/window_title.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace textfit {

inline void expectLabelsWhole(const QWidget& window)
{
    for (const QLabel* pLabel : window.findChildren<QLabel*>()) {
        if (!pLabel->isVisible() || pLabel->text().isEmpty())
            continue;
        SCOPED_TRACE(pLabel->text().toStdString());
        const int nNeededHeight =
            pLabel->wordWrap() ? pLabel->heightForWidth(pLabel->width()) : pLabel->sizeHint().height();
        if (!pLabel->wordWrap())
            EXPECT_GE(pLabel->width(), pLabel->sizeHint().width());
        EXPECT_GE(pLabel->height(), nNeededHeight);
    }
}

inline void expectTitleWhole(const QWidget& window)
{
    SCOPED_TRACE(window.windowTitle().toStdString());
    EXPECT_GE(window.width(), titleFitWidth(window));
}

} // namespace textfit
