#pragma once
// A main frame that notes every call of the document, in order, as text: "<command id>" or
// "<command id> <message>", "busy on"/"busy off", "autoScale"/"autoScale keep", "resetPages",
// "quantity <n>", "title <title>", "invalidate". The texts the document sends for the Messages
// pane go on to the console as the window's pane would show them ("NEW DOCUMENT", which clears
// the pane, writes nothing).
#include "core/main_frame_link.h"

#include <QString>

#include <string>
#include <vector>

namespace testsupport {

class RecordingFrame : public MainFrameLink {
public:
    std::vector<std::string> calls;
    // The last window title set.
    std::string strTitle;
    bool bMultiplePages = false;

    void onDocumentCommand(int nCommandId, const QString& strMessage) override;
    void setBusy(bool bBusy) override;
    void autoScale(bool bKeepRanges) override;
    void resetPages() override;
    bool hasMultiplePages() const override;
    void setPlotQuantity(int nQuantity) override;
    void setWindowTitle(const QString& strNewTitle) override;
    void invalidate() override;
};

} // namespace testsupport
