#pragma once
// "Select file type for export" of "Export accelerogram...": Kelvar (TH file) or Time -
// Acceleration, with an example of each. It opens on Kelvar TH and remembers nothing.
#include "dialogs/file_type_dialog.h"

#include <optional>

class CChooseFileTypeForExportDialog : public CFileTypeDialog {
    Q_OBJECT
public:
    explicit CChooseFileTypeForExportDialog(QWidget* pParent = nullptr);

    // 1 Kelvar TH, 2 Time - Acceleration.
    int fileType() const { return nFileType; }

    // 1 Kelvar TH, 2 Time - Acceleration; nullopt on Cancel.
    static std::optional<int> ask(QWidget* pParent);
};
