#include "app/record_names_commands_install.h"

#include "app/main_frame.h"
#include "commands/record_names_commands.h"
#include "dialogs/record_filter_dlg.h"
#include "dialogs/replace_names_dlg.h"
#include "ui/project_tree.h"

namespace {

// The dialogs of the two commands, as long as the frame; each opens without a parent.
class CQtRecordNamesDialogs : public QObject, public RecordNamesDialogs {
public:
    explicit CQtRecordNamesDialogs(CMainFrame& mainFrame) : QObject(&mainFrame), frame(mainFrame) {}

    bool recordFilter(RecordFilter& filter, bool bTimeSeries) override
    {
        CRecordFilterDlg dialog(filter, bTimeSeries);
        return dialog.exec() == QDialog::Accepted;
    }

    // Over the frame: it stays open while the user works through several replacements.
    void replaceNames(ReplaceNamesParams& memory,
                      const std::function<void(const ReplaceNamesParams& params)>& fnApply) override
    {
        CReplaceNamesDlg dialog(memory, fnApply, &frame);
        (void)dialog.exec();
    }

private:
    CMainFrame& frame;
};

} // namespace

void installRecordNamesCommands(CMainFrame& frame, CTremorDoc& doc, CProjectTree* pTree)
{
    auto* pDialogs = new CQtRecordNamesDialogs(frame);
    RecordNamesTreeAccess tree;
    if (pTree != nullptr) {
        tree.chosenItems = [pTree] { return pTree->commandItems(); };
        tree.updateItemTexts = [pTree] { pTree->updateItemTexts(); };
        tree.pIcons = pTree;
    }
    registerRecordNamesCommands(frame, doc, *pDialogs, std::move(tree));
}
