/*
 * Runs the peak broadening dialog. exec first calls OnInitDialog, which lists the shown spectra,
 * sets the field ranges and loads every field and the reduction box from a default
 * CPeakBroadeningParams. OnReduce then enables the lowering controls to match the box. OK goes
 * through OnOK, which checks the three numeric fields, collects them with params and passes the
 * picked curves to addPeakBroadenedSpectra; the outcome decides between accept and reject. Each
 * opening starts from the defaults, not from the choices of a previous run.
 */
#include "dialogs/peak_broadening_dialog.h"

#include "commands/peak_broadening_commands.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/interpolation_axes_group.h"
#include "dialogs/listed_curves.h"
#include "ops/damping_operations_strings.h"
#include "ops/peak_broadening.h"
#include "ops/peak_broadening_strings.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"
#include "ui/float_edit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kPeakBroadeningDialogHelpTopic = 164;
// Upper bounds of the two shift fields and the lowering field; each lower bound is 0.
constexpr float kMaxWidening = 100.0f;
constexpr float kMaxLowering = 99.0f;

// Uses the C locale, so the text has a dot whatever the user's locale, with up to 15 significant
// digits; for example, 2.5 is written "2.5".
QString broadeningFieldText(double dValue)
{
    return QLocale::c().toString(dValue, 'g', 15);
}

} // namespace

CPeakBroadeningDialog::CPeakBroadeningDialog(CTremorDoc& doc, QWidget* pParent) : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrPeakBroadeningCaption));
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Room for a curve name of about 30 characters beside its line sample.
    pList->setMinimumWidth(pList->fontMetrics().averageCharWidth() * 40);
    pLeft = new CFloatEdit(this);
    pRight = new CFloatEdit(this);
    pAxes = new CInterpolationAxesGroup(this);
    pReduce = new QCheckBox(loadString(kStrUseReduction), this);
    pLowering = new QGroupBox(loadString(kStrLoweringOptions), this);
    pDownLabel = new QLabel(loadString(kStrShiftDownLabel), pLowering);
    pDown = new CFloatEdit(pLowering);
    pDownUnit = new QLabel(loadString(kStrRangePercent), pLowering);
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrDampingCreate),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    pCreate = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kPeakBroadeningDialogHelpTopic);
    addHelpKey(this, kPeakBroadeningDialogHelpTopic);

    auto* pShiftRow = new QHBoxLayout;
    pShiftRow->addWidget(new QLabel(loadString(kStrShiftLeftLabel), this));
    pShiftRow->addWidget(pLeft);
    pShiftRow->addWidget(new QLabel(loadString(kStrShiftRightLabel), this));
    pShiftRow->addWidget(pRight);
    auto* pDownRow = new QHBoxLayout(pLowering);
    pDownRow->addWidget(pDownLabel);
    pDownRow->addWidget(pDown);
    pDownRow->addWidget(pDownUnit);
    auto* pFields = new QVBoxLayout;
    pFields->addWidget(new QLabel(loadString(kStrFrequencyShiftLabel), this));
    pFields->addLayout(pShiftRow);
    pFields->addWidget(pAxes);
    pFields->addWidget(pReduce);
    pFields->addWidget(pLowering);
    pFields->addStretch(1);
    auto* pTop = new QHBoxLayout;
    pTop->addWidget(pList, 1);
    pTop->addLayout(pFields);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pTop);
    pLayout->addWidget(pButtons);

    // Connected after all controls exist. OnInitDialog also calls OnReduce directly, because
    // setChecked emits toggled only when the state actually changes.
    connect(pReduce, &QCheckBox::toggled, this, [this] { OnReduce(); });
}

int CPeakBroadeningDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CPeakBroadeningDialog::OnInitDialog()
{
    const CPeakBroadeningParams defaults;
    vecListed = shownCurves(doc.pFirstRecord, CRecord::kSpectra);
    pList->fillCurves(doc.pFirstRecord, vecListed);
    // Create is enabled only when at least one spectrum is listed; nothing here ties it to the
    // selection.
    pCreate->setEnabled(!vecListed.empty());
    pList->selectAll();
    pAxes->showAxes({});
    pLeft->setRange(0.0f, kMaxWidening);
    pRight->setRange(0.0f, kMaxWidening);
    pDown->setRange(0.0f, kMaxLowering);
    pLeft->setFieldText(broadeningFieldText(defaults.dLeft));
    pRight->setFieldText(broadeningFieldText(defaults.dRight));
    pDown->setFieldText(broadeningFieldText(defaults.dDown));
    pReduce->setChecked(defaults.bReduce);
    // Brings the lowering controls in line with the default box state, whether or not toggled
    // fired.
    OnReduce();
}

void CPeakBroadeningDialog::OnReduce()
{
    const bool bReduce = pReduce->isChecked();
    // The group, its label, field and unit are enabled or disabled together.
    for (QWidget* pControl : {static_cast<QWidget*>(pLowering), static_cast<QWidget*>(pDownLabel),
                              static_cast<QWidget*>(pDown), static_cast<QWidget*>(pDownUnit)})
        pControl->setEnabled(bReduce);
}

CPeakBroadeningParams CPeakBroadeningDialog::params() const
{
    CPeakBroadeningParams params;
    params.dLeft = pLeft->value();
    params.dRight = pRight->value();
    params.bReduce = pReduce->isChecked();
    // dDown is read even while its field is disabled because reduction is off.
    params.dDown = pDown->value();
    return params;
}

void CPeakBroadeningDialog::OnOK()
{
    // When a field fails the check, the dialog stays open and nothing is added.
    if (!confirmNumericFields({pLeft, pRight, pDown}))
        return;
    const CPeakBroadeningOutcome outcome =
        addPeakBroadenedSpectra(doc, pickedListedCurves(*pList, vecListed), params());
    // An outcome that is not accepted closes the dialog as Cancel does.
    if (outcome.accepted())
        accept();
    else
        reject();
}
