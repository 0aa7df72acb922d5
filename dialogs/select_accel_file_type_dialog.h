#pragma once
// "Select File Type" of the accelerogram imports: the first lines of the first chosen file, the
// three accelerogram text types with an example of each, and the unit of the values (hidden by
// both of its callers). It starts on the type chosen last; "Raw format" is greyed for files
// added as links, and the dialog then never answers it.
#include <QDialog>
#include <QString>

#include <optional>

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;

class CSelectAccelFileTypeDialog : public QDialog {
    Q_OBJECT
public:
    CSelectAccelFileTypeDialog(bool bHideUnits, QWidget* pParent = nullptr);

    // Greys "Raw format"; call before exec.
    void disableRawFormat() { bRawDisabled = true; }

    // Shows the dialog modally. A file that cannot be opened ends it at once as cancelled.
    // "Open" stores the type in the remembered choice and the unit in *pChoices.
    int exec() override;

    // The file type, its dialog run from the first file: 1 to 3, nullopt on Cancel. The unit
    // in nInputAccelUnit is shown and stored.
    static std::optional<int> ask(QWidget* pParent, const QString& strFirstPath, bool bRawDisabled,
                                  int& nInputAccelUnit);

    // Chosen type 1 to 3; -1 until a type is shown.
    int nFileType = -1;
    // The file whose first lines are shown; set by the caller before exec.
    QString strFilePath;
    // The document's remembered unit of imported accelerations; set by the caller.
    int* pChoices = nullptr;
    QString strFileText;
    QString strExample;

private:
    void chooseType(int nType);
    void acceptChoice();

    bool bHideUnits = false;
    bool bRawDisabled = false;
    QPlainTextEdit* pPreview = nullptr;
    QPlainTextEdit* pExample = nullptr;
    QButtonGroup* pTypes = nullptr;
    QButtonGroup* pUnits = nullptr;
    QGroupBox* pUnitGroup = nullptr;
};
