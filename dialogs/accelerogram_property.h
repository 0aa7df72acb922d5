#pragma once
// "Time series properties": name, data type and comment of one accelerogram curve with a
// read-only summary of the series, or the short name and description of the record itself
// (curve -1; the description is its first curve's comment, as the spectra folder form keeps
// it); the link to the source file when the opener hands one over. OK writes the edited values
// into the record (the link is the opener's to store).
#include "dialogs/property_fields.h"
#include "ops/record_properties.h"

#include <QDialog>

class CRecord;
class QComboBox;
class QPlainTextEdit;

class CAccelerogramProperty : public QDialog {
    Q_OBJECT
public:
    // nCurve -1 edits the record itself. The record must outlive the dialog.
    CAccelerogramProperty(CRecord* pRecord, int nCurve, QWidget* pParent = nullptr);

    void setLinkFile(const QString& strPath, bool bHasLink);
    QString linkFile() const { return fields.strLinkFile; }
    const AccelerogramPropertyFields& values() const { return fields; }

    // Fills the controls from the record, then runs modally.
    int exec() override;
    void OnInitDialog();
    void accept() override;

    QLineEdit* nameField() const { return pName; }
    QComboBox* typeList() const { return pType; }
    QPlainTextEdit* summaryField() const { return pSummary; }
    QLineEdit* commentField() const { return rows.pComment; }
    QLineEdit* linkField() const { return rows.pLink; }
    QLabel* linkLabel() const { return rows.pLinkLabel; }

private:
    CRecord* pRecord;
    int nCurve;
    AccelerogramPropertyFields fields;
    QLineEdit* pName = nullptr;
    QComboBox* pType = nullptr;
    QPlainTextEdit* pSummary = nullptr;
    CommentAndLinkRows rows;
};
