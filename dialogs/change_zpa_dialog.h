#pragma once
// "Modify ZPA...": the chosen spectra listed with their dampings in a column, one new ZPA for
// all of them or "Set default value(s)" (each takes its own last ordinate). The command reads
// the answer (zpa, isDefaultValue) and sets the values.
#include <QDialog>
#include <QString>
#include <QStringList>

class CFloatEdit;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class CChangeZpaDialog : public QDialog {
    Q_OBJECT
public:
    // listTexts: one "   name^$^(damping)" label per curve (chosenCurveLabel); fZpa the value
    // shown at start.
    CChangeZpaDialog(const QStringList& listTexts, float fZpa, QWidget* pParent = nullptr);

    // The unit text shown after the value, before the dialog opens.
    void setUnitName(const QString& strUnitName) { strUnit = strUnitName; }
    // The factor of that unit (shown value = held value × factor, shownOrdinateFactor), before the
    // dialog opens: the field shows and takes the ZPA in the unit, and its limits follow.
    // A factor that is not a finite number above 0 keeps the base unit.
    void setUnitFactor(double dFactor);
    // The value entered after OK, in the base unit the records hold (the typed value divided
    // by the unit's factor); the start value until then.
    float zpa() const { return fZpa; }
    bool isDefaultValue() const { return bDefaultValue; }

    // Fills the controls from the inputs, then runs modally.
    int exec() override;
    void OnInitDialog();
    // "Apply": with the default ticked closes at once; an empty field or a value outside
    // [1e-6, 100] of the base unit (those limits in the shown unit) is refused with its message
    // and the field keeps the focus.
    void OnOK();

    QListWidget* curveList() const { return pList; }
    CFloatEdit* valueEdit() const { return pValue; }
    QLabel* unitLabel() const { return pUnit; }
    QCheckBox* defaultBox() const { return pDefault; }
    QPushButton* applyButton() const { return pApply; }

private:
    // The value controls are enabled exactly while the default is not ticked.
    void OnDefaultValue();
    void refuseValue(unsigned nStringId);
    // The limits of the ZPA in the shown unit.
    float lowestShownZpa() const;
    float highestShownZpa() const;

    QStringList listTexts;
    float fZpa = 0.0f;
    QString strUnit;
    double dUnitFactor = 1.0;
    bool bDefaultValue = false;
    QListWidget* pList = nullptr;
    QLabel* pNewValue = nullptr;
    CFloatEdit* pValue = nullptr;
    QLabel* pUnit = nullptr;
    QCheckBox* pDefault = nullptr;
    QPushButton* pApply = nullptr;
};
