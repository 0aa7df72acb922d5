#include "app/synthesis_commands_install.h"

#include "app/main_frame.h"
#include "app/page_tabs.h"
#include "commands/synthesis_commands.h"
#include "dialogs/synthesis_window.h"
#include "ui/modeless_window.h"

#include <QPointer>

namespace {

// The one synthesis window of the frame, as long as the frame.
class CQtSynthesisDialogs : public QObject, public SynthesisDialogs {
public:
    CQtSynthesisDialogs(CMainFrame& mainFrame, CTremorDoc& doc) : QObject(&mainFrame), frame(mainFrame)
    {
        QPointer<CMainFrame> guardedFrame(&mainFrame);
        SynthesisCommandSources sources;
        sources.addPage = [guardedFrame](const QString& strTitle) {
            if (CPageTabs* pTabs = guardedFrame ? guardedFrame->findChild<CPageTabs*>() : nullptr)
                pTabs->commands().addPage(strTitle);
        };
        spCommands = registerSynthesisCommands(mainFrame, doc, *this, std::move(sources));
        // After the save question is answered and before the frame's parts go.
        connect(&mainFrame, &CMainFrame::closing, this, [this] { spCommands->onCloseSynthesis(); });
    }

    bool isWindowOpen() const override { return pWindow != nullptr; }

    void showWindow() override
    {
        if (pWindow != nullptr)
            bringToFront(*pWindow);
    }

    void openWindow(SynthesisHost& host) override
    {
        pWindow = new CSVarnikAccelerogrammFromSpectrumsDialog(&frame);
        pWindow->setHost(&host);
        pWindow->show();
    }

    void destroyWindow() override
    {
        if (pWindow == nullptr)
            return;
        pWindow->cancel();
        // The window may be asking for its own end from one of its handlers.
        pWindow->deleteLater();
        pWindow = nullptr;
    }

private:
    CMainFrame& frame;
    QPointer<CSVarnikAccelerogrammFromSpectrumsDialog> pWindow;
    std::unique_ptr<CSynthesisCommands> spCommands;
};

} // namespace

void installSynthesisCommands(CMainFrame& frame, CTremorDoc& doc)
{
    new CQtSynthesisDialogs(frame, doc);
}
