#pragma once
// "Replace text in records' names": the text to find and its replacement, the record type, the
// scope and the case switch. Each "Apply" stores the inputs and runs one replacement, and the
// dialog stays open for the next; "Cancel" closes it and stores nothing.
#include <QDialog>

#include <functional>

struct ReplaceNamesParams;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CReplaceNamesDlg : public QDialog {
    Q_OBJECT
public:
    using ApplyFunction = std::function<void(const ReplaceNamesParams& params)>;

    // memory holds the last inputs (shown on opening, written by each Apply) and must outlive
    // the dialog; fnApply runs the replacement.
    CReplaceNamesDlg(ReplaceNamesParams& memory, ApplyFunction fnApply, QWidget* pParent = nullptr);

    // Fills the controls from the remembered inputs, then runs modally.
    int exec() override;
    void OnInitDialog();
    // "Apply".
    void OnOK();

    QLineEdit* findEdit() const { return pFind; }
    QLineEdit* replaceEdit() const { return pReplace; }
    QButtonGroup* recordTypeButtons() const { return pRecordType; }
    QButtonGroup* scopeButtons() const { return pScope; }
    QCheckBox* caseBox() const { return pCase; }
    QPushButton* applyButton() const { return pApply; }

private:
    ReplaceNamesParams& memory;
    ApplyFunction fnApply;
    QLineEdit* pFind = nullptr;
    QLineEdit* pReplace = nullptr;
    QButtonGroup* pRecordType = nullptr;
    QButtonGroup* pScope = nullptr;
    QCheckBox* pCase = nullptr;
    QPushButton* pApply = nullptr;
};
