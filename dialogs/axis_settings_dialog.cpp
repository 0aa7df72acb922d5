/*
 * Lays out an axis chooser, one Auto/Fixed row per CAxisDialogModel field, and the title and
 * log-scale controls. The values themselves are left to axisModel, which holds the settings of
 * both axes. The controls show one axis at a time. Switching axes first checks the shown axis and
 * stores it through the model, and refuses the switch when a value is refused. It then loads the
 * new axis's range, values and log-scale flag. accept stores the shown axis in the same way and
 * lets the model apply both axes and both titles to the document and the plot state.
 */
#include "dialogs/axis_settings_dialog.h"

#include "core/plot_state_provider.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/spectrum_import_strings.h"
#include "ui/float_edit.h"
#include "ui/dialog_buttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr unsigned kStrAxisSettingsDialogCaption = 26800;        // "Axis parameters..."
constexpr unsigned kStrAxisTitle = 26801;      // " Axis title:"
constexpr unsigned kStrLogScale = 26802;       // "Logarithmic scale"
constexpr unsigned kStrAuto = 26803;           // "Auto"
constexpr unsigned kStrAxisSettingsDialogFixed = 26804;          // "Fixed"
constexpr unsigned kStrFirstRowLabel = 26805;  // "Minimum: ", "Maximum: ", "Major unit: ", "Minor unit: "
constexpr unsigned kStrAbscissaAxis = 61407;   // "Abscisses axis"
constexpr unsigned kStrOrdinateAxis = 61408;   // "Ordinates axis"

// With no provider the model starts from a default-constructed PlotState, so the dialog can be
// built either way.
PlotState plotStateOf(const PlotStateProvider* pState)
{
    return pState != nullptr ? pState->plotState() : PlotState{};
}

} // namespace

CAxisSettingsDialog::CAxisSettingsDialog(CTremorDoc& doc, PlotStateProvider* pPlotState, int nQuantity,
                                         bool bAbscissaAutoZoom, bool bOrdinateAutoZoom, QWidget* pParent)
    : QDialog(pParent),
      document(doc),
      pState(pPlotState),
      axisModel(doc, plotStateOf(pPlotState), nQuantity, bAbscissaAutoZoom, bOrdinateAutoZoom, nAxisDialogAxis)
{
    setWindowTitle(loadString(kStrAxisSettingsDialogCaption));

    pAxisList = new QListWidget(this);
    pAxisList->addItem(loadString(kStrAbscissaAxis));
    pAxisList->addItem(loadString(kStrOrdinateAxis));
    // Three row heights let both axis names show without scrolling.
    pAxisList->setMaximumHeight(pAxisList->sizeHintForRow(0) * 3);

    auto* pGrid = new QGridLayout;
    for (int i = 0; i < CAxisDialogModel::kFieldCount; ++i) {
        FieldControls& row = fields[static_cast<std::size_t>(i)];
        row.pAuto = new QRadioButton(loadString(kStrAuto), this);
        row.pFixed = new QRadioButton(loadString(kStrAxisSettingsDialogFixed), this);
        row.pEdit = new CFloatEdit(this);
        // One group per row, so that Auto and Fixed exclude each other only within their own row.
        auto* pGroup = new QButtonGroup(this);
        pGroup->addButton(row.pAuto);
        pGroup->addButton(row.pFixed);
        // Row labels use consecutive string ids, one per field; for example, field 2 reads id
        // 26807.
        pGrid->addWidget(new QLabel(loadString(kStrFirstRowLabel + static_cast<unsigned>(i)), this), i, 0);
        pGrid->addWidget(row.pAuto, i, 1);
        pGrid->addWidget(row.pFixed, i, 2);
        pGrid->addWidget(row.pEdit, i, 3);
        // Clicks only: the buttons set by the program run nothing.
        connect(row.pAuto, &QRadioButton::clicked, this, [this, i] { onAutoClicked(i); });
        // Choosing Fixed only unlocks the field; its text stays as it was until the user edits it.
        connect(row.pFixed, &QRadioButton::clicked, this, [this, i] {
            fields[static_cast<std::size_t>(i)].pEdit->setReadOnly(false);
        });
    }

    pAbscissaTitleLabel = new QLabel(loadString(kStrAxisTitle), this);
    pOrdinateTitleLabel = new QLabel(loadString(kStrAxisTitle), this);
    pAbscissaTitle = new QLineEdit(axisModel.initialAbscissaTitle(), this);
    pOrdinateTitle = new QLineEdit(axisModel.initialOrdinateTitle(), this);
    auto* pTitleRow = new QGridLayout;
    pTitleRow->addWidget(pAbscissaTitleLabel, 0, 0);
    pTitleRow->addWidget(pAbscissaTitle, 0, 1);
    pTitleRow->addWidget(pOrdinateTitleLabel, 1, 0);
    pTitleRow->addWidget(pOrdinateTitle, 1, 1);
    pLogScale = new QCheckBox(loadString(kStrLogScale), this);

    auto* pButtons = acceptCancelButtons(this, loadString(kStrButtonOk), loadString(kStrButtonCancel));

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pAxisList);
    pLayout->addLayout(pGrid);
    pLayout->addLayout(pTitleRow);
    pLayout->addWidget(pLogScale);
    pLayout->addWidget(pButtons);

    // The first axis is selected silently and then shown by a direct call, so the handler runs
    // once for it rather than twice.
    connect(pAxisList, &QListWidget::currentRowChanged, this, &CAxisSettingsDialog::onAxisChanged);
    {
        const QSignalBlocker blocker(pAxisList);
        pAxisList->setCurrentRow(axisModel.firstAxis());
    }
    onAxisChanged(axisModel.firstAxis());
}

CAxisDialogModel::AxisInput CAxisSettingsDialog::input() const
{
    CAxisDialogModel::AxisInput axisInput;
    for (std::size_t i = 0; i < fields.size(); ++i)
        axisInput[i] = CAxisDialogModel::FieldInput{fields[i].pEdit->text(), fields[i].pAuto->isChecked()};
    return axisInput;
}

void CAxisSettingsDialog::showInput(const CAxisDialogModel::AxisInput& axisInput)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const CAxisDialogModel::FieldInput& field = axisInput[i];
        // Through the field's own check: a value out of its range, or one that cannot be typed
        // (a non-finite number of an older project, cut before its letters), comes with the
        // range message.
        fields[i].pEdit->setFieldText(field.strText);
        fields[i].pEdit->hideBalloon();
        (field.bAuto ? fields[i].pAuto : fields[i].pFixed)->setChecked(true);
        // Auto values stay read-only; only Fixed values can be typed.
        fields[i].pEdit->setReadOnly(field.bAuto);
    }
}

void CAxisSettingsDialog::showRefusal(const CAxisDialogModel::Refusal& refusal)
{
    CFloatEdit* pEdit = valueField(refusal.nField);
    pEdit->setFocus();
    pEdit->selectAll();
    pEdit->showBalloon(refusal.strMessage);
}

bool CAxisSettingsDialog::storeShownAxis()
{
    // With no axis shown yet (a negative index) there is nothing to store, and the switch goes
    // ahead.
    if (axisModel.shownAxis() < 0)
        return true;
    // A fixed field is checked as the user's numbers are everywhere ("1e" is no number yet).
    for (const FieldControls& field : fields)
        if (field.pFixed->isChecked() && !field.pEdit->confirmValue())
            return false;
    const CAxisDialogModel::AxisInput axisInput = input();
    if (const std::optional<CAxisDialogModel::Refusal> refusal = axisModel.check(axisInput)) {
        showRefusal(*refusal);
        return false;
    }
    axisModel.storeShownAxis(axisInput, pLogScale->isChecked());
    return true;
}

void CAxisSettingsDialog::onAxisChanged(int nRow)
{
    // A negative row comes from a cleared current item, and choosing the shown axis again needs no
    // work.
    if (nRow < 0 || nRow == nListedAxis)
        return;
    if (!storeShownAxis()) {
        // The values of the shown axis stay in the fields until they can be taken.
        const QSignalBlocker blocker(pAxisList);
        // The signal is blocked so that this revert does not call onAxisChanged again.
        pAxisList->setCurrentRow(nListedAxis);
        return;
    }
    const bool bAbscissa = nRow == CAxisDialogModel::kAbscissa;
    // Only the shown axis's title is visible; both title edits keep their text for accept.
    pAbscissaTitleLabel->setVisible(bAbscissa);
    pAbscissaTitle->setVisible(bAbscissa);
    pOrdinateTitleLabel->setVisible(!bAbscissa);
    pOrdinateTitle->setVisible(!bAbscissa);
    // The ordinate in a unit of a factor above 1 reaches beyond the float range.
    const NumericFieldRange range = axisModel.fieldRange(nRow);
    for (FieldControls& field : fields)
        field.pEdit->setShownRange(range.dMin, range.dMax);
    showInput(axisModel.showAxis(nRow));
    pLogScale->setChecked(axisModel.logScale(nRow));
    // Updated only after the refusal path is passed, so a refused switch leaves the old axis as
    // the listed one.
    nListedAxis = nRow;
}

void CAxisSettingsDialog::onAutoClicked(int nField)
{
    CFloatEdit* pEdit = valueField(nField);
    // The model works out the limit from the inputs of every row and the document's records; when
    // it gives none, the old text stays and the field only becomes read-only.
    if (const std::optional<QString> strLimit = axisModel.automaticLimit(nField, input(), document.pFirstRecord)) {
        pEdit->setFieldText(*strLimit);
        pEdit->hideBalloon();
    }
    pEdit->setReadOnly(true);
}

void CAxisSettingsDialog::accept()
{
    // A refused value keeps the dialog open, with the field's balloon showing the reason.
    if (!storeShownAxis())
        return;
    // The model takes the ordinate title before the abscissa title.
    axisModel.apply(document, pState, pOrdinateTitle->text(), pAbscissaTitle->text());
    QDialog::accept();
}
