#pragma once
// Checks that a shown window shows its texts whole: every label gets at least the size its text
// needs (the height for its width when it wraps), the window is wide enough for its title, and
// every curve list shows its rows whole (name, quantity letter and damping).
#include "ui/curve_style_list_box.h"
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
        if (!pLabel->wordWrap()) {
            EXPECT_GE(pLabel->width(), pLabel->sizeHint().width());
        }
        EXPECT_GE(pLabel->height(), nNeededHeight);
    }
}

inline void expectTitleWhole(const QWidget& window)
{
    SCOPED_TRACE(window.windowTitle().toStdString());
    EXPECT_GE(window.width(), titleFitWidth(window));
}

inline void expectCurveListsWhole(const QWidget& window)
{
    for (const CCurveStyleListBox* pList : window.findChildren<CCurveStyleListBox*>()) {
        if (!pList->isVisible() || pList->horizontalExtent() == 0)
            continue;
        EXPECT_GE(pList->viewport()->width(), pList->horizontalExtent()) << "the damping column is cut";
    }
}

} // namespace textfit
