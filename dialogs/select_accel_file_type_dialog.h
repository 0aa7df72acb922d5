#pragma once
// "Select File Type" of the accelerogram imports: the first lines of the first chosen file, the
// three accelerogram text types with an example of each, and the unit of the values (hidden by
// both of its callers). It starts on the type chosen last; "Raw format" is greyed for files
// added as links, and the dialog then never answers it.
#include "dialogs/file_type_dialog.h"

#include <optional>

class QButtonGroup;
class QGroupBox;

class CSelectAccelFileTypeDialog : public CFileTypeDialog {
    Q_OBJECT
public:
    CSelectAccelFileTypeDialog(bool bHideUnits, QWidget* pParent = nullptr);

    // Greys "Raw format"; call before exec.
    void disableRawFormat() { bRawDisabled = true; }

    // Shows the dialog modally. A file that cannot be opened ends it at once as cancelled.
    // nFileType is the chosen type, 1 to 3.
    int exec() override;
    // "Open": stores the type in the remembered choice and the unit in *pChoices.
    void accept() override;

    // The file type, its dialog run from the first file: 1 to 3, nullopt on Cancel. The unit
    // in nInputAccelUnit is shown and stored.
    static std::optional<int> ask(QWidget* pParent, const QString& strFirstPath, bool bRawDisabled,
                                  int& nInputAccelUnit);

    // The document's remembered unit of imported accelerations; set by the caller.
    int* pChoices = nullptr;

private:
    bool bHideUnits = false;
    bool bRawDisabled = false;
    QButtonGroup* pUnits = nullptr;
    QGroupBox* pUnitGroup = nullptr;
};
