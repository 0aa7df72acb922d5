#pragma once
// "Filter...": the shown accelerograms of the page, the first one selected at first; the low
// cut ("Low Frequencies") or the high cut ("High Frequencies"), each with its cut frequency
// and number of passes, and the calculation parameters XPAD and the durations of the prefix
// pulse and of the tail. "Apply" filters every selected curve into a new accelerogram record
// (ops/accel_filter.h) and closes, or stays open after a refusal. The settings come from the
// profile section "AccelFiltrate" and go back there on a successful "Apply".
#include "core/curve_ref.h"
#include "ops/accel_filter.h"

#include <QDialog>

#include <vector>

class CCurveStyleListBox;
class CFloatEdit;
class CIntEdit;
class CTremorDoc;
class QLabel;
class QPushButton;
class QRadioButton;
class UserQuestions;

class CFiltrateAccelDlg : public QDialog {
    Q_OBJECT
public:
    // The document's shown accelerograms are listed and its chain receives the records.
    // Message boxes go to pQuestions (else the document's questions).
    explicit CFiltrateAccelDlg(CTremorDoc& doc, QWidget* pParent = nullptr, UserQuestions* pQuestions = nullptr);

    // Fills the controls from the profile and the document, then runs modally.
    int exec() override;
    void OnInitDialog();
    // The radio buttons: the fields of the chosen cut enabled, those of the other disabled.
    void OnLowFrequencies();
    void OnHighFrequencies();
    // "Apply": a field outside its range keeps the dialog open with its message at the field;
    // so does a refusal of the checks (ops/accel_filter.h).
    void OnApply();

    // The settings as last shown or read from the fields.
    const CAccelFilterParams& parameters() const { return params; }

    CCurveStyleListBox* curveList() const { return pList; }
    QRadioButton* lowModeButton() const { return pLowMode; }
    QRadioButton* highModeButton() const { return pHighMode; }
    CFloatEdit* lowCutEdit() const { return pLowCut; }
    CIntEdit* lowPassesEdit() const { return pLowPasses; }
    CFloatEdit* highCutEdit() const { return pHighCut; }
    CIntEdit* highPassesEdit() const { return pHighPasses; }
    CFloatEdit* xpadEdit() const { return pXpad; }
    CFloatEdit* prefixEdit() const { return pPrefix; }
    CFloatEdit* tailEdit() const { return pTail; }
    QPushButton* applyButton() const { return pApply; }

private:
    // "Apply" enabled while a curve is selected; the durations limited by the selected curves.
    void OnSelChangeCurves();
    void applyMode(bool bLow);

    CTremorDoc& doc;
    UserQuestions* pAsked = nullptr;
    std::vector<CurveRef> vecListed;
    CAccelFilterParams params;
    CCurveStyleListBox* pList = nullptr;
    QRadioButton* pLowMode = nullptr;
    QRadioButton* pHighMode = nullptr;
    CFloatEdit* pLowCut = nullptr;
    CIntEdit* pLowPasses = nullptr;
    CFloatEdit* pHighCut = nullptr;
    CIntEdit* pHighPasses = nullptr;
    CFloatEdit* pXpad = nullptr;
    CFloatEdit* pPrefix = nullptr;
    CFloatEdit* pTail = nullptr;
    // The statics of the low cut's and of the high cut's rows, enabled with their fields.
    std::vector<QLabel*> vecLowLabels;
    std::vector<QLabel*> vecHighLabels;
    QPushButton* pApply = nullptr;
};
