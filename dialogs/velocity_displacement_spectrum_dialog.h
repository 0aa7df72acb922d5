#pragma once
// "Velocity/Displacement Response Spectrum": the shown acceleration spectra of the page, all
// selected at first; "Generate" adds a velocity spectrum, a displacement spectrum or both for
// every selected curve (velocity_displacement_spectrum.h).
#include "core/curve_ref.h"

#include <QDialog>

#include <vector>

class CCurveStyleListBox;
class CTremorDoc;
class QCheckBox;
class QPushButton;

class CVelocityDisplacementSpectrumDialog : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and receive the new records.
    explicit CVelocityDisplacementSpectrumDialog(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Fills the controls from the inputs, then runs modally.
    int exec() override;
    void OnInitDialog();

    // "Generate": with neither box checked the warning, and the dialog stays open.
    void OnOK();

    QCheckBox* velocityBox() const { return pVelocity; }
    QCheckBox* displacementBox() const { return pDisplacement; }
    CCurveStyleListBox* curveList() const { return pList; }
    QPushButton* generateButton() const { return pGenerate; }

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    CTremorDoc& doc;
    std::vector<CurveRef> vecListed;
    CCurveStyleListBox* pList = nullptr;
    QCheckBox* pVelocity = nullptr;
    QCheckBox* pDisplacement = nullptr;
    QPushButton* pGenerate = nullptr;
};
