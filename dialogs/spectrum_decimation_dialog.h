#pragma once
// "Decimation of the spectrum": the shown spectra of the page, all selected at first, and the
// relative error in percent; "Create" adds a thinned copy of every selected curve
// (spectrum_decimation.h) and keeps the counts the frame reports.
#include "core/curve_ref.h"
#include "ops/spectrum_decimation.h"

#include <QDialog>

#include <vector>

class CCurveStyleListBox;
class CFloatEdit;
class CTremorDoc;
class QPushButton;

class CSpectrumDecimationDialog : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and receive the new records.
    explicit CSpectrumDecimationDialog(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Fills the controls from the inputs, then runs modally.
    int exec() override;
    void OnInitDialog();

    // "Create": a relative error outside 0 to 9e25 is refused at the field, and the dialog
    // stays open.
    void OnOK();

    // One count per processed curve, in processing order, after "Create".
    const std::vector<CDecimationCount>& counts() const { return vecCounts; }

    CCurveStyleListBox* curveList() const { return pList; }
    CFloatEdit* relativeErrorEdit() const { return pRelativeError; }
    QPushButton* createButton() const { return pCreate; }

private:
    CTremorDoc& doc;
    std::vector<CurveRef> vecListed;
    // Percent.
    double dRelativeError = 0.0;
    std::vector<CDecimationCount> vecCounts;
    CCurveStyleListBox* pList = nullptr;
    CFloatEdit* pRelativeError = nullptr;
    QPushButton* pCreate = nullptr;
};
