#pragma once
// A main frame that notes every call of the document, in order, as text: besides the entries of
// RecordingFrameLink ("refresh <mode>", "flush <text>", "new document", "rollback on"/"rollback
// off"), "busy on"/"busy off", "autoScale"/"autoScale keep", "resetPages", "quantity <n>",
// "title <title>", "invalidate". The texts the document flushes to the Messages pane go on to the
// console as the window's pane would show them.
#include "recording_frame_link.h"

#include <QString>

#include <string>

namespace testsupport {

class RecordingFrame : public RecordingFrameLink {
public:
    RecordingFrame();

    // The last window title set.
    std::string strTitle;
    bool bMultiplePages = false;

    void setBusy(bool bBusy) override;
    void autoScale(bool bKeepRanges) override;
    void resetPages() override;
    bool hasMultiplePages() const override;
    void setPlotQuantity(int nQuantity) override;
    void setWindowTitle(const QString& strNewTitle) override;
    void invalidate() override;
};

} // namespace testsupport
