/*
 * Brings an existing window back: restored from minimised, shown, raised, focused.
 */
#include "ui/modeless_window.h"

#include <QWidget>

void bringToFront(QWidget& window)
{
    if (window.isMinimized())
        window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
}
