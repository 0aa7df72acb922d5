#pragma once
// The file-type dialog of the spectrum import: the first lines of the first chosen file, the
// four spectrum text types with an example of each, and "Open". It always starts on Normal DAT.
#include <QDialog>
#include <QString>

class QButtonGroup;
class QPlainTextEdit;

class CSelectSpectrumFileTypeDialog : public QDialog {
    Q_OBJECT
public:
    explicit CSelectSpectrumFileTypeDialog(QWidget* pParent = nullptr);

    // Shows the dialog modally. A file that cannot be opened ends it at once as cancelled.
    int exec() override;

    // The chosen type, 1 to 4, after "Open"; -1 before.
    int fileType = -1;
    // The file to preview; set by the caller before exec.
    QString filePath;
    QString previewText;
    QString exampleText;

private:
    void chooseType(int nType);

    QPlainTextEdit* pPreview = nullptr;
    QPlainTextEdit* pExample = nullptr;
    QButtonGroup* pTypes = nullptr;
};
