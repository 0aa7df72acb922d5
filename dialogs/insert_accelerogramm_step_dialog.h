#pragma once
// "Insert Time History Record...": the time step of a single-column time history, in seconds,
// in a real-number field that starts on the step entered last. The caller keeps the step it
// remembers (CAccelImportChoices) and decides what a step that is not positive means. OK takes
// no step whose times for the samples leave the float range (3.4E+38 s) or do not increase in
// it (stepDialogRefusal): it says so and keeps the dialog open.
#include <QDialog>

#include <optional>

class CFloatEdit;

class CInsertAccelerogrammStep : public QDialog {
    Q_OBJECT
public:
    // nSampleCount: the samples the step places (0: not known, the step is not checked
    // against them).
    CInsertAccelerogrammStep(double dInitialStep, QWidget* pParent = nullptr, int nSampleCount = 0);

    // After OK: the step as the field showed it, in single precision as the dialog has always
    // handed it on.
    float timeStep() const { return static_cast<float>(dTimeStep); }
    double dTimeStep = 0.0;

    CFloatEdit* stepField() const { return pStepEdit; }

    // Runs the dialog modally for nSampleCount samples: the step on OK, nullopt on Cancel.
    static std::optional<double> ask(QWidget* pParent, double dInitialStep, int nSampleCount);

    void accept() override;

private:
    CFloatEdit* pStepEdit = nullptr;
    int nSamples = 0;
};
