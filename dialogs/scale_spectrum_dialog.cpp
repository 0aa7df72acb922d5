/*
 * Scales the ordinates of curves by multiplying, dividing or converting to a target ZPA. Before
 * exec, the caller sets time-series mode, any handed-in curves, the ZPA units and nInitialCurve.
 * exec calls OnInitDialog, which fills the list from scalableCurves and picks the shown row. Each
 * mode has a radio button and a value field, both indexed by the ScaleMode value. chooseMode
 * enables only the chosen field, and updateApply enables Apply while scaleTextAccepted approves
 * that field's text. OnOK converts a ZPA target from the shown unit, calls addScaledCurves and
 * keeps the sources it returns for removal.
 */
#include "dialogs/scale_spectrum_dialog.h"

#include "commands/scaling_commands.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "ops/response_spectra_strings.h"
#include "ops/scale_spectrum_strings.h"
#include "ui/dialog_buttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kScaleSpectrumDialogHelpTopic = 145;
// g in m/s², as the dialog's conversion buttons write it.
const QString kStandardGravityText = QStringLiteral("9.81");

// pModes, pValues, modeTexts and the grid rows are all indexed by this value, so they assume
// Multiply, ConvertZpa and Divide are 0, 1 and 2. The conversion buttons at rows 0 and 2 sit
// beside Multiply and Divide only under that order.
std::size_t indexOf(ScaleMode mode)
{
    return static_cast<std::size_t>(mode);
}

} // namespace

CScaleSpectrumDialog::CScaleSpectrumDialog(CTremorDoc& doc, QWidget* pParent) : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrScaleCaption));
    pListLabel = new QLabel(loadString(kStrScaleSpectrumLabel), this);
    pList = new QComboBox(this);
    pList->setMinimumContentsLength(24);
    // The unit label follows the quantity of the chosen curve, so it is refreshed whenever the
    // list's choice changes.
    connect(pList, &QComboBox::currentIndexChanged, this, [this] { showZpaUnit(); });

    auto* pGroup = new QGroupBox(loadString(kStrScaleParameters), this);
    auto* pModeGroup = new QButtonGroup(this);
    auto* pGrid = new QGridLayout(pGroup);
    const unsigned modeTexts[] = {kStrScaleMultiply, kStrScaleConvertZpa, kStrScaleDivide};
    // Each mode gets one grid row, with its radio button in column 0 and its value field in column
    // 1; the shared button group keeps the radios exclusive.
    for (ScaleMode mode : {ScaleMode::Multiply, ScaleMode::ConvertZpa, ScaleMode::Divide}) {
        const std::size_t k = indexOf(mode);
        pModes[k] = new QRadioButton(loadString(modeTexts[k]), pGroup);
        pValues[k] = new QLineEdit(pGroup);
        pModeGroup->addButton(pModes[k]);
        pGrid->addWidget(pModes[k], static_cast<int>(k), 0);
        pGrid->addWidget(pValues[k], static_cast<int>(k), 1);
        connect(pModes[k], &QRadioButton::clicked, this, [this, mode] { chooseMode(mode); });
        connect(pValues[k], &QLineEdit::textChanged, this, [this] { updateApply(); });
    }
    // The unit of the target ZPA, beside its field where the conversion buttons stand in the
    // other rows.
    pZpaUnit = new QLabel(pGroup);
    // Column 2 of the ConvertZpa row shows the unit, where rows 0 and 2 hold the g to m/s²
    // buttons.
    pGrid->addWidget(pZpaUnit, static_cast<int>(indexOf(ScaleMode::ConvertZpa)), 2);
    pGToMs2 = new QPushButton(loadString(kStrScaleGToMs2), pGroup);
    pMs2ToG = new QPushButton(loadString(kStrScaleMs2ToG), pGroup);
    pGrid->addWidget(pGToMs2, 0, 2);
    pGrid->addWidget(pMs2ToG, 2, 2);
    // Writing 9.81 into the Multiply field and choosing Multiply turns values held in g into m/s²;
    // the Divide button does the reverse.
    connect(pGToMs2, &QPushButton::clicked, this, [this] {
        valueEdit(ScaleMode::Multiply)->setText(kStandardGravityText);
        chooseMode(ScaleMode::Multiply);
    });
    connect(pMs2ToG, &QPushButton::clicked, this, [this] {
        valueEdit(ScaleMode::Divide)->setText(kStandardGravityText);
        chooseMode(ScaleMode::Divide);
    });

    pRemove = new QCheckBox(loadString(kStrScaleRemoveSpectra), this);
    // Apply runs OnOK, which validates again, scales and accepts.
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrScaleApply),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    pApply = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kScaleSpectrumDialogHelpTopic);
    addHelpKey(this, kScaleSpectrumDialogHelpTopic);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pListLabel);
    pLayout->addWidget(pList);
    pLayout->addWidget(pGroup);
    pLayout->addWidget(pRemove);
    pLayout->addWidget(pButtons);
}

void CScaleSpectrumDialog::setTimeSeries(bool bSet)
{
    bTimeSeries = bSet;
}

void CScaleSpectrumDialog::addCurve(const CurveRef& ref)
{
    vecCurves.push_back(ref);
}

void CScaleSpectrumDialog::setZpaUnits(const std::array<ZpaUnit, 3>& units)
{
    // The factor is checked once here; for example, a factor of 0, a negative value or NaN is
    // replaced by 1, so the later division in OnOK never divides by zero.
    zpaUnits = units;
    for (ZpaUnit& unit : zpaUnits) {
        if (!std::isfinite(unit.dFactor) || unit.dFactor <= 0.0)
            unit.dFactor = 1.0;
    }
    showZpaUnit();
}

std::vector<CurveRef> CScaleSpectrumDialog::curvesToScale() const
{
    // The chosen curves themselves: two curves may carry one name.
    std::vector<CurveRef> toScale = vecCurves;
    const int nIndex = pList->currentIndex();
    // The list's choice is used only when no curves were handed in; a row of -1, or one past
    // vecListed, yields an empty result.
    if (toScale.empty() && nIndex >= 0 && nIndex < static_cast<int>(vecListed.size()))
        toScale.push_back(vecListed[static_cast<std::size_t>(nIndex)]);
    return toScale;
}

const CScaleSpectrumDialog::ZpaUnit& CScaleSpectrumDialog::targetZpaUnit() const
{
    const std::vector<CurveRef> toScale = curvesToScale();
    // Quantity 0, acceleration, is the fallback when there is no curve, no record with that id, or
    // a curve index outside the record.
    int nQuantity = 0;
    if (!toScale.empty()) {
        if (const CRecord* pRecord = findRecordById(doc.pFirstRecord, toScale.front().nRecordId);
            pRecord != nullptr && toScale.front().nCurve >= 0
            && toScale.front().nCurve < static_cast<int>(pRecord->pQuantity.size()))
            nQuantity = pRecord->pQuantity[static_cast<std::size_t>(toScale.front().nCurve)];
    }
    // The clamp keeps the index within the three units; for example, quantity 5 uses the
    // displacement unit and -1 uses acceleration.
    return zpaUnits[static_cast<std::size_t>(std::clamp(nQuantity, 0, 2))];
}

void CScaleSpectrumDialog::showZpaUnit()
{
    pZpaUnit->setText(targetZpaUnit().strName);
}

QRadioButton* CScaleSpectrumDialog::modeButton(ScaleMode mode) const
{
    return pModes[indexOf(mode)];
}

QLineEdit* CScaleSpectrumDialog::valueEdit(ScaleMode mode) const
{
    return pValues[indexOf(mode)];
}

int CScaleSpectrumDialog::exec()
{
    // The controls are filled here, after the caller's setters, so time-series mode, handed-in
    // curves and nInitialCurve all take effect.
    OnInitDialog();
    return QDialog::exec();
}

void CScaleSpectrumDialog::OnInitDialog()
{
    // The fields are reset to these defaults on every run, overwriting whatever a previous run
    // left.
    valueEdit(ScaleMode::ConvertZpa)->setText(QStringLiteral("0.5"));
    valueEdit(ScaleMode::Multiply)->setText(QStringLiteral("2"));
    valueEdit(ScaleMode::Divide)->setText(QStringLiteral("2"));
    pList->clear();
    vecListed = scalableCurves(doc.pFirstRecord, bTimeSeries);
    for (const CurveRef& ref : vecListed)
        pList->addItem(findRecordById(doc.pFirstRecord, ref.nRecordId)->curveName(ref.nCurve));
    // Curves handed in are what Apply scales, so the list cannot choose: it shows the one curve
    // handed in, or nothing for several.
    int nShown = scaleListPosition(doc.pFirstRecord, bTimeSeries, nInitialCurve);
    if (!vecCurves.empty()) {
        const auto it = std::find(vecListed.begin(), vecListed.end(), vecCurves.front());
        // For example, one handed-in curve found at list row 3 gives 3, while two curves, or one
        // that is not listed, give -1.
        nShown = vecCurves.size() == 1 && it != vecListed.end() ? static_cast<int>(it - vecListed.begin()) : -1;
    }
    // An index of -1 leaves the combo showing nothing.
    pList->setCurrentIndex(nShown);
    // Called directly because currentIndexChanged does not fire when the index is unchanged, such
    // as -1 on a fresh dialog.
    showZpaUnit();
    // On a time-series page ZPA conversion is not offered, and the texts speak of records instead
    // of spectra.
    if (bTimeSeries) {
        modeButton(ScaleMode::ConvertZpa)->setEnabled(false);
        pZpaUnit->setEnabled(false);
        pListLabel->setText(loadString(kStrScaleRecordLabel));
        setWindowTitle(loadString(kStrScaleRecordCaption));
        pRemove->setText(loadString(kStrScaleRemoveRecords));
    }
    // Each run starts in Multiply mode, which also enables its field and sets Apply from the
    // default "2".
    chooseMode(ScaleMode::Multiply);
    pList->setEnabled(vecCurves.empty());
}

ScaleMode CScaleSpectrumDialog::chosenMode() const
{
    // Multiply is the fallback whenever neither of the other two buttons is checked, including
    // when none is checked at all.
    for (ScaleMode mode : {ScaleMode::ConvertZpa, ScaleMode::Divide})
        if (modeButton(mode)->isChecked())
            return mode;
    return ScaleMode::Multiply;
}

void CScaleSpectrumDialog::chooseMode(ScaleMode mode)
{
    modeButton(mode)->setChecked(true);
    for (ScaleMode other : {ScaleMode::Multiply, ScaleMode::ConvertZpa, ScaleMode::Divide})
        valueEdit(other)->setEnabled(other == mode);
    updateApply();
}

void CScaleSpectrumDialog::updateApply()
{
    const ScaleMode mode = chosenMode();
    // Apply is enabled only while the chosen mode's field holds text that scaleTextAccepted
    // approves for that mode.
    pApply->setEnabled(scaleTextAccepted(mode, valueEdit(mode)->text()));
}

void CScaleSpectrumDialog::OnOK()
{
    const ScaleMode mode = chosenMode();
    const QString strValue = valueEdit(mode)->text();
    // Checked again because OnOK can be called without the button, for example directly, so
    // Apply's enabled state alone does not guard it.
    if (!scaleTextAccepted(mode, strValue))
        return;
    // Cleared first so a run that scales nothing does not report the sources of an earlier run.
    vecToRemove.clear();
    const std::vector<CurveRef> toScale = curvesToScale();
    // The optional is dereferenced without a check; this relies on text accepted by
    // scaleTextAccepted always reading as a number.
    float fValue = *readScaleNumber(strValue);
    // The target ZPA is typed in the shown unit of the curve's quantity; the records hold the
    // base unit.
    if (mode == ScaleMode::ConvertZpa)
        fValue = static_cast<float>(static_cast<double>(fValue) / targetZpaUnit().dFactor);
    const CScaleParams params{mode, fValue, pRemove->isChecked()};
    // addScaledCurves adds the new records to the document and returns the sources to remove,
    // which is empty unless "Remove" was ticked.
    vecToRemove = addScaledCurves(doc, toScale, params);
    accept();
}
