#pragma once
// A framed group of radio buttons, one under the other, whose ids in the button group are
// 0, 1, 2, ... in the order of their texts: the index a dialog stores is the checked id.
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QWidget;

// The frame (owned by pParent) holding the buttons; pGroup receives their button group.
QGroupBox* radioButtonGroup(QWidget* pParent, const QString& strTitle, const QStringList& texts, QButtonGroup*& pGroup);

// Checks the button of id nId; an id the group does not hold checks nothing.
void checkRadioButton(QButtonGroup* pGroup, int nId);
