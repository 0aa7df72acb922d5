#pragma once
// "Reduce number of points…": the shown accelerograms and N; OK adds for every selected curve
// a record that keeps every N-th sample (ops/accel_thinning.h) and closes, also when nothing
// is selected.
#include "core/curve_ref.h"

#include <QDialog>

#include <vector>

class CCurveStyleListBox;
class CNonNegativeIntEdit;
class CTremorDoc;
class QPushButton;

class CThinOutDlg : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and receive the new records.
    explicit CThinOutDlg(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Fills the controls, then runs modally.
    int exec() override;
    // Lists the shown accelerograms by name and selects the first.
    void OnInitDialog();
    // OK is enabled with a selection.
    void OnListSelChange();
    // OK: with an N the field accepts (1 .. 10000), thins the selected curves in list order and
    // closes.
    void OnOK();

    CCurveStyleListBox* curveList() const { return pList; }
    CNonNegativeIntEdit* stepEdit() const { return pStep; }
    QPushButton* okButton() const { return pOk; }

private:
    CTremorDoc& doc;
    std::vector<CurveRef> vecListed;
    CCurveStyleListBox* pList = nullptr;
    CNonNegativeIntEdit* pStep = nullptr;
    QPushButton* pOk = nullptr;
};
