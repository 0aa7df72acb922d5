#pragma once
// "New spectra parameters": name, damping and quantity of a spectrum entered by hand in the
// plot view. The dialog only collects the three values; the view builds the record after OK
// (ops/manual_spectrum.h).
#include "ops/manual_spectrum.h"

#include <QDialog>

#include <functional>
#include <optional>

class CFloatEdit;
class QComboBox;
class QLineEdit;

class CManualSpectrParamDialog : public QDialog {
    Q_OBJECT
public:
    explicit CManualSpectrParamDialog(QWidget* pParent = nullptr);

    QString name() const { return params.strName; }
    double damping() const { return params.dDamping; }
    int dataType() const { return params.nDataType; }
    const ManualSpectrumParams& parameters() const { return params; }

    QLineEdit* nameField() const { return pNameEdit; }
    CFloatEdit* dampingField() const { return pDampingEdit; }
    QComboBox* dataTypeList() const { return pTypeCombo; }

    // Messages of a refused OK go here (tests collect them); by default a warning box.
    void setMessageSink(std::function<void(const QString&)> fnSink) { fnMessageSink = std::move(fnSink); }

    // Reads the three fields; a damping that is not a number keeps the dialog open.
    void accept() override;

    // Runs the dialog modally: the values after OK, nullopt after Cancel.
    static std::optional<ManualSpectrumParams> ask(QWidget* pParent);

private:
    ManualSpectrumParams params;
    QLineEdit* pNameEdit = nullptr;
    CFloatEdit* pDampingEdit = nullptr;
    QComboBox* pTypeCombo = nullptr;
    std::function<void(const QString&)> fnMessageSink;
};
