/*
 * Edits a RecordFilter that the dialog holds by reference. The constructor builds the two check
 * boxes, the damping and name fields, the scope radio group and the Apply, Cancel and Help
 * buttons. exec loads the filter into the controls through OnInitDialog and then runs modally. The
 * check-box handlers enable each field together with its box. Only OnOK writes the filter, after
 * the damping passes its check, so Cancel or a refused damping leaves the filter unchanged.
 */
#include "dialogs/record_filter_dlg.h"

#include "core/numeric_field.h"
#include "core/numeric_field_rules.h"
#include "core/string_resources.h"
#include "ops/record_filter.h"
#include "ops/record_names_strings.h"
#include "ops/response_spectra_strings.h"
#include "ops/scale_spectrum_strings.h"
#include "ui/dialog_buttons.h"
#include "ui/float_edit.h"
#include "ui/radio_button_group.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kRecordFilterDlgHelpTopic = 170;

} // namespace

CRecordFilterDlg::CRecordFilterDlg(RecordFilter& recordFilter, bool bTimeSeriesPage, QWidget* pParent)
    : QDialog(pParent), filter(recordFilter), bTimeSeries(bTimeSeriesPage)
{
    setWindowTitle(loadString(kStrFilterCaption));
    pUseDamping = new QCheckBox(loadString(kStrFilterUseDamping), this);
    pUseName = new QCheckBox(loadString(kStrFilterUseName), this);
    pDampingLabel = new QLabel(loadString(kStrFilterDampingLabel), this);
    pDamping = new CFloatEdit(this);
    pNameLabel = new QLabel(loadString(kStrFilterNameLabel), this);
    pName = new QLineEdit(this);

    // The scope is restored and stored as the checked button's id, and OnInitDialog disables
    // buttons by RecordFilter's scope constants, so the button ids and those values must agree.
    QGroupBox* pScopeBox = radioButtonGroup(
        this, loadString(kStrFilterScopeGroup),
        {loadString(kStrFilterScopeAll), loadString(kStrFilterScopeInside), loadString(kStrFilterScopeOutside)}, pScope);

    // OnOK is the accept handler, so Apply validates and writes before the dialog closes.
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrScaleApply),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    pApply = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kRecordFilterDlgHelpTopic);
    addHelpKey(this, kRecordFilterDlgHelpTopic);

    auto* pFields = new QGridLayout;
    pFields->addWidget(pUseDamping, 0, 0, 1, 2);
    pFields->addWidget(pUseName, 1, 0, 1, 2);
    pFields->addWidget(pDampingLabel, 2, 0);
    pFields->addWidget(pDamping, 2, 1);
    pFields->addWidget(pNameLabel, 3, 0);
    pFields->addWidget(pName, 3, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pFields);
    pLayout->addWidget(pScopeBox);
    pLayout->addWidget(pButtons);

    // clicked fires only on the user's clicks, not on setChecked, so OnInitDialog has to call both
    // handlers itself after setting the boxes.
    connect(pUseDamping, &QCheckBox::clicked, this, [this] { OnUseDampingClicked(); });
    connect(pUseName, &QCheckBox::clicked, this, [this] { OnUseNameClicked(); });
}

int CRecordFilterDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CRecordFilterDlg::OnInitDialog()
{
    pUseDamping->setChecked(filter.bUseDamping != 0);
    pUseName->setChecked(filter.bUseName != 0);
    pDamping->setFieldText(formatFieldDouble(filter.dDamping));
    pName->setText(filter.strNameFragment);
    checkRadioButton(pScope, filter.nScope);
    if (bTimeSeries) {
        // Spectra carry dampings and folders; a page of time series is filtered by name only.
        pUseDamping->setChecked(false);
        pUseDamping->setEnabled(false);
        pScope->button(RecordFilter::kInsideFolders)->setEnabled(false);
        pScope->button(RecordFilter::kOutsideFolders)->setEnabled(false);
    }
    // These calls bring the fields' enabled state into line with the boxes that were just set
    // programmatically.
    OnUseDampingClicked();
    OnUseNameClicked();
}

void CRecordFilterDlg::OnUseDampingClicked()
{
    const bool bUsed = pUseDamping->isChecked();
    pDampingLabel->setEnabled(bUsed);
    pDamping->setEnabled(bUsed);
}

void CRecordFilterDlg::OnUseNameClicked()
{
    const bool bUsed = pUseName->isChecked();
    pNameLabel->setEnabled(bUsed);
    pName->setEnabled(bUsed);
}

void CRecordFilterDlg::OnOK()
{
    // Returning here keeps the dialog open, and the filter is untouched because every write comes
    // after this check.
    if (!confirmNumericFields({pDamping}))
        return;
    filter.bUseDamping = pUseDamping->isChecked() ? 1 : 0;
    filter.bUseName = pUseName->isChecked() ? 1 : 0;
    // The damping is written even when its box is unchecked; if the text yields no number, the
    // damping already stored is kept.
    filter.dDamping = fieldTextNumber(pDamping->kind(), pDamping->text()).value_or(filter.dDamping);
    filter.strNameFragment = pName->text();
    // QButtonGroup gives -1 when no button is checked.
    filter.nScope = pScope->checkedId();
    accept();
}
