#pragma once
// "Setting the damping factor": the chosen spectra with their present dampings lined up in a
// column, and the new damping in percent.
#include <QDialog>
#include <QStringList>

class CFloatEdit;
class QListWidget;

class CDampfingCoefficientSetDialog : public QDialog {
    Q_OBJECT
public:
    // One label per curve, "   %s^$^(%.2f%%)" (dampingLabels).
    explicit CDampfingCoefficientSetDialog(const QStringList& labels, QWidget* pParent = nullptr);

    // Fills the list, then runs modally.
    int exec() override;
    // Lines the dampings up: W is the widest label (marker included) plus the font's average
    // character width; each label's marker becomes one blank more than the fewest blanks that,
    // appended to the label, make it at least W wide.
    void OnInitDialog();
    // An empty field or a value outside 0 to 100 (a comma reads as a decimal point) keeps the
    // dialog open with its message; otherwise the value is accepted.
    void OnOK();

    // The accepted damping in percent; -1 until OK succeeded.
    float damping() const { return fDamping; }

    QListWidget* curveList() const { return pList; }
    CFloatEdit* valueEdit() const { return pValue; }

private:
    QStringList listTexts;
    QListWidget* pList = nullptr;
    CFloatEdit* pValue = nullptr;
    float fDamping = -1.0f;
};
