/*
 * Edits a ReplaceNamesParams record that the dialog holds by reference and passes it to an apply
 * function. The constructor lays out the find and replace fields, the record-type and scope radio
 * groups side by side, the case box, and Apply and Cancel. exec loads the stored inputs into the
 * controls through OnInitDialog. OnOK is Apply's handler and never calls accept, so the dialog
 * stays open; each Apply stores the inputs and runs fnApply once. Cancel closes without storing,
 * but whatever earlier Applies wrote stays stored.
 */
#include "dialogs/replace_names_dlg.h"

#include "core/string_resources.h"
#include "ops/curve_name_replacement.h"
#include "ops/record_names_strings.h"
#include "ops/response_spectra_strings.h"
#include "ops/scale_spectrum_strings.h"
#include "ui/dialog_buttons.h"
#include "ui/radio_button_group.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CReplaceNamesDlg::CReplaceNamesDlg(ReplaceNamesParams& remembered, ApplyFunction fnApplyReplacement, QWidget* pParent)
    : QDialog(pParent), memory(remembered), fnApply(std::move(fnApplyReplacement))
{
    setWindowTitle(loadString(kStrReplaceCaption));
    pFind = new QLineEdit(this);
    pReplace = new QLineEdit(this);
    QGroupBox* pTypeBox = radioButtonGroup(
        this, loadString(kStrReplaceTypeGroup),
        {loadString(kStrReplaceTypeAll), loadString(kStrReplaceTypeSpectra), loadString(kStrReplaceTypeAccelerograms)},
        pRecordType);
    QGroupBox* pScopeBox = radioButtonGroup(
        this, loadString(kStrReplaceScopeGroup),
        {loadString(kStrReplaceScopePage), loadString(kStrReplaceScopeSelected), loadString(kStrReplaceScopeAllPages)},
        pScope);
    pCase = new QCheckBox(loadString(kStrReplaceCaseInsensitive), this);
    // OnOK takes the place of accepting, which is why Apply does not close the dialog.
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrScaleApply),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    pApply = acceptButton(pButtons);

    auto* pFields = new QGridLayout;
    pFields->addWidget(new QLabel(loadString(kStrReplaceFindLabel), this), 0, 0);
    pFields->addWidget(pFind, 0, 1);
    pFields->addWidget(new QLabel(loadString(kStrReplaceWithLabel), this), 1, 0);
    pFields->addWidget(pReplace, 1, 1);
    auto* pGroups = new QHBoxLayout;
    pGroups->addWidget(pTypeBox);
    pGroups->addWidget(pScopeBox);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pFields);
    pLayout->addLayout(pGroups);
    pLayout->addWidget(pCase);
    pLayout->addWidget(pButtons);
}

int CReplaceNamesDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CReplaceNamesDlg::OnInitDialog()
{
    pFind->setText(memory.strFind);
    pReplace->setText(memory.strReplace);
    // The stored numbers are button ids; OnOK writes checkedId back into the same fields.
    checkRadioButton(pRecordType, memory.nRecordType);
    checkRadioButton(pScope, memory.nScope);
    pCase->setChecked(memory.bCaseInsensitive);
}

void CReplaceNamesDlg::OnOK()
{
    // The inputs are stored before fnApply runs, so the replacement works on the current inputs
    // and the next opening shows them.
    memory.strFind = pFind->text();
    memory.strReplace = pReplace->text();
    // checkedId gives -1 when no button in the group is checked.
    memory.nRecordType = pRecordType->checkedId();
    memory.nScope = pScope->checkedId();
    memory.bCaseInsensitive = pCase->isChecked();
    // With no function given, Apply only stores the inputs.
    if (fnApply)
        fnApply(memory);
}
