/*
 * Lets the user choose how zero values are corrected, with a mode, an averaging factor and whether
 * originals are replaced, then applies that to the document through applyZeroValueCorrection. The
 * constructor builds the controls and connects the mode combo and curve list to OnModeChange and
 * OnSelChangeCurves. exec runs OnInitDialog first, so each showing restores the mode, factor and
 * replace flag kept in the members and relists the curves. OnOK writes the controls back into
 * those members before applying, so they carry over to the next showing only after an applied run.
 */
#include "dialogs/correct_zero_values_dialog.h"

#include "commands/spectrum_thinning_commands.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_thinning_strings.h"
#include "ops/zero_value_correction.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"
#include "ui/non_negative_int_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kSmallestFactor = 1;
constexpr int kLargestFactor = 100;

} // namespace

CCorrectZeroValuesDialog::CCorrectZeroValuesDialog(CTremorDoc& doc, QWidget* pParent) : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrZeroCaption));
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pReplace = new QCheckBox(loadString(kStrZeroReplaceOriginal), this);
    pMode = new QComboBox(this);
    // The combo index is sent as the mode number in OnOK and compared with kAverageWithFactor in
    // OnModeChange, so these items must stay in the order of CZeroCorrectionParams' modes.
    for (unsigned nId : {kStrZeroModeRemove, kStrZeroModeAverage, kStrZeroModeFactor})
        pMode->addItem(loadString(nId));
    pFactor = new CNonNegativeIntEdit(this);
    pFactor->setRange(kSmallestFactor, kLargestFactor);
    pFactorLabel = new QLabel(loadString(kStrZeroAveragingFactor), this);
    pFactorUnit = new QLabel(loadString(kStrZeroFactorUnit), this);
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrZeroApply),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    pApply = acceptButton(pButtons);

    auto* pFields = new QGridLayout;
    pFields->addWidget(new QLabel(loadString(kStrZeroCorrectionMode), this), 0, 0);
    pFields->addWidget(pMode, 0, 1, 1, 2);
    pFields->addWidget(pFactorLabel, 1, 0);
    pFields->addWidget(pFactor, 1, 1);
    pFields->addWidget(pFactorUnit, 1, 2);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList);
    pLayout->addWidget(pReplace);
    pLayout->addLayout(pFields);
    pLayout->addWidget(pButtons);

    connect(pMode, &QComboBox::currentIndexChanged, this, [this] { OnModeChange(); });
    connect(pList, &QListWidget::itemSelectionChanged, this, [this] { OnSelChangeCurves(); });
}

int CCorrectZeroValuesDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CCorrectZeroValuesDialog::OnInitDialog()
{
    pReplace->setChecked(bReplace);
    pMode->setCurrentIndex(nMode);
    pFactor->setFieldText(QString::number(uFactor));
    // Called directly because setCurrentIndex emits no signal when the index does not change, for
    // example mode 0 on a fresh dialog, and the factor controls would then keep their default
    // enabled state.
    OnModeChange();
    vecListed = zeroValueCurves(doc.pFirstRecord);
    pList->fillCurves(doc.pFirstRecord, vecListed);
    // Sets Apply from the refilled list, so with no selection after filling it starts disabled.
    OnSelChangeCurves();
}

void CCorrectZeroValuesDialog::OnModeChange()
{
    const bool bFactor = pMode->currentIndex() == CZeroCorrectionParams::kAverageWithFactor;
    pFactor->setEnabled(bFactor);
    pFactorLabel->setEnabled(bFactor);
    pFactorUnit->setEnabled(bFactor);
}

void CCorrectZeroValuesDialog::OnSelChangeCurves()
{
    pApply->setEnabled(!pList->selectedItems().isEmpty());
}

void CCorrectZeroValuesDialog::OnOK()
{
    // A refused factor returns before any member is written, so the remembered values stay those
    // of the last applied run.
    if (!pFactor->confirmValue())
        return;
    nMode = pMode->currentIndex();
    uFactor = static_cast<unsigned>(pFactor->value());
    bReplace = pReplace->isChecked();
    CZeroCorrectionParams params;
    params.nMode = nMode;
    params.uFactor = uFactor;
    params.bReplace = bReplace;
    applyZeroValueCorrection(doc, params);
    accept();
}
