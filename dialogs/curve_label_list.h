#pragma once
// The list of chosen curves in the ZPA and damping dialogs: labels of chosenCurveLabel with the
// damping column lined up.
#include <QStringList>

class QListWidget;

// Fills the list with the labels, each split at its marker: the damping column starts where the
// widest name ends, blanks padding the others (as near as blanks go in the list's font).
void fillCurveLabelList(QListWidget& list, const QStringList& labels);
