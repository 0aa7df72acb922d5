/*
 * Builds the spectrum import's file-type dialog on the shared file-type dialog. spectrumTypeLook
 * supplies its texts, examples, preview and help topic. exec shows the preview of the file and
 * returns Rejected when that fails; otherwise it starts on type 1 and runs modally.
 */
#include "dialogs/select_spectrum_file_type_dialog.h"

#include "io/spectrum_import_dialog_texts.h"
#include "io/spectrum_import_strings.h"

namespace {

FileTypeDialogLook spectrumTypeLook()
{
    FileTypeDialogLook look;
    look.nCaptionId = kStrFileTypeCaption;
    look.nTypeGroupId = kStrFileTypeGroup;
    look.typeNameIds = {kStrTypeNormalDat, kStrTypeMulticolumnRs, kStrTypeVarnikRs, kStrTypeKorund};
    look.nExampleGroupId = kStrExampleGroup;
    look.fnExample = spectrumFileTypeExample;
    look.nAcceptId = kStrButtonOpen;
    look.nCancelId = kStrButtonCancel;
    look.fnPreview = spectrumFilePreview;
    look.nHelpId = kStrButtonHelp;
    // The help topic of the dialog.
    look.nHelpTopic = 131;
    return look;
}

} // namespace

CSelectSpectrumFileTypeDialog::CSelectSpectrumFileTypeDialog(QWidget* pParent) : CFileTypeDialog(spectrumTypeLook(), pParent)
{
    resize(640, 520);
}

int CSelectSpectrumFileTypeDialog::exec()
{
    if (!showFilePreview())
        return QDialog::Rejected;
    showType(1);
    return QDialog::exec();
}
