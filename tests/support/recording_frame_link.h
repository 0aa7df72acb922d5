#pragma once
// A main frame for the tests of the document and of the code that works on it: it records the
// refreshes, messages and Rollback switches it is sent, in order, as "refresh <mode>",
// "flush <text>", "new document", "show page", "rollback on" and "rollback off", and does
// nothing else. A test that needs more overrides the rest.
#include "core/console_output.h"
#include "core/main_frame_link.h"

#include <QString>

#include <string>
#include <vector>

class RecordingFrameLink : public MainFrameLink {
public:
    std::vector<std::string> calls;
    // The flushed texts go on to the console as well, where a test captures the Messages pane.
    bool bFlushToConsole = false;
    // Without an active document the frame shows no message and refuses every refresh.
    bool bHasDocument = true;

    bool OnAllUpdate(unsigned nMode) override
    {
        calls.push_back("refresh " + std::to_string(nMode));
        return bHasDocument;
    }
    bool flushMessages(const QString& strText) override
    {
        calls.push_back("flush " + strText.toStdString());
        if (!bHasDocument)
            return false;
        if (bFlushToConsole)
            consoleWrite(strText);
        return true;
    }
    void newDocument() override { calls.push_back("new document"); }
    void showCurrentPage() override { calls.push_back("show page"); }
    void setRollbackAvailable(bool bAvailable) override { calls.push_back(bAvailable ? "rollback on" : "rollback off"); }
    void setBusy(bool) override {}
    void autoScale(bool) override {}
    void resetPages() override {}
    bool hasMultiplePages() const override { return false; }
    void setPlotQuantity(int) override {}
    void setWindowTitle(const QString&) override {}
    void invalidate() override {}
};
