#pragma once
// "Spectrum Properties...": name, damping, data type, comment and link of one spectrum curve,
// with its description and the read-only listing of its points; in folder mode (a record of
// several curves) only name, comment and link are edited. The caller fills the fields
// (ops/record_properties.h) before the run and reads them after OK.
#include "dialogs/property_fields.h"
#include "ops/record_properties.h"

#include <QDialog>

class CFloatEdit;
class QComboBox;
class QPlainTextEdit;

class CSpectrumPropertyDialog : public QDialog {
    Q_OBJECT
public:
    explicit CSpectrumPropertyDialog(QWidget* pParent = nullptr);

    // Set before the run; after OK they hold the edited name, damping, type, comment and link.
    // A damping that was only offered (bDampingGiven false) is given after OK only when the
    // user typed one.
    SpectrumPropertyFields fields;

    void setComment(const QString& strText) { fields.strComment = strText; }
    QString comment() const { return fields.strComment; }
    void setLinkFile(const QString& strPath, bool bHasLink);
    QString linkFile() const { return fields.strLinkFile; }

    // Fills the controls from the fields, then runs modally.
    int exec() override;
    void OnInitDialog();
    // A damping outside 0 .. 100 or not a number keeps the dialog open.
    void accept() override;

    QLineEdit* nameField() const { return pName; }
    CFloatEdit* dampingField() const { return pDamping; }
    QComboBox* typeList() const { return pType; }
    QPlainTextEdit* descriptionField() const { return pDescription; }
    QPlainTextEdit* pointTableField() const { return pPointTable; }
    QLineEdit* commentField() const { return rows.pComment; }
    QLineEdit* linkField() const { return rows.pLink; }
    QLabel* linkLabel() const { return rows.pLinkLabel; }

private:
    QLineEdit* pName = nullptr;
    CFloatEdit* pDamping = nullptr;
    QComboBox* pType = nullptr;
    QPlainTextEdit* pDescription = nullptr;
    QPlainTextEdit* pPointTable = nullptr;
    CommentAndLinkRows rows;
    // The user typed a damping since the dialog opened.
    bool bDampingTyped = false;
};
