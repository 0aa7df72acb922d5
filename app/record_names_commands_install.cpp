#include "app/record_names_commands_install.h"

#include "app/main_frame.h"
#include "commands/record_names_commands.h"
#include "dialogs/record_filter_dlg.h"
#include "ui/project_tree.h"

namespace {

// The dialogs of the two commands, as long as the frame; each opens without a parent.
class CQtRecordNamesDialogs : public QObject, public RecordNamesDialogs {
public:
    explicit CQtRecordNamesDialogs(QObject* pParent) : QObject(pParent) {}

    bool recordFilter(RecordFilter& filter, bool bTimeSeries) override
    {
        CRecordFilterDlg dialog(filter, bTimeSeries);
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

void installRecordNamesCommands(CMainFrame& frame, CTremorDoc& doc, CProjectTree* pTree)
{
    auto* pDialogs = new CQtRecordNamesDialogs(&frame);
    RecordNamesTreeAccess tree;
    if (pTree != nullptr) {
        tree.selectedCurves = [pTree] { return pTree->selectedCurves(); };
        tree.updateItemTexts = [pTree] { pTree->updateItemTexts(); };
        tree.pIcons = pTree;
    }
    registerRecordNamesCommands(frame, doc, *pDialogs, std::move(tree));
}
