#pragma once
// "Modify Spectrum...": the shown spectrum curves of the page, all selected at first, the
// reference chosen from every spectrum curve (none at first), multiply or divide, and the
// interpolation of the reference along each axis (logarithmic at first); "Create", enabled once a
// curve is selected and a reference chosen, adds every selected curve times or divided by the
// reference (spectrum_modification.h).
#include "core/curve_ref.h"

#include <QDialog>

#include <vector>

class CCurveStyleListBox;
class CInterpolationAxesGroup;
class CTremorDoc;
class QComboBox;
class QPushButton;
class QRadioButton;

class CModifySpectrumDialog : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and receive the new records.
    explicit CModifySpectrumDialog(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Fills the controls from the document, then runs modally.
    int exec() override;
    void OnInitDialog();

    void OnCreate();
    void updateCreateButton();

    CCurveStyleListBox* curveList() const { return pList; }
    QComboBox* referenceList() const { return pReference; }
    QRadioButton* divideButton() const { return pDivide; }
    CInterpolationAxesGroup* axesGroup() const { return pAxes; }
    QPushButton* createButton() const { return pCreate; }

private:
    CTremorDoc& doc;
    std::vector<CurveRef> vecListed;
    std::vector<CurveRef> vecCandidates;
    CCurveStyleListBox* pList = nullptr;
    QComboBox* pReference = nullptr;
    QRadioButton* pMultiply = nullptr;
    QRadioButton* pDivide = nullptr;
    CInterpolationAxesGroup* pAxes = nullptr;
    QPushButton* pCreate = nullptr;
};
