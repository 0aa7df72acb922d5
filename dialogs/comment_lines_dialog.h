#pragma once
// "Checking the number of comment lines": the file's text, an explanation and a number picker
// from 100 down to 0 that starts on the number of comment lines the program counted. Used by
// the Korund RS reader.
#include <QDialog>
#include <QString>

class QListWidget;
class QPlainTextEdit;

class CCommentLinesDialog : public QDialog {
    Q_OBJECT
public:
    explicit CCommentLinesDialog(QWidget* pParent = nullptr);

    // Reads the file and shows the dialog modally; a file that cannot be opened shows an empty
    // text and starts on 0.
    int exec() override;

    // The result after OK: 100 minus the picked entry (101 when none is picked); 0 before.
    int commentLines = 0;
    // The file shown; set by the caller before exec.
    QString filePath;
    QString fileText;
    QString explanation;

private:
    void accept() override;

    QPlainTextEdit* pFileText = nullptr;
    QPlainTextEdit* pExplanation = nullptr;
    QListWidget* pPicker = nullptr;
};
