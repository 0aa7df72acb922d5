#pragma once
// "Velocities/Displacements": the shown accelerograms of the page, the first one selected at
// first, and the two boxes "Get Velocity" and "Get Displacement"; "Apply" adds, for every
// selected curve, one accelerogram record with its velocity series, its displacement series or
// both (ops/accel_integration.h). "Apply" is enabled only while a curve is selected and a box
// is checked.
#include "core/curve_ref.h"

#include <QDialog>

#include <vector>

class CCurveStyleListBox;
class CTremorDoc;
class QCheckBox;
class QPushButton;

class CAccelToVelOrDisplDlg : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and receive the new records.
    explicit CAccelToVelOrDisplDlg(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Fills the controls from the inputs, then runs modally.
    int exec() override;
    // Lists the curves, selects the first and shows the boxes.
    void OnInitDialog();
    // Integrates the selected curves and closes; with no curve selected it only closes.
    void OnApply();

    bool velocityWanted() const { return bVelocity; }
    bool displacementWanted() const { return bDisplacement; }

    CCurveStyleListBox* curveList() const { return pList; }
    QCheckBox* velocityBox() const { return pVelocity; }
    QCheckBox* displacementBox() const { return pDisplacement; }
    QPushButton* applyButton() const { return pApply; }

private:
    // Reads the boxes and enables "Apply" by the rule.
    void updateFields();

    CTremorDoc& doc;
    std::vector<CurveRef> vecListed;
    bool bVelocity = false;
    bool bDisplacement = false;
    CCurveStyleListBox* pList = nullptr;
    QCheckBox* pVelocity = nullptr;
    QCheckBox* pDisplacement = nullptr;
    QPushButton* pApply = nullptr;
};
