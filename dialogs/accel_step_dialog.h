#pragma once
// "Setting step accelerograms": the time step of a raw accelerogram file, typed as the step or
// as the whole duration of its nPointCount values (the other field follows). OK takes only a
// step greater than 0 whose times for those values are finite floats (within 3.4E+38 s), each
// greater than the one before (stepDialogRefusal), and only OK ends the dialog: it has no Cancel, and Escape or the close box leave it open.
#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;
class QPlainTextEdit;

class CAccelStepDialog : public QDialog {
    Q_OBJECT
public:
    explicit CAccelStepDialog(QWidget* pParent = nullptr);

    // Shows nPointCount, strInfo and the two fields (strStep, strDuration) modally.
    int exec() override;
    // Does nothing: the dialog cannot be cancelled.
    void reject() override;

    // The step for a raw file of nPointCount values (never nullopt: the dialog ends only with a
    // step).
    static std::optional<double> ask(QWidget* pParent, int nPointCount, const QString& strInfo);

    int nPointCount = 0;
    QString strInfo;
    QString strStep;
    QString strDuration;
    // The step OK accepted.
    double dStep = 0.0;

private:
    void stepEdited(const QString& strText);
    void durationEdited(const QString& strText);
    void acceptStep();

    QPlainTextEdit* pInfo = nullptr;
    QLineEdit* pStep = nullptr;
    QLineEdit* pDuration = nullptr;
    // Set while one field writes the other, so that the write does not echo back.
    bool bUpdating = false;
};
