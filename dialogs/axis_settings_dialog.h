#pragma once
// "Axis parameters...": for the abscissa and the ordinate of the plot kind on show, whether
// each limit and tick step is automatic or fixed, the fixed values, the axis title and the
// logarithmic switch. The window only moves texts and buttons; CAxisDialogModel decides what
// is shown, refused and written back. Cancel changes nothing; OK writes into the document and
// the plot state, and the opener then applies the result to its automatic fitting.
#include "core/axis_dialog_model.h"

#include <QDialog>

#include <array>

class CFloatEdit;
class CTremorDoc;
class PlotStateProvider;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

class CAxisSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // pPlotState: the view's plot state (log flags, axis-title language); may be null, the
    // flags then read as linear. nQuantity: the view's plotted quantity. The dialog shows
    // first the axis of nAxisDialogAxis.
    CAxisSettingsDialog(CTremorDoc& doc, PlotStateProvider* pPlotState, int nQuantity, bool bAbscissaAutoZoom,
                        bool bOrdinateAutoZoom, QWidget* pParent = nullptr);

    void accept() override;

    // The controls, for the dialog's tests.
    QListWidget* axisList() const { return pAxisList; }
    CFloatEdit* valueField(int nField) const { return fields[static_cast<std::size_t>(nField)].pEdit; }
    QRadioButton* autoButton(int nField) const { return fields[static_cast<std::size_t>(nField)].pAuto; }
    QRadioButton* fixedButton(int nField) const { return fields[static_cast<std::size_t>(nField)].pFixed; }
    QLineEdit* abscissaTitleField() const { return pAbscissaTitle; }
    QLineEdit* ordinateTitleField() const { return pOrdinateTitle; }
    QCheckBox* logScaleBox() const { return pLogScale; }
    const CAxisDialogModel& model() const { return axisModel; }

private:
    struct FieldControls {
        QRadioButton* pAuto = nullptr;
        QRadioButton* pFixed = nullptr;
        CFloatEdit* pEdit = nullptr;
    };

    CAxisDialogModel::AxisInput input() const;
    void showInput(const CAxisDialogModel::AxisInput& axisInput);
    // Stores the shown axis; false (the fields show why) when a field cannot be taken.
    bool storeShownAxis();
    void onAxisChanged(int nRow);
    void onAutoClicked(int nField);
    void showRefusal(const CAxisDialogModel::Refusal& refusal);

    CTremorDoc& document;
    PlotStateProvider* pState;
    CAxisDialogModel axisModel;
    QListWidget* pAxisList = nullptr;
    std::array<FieldControls, CAxisDialogModel::kFieldCount> fields;
    QLabel* pAbscissaTitleLabel = nullptr;
    QLabel* pOrdinateTitleLabel = nullptr;
    QLineEdit* pAbscissaTitle = nullptr;
    QLineEdit* pOrdinateTitle = nullptr;
    QCheckBox* pLogScale = nullptr;
    int nListedAxis = -1;
};
