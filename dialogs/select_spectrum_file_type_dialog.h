#pragma once
// The file-type dialog of the spectrum import: the first lines of the first chosen file, the
// four spectrum text types with an example of each, and "Open". It always starts on Normal DAT.
#include "dialogs/file_type_dialog.h"

class CSelectSpectrumFileTypeDialog : public CFileTypeDialog {
    Q_OBJECT
public:
    explicit CSelectSpectrumFileTypeDialog(QWidget* pParent = nullptr);

    // Shows the dialog modally. A file that cannot be opened ends it at once as cancelled.
    // nFileType is the chosen type, 1 to 4, after "Open".
    int exec() override;
};
