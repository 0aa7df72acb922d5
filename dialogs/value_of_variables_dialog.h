#pragma once
// "Values of Variables": the report variables by name, each one's type and value; the values
// of the common variables can be changed. It edits a copy of the variables; the caller takes it
// back with variables() only after OK.
#include "commands/report_variables_edit.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QPlainTextEdit;

class CValueOfVariablesDialog : public QDialog {
    Q_OBJECT
public:
    explicit CValueOfVariablesDialog(const CReportVariables& variables, QWidget* pParent = nullptr);

    const CReportVariables& variables() const { return edit.variables(); }

    QListWidget* variableList() const { return pList; }
    QComboBox* typeCombo() const { return pTypeCombo; }
    QPlainTextEdit* valueEdit() const { return pValueEdit; }

    void accept() override;

private:
    void showVariable(int nRow);

    CReportVariablesEdit edit;
    QListWidget* pList = nullptr;
    QComboBox* pTypeCombo = nullptr;
    QPlainTextEdit* pValueEdit = nullptr;
};
