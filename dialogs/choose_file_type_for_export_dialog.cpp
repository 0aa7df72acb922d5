/*
 * Sets up the accelerogram export file-type choice on the shared file-type dialog: one look record
 * gives the caption, the group titles, the two type names, the source of the example text and the
 * button labels, and ask runs it modally.
 */
#include "dialogs/choose_file_type_for_export_dialog.h"

#include "io/accel_import_dialog_texts.h"
#include "io/accel_import_strings.h"

namespace {

FileTypeDialogLook exportTypeLook()
{
    FileTypeDialogLook look;
    look.nCaptionId = kStrExportTypeCaption;
    look.nTypeGroupId = kStrExportTypeGroup;
    look.typeNameIds = {kStrExportTypeTh, kStrExportTypeTimeAccel};
    look.nExampleGroupId = kStrExportPatternGroup;
    look.fnExample = accelFileTypeExample;
    look.nAcceptId = kStrAccelButtonOk;
    look.nCancelId = kStrAccelButtonCancel;
    return look;
}

} // namespace

CChooseFileTypeForExportDialog::CChooseFileTypeForExportDialog(QWidget* pParent) : CFileTypeDialog(exportTypeLook(), pParent)
{
    resize(600, 320);
    // Each dialog opens on type 1, whatever was picked the last time.
    showType(1);
}

std::optional<int> CChooseFileTypeForExportDialog::ask(QWidget* pParent)
{
    CChooseFileTypeForExportDialog dialog(pParent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.fileType();
}
