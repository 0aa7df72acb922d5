#include "ui/window_title.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace {
// Window icon, close, maximise and minimise buttons and the bar's padding, pixels.
constexpr int kTitleBarExtras = 140;
} // namespace

int titleFitWidth(const QWidget& window)
{
    QFont font = window.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarExtras;
}

void fitWindowToTitle(QWidget& window)
{
    window.setMinimumWidth(std::max(window.minimumWidth(), titleFitWidth(window)));
}
