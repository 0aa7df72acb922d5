#pragma once
// "Interpolation of damping": the shown spectra of the page and a sorted list of new damping
// ratios in whole percent; "Create" makes one spectrum per ratio from the picked spectra of the
// nearest dampings below and above it (ops/damping_interpolation.h).
#include "core/curve_ref.h"

#include <QDialog>

#include <vector>

class CCurveStyleListBox;
class CFloatEdit;
class CTremorDoc;
class QListWidget;
class QPushButton;

// The curves of the selected rows of a list filled with vecListed, in row order.
[[nodiscard]] std::vector<CurveRef> selectedListCurves(const QListWidget& list, const std::vector<CurveRef>& vecListed);
// "Wrong Input data (S1<S2). Add Spectrum to the Project?" with Yes and No: true on Yes.
[[nodiscard]] bool askKeepDoubtfulSpectrum(QWidget* pParent);

class CDampingInterpolationDialog : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and receive the new records.
    explicit CDampingInterpolationDialog(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Fills the controls from the chain, then runs modally.
    int exec() override;
    void OnInitDialog();

    // "Insert >>": the edit's ratio joins the list unless its text is there; a value outside
    // 0 to 100, or one with a decimal part (3,7 or 3.7), is refused at the field with a
    // balloon that says why, and the list stays as it was.
    void OnInsert();
    // "<<  Remove": the selected ratio leaves the list; with none selected, a warning.
    void OnRemove();
    void OnClearList();
    // "Create": the checks (each refusal keeps the dialog open), the ASCE 4-98 question, then
    // the new spectra; the dialog ends with OK.
    void OnOK();

    CCurveStyleListBox* curveList() const { return pList; }
    CFloatEdit* dampingEdit() const { return pDamping; }
    QListWidget* ratioList() const { return pRatios; }
    QPushButton* createButton() const { return pCreate; }

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    CTremorDoc& doc;
    std::vector<CurveRef> vecListed;
    CCurveStyleListBox* pList = nullptr;
    CFloatEdit* pDamping = nullptr;
    QListWidget* pRatios = nullptr;
    QPushButton* pCreate = nullptr;
};
