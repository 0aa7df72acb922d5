#include "app/generate_commands_install.h"

#include "app/main_frame.h"
#include "app/page_tabs.h"
#include "app/project_tree_install.h"
#include "core/document_strings.h"
#include "core/page_list.h"
#include "core/string_resources.h"
#include "dialogs/generation_window.h"
#include "dialogs/save_generation_accelerograms_result_question_dlg.h"
#include "generation/generation_session.h"
#include "ui/modeless_window.h"
#include "ui/project_tree.h"

#include <QEvent>
#include <QMessageBox>
#include <QPointer>

#include <vector>

namespace {

// The one generation window of the frame and the questions of the command, as long as the frame.
class CQtGenerateDialogs : public QObject, public GenerateDialogs {
public:
    CQtGenerateDialogs(CMainFrame& mainFrame, CTremorDoc& doc) : QObject(&mainFrame), frame(mainFrame)
    {
        QPointer<CMainFrame> guardedFrame(&mainFrame);
        GenerateCommandSources sources;
        sources.selectedItems = [guardedFrame] {
            CProjectTree* pTree = guardedFrame ? projectTreeOf(*guardedFrame) : nullptr;
            return pTree != nullptr ? pTree->selectedItemRefs() : TreeItemList{};
        };
        sources.addPage = [guardedFrame](const QString& strTitle) {
            if (CPageTabs* pTabs = guardedFrame ? guardedFrame->findChild<CPageTabs*>() : nullptr)
                pTabs->commands().addPage(strTitle);
        };
        sources.restoreTreeState = [guardedFrame] {
            CProjectTree* pTree = guardedFrame ? projectTreeOf(*guardedFrame) : nullptr;
            if (pTree == nullptr)
                return;
            const CPageList& pages = guardedFrame->pageList();
            if (pages.activePage() >= 0 && pages.activePage() < pages.count())
                pTree->restorePageState(pages.pageId(pages.activePage()));
        };
        spCommands = registerGenerateCommands(mainFrame, doc, *this, std::move(sources));
        // Before the frame's parts go: the window's worker is joined and the library cleared.
        connect(&mainFrame, &CMainFrame::closing, this, [this] { spCommands->onCloseGeneration(); });
        mainFrame.installEventFilter(this);
    }

    // The windows have no parent to take them along (see openWindow).
    ~CQtGenerateDialogs() override
    {
        if (pWindow != nullptr)
            pWindow->cancelWindow();
        for (const QPointer<CGenerateAccelerogrammFromSpectrDlg>& pEnded : endedWindows)
            delete pEnded.data();
        delete pWindow.data();
    }

    // Bringing the main window forward puts an open generation window out of the way, minimised,
    // without taking the focus back from the main window. The desktop reports activations late:
    // one of the main window that comes before the generation window was active since it was
    // opened or brought back (the end of a question asked before, such as the message that the
    // window serves another spectrum) is no such bringing forward.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::WindowActivate) {
            if (pWindow != nullptr && pWatched == pWindow.data()) {
                bWindowWasActive = true;
            } else if (pWatched == &frame && isWindowOpen() && bWindowWasActive) {
                pWindow->setAttribute(Qt::WA_ShowWithoutActivating);
                pWindow->showMinimized();
            }
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

    void showMessage(const QString& strText) override
    {
        QMessageBox::warning(&frame, loadString(kStrProgramCaption), strText);
    }

    std::optional<GenerationSaveChoices> askSaveChoices(const QString& strCurveName) override
    {
        CSaveGenerationAccelerogramsResultQuestionDlg dialog;
        dialog.setPageName(strCurveName);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.choices();
    }

    bool isWindowOpen() const override { return pWindow != nullptr && !pWindow->isClosed(); }

    bool isWindowForSpectrum(const CRecord& record, int nCurve) const override
    {
        return pWindow != nullptr && pWindow->isForSpectrum(record, nCurve);
    }

    void showWindow() override
    {
        if (pWindow == nullptr)
            return;
        // Until the desktop reports the window active again, an activation of the main window
        // is the late report of what came before the window was brought back, and must not put
        // it away once more. A window that is active already gets no new report.
        if (!pWindow->isActiveWindow())
            bWindowWasActive = false;
        bringToFront(*pWindow);
    }

    void openWindow(std::unique_ptr<CGenerationSession> pSession, GenerationListener& host) override
    {
        // A window of its own, not one that belongs to the main window: the desktop minimises
        // a window together with the windows that belong to it, so putting this one out of the
        // way when the main window comes forward would minimise the main window as well.
        pWindow = new CGenerateAccelerogrammFromSpectrDlg(std::move(pSession), nullptr);
        pWindow->setHost(&host);
        bWindowWasActive = false;
        pWindow->installEventFilter(this);
        pWindow->show();
    }

    void destroyWindow() override
    {
        if (pWindow == nullptr)
            return;
        pWindow->cancelWindow();
        pWindow->hide();
        // The window may be asking for its own end from one of its handlers.
        pWindow->deleteLater();
        std::erase_if(endedWindows, [](const auto& pEnded) { return pEnded.isNull(); });
        endedWindows.push_back(pWindow);
        pWindow = nullptr;
    }

private:
    CMainFrame& frame;
    QPointer<CGenerateAccelerogrammFromSpectrDlg> pWindow;
    // Windows closed and waiting for their deletion.
    std::vector<QPointer<CGenerateAccelerogrammFromSpectrDlg>> endedWindows;
    // The window was active since it was opened or last brought back.
    bool bWindowWasActive = false;
    std::unique_ptr<CGenerateCommands> spCommands;
};

} // namespace

void installGenerateCommands(CMainFrame& frame, CTremorDoc& doc)
{
    new CQtGenerateDialogs(frame, doc);
}
