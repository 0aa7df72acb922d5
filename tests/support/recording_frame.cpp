/*
 * Records each frame call it receives as a short text in calls, in the order the calls come, so a
 * test can check what a document action asked of its frame. The latest title is also kept in
 * strTitle.
 */
#include "recording_frame.h"

namespace testsupport {

RecordingFrame::RecordingFrame()
{
    bFlushToConsole = true;
}

void RecordingFrame::setBusy(bool bBusy)
{
    calls.push_back(bBusy ? "busy on" : "busy off");
}

void RecordingFrame::autoScale(bool bKeepRanges)
{
    calls.push_back(bKeepRanges ? "autoScale keep" : "autoScale");
}

void RecordingFrame::resetPages()
{
    calls.push_back("resetPages");
}

bool RecordingFrame::hasMultiplePages() const
{
    // Answers from bMultiplePages without adding to calls.
    return bMultiplePages;
}

void RecordingFrame::setPlotQuantity(int nQuantity)
{
    calls.push_back("quantity " + std::to_string(nQuantity));
}

void RecordingFrame::setWindowTitle(const QString& strNewTitle)
{
    strTitle = strNewTitle.toStdString();
    // The title is kept in strTitle for its latest value and in calls for its place in the order.
    calls.push_back("title " + strTitle);
}

void RecordingFrame::invalidate()
{
    calls.push_back("invalidate");
}

} // namespace testsupport
