#pragma once
// A message an operation hands back for its command to show: a string-table id and the texts
// that fill its "%s" places, in order.
#include <QStringList>

struct OpMessage {
    unsigned nStringId = 0;
    QStringList args;
};
