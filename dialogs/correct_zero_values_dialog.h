#pragma once
// "Correct zero values...": every curve of the page with a zero abscissa or ordinate, of either
// record kind and shown or not; "Apply" corrects all of them by the chosen mode, in place or
// into copies (zero_value_correction.h). "Apply" is enabled while an item is selected; the
// selection chooses nothing else.
#include "core/curve_ref.h"

#include <QDialog>

#include <vector>

class CCurveStyleListBox;
class CNonNegativeIntEdit;
class CTremorDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class CCorrectZeroValuesDialog : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and corrected; copies join it.
    explicit CCorrectZeroValuesDialog(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Fills the controls from the inputs, then runs modally.
    int exec() override;
    void OnInitDialog();

    // The averaging factor and its labels are enabled in mode 2 only.
    void OnModeChange();
    void OnSelChangeCurves();
    // "Apply": a factor outside 1 to 100 is refused at the field, and the dialog stays open.
    void OnOK();

    CCurveStyleListBox* curveList() const { return pList; }
    QCheckBox* replaceBox() const { return pReplace; }
    QComboBox* modeCombo() const { return pMode; }
    CNonNegativeIntEdit* factorEdit() const { return pFactor; }
    QPushButton* applyButton() const { return pApply; }

private:
    CTremorDoc& doc;
    std::vector<CurveRef> vecListed;
    int nMode = 0;
    // Percent.
    unsigned uFactor = 50;
    bool bReplace = true;
    CCurveStyleListBox* pList = nullptr;
    QCheckBox* pReplace = nullptr;
    QComboBox* pMode = nullptr;
    CNonNegativeIntEdit* pFactor = nullptr;
    QLabel* pFactorLabel = nullptr;
    QLabel* pFactorUnit = nullptr;
    QPushButton* pApply = nullptr;
};
