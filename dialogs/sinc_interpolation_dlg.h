#pragma once
// "Sinc-interpolation...": the shown accelerograms with their point counts, and either a
// multiplier of the point count or the new point count; "Apply" adds one resampled record per
// selected curve (ops/sinc_interpolation.h) and closes.
#include "core/curve_ref.h"

#include <QDialog>

#include <functional>
#include <vector>

class CCurveStyleListBox;
class CFloatEdit;
class CNonNegativeIntEdit;
class CTremorDoc;
class QCheckBox;
class QLabel;
class QPushButton;

class CSincInterpolationDlg : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and receive the new records.
    explicit CSincInterpolationDlg(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Fills the controls, then runs modally.
    int exec() override;
    // Lists the curves as "  (%d points)     %s ", selects the first, and applies the
    // selection and check box rules.
    void OnInitDialog();
    // "Apply" is enabled with a selection; the point count rises to largestSelectedPointCount
    // when it is 0 or below it, and is 0 without a selection.
    void OnListSelChange();
    // "Use multiplier" enables the factor and its label, otherwise the point count and its label.
    void OnUseMultiplierClicked();
    // "Apply": after the fields' checks and the dialog's own, adds the records and closes.
    void OnOK();

    // The largest point count among the selected curves, plus 1; 1 without a selection.
    [[nodiscard]] int largestSelectedPointCount() const;

    CCurveStyleListBox* curveList() const { return pList; }
    QCheckBox* multiplierBox() const { return pUseMultiplier; }
    CFloatEdit* factorEdit() const { return pFactor; }
    CNonNegativeIntEdit* pointCountEdit() const { return pPointCount; }
    QLabel* factorLabel() const { return pFactorLabel; }
    QLabel* pointCountLabel() const { return pPointCountLabel; }
    QPushButton* applyButton() const { return pApply; }

    // Where the dialog's error messages go (caption and text); by default a box with the error
    // icon. Tests collect them instead.
    void setMessageSink(std::function<void(const QString& strCaption, const QString& strText)> fnSink)
    {
        fnMessageSink = std::move(fnSink);
    }

private:
    void showValueError(unsigned nTextId);

    CTremorDoc& doc;
    std::vector<CurveRef> vecListed;
    CCurveStyleListBox* pList = nullptr;
    QCheckBox* pUseMultiplier = nullptr;
    QLabel* pFactorLabel = nullptr;
    QLabel* pPointCountLabel = nullptr;
    CFloatEdit* pFactor = nullptr;
    CNonNegativeIntEdit* pPointCount = nullptr;
    QPushButton* pApply = nullptr;
    std::function<void(const QString&, const QString&)> fnMessageSink;
};
