/*
 * Edits the generator's frequency scale through the session: a Default or User mode and three
 * numbers bound to dValues through CBoundFields. OnInitDialog reads the mode and values from the
 * session, checks the matching radio button and loads the fields. OnOK saves the fields back into
 * dValues and sends the mode and values to setScale. On refusal it shows the library's message and
 * focuses the field that the error code points at.
 */
#include "dialogs/frequency_scale_dialog.h"

#include "dialogs/generation_page_parts.h"
#include "dialogs/generation_window_strings.h"

#include "core/string_resources.h"
#include "generation/generation_session.h"
#include "ui/dialog_buttons.h"
#include "ui/float_edit.h"
#include "ui/qt_export_questions.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

CFrequencyScaleDialog::CFrequencyScaleDialog(CGenerationSession* pGenerationSession, QWidget* pParent)
    : QDialog(pParent), pSession(pGenerationSession)
{
    setWindowTitle(loadString(kStrFrequencyScaleCaption));
    pDefault = new QRadioButton(loadString(kStrScaleDefault), this);
    pUser = new QRadioButton(loadString(kStrScaleUser), this);
    pMinimum = new CFloatEdit(this);
    pMaximum = new CFloatEdit(this);
    pSpacing = new CFloatEdit(this);
    // dValues holds minimum, maximum and spacing in this order, and the error-field lookup in OnOK
    // relies on the same order.
    fields.bind(pMinimum, &dValues[0]);
    fields.bind(pMaximum, &dValues[1]);
    fields.bind(pSpacing, &dValues[2]);
    connect(pDefault, &QRadioButton::clicked, this, [this] { enableFields(); });
    connect(pUser, &QRadioButton::clicked, this, [this] { enableFields(); });
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrButtonOkText),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });

    const QString strHz = loadString(kStrBuiltInFrequencyUnit);
    auto* pGrid = new QGridLayout;
    addFieldRow(pGrid, 0, loadString(kStrScaleMinFrequency), pMinimum, strHz);
    addFieldRow(pGrid, 1, loadString(kStrScaleMaxFrequency), pMaximum, strHz);
    addFieldRow(pGrid, 2, loadString(kStrScaleSpacing), pSpacing, loadString(kStrRangePercent));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pDefault);
    pLayout->addWidget(pUser);
    pLayout->addLayout(pGrid);
    pLayout->addWidget(pButtons);
    fitWidthToCaption(this);
}

int CFrequencyScaleDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CFrequencyScaleDialog::OnInitDialog()
{
    int nMode = 0;
    // A library that cannot tell its scale leaves no mode chosen and zeros in the fields.
    if (pSession->getScale(&nMode, dValues))
        (nMode != 0 ? pUser : pDefault)->setChecked(true);
    fields.load();
    enableFields();
}

void CFrequencyScaleDialog::enableFields()
{
    // The fields follow the User button, so choosing Default greys them out but keeps their
    // values.
    for (CFloatEdit* pEdit : {pMinimum, pMaximum, pSpacing})
        pEdit->setEnabled(pUser->isChecked());
}

void CFrequencyScaleDialog::OnOK()
{
    // A field that holds no number has already shown its prompt and taken the focus, so the dialog
    // stays open.
    if (!fields.save(this))
        return;
    // Neither mode chosen: the scale could not be read, so there is nothing to set.
    if (!pDefault->isChecked() && !pUser->isChecked()) {
        reject();
        return;
    }
    const int nMode = pUser->isChecked() ? 1 : 0;
    int nCode = 0;
    QString strMessage;
    if (pSession->setScale(nMode, dValues, &nCode, &strMessage)) {
        accept();
        return;
    }
    CQtExportQuestions::showMessageBox(this, strMessage, loadString(kStrCaptionError), UserQuestions::Icon::Error);
    CFloatEdit* const pFields[3] = {pMinimum, pMaximum, pSpacing};
    // The low 16 bits of the code number the refused field from 1. For example, 0x10002 masks to 2
    // and focuses the maximum field; any other number leaves the focus where it is.
    const int nNumber = nCode & 0xFFFF;
    if (nNumber >= 1 && nNumber <= 3)
        focusField(pFields[nNumber - 1]);
}
