#include "app/report_commands_install.h"

#include "app/doc_access.h"
#include "app/main_frame.h"
#include "commands/report_commands.h"
#include "core/tremor_doc.h"
#include "dialogs/create_report_form.h"
#include "ui/modeless_window.h"

#include <QMessageBox>

namespace {

// Opens the single report form for the frame's host, as long as the frame.
class CQtReportFormOpener : public QObject, public ReportFormOpener {
public:
    CQtReportFormOpener(ReportSourceManager& host, QObject* pParent) : QObject(pParent), host(host) {}

    void openReportForm() override
    {
        try {
            if (CCreateReportForm* pForm = CCreateReportForm::instance(&host, false))
                bringToFront(*pForm);
        } catch (const std::exception& e) {
            QMessageBox::critical(nullptr, QString(), QString::fromLocal8Bit(e.what()));
        }
    }

private:
    ReportSourceManager& host;
};

} // namespace

void installReportCommands(CMainFrame& frame, CTremorDoc& doc)
{
    registerReportCommands(frame, doc, *new CQtReportFormOpener(frame, &frame));
    ReportFormServices services;
    // The forms outlive no frame, but the services outlive this install: no document is held.
    services.markProjectModified = [] {
        if (CTremorDoc* pDoc = CDocAccess::activeDocument())
            pDoc->SetModifiedFlag(true);
    };
    CCreateReportForm::setServicesForNewForms(std::move(services));
    frame.setReportFormCloser(&closeReportForm);
    // The form is a window of its own: left open, it would keep the program running behind a
    // closed main window, and its report context would never be ended. A form that is building
    // stays until the user closes it, since the building still uses the frame.
    QObject::connect(&frame, &CMainFrame::closing, &frame, [&frame] {
        const CCreateReportForm* pForm = CCreateReportForm::instance(&frame, true);
        if (pForm != nullptr && !pForm->isBuilding())
            frame.closeReport();
    });
}
