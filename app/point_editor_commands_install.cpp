/*
 * Registers the point-editing command with a modal CEditRecordDialog parented to the frame, and
 * with a selection read from the project tree. The dialogs object is allocated as a child of the
 * frame, which deletes it. The tree is held through a QPointer, so a destroyed tree yields an
 * empty selection. The apply callback is handed to the dialog, which runs it whenever the user
 * applies edits.
 */
#include "app/point_editor_commands_install.h"

#include "app/main_frame.h"
#include "commands/point_editor_commands.h"
#include "dialogs/edit_record_dialog.h"
#include "ui/project_tree.h"

#include <QPointer>

namespace {

// The point editor with the main frame as its parent, as long as the frame.
class CQtPointEditorDialogs : public QObject, public PointEditorDialogs {
public:
    explicit CQtPointEditorDialogs(CMainFrame& mainFrame) : QObject(&mainFrame), frame(mainFrame) {}

    void editPoints(CRecord& record, int nCurve, std::function<void()> fnApplied) override
    {
        CEditRecordDialog dialog(&frame);
        dialog.setRecord(&record, nCurve);
        dialog.setApplyCallback(std::move(fnApplied));
        (void)dialog.exec();
    }

private:
    CMainFrame& frame;
};

} // namespace

void installPointEditorCommands(CMainFrame& frame, CTremorDoc& doc, CProjectTree* pTree)
{
    QPointer<CProjectTree> guard(pTree);
    PointEditorSources sources;
    sources.selectedItems = [guard] { return guard ? guard->selectedItemRefs() : TreeItemList{}; };
    registerPointEditorCommands(frame, doc, *new CQtPointEditorDialogs(frame), std::move(sources));
}
