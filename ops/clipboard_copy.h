#pragma once
// Copying one curve of the page to the clipboard, in the two forms another program or another
// copy of this one reads: the points as text and the private block with the curve's name and
// properties (its layout is that of parseClipboardBlock / buildClipboardBlock).
#include "io/clipboard_paste.h"
#include "core/tree_item_ref.h"

#include <QByteArray>
#include <QString>

#include <optional>

class CRecord;

// One line per point in point order, the abscissa and the ordinate printed with "%g" (six
// significant digits, the C locale whatever the user's) where that reads back as the same float,
// else in the shortest text that does (appendGeneralOrRoundTrip), so that a copy pastes back
// equal; separated by a tab and ended by CR LF, the last line too. The curve's own point count is used, bounded by
// the points the record holds; empty for an index out of range.
QString curveClipboardText(const CRecord& record, int nCurve);

// The block fields of a curve: name, damping as stored (-1 when none is given), ZPA as stored
// (-FLT_MAX when never set), the record's kind, the curve's quantity, active and visible flags.
ClipboardCurveBlock curveClipboardFields(const CRecord& record, int nCurve);

struct CurveClipboardCopy {
    QString strText;
    // kClipboardBlockSize bytes, every byte not written zero (padding included).
    QByteArray block;
};

// What Copy puts on the clipboard for the chosen items: in each record the first curve whose
// item is chosen; the clipboard keeps the last such curve in chain order, so that one is given.
// Nullopt when no record has a chosen curve (a folder item, nothing chosen).
std::optional<CurveClipboardCopy> chosenCurveForClipboard(const CRecord* pFirst, const TreeItemList& chosen);
