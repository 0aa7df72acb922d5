#pragma once
// "Generate Envelope Spectrum": the shown spectra of the page, all selected at first;
// "Generate" makes their upper envelope (envelope_spectrum.h). Curves of different dampings
// are refused and the dialog stays open, for another choice or Cancel. The repeat count works as
// in the mutual frequency set dialog: Cancel sets it to 0, which ends the repeated command.
#include "commands/spectrum_statistics_commands.h"
#include "core/curve_ref.h"

#include <QDialog>

#include <vector>

class CCurveStyleListBox;
class CRepeatCountRow;
class CTremorDoc;
class QPushButton;

class CEnvelopeSpectrumDialog : public QDialog {
    Q_OBJECT
public:
    explicit CEnvelopeSpectrumDialog(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Fills the controls; runs modally unless it generated at once.
    int exec() override;
    void OnInitDialog();
    void OnOK();
    // Cancel: the count becomes 0, which ends the repeat loop.
    void reject() override;

    unsigned repeatCount() const { return repeat.nCount; }

    CCurveStyleListBox* curveList() const { return pList; }
    QPushButton* generateButton() const { return pGenerate; }
    CRepeatCountRow* repeatRow() const { return pRepeat; }

private:
    CTremorDoc& doc;
    CRepeatCount repeat;
    bool bGeneratedAtOnce = false;
    std::vector<CurveRef> vecListed;
    CCurveStyleListBox* pList = nullptr;
    CRepeatCountRow* pRepeat = nullptr;
    QPushButton* pGenerate = nullptr;
};
