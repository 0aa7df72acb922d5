#pragma once
// Room for a window's title. The desktop draws the title bar, so its font and buttons are not
// ours to measure: the width is taken in the application font made bold, with room for the
// bar's icon and buttons, which covers the common desktops' title bars.
class QObject;
class QWidget;

// The narrowest window width at which the title bar shows the whole title.
int titleFitWidth(const QWidget& window);
// Raises the window's minimum width to titleFitWidth (never lowers it).
void fitWindowToTitle(QWidget& window);

// Makes every dialog of the application, when it is shown, at least as wide as its title needs
// (fitWindowToTitle). The returned watcher belongs to pOwner (the caller when null); deleting it
// ends the watch.
QObject* fitDialogsToTheirTitles(QObject* pOwner);
