#pragma once
// "Peak Broadening": the shown spectra of the page, all selected at first, the left and right
// widening and, on request, the lowering in percent; "Create" adds a broadened spectrum for
// every selected curve (peak_broadening.h).
#include "core/curve_ref.h"

#include <QDialog>

#include <vector>

class CCurveStyleListBox;
class CFloatEdit;
class CInterpolationAxesGroup;
class CTremorDoc;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
struct CPeakBroadeningParams;

class CPeakBroadeningDialog : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and receive the new records.
    explicit CPeakBroadeningDialog(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Fills the controls, then runs modally.
    int exec() override;
    void OnInitDialog();

    // "Create": a field out of its range keeps the dialog open; otherwise every selected curve
    // is broadened, and the dialog ends with OK unless every selected curve failed.
    void OnOK();

    // The fields as they stand (unchecked).
    CPeakBroadeningParams params() const;

    CCurveStyleListBox* curveList() const { return pList; }
    CFloatEdit* leftEdit() const { return pLeft; }
    CFloatEdit* rightEdit() const { return pRight; }
    CFloatEdit* downEdit() const { return pDown; }
    QCheckBox* reduceBox() const { return pReduce; }
    QGroupBox* loweringGroup() const { return pLowering; }
    QPushButton* createButton() const { return pCreate; }

private:
    // The lowering's controls follow the check box.
    void OnReduce();

    CTremorDoc& doc;
    std::vector<CurveRef> vecListed;
    CCurveStyleListBox* pList = nullptr;
    CFloatEdit* pLeft = nullptr;
    CFloatEdit* pRight = nullptr;
    // Interpolation choices the computation does not take; they only keep the user's marks.
    CInterpolationAxesGroup* pAxes = nullptr;
    QCheckBox* pReduce = nullptr;
    QGroupBox* pLowering = nullptr;
    QLabel* pDownLabel = nullptr;
    CFloatEdit* pDown = nullptr;
    QLabel* pDownUnit = nullptr;
    QPushButton* pCreate = nullptr;
};
