#pragma once
// The program's own icon, drawn rather than loaded so that it needs no resource file: a blue
// tile with a white accelerogram trace over a yellow response-spectrum curve. Every window of
// the program carries it (the application's window icon) and the about box shows it.
#include <QIcon>

QIcon programIcon();
