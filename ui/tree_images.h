#pragma once
// The pictures of the project tree's items, drawn in code: 16 x 16 pixels on a transparent
// ground, indexed as CProjectTree::Image (0 spectrum shown, 1 hidden, 2 and 3 the same for a
// spectrum without damping in red, 5 folder, 6 accelerogram shown, 7 hidden; 4, 8 and 9 blank).
#include <QIcon>
#include <QImage>

// The picture of an image index; a blank picture for an index outside 0 to 9.
QImage treeImagePicture(int nImage);
QIcon treeImageIcon(int nImage);
