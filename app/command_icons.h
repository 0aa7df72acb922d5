#pragma once
// The toolbar pictures of the commands, 24 x 24 pixels, drawn by the program itself: a
// coloured tile per toolbar with a short mark for the command.
#include <QIcon>

// A null icon for a command without a picture.
QIcon commandIcon(unsigned nId);
