#pragma once
// "Select file type for export" of "Export accelerogram...": Kelvar (TH file) or Time -
// Acceleration, with an example of each. It opens on Kelvar TH and remembers nothing.
#include <QDialog>
#include <QString>

#include <optional>

class QButtonGroup;
class QPlainTextEdit;

class CChooseFileTypeForExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit CChooseFileTypeForExportDialog(QWidget* pParent = nullptr);

    int fileType() const { return nFileType; }

    // 1 Kelvar TH, 2 Time - Acceleration; nullopt on Cancel.
    static std::optional<int> ask(QWidget* pParent);

    // 1 Kelvar TH, 2 Time - Acceleration.
    int nFileType = 1;
    QString strExample;

private:
    void chooseType(int nType);

    QPlainTextEdit* pExample = nullptr;
    QButtonGroup* pTypes = nullptr;
};
