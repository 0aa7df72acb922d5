#pragma once
// The frame of the dialogs that choose the type of a text file of curves: the types as radio
// buttons beside an example of the chosen one, above the accept/Cancel row. The import dialogs
// show the first lines of the file on top and have Help (F1 too).
#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QButtonGroup;
class QDialogButtonBox;
class QPlainTextEdit;
class QVBoxLayout;

// What one file-type dialog shows: string ids, and where its texts come from.
struct FileTypeDialogLook {
    unsigned nCaptionId = 0;
    unsigned nTypeGroupId = 0;
    // The radio button of each type, type 1 first.
    std::vector<unsigned> typeNameIds;
    unsigned nExampleGroupId = 0;
    // The example of type 1 to typeNameIds.size().
    QString (*fnExample)(int nType) = nullptr;
    unsigned nAcceptId = 0;
    unsigned nCancelId = 0;
    // The first lines of the file at a path, nullopt when it cannot be opened; null for a
    // dialog without the file's lines (and then without Help).
    std::optional<QString> (*fnPreview)(const QString& strPath) = nullptr;
    // The share of the dialog's height the file's lines get when it grows, against 1 for the
    // types and the example.
    int nPreviewStretch = 0;
    unsigned nHelpId = 0;
    unsigned nHelpTopic = 0;
};

class CFileTypeDialog : public QDialog {
    Q_OBJECT
public:
    // The chosen type, from 1; -1 until a type is shown.
    int nFileType = -1;
    // The file whose first lines are shown; set by the caller before exec.
    QString strFilePath;
    // The file's first lines and the example, as shown.
    QString strFileText;
    QString strExample;

protected:
    CFileTypeDialog(const FileTypeDialogLook& look, QWidget* pParent);

    // Shows the first lines of strFilePath; false when the file cannot be opened.
    bool showFilePreview();
    // Checks type nType and shows its example.
    void showType(int nType);
    // Places pWidget between the types and the buttons.
    void addBelowTypes(QWidget* pWidget);

    QButtonGroup* pTypes = nullptr;

private:
    void chooseType(int nType);

    QString (*fnExample)(int nType) = nullptr;
    std::optional<QString> (*fnPreview)(const QString& strPath) = nullptr;
    QPlainTextEdit* pPreview = nullptr;
    QPlainTextEdit* pExample = nullptr;
    QVBoxLayout* pLayout = nullptr;
};
