#pragma once
// "Scale spectrum" ("Scale record" on a time-series page): the ordinates of the chosen curve, or
// of every curve handed in, multiplied, divided, or (spectra only) scaled to a ZPA; each
// into a new record (scale_spectrum.h), the sources listed for removal on request.
#include "core/curve_ref.h"
#include "ops/scale_spectrum.h"

#include <QDialog>
#include <QString>

#include <array>
#include <vector>

class CTremorDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CScaleSpectrumDialog : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and receive the new records.
    explicit CScaleSpectrumDialog(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Before the run: the page shows accelerograms (kind 1 is listed and scaled).
    void setTimeSeries(bool bTimeSeries);
    // Before the run: a curve to scale. Curves handed in are scaled instead of the list's
    // choice, so the list is disabled: it shows the curve when one was handed in, nothing for
    // several.
    void addCurve(const CurveRef& ref);
    // The unit a target ZPA of one quantity is typed in: its name, shown after the field, and
    // its factor (shown value = held value × factor, shownOrdinateFactor).
    struct ZpaUnit {
        QString strName;
        double dFactor = 1.0;
    };
    // Before the run: the units of the three quantities (0 acceleration, 1 velocity,
    // 2 displacement). "Convert ZPA to" takes its value in the unit of the quantity of the curve
    // it scales (the first chosen one, or the one chosen in the list) and divides it by the
    // factor into the base unit the records hold. Without them: the base unit and no label. A
    // factor that is not a finite number above 0 keeps the base unit.
    void setZpaUnits(const std::array<ZpaUnit, 3>& units);
    // After OK: the scaled sources when "Remove ..." was ticked, in the order they were scaled.
    std::vector<CurveRef> recordsToRemove() const { return vecToRemove; }

    // Fills the controls, then runs modally.
    int exec() override;
    void OnInitDialog();
    // "Apply": scales and closes.
    void OnOK();

    // The ordinal among all curves of the chain (every kind, chain order) to show chosen; -1:
    // none.
    int nInitialCurve = -1;

    QComboBox* curveList() const { return pList; }
    QLabel* curveLabel() const { return pListLabel; }
    QRadioButton* modeButton(ScaleMode mode) const;
    QLineEdit* valueEdit(ScaleMode mode) const;
    QLabel* zpaUnitLabel() const { return pZpaUnit; }
    QPushButton* gToMs2Button() const { return pGToMs2; }
    QPushButton* ms2ToGButton() const { return pMs2ToG; }
    QCheckBox* removeBox() const { return pRemove; }
    QPushButton* applyButton() const { return pApply; }

private:
    ScaleMode chosenMode() const;
    // The curves Apply scales: the chosen ones, or the one chosen in the list.
    std::vector<CurveRef> curvesToScale() const;
    // The unit of the quantity of the first curve to scale, after the field.
    const ZpaUnit& targetZpaUnit() const;
    void showZpaUnit();
    void chooseMode(ScaleMode mode);
    void updateApply();

    CTremorDoc& doc;
    bool bTimeSeries = false;
    std::array<ZpaUnit, 3> zpaUnits{};
    std::vector<CurveRef> vecCurves;
    // The curves of the list, in its order.
    std::vector<CurveRef> vecListed;
    std::vector<CurveRef> vecToRemove;
    QLabel* pListLabel = nullptr;
    QComboBox* pList = nullptr;
    QRadioButton* pModes[3] = {};
    QLineEdit* pValues[3] = {};
    QLabel* pZpaUnit = nullptr;
    QPushButton* pGToMs2 = nullptr;
    QPushButton* pMs2ToG = nullptr;
    QCheckBox* pRemove = nullptr;
    QPushButton* pApply = nullptr;
};
