#include "recording_frame.h"

#include "core/console_output.h"

namespace testsupport {

void RecordingFrame::onDocumentCommand(int nCommandId, const QString& strMessage)
{
    calls.push_back(std::to_string(nCommandId) + (strMessage.isEmpty() ? "" : " " + strMessage.toStdString()));
    if (nCommandId == kCommandFlushMessages && strMessage != QStringLiteral("NEW DOCUMENT"))
        consoleWrite(strMessage);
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
    return bMultiplePages;
}

void RecordingFrame::setPlotQuantity(int nQuantity)
{
    calls.push_back("quantity " + std::to_string(nQuantity));
}

void RecordingFrame::setWindowTitle(const QString& strNewTitle)
{
    strTitle = strNewTitle.toStdString();
    calls.push_back("title " + strTitle);
}

void RecordingFrame::invalidate()
{
    calls.push_back("invalidate");
}

} // namespace testsupport
