/*
 * Creates the plot view inside the main frame and wires it both ways. CFramePlotHost answers the
 * view's calls with the frame: plot state, zoom and pan marks, the axis dialog, saving the page,
 * the context menu and the fit switches. The frame in turn gets the view as its view, at the
 * router's view level, and as the document's plot state. CHostHolder, a child of the view, owns
 * the host so that it is deleted together with the view.
 */
#include "app/plot_view_install.h"

#include "app/command_table.h"
#include "app/main_frame.h"
#include "core/axis_dialog_model.h"
#include "core/tremor_doc.h"
#include "plot/plot_view.h"

#include <QMenu>

#include <memory>

namespace {

class CFramePlotHost : public PlotViewHost {
public:
    CFramePlotHost(CMainFrame& frame, CTremorDoc& doc, CPlotView& view) : frame(frame), doc(doc), view(view) {}

    void sendPlotState(const PlotStateValues& values) override { frame.takePlotState(values); }

    void zoomPanStateChanged() override
    {
        // The zoom-pan command is routed only when some level has a handler for it; without one,
        // only the command states and the view are refreshed.
        if (frame.router().handlerOf(cmd::kZoomPanState) != nullptr)
            frame.router().route(cmd::kZoomPanState);
        frame.updateCommandStates();
        view.update();
    }

    void openAxisParameters(int nAxis) override
    {
        nAxisDialogAxis = nAxis;
        // Runs Axis Parameters through the frame, as the menu entry would.
        frame.runCommand(cmd::kAxisParameters);
    }

    void saveCurrentPage() override
    {
        frame.pageList().saveCurrentPage(doc.pageTitles(), doc, &view);
    }

    QMenu* createContextMenu(QWidget* pParent) override
    {
        const std::vector<MenuEntry>& menu = mainMenu();
        // The context menu is built from the children of the main menu's second entry; with fewer
        // than two entries an empty menu is returned, so the caller still has a menu to show.
        if (menu.size() < 2)
            return new QMenu(pParent);
        return frame.createContextMenu(menu[1].children, pParent);
    }

    QAction* commandAction(unsigned nId) override { return frame.action(nId); }

    std::array<bool, 3> fitSwitches() const override { return {frame.bAutoScale, frame.bAutoFitX, frame.bAutoFitY}; }

    void setFitSwitches(const std::array<bool, 3>& switches) override
    {
        frame.bAutoScale = switches[0];
        frame.bAutoFitX = switches[1];
        frame.bAutoFitY = switches[2];
    }

private:
    CMainFrame& frame;
    CTremorDoc& doc;
    CPlotView& view;
};

// Keeps the host alive exactly as long as the view.
class CHostHolder : public QObject {
public:
    CHostHolder(std::unique_ptr<CFramePlotHost> host, QObject* pParent) : QObject(pParent), spHost(std::move(host)) {}

private:
    std::unique_ptr<CFramePlotHost> spHost;
};

} // namespace

CPlotView* installPlotView(CMainFrame& frame, CTremorDoc& doc)
{
    auto* pView = new CPlotView(doc, &frame);
    auto host = std::make_unique<CFramePlotHost>(frame, doc, *pView);
    pView->setHost(host.get());
    new CHostHolder(std::move(host), pView);

    frame.setView(pView);
    frame.router().attach(CommandLevel::View, &pView->commands());
    doc.pPlotState = pView;
    // The frame's quantity starts equal to the view's, the same copy CPlotCommandsHost refreshes
    // before each fit.
    frame.nQuantity = pView->nQuantity;

    // Closing the main window ends a manual input before the save question, so that the
    // spectrum it adds is asked about and saved with the project.
    QObject::connect(&frame, &CMainFrame::closeAsked, pView, [pView] { pView->finishManualInput(); });
    frame.updateCommandStates();
    return pView;
}
