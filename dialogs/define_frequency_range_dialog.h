#pragma once
// "Define Frequency Range": the frequency set and the damping ratios of the response-spectrum
// calculation, shown over the document's remembered settings and written back to them on OK.
// Enter acts by the focus: on the OK button it confirms, in the new-damping field it inserts
// the value, elsewhere it does nothing; Escape and the close box cancel only while the Cancel
// button has the focus (the Cancel button itself always does).
#include "commands/frequency_range_question.h"

#include <QDialog>
#include <QStringList>

class CFrequencySetGroup;
class CRecord;
class CSpectrumCalcSettings;
class QLineEdit;
class QListWidget;
class QPushButton;

class CDefineFrequencyRangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDefineFrequencyRangeDialog(QWidget* pParent = nullptr);

    // Set before the dialog runs: the settings shown and written, and the chain whose spectra
    // are offered as prototypes.
    void setCalcSettings(CSpectrumCalcSettings* pSettings) { pCalcSettings = pSettings; }
    void setFirstRecord(const CRecord* pFirst) { pFirstRecord = pFirst; }

    // The prototype chosen on OK, -1 for none.
    int chosenPrototype() const { return nChosenPrototype; }

    // Fills the controls from the inputs, then runs modally.
    int exec() override;
    void OnInitDialog();
    void reject() override;

    // The damping list's texts (tests and the OK step).
    QStringList dampingItems() const;
    QLineEdit* newDampingField() const { return pEditDamping; }
    CFrequencySetGroup* frequencySet() const { return pFrequencySet; }

    void OnInsertDamping();
    void OnRemoveDamping();
    void OnClearDampings();
    void OnOK();
    void loadSettings();

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    // The new damping value, 0 to 100; the prompt and nullopt when the field is not such a number.
    std::optional<double> newDampingValue();
    void warn(unsigned nTextId, unsigned nCaptionId);

    CSpectrumCalcSettings* pCalcSettings = nullptr;
    const CRecord* pFirstRecord = nullptr;
    int nChosenPrototype = -1;

    CFrequencySetGroup* pFrequencySet = nullptr;
    QLineEdit* pEditDamping = nullptr;
    QListWidget* pDampings = nullptr;
    QPushButton* pButtonOk = nullptr;
    QPushButton* pButtonCancel = nullptr;
};

// The frequency-range question of the calculation, answered with this dialog (no parent).
class CFrequencyRangeDialogQuestion : public FrequencyRangeQuestion {
public:
    bool defineFrequencyRange(CSpectrumCalcSettings& settings, const CRecord* pFirst) override;
};
