/*
 * Adds a cutoff record for one shown spectrum curve at 1.1 or 1.3 times its ZPA, or at a level the
 * user types. OnInitDialog lists the curves and resets the options; each selection change runs
 * updateLevelTexts, which works out the unit factor and the level labels for the chosen curve.
 * OnOK reads the chosen row and level, converts a typed level to the base unit with the factor
 * worked out last, and passes the parameters to addCutoffRecord, which receives the question
 * interface given to the constructor.
 */
#include "dialogs/cuttoff_acceleration_dialog.h"

#include "commands/zpa_operations_commands.h"
#include "core/kept_digits.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/shown_unit_factors.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/message_format.h"
#include "ops/cutoff_frequency.h"
#include "ops/picked_curves.h"
#include "ops/record_properties.h"
#include "ops/response_spectra_strings.h"
#include "ops/zpa_operations_strings.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"
#include "ui/float_edit.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kCuttoffAccelerationDialogHelpTopic = 237;
// Decimals of a level; a small level keeps three significant digits, so that 1.1 and 1.3 times
// a small ZPA never read alike.
constexpr int kCutoffLevelDecimals = 2;

} // namespace

CCuttoffAccelerationDialog::CCuttoffAccelerationDialog(CTremorDoc& document, QWidget* pParent,
                                                       UserQuestions* pQuestions)
    : QDialog(pParent), doc(document), pAsked(pQuestions)
{
    setWindowTitle(loadString(kStrCutoffCaption));
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(pList, &QListWidget::itemSelectionChanged, this, [this] { OnSelChangeCurves(); });
    pLevel11 = new QRadioButton(this);
    pLevel13 = new QRadioButton(this);
    pUserLevel = new QRadioButton(loadString(kStrCutoffUserLevel), this);
    auto* pOptions = new QButtonGroup(this);
    // The group makes the three radios exclusive; toggled fires on both the radio being unchecked
    // and the one being checked, and each call only resets the enabled state.
    for (QRadioButton* pOption : {pLevel11, pLevel13, pUserLevel}) {
        pOptions->addButton(pOption);
        connect(pOption, &QRadioButton::toggled, this, [this] { OnLevelOption(); });
    }
    pLevelEdit = new CFloatEdit(this);
    pUnit = new QLabel(this);
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrVdGenerate),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    pGenerate = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kCuttoffAccelerationDialogHelpTopic);
    addHelpKey(this, kCuttoffAccelerationDialogHelpTopic);

    auto* pUserRow = new QHBoxLayout;
    pUserRow->addWidget(pUserLevel);
    pUserRow->addWidget(pLevelEdit);
    pUserRow->addWidget(pUnit);
    pUserRow->addStretch();
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList);
    pLayout->addWidget(pLevel11);
    pLayout->addWidget(pLevel13);
    pLayout->addLayout(pUserRow);
    pLayout->addWidget(pButtons);
}

int CCuttoffAccelerationDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CCuttoffAccelerationDialog::OnInitDialog()
{
    vecListed = shownCurves(doc.pFirstRecord, CRecord::kSpectra);
    {
        // Blocks the list's signals so that filling and preselecting do not run OnSelChangeCurves,
        // which would enable Generate unconditionally.
        const QSignalBlocker blocker(pList);
        pList->fillCurves(doc.pFirstRecord, vecListed);
        if (vecListed.size() < 2 && pList->count() > 0)
            pList->setCurrentRow(0);
    }
    // With a single curve, or none, Generate starts enabled; with two or more the user must pick
    // one first. With no curve, OnOK finds no row and does nothing.
    pGenerate->setEnabled(vecListed.size() < 2);
    // OnLevelOption is called directly because a radio already checked from an earlier showing
    // emits no toggled.
    pLevel11->setChecked(true);
    OnLevelOption();
    updateLevelTexts();
}

void CCuttoffAccelerationDialog::OnSelChangeCurves()
{
    updateLevelTexts();
    pGenerate->setEnabled(true);
}

void CCuttoffAccelerationDialog::OnLevelOption()
{
    const bool bUser = pUserLevel->isChecked();
    pLevelEdit->setEnabled(bUser);
    pUnit->setEnabled(bUser);
}

// Returns -1 when nothing is selected or when the row lies outside the listed curves, so callers
// can index vecListed safely only for rows of 0 or more.
int CCuttoffAccelerationDialog::chosenRow() const
{
    const QList<QListWidgetItem*> chosen = pList->selectedItems();
    if (chosen.isEmpty())
        return -1;
    const int nRow = pList->row(chosen.front());
    return nRow >= 0 && nRow < static_cast<int>(vecListed.size()) ? nRow : -1;
}

void CCuttoffAccelerationDialog::updateLevelTexts()
{
    const int nRow = chosenRow();
    const CurveRef chosen = nRow < 0 ? CurveRef{} : vecListed[static_cast<std::size_t>(nRow)];
    CRecord* pRecord = findRecordById(doc.pFirstRecord, chosen.nRecordId);
    // The levels are shown and typed in the unit the plot shows the chosen curve's quantity in;
    // with no curve chosen, in that of acceleration.
    const bool bCurve = pRecord != nullptr && chosen.nCurve >= 0 && chosen.nCurve < pRecord->nCurveCount;
    const int nQuantity = bCurve ? pRecord->pQuantity[static_cast<std::size_t>(chosen.nCurve)] : 0;
    const CUnits& units = CSettings::instance().units;
    dShownFactor = shownOrdinateFactor(units, nQuantity);
    strShownUnit = shownOrdinateUnitName(units, nQuantity);
    pUnit->setText(strShownUnit);
    // Without a record both options show the no-spectrum text and no level is computed.
    if (pRecord == nullptr) {
        pLevel11->setText(QStringLiteral("1.1") + loadString(kStrCutoffNoSpectrum));
        pLevel13->setText(QStringLiteral("1.3") + loadString(kStrCutoffNoSpectrum));
        return;
    }
    // The level comes in the base unit and is multiplied by the shown factor; for example 0.5 with
    // a factor of 100 shows as 50 followed by the unit name.
    const auto levelText = [&](unsigned nStringId, CutoffLevel level) {
        const double dShown = static_cast<double>(cutoffLevel(*pRecord, chosen.nCurve, level, 0.0)) * dShownFactor;
        return formatStringId(nStringId, keptDigitsText(dShown, kCutoffLevelDecimals) + u' ' + strShownUnit);
    };
    pLevel11->setText(levelText(kStrCutoffLevel11, CutoffLevel::ZpaTimes11));
    pLevel13->setText(levelText(kStrCutoffLevel13, CutoffLevel::ZpaTimes13));
}

void CCuttoffAccelerationDialog::OnOK()
{
    const int nRow = chosenRow();
    // Nothing happens without a chosen curve, and the dialog stays open.
    if (nRow < 0)
        return;
    CCutoffParams params;
    params.curve = vecListed[static_cast<std::size_t>(nRow)];
    if (pUserLevel->isChecked()) {
        // A refused typed level keeps the dialog open.
        if (!pLevelEdit->confirmValue())
            return;
        params.level = CutoffLevel::User;
        // Typed in the shown unit; the records hold the base unit.
        params.dUserLevel = static_cast<double>(pLevelEdit->value()) / dShownFactor;
    } else {
        params.level = pLevel13->isChecked() ? CutoffLevel::ZpaTimes13 : CutoffLevel::ZpaTimes11;
    }
    // The dialog closes only when the record was added.
    if (addCutoffRecord(doc, params, pAsked))
        accept();
}
