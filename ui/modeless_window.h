#pragma once
// What the frame does with a modeless window of its own that the user asks for again.
class QWidget;

// Restores the window when it is minimised, shows it, raises it and gives it the focus.
void bringToFront(QWidget& window);
