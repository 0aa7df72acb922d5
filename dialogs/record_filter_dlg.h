#pragma once
// "Filter of active records...": edits the frame's record filter (ops/record_filter.h). "Apply"
// writes the fields into the filter and closes with OK; Cancel leaves the filter as it was. On
// a page of time series only the name filter and the scope "All records" are offered, and the
// damping filter is switched off (Apply stores it so).
#include <QDialog>

struct RecordFilter;
class CFloatEdit;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CRecordFilterDlg : public QDialog {
    Q_OBJECT
public:
    // The filter must outlive the dialog.
    CRecordFilterDlg(RecordFilter& filter, bool bTimeSeries, QWidget* pParent = nullptr);

    // Fills the controls from the filter, then runs modally.
    int exec() override;
    void OnInitDialog();
    // "Apply": a damping the field refuses keeps the dialog open with the field's message.
    void OnOK();
    void OnUseDampingClicked();
    void OnUseNameClicked();

    QCheckBox* useDampingBox() const { return pUseDamping; }
    QCheckBox* useNameBox() const { return pUseName; }
    CFloatEdit* dampingEdit() const { return pDamping; }
    QLineEdit* nameEdit() const { return pName; }
    QButtonGroup* scopeButtons() const { return pScope; }
    QPushButton* applyButton() const { return pApply; }

private:
    RecordFilter& filter;
    bool bTimeSeries;
    QCheckBox* pUseDamping = nullptr;
    QCheckBox* pUseName = nullptr;
    QLabel* pDampingLabel = nullptr;
    CFloatEdit* pDamping = nullptr;
    QLabel* pNameLabel = nullptr;
    QLineEdit* pName = nullptr;
    QButtonGroup* pScope = nullptr;
    QPushButton* pApply = nullptr;
};
