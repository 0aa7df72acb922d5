#pragma once
// "Frequency dependent damping (RG 1.61)": the shown 2 % and 5 % spectra of the page; "Create"
// makes one spectrum with frequency-dependent damping from the two picked
// (ops/frequency_dependent_damping.h).
#include "core/curve_ref.h"

#include <QDialog>

#include <vector>

class CCurveStyleListBox;
class CTremorDoc;
class QPushButton;

class CFrequencyDependentDampingDialog : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and receive the new record.
    explicit CFrequencyDependentDampingDialog(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Fills the list from the chain (nothing selected, "Create" disabled), then runs modally.
    int exec() override;
    void OnInitDialog();
    // "Create" and Enter: unless two curves of different dampings are picked, the error and the
    // dialog stays open; otherwise the new spectrum (the question of swapped sources may drop
    // it) and the dialog ends with OK.
    void OnCreate();

    CCurveStyleListBox* curveList() const { return pList; }
    QPushButton* createButton() const { return pCreate; }

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    CTremorDoc& doc;
    std::vector<CurveRef> vecListed;
    CCurveStyleListBox* pList = nullptr;
    QPushButton* pCreate = nullptr;
};
