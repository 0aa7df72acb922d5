#pragma once
// "Make a mutual set of frequencies": the shown spectra of the page, all selected at first, and
// the interpolation axes; "Generate" resamples the selected curves onto their common frequency
// set and keeps them (mode 1) or makes their average, median, median plus sigma or median plus
// N sigma (common_frequency_set.h). The statistics modes repeat on the curves shown one step
// further down: a dialog that opens with a repeat count of 2 or more lowers it and generates at
// once with the choices of the first run; Cancel, and a refusal, set the count to 0.
#include "commands/spectrum_statistics_commands.h"
#include "core/curve_ref.h"
#include "ops/common_frequency_set.h"

#include <QDialog>

#include <optional>
#include <vector>

class CCurveStyleListBox;
class CInterpolationAxesGroup;
class CIntEdit;
class CRepeatCountRow;
class CTremorDoc;
class QLabel;
class QPushButton;

class CMutualFrequencySetDialog : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and receive the new records.
    CMutualFrequencySetDialog(CTremorDoc& doc, CommonSetMode mode, QWidget* pParent = nullptr);

    // Fills the controls; runs modally unless it generated at once.
    int exec() override;
    void OnInitDialog();
    // "Generate": the fields read, the records made and OK; a refusal closes as Cancel does,
    // ending the repetition (the runs after it would meet the same refusal).
    void OnGenerate();
    // Cancel: the count becomes 0, which ends the repeat loop.
    void reject() override;

    unsigned repeatCount() const { return repeat.nCount; }

    CCurveStyleListBox* curveList() const { return pList; }
    QPushButton* generateButton() const { return pGenerate; }
    CRepeatCountRow* repeatRow() const { return pRepeat; }
    CIntEdit* sigmaField() const { return pSigma; }
    CInterpolationAxesGroup* axesGroup() const { return pAxes; }

private:
    // N of the N coefficient field, or none when its text is no whole number within the limits.
    std::optional<int> sigmaFactor() const;
    // At opening one listed curve is enough, so that Generate can say why one is not;
    // afterwards the selection needs two.
    void updateGenerate(bool bOpening = false);

    CTremorDoc& doc;
    CommonFrequencySetParams params;
    CRepeatCount repeat;
    bool bGeneratedAtOnce = false;
    std::vector<CurveRef> vecListed;
    CCurveStyleListBox* pList = nullptr;
    CInterpolationAxesGroup* pAxes = nullptr;
    CRepeatCountRow* pRepeat = nullptr;
    QWidget* pSigmaRow = nullptr;
    CIntEdit* pSigma = nullptr;
    QPushButton* pGenerate = nullptr;
};
