#include "dialogs/change_zpa_dialog.h"

#include "dialogs/curve_label_list.h"

#include "core/string_resources.h"
#include "ops/response_spectra_strings.h"
#include "ops/zpa_change.h"
#include "ops/zpa_operations_strings.h"
#include "ui/dialog_buttons.h"
#include "ui/float_edit.h"
#include "ui/qt_export_questions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>


namespace {

// The limits of the ZPA in the base unit, single precision.
constexpr float kLowestZpa = 1e-6f;
constexpr float kHighestZpa = 100.0f;

// The start value as the field shows it: "%.2f", or three significant digits where two
// decimals would lose them (a ZPA of 0.065 g is not shown as 0.07, which Apply would set).
QString changeZpaFieldText(double dValue)
{
    const QString strFixed = QString::asprintf("%.2f", dValue);
    if (std::fabs(dValue) >= 1.0)
        return strFixed;
    const QString strSignificant = QString::asprintf("%.3g", dValue);
    return strFixed.toDouble() == strSignificant.toDouble() ? strFixed : strSignificant;
}

} // namespace

CChangeZpaDialog::CChangeZpaDialog(const QStringList& texts, float fStartZpa, QWidget* pParent)
    : QDialog(pParent), listTexts(texts), fZpa(fStartZpa)
{
    setWindowTitle(loadString(kStrChangeZpaCaption));
    pList = new QListWidget(this);
    pList->setSelectionMode(QAbstractItemView::NoSelection);
    pNewValue = new QLabel(loadString(kStrZpaNewValue), this);
    pValue = new CFloatEdit(this);
    pUnit = new QLabel(this);
    pDefault = new QCheckBox(loadString(kStrZpaSetDefault), this);
    connect(pDefault, &QCheckBox::toggled, this, [this] { OnDefaultValue(); });
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrZpaApply),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    pApply = acceptButton(pButtons);

    auto* pValueRow = new QHBoxLayout;
    pValueRow->addWidget(pNewValue);
    pValueRow->addWidget(pValue);
    pValueRow->addWidget(pUnit);
    pValueRow->addStretch();
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(loadString(kStrZpaSelectedSpectra), this));
    pLayout->addWidget(pList);
    pLayout->addLayout(pValueRow);
    pLayout->addWidget(pDefault);
    pLayout->addWidget(pButtons);
}

int CChangeZpaDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CChangeZpaDialog::OnInitDialog()
{
    fillCurveLabelList(*pList, listTexts);
    pValue->setRange(lowestShownZpa(), highestShownZpa());
    pValue->setFieldText(changeZpaFieldText(static_cast<double>(fZpa) * dUnitFactor));
    pUnit->setText(strUnit.startsWith(QLatin1Char(',')) ? strUnit : QStringLiteral(", ") + strUnit);
    pDefault->setChecked(bDefaultValue);
    OnDefaultValue();
}

void CChangeZpaDialog::OnDefaultValue()
{
    bDefaultValue = pDefault->isChecked();
    for (QWidget* pControl : {static_cast<QWidget*>(pNewValue), static_cast<QWidget*>(pValue),
                              static_cast<QWidget*>(pUnit)})
        pControl->setEnabled(!bDefaultValue);
}

void CChangeZpaDialog::OnOK()
{
    bDefaultValue = pDefault->isChecked();
    if (bDefaultValue) {
        accept();
        return;
    }
    if (pValue->text().trimmed().isEmpty()) {
        refuseValue(kStrZpaNotDefined);
        return;
    }
    // A text that is no number ("e", "1e+") is refused, not read as the number it starts with.
    const float fValue = pValue->value();
    if (pValue->holdsNumber() && fValue >= lowestShownZpa() && fValue <= highestShownZpa()) {
        // Back in the base unit; a value at a shown limit stays within the base limits whatever
        // the rounding of the factor.
        fZpa = std::clamp(static_cast<float>(static_cast<double>(fValue) / dUnitFactor), kLowestZpa, kHighestZpa);
        accept();
        return;
    }
    refuseValue(kStrZpaIncorrect);
}

void CChangeZpaDialog::setUnitFactor(double dFactor)
{
    dUnitFactor = std::isfinite(dFactor) && dFactor > 0.0 ? dFactor : 1.0;
}

float CChangeZpaDialog::lowestShownZpa() const
{
    return static_cast<float>(static_cast<double>(kLowestZpa) * dUnitFactor);
}

float CChangeZpaDialog::highestShownZpa() const
{
    return static_cast<float>(static_cast<double>(kHighestZpa) * dUnitFactor);
}

void CChangeZpaDialog::refuseValue(unsigned nStringId)
{
    CQtExportQuestions::showMessageBox(this, loadString(nStringId), QStringLiteral("Tremor-QS"),
                                       UserQuestions::Icon::None);
    pValue->selectAll();
    pValue->setFocus();
}
