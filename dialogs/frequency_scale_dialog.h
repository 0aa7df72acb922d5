#pragma once
// "Frequency Scale": the scale on which the generator checks the deviation of the record's
// response spectrum from the target, either the library's default (the working grid) or a
// user scale of a minimum and a maximum frequency (Hz) and a logarithmic spacing (%). It reads
// and sets the scale through the session; a scale the library refuses keeps the dialog open.
#include "dialogs/generation_page_parts.h"

#include <QDialog>

class CFloatEdit;
class CGenerationSession;
class QRadioButton;

class CFrequencyScaleDialog : public QDialog {
    Q_OBJECT
public:
    // pSession is borrowed and outlives the dialog.
    CFrequencyScaleDialog(CGenerationSession* pSession, QWidget* pParent);

    // Fills the controls from the session's scale, then runs modally.
    int exec() override;
    void OnInitDialog();
    // Sets the scale; closes with OK when the library takes it.
    void OnOK();

    QRadioButton* defaultButton() const { return pDefault; }
    QRadioButton* userButton() const { return pUser; }
    CFloatEdit* minFrequencyEdit() const { return pMinimum; }
    CFloatEdit* maxFrequencyEdit() const { return pMaximum; }
    CFloatEdit* spacingEdit() const { return pSpacing; }

private:
    // The three fields are enabled exactly while "User" is checked.
    void enableFields();

    CGenerationSession* pSession;
    // Minimum Hz, maximum Hz, spacing %.
    double dValues[3] = {0.0, 0.0, 0.0};
    CBoundFields fields;
    QRadioButton* pDefault = nullptr;
    QRadioButton* pUser = nullptr;
    CFloatEdit* pMinimum = nullptr;
    CFloatEdit* pMaximum = nullptr;
    CFloatEdit* pSpacing = nullptr;
};
