#pragma once
// "Setting step accelerograms": the time step of a raw accelerogram file, typed as the step or
// as the whole duration of its nPointCount values (the other field follows). OK takes only a
// step greater than 0; Cancel refuses the file.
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

    // The step for a raw file of nPointCount values; nullopt on Cancel.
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
