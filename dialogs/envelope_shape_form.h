#pragma once
// The second page of the generation window: the envelope of the record (total duration, shape
// and the parameters of that shape) over the session's fields, applied through the library's
// check, and a plot of the sampled envelope. Only the parameters of the chosen shape are shown;
// T1 and Eps share one place, and so do T2 and Nu.
#include "dialogs/generation_page_parts.h"

#include <QWidget>

#include <array>

class CFloatEdit;
class CGenerationSession;
class CGraphicCtrl;
class QComboBox;
class QLabel;
class QPushButton;

class CEnvelopeShapeForm : public QWidget {
    Q_OBJECT
public:
    // The shape's parameters in the order of the envelope parameters [1] to [6].
    enum Parameter { kT1, kT2, kPower, kAlpha, kEps, kNu, kParameterCount };

    // pSession is borrowed from the window and outlives the page.
    CEnvelopeShapeForm(CGenerationSession* pSession, QWidget* pParent);

    // Edits not yet applied: the window refuses to leave the page.
    bool isChanged() const { return bChanged; }
    // The page becomes current: everything from the session, nothing to apply, the focus in
    // Total Duration.
    void refresh();

    void OnApply();
    void OnReset();

    CFloatEdit* durationEdit() const { return pDuration; }
    QComboBox* shapeList() const { return pShape; }
    CFloatEdit* parameterEdit(Parameter parameter) const { return editParameters[parameter]; }
    QPushButton* applyButton() const { return pApply; }
    QPushButton* resetButton() const { return pReset; }
    CGraphicCtrl* plot() const { return pPlot; }

signals:
    // Reset failed: the window is to be cancelled.
    void windowCancelRequested();

private:
    // Every field into the session, the shape into parameter [0].
    bool saveFields(QWidget* pPromptParent = nullptr);
    // The shape from parameter [0] and every field from the session.
    void loadFields();
    // Shows the parameters of the chosen shape with their labels and units, hides the others.
    void showShapeFields();
    void OnShapeChanged();
    void OnFieldChanged();
    // After an accepted Apply or Reset, and when the page becomes current.
    void showApplied();
    QWidget* fieldOfError(int nNumber) const;

    CGenerationSession* pSession;
    bool bChanged = false;
    int nShape = 0;
    CBoundFields fields;
    CFloatEdit* pDuration = nullptr;
    QComboBox* pShape = nullptr;
    std::array<CFloatEdit*, kParameterCount> editParameters{};
    std::array<QLabel*, kParameterCount> labelParameters{};
    // The unit "s" behind T1 and T2.
    std::array<QLabel*, 2> labelUnits{};
    QPushButton* pApply = nullptr;
    QPushButton* pReset = nullptr;
    CGraphicCtrl* pPlot = nullptr;
};
