#pragma once
// "Baseline Correction": the shown accelerograms of the page, all selected at first, and the
// spline order; "Apply" corrects the baseline of every selected curve (ops/baseline_correction.h)
// off the user-interface thread behind a progress dialog and adds the corrected accelerograms,
// hidden, as "%s_Cntr_%i" of the curve's name and the order.
#include "commands/baseline_commands.h"
#include "core/curve_ref.h"

#include <QDialog>

#include <functional>
#include <vector>

class CCurveStyleListBox;
class CNonNegativeIntEdit;
class CTremorDoc;
class QPushButton;

class CBaselineCorrectionDialog : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and receive the new records.
    explicit CBaselineCorrectionDialog(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Fills the controls from the inputs, then runs modally.
    int exec() override;
    // Lists the curves, selects them all, sets the shared colour index to their number and
    // shows the order.
    void OnInitDialog();
    // "Apply": with an order the checks accept, corrects the selected curves and closes; a
    // correction the user cancelled adds nothing and leaves the dialog open.
    void OnApply();

    // The order as last read from the field.
    unsigned splineOrder() const { return nSplineOrder; }

    CCurveStyleListBox* curveList() const { return pList; }
    CNonNegativeIntEdit* orderEdit() const { return pOrder; }
    QPushButton* applyButton() const { return pApply; }

    // Where the field's messages go; by default a warning box over the dialog. Tests collect
    // them instead.
    void setMessageSink(std::function<void(const QString&)> fnSink) { fnMessageSink = std::move(fnSink); }
    // What runs the corrections; by default a worker thread behind a progress dialog.
    void setRunner(BackgroundRunner fnNewRunner) { fnRunner = std::move(fnNewRunner); }

protected:
    void showEvent(QShowEvent* pEvent) override;
    void reject() override;

private:
    // The framework's exchange and range check of the order: a text that is no number leaves
    // the order as it was; false, with the message shown, when the text is no number or the
    // order lies outside kMinSplineOrder .. kMaxSplineOrder.
    bool readOrder();
    void showFieldMessage(const QString& strMessage);
    void setBusy(bool bBusy);

    CTremorDoc& doc;
    std::vector<CurveRef> vecListed;
    unsigned nSplineOrder = 1;
    bool bBusy = false;
    CCurveStyleListBox* pList = nullptr;
    CNonNegativeIntEdit* pOrder = nullptr;
    QPushButton* pApply = nullptr;
    std::function<void(const QString&)> fnMessageSink;
    BackgroundRunner fnRunner;
};
