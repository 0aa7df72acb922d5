#pragma once
// "Insert Time History Record...": the time step of a single-column file read as a time
// history. It starts on the step entered last; OK takes only a step greater than 0 and
// remembers it for the rest of the process.
#include <QDialog>

#include <optional>

class QLineEdit;

class CInsertAccelerogrammStep : public QDialog {
    Q_OBJECT
public:
    explicit CInsertAccelerogrammStep(QWidget* pParent = nullptr);

    // After OK: stores dTimeStep as the step entered last and returns it in single precision.
    float timeStep();

    // The step, starting on dInitialStep; nullopt on Cancel.
    static std::optional<double> ask(QWidget* pParent, double dInitialStep);

    // Seconds.
    double dTimeStep = 0.1;

private:
    void acceptStep();

    QLineEdit* pStep = nullptr;
};
