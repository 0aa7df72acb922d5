/*
 * Brings stored line widths and marker sizes into the range the program uses, and builds the note
 * the reader shows when a value had to change.
 */
#include "io/curve_style_read.h"

#include "core/curve_style_limits.h"
#include "core/string_resources.h"
#include "io/project_io_strings.h"

namespace {

CurveStyleValueRead curveStyleValueRead(long long nStored, int nInRange, unsigned nNoteId)
{
    // The comparison is made in long long, so a stored value beyond int cannot equal its clamped
    // value by truncation. For example, a stored 2000000000 gives 15, and the note is filled with
    // 2000000000 and 15.
    if (nStored == nInRange)
        return {nInRange, QString()};
    return {nInRange, loadString(nNoteId).arg(QString::number(nStored), QString::number(nInRange))};
}

} // namespace

CurveStyleValueRead lineWidthRead(long long nStored)
{
    return curveStyleValueRead(nStored, curveLineWidthInRange(nStored), kStrNoteLineWidthOutOfRange);
}

CurveStyleValueRead markerSizeRead(long long nStored)
{
    return curveStyleValueRead(nStored, curveMarkerSizeInRange(nStored), kStrNoteMarkerSizeOutOfRange);
}
