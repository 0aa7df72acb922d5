/*
 * Connects the seismic margin command to its dialog through an adapter owned by the frame. Each
 * run opens a modal dialog on the document, previewing on the plot view, and reports whether it
 * was accepted.
 */
#include "app/seismic_margin_commands_install.h"

#include "app/main_frame.h"
#include "dialogs/seismic_margin_dialog.h"
#include "plot/plot_view.h"

#include <QPointer>

namespace {

// The dialog of the command, as long as the frame.
class CQtSeismicMarginDialogs : public QObject, public SeismicMarginDialogs {
public:
    CQtSeismicMarginDialogs(CTremorDoc& document, CPlotView* pPlotView, QObject* pParent)
        : QObject(pParent), doc(document), pView(pPlotView)
    {
    }

    bool seismicMargin() override
    {
        CSMADialog dialog(doc);
        dialog.setView(pView);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    CTremorDoc& doc;
    // Once the view is destroyed this becomes null, and the dialog then gets no view.
    QPointer<CPlotView> pView;
};

} // namespace

void installSeismicMarginCommands(CMainFrame& frame, CTremorDoc& doc, CPlotView* pView)
{
    auto* pDialogs = new CQtSeismicMarginDialogs(doc, pView, &frame);
    registerSeismicMarginCommands(frame, doc, *pDialogs);
}
