#include "ui/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* acceptCancelButtons(QDialog* pDialog, const QString& strAccept, const QString& strCancel)
{
    auto* pButtons = new QDialogButtonBox(pDialog);
    pButtons->addButton(strAccept, QDialogButtonBox::AcceptRole)->setDefault(true);
    pButtons->addButton(strCancel, QDialogButtonBox::RejectRole);
    // Called through the pointer to member, accept and reject reach the dialog's overrides.
    QObject::connect(pButtons, &QDialogButtonBox::accepted, pDialog, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::rejected, pDialog, &QDialog::reject);
    return pButtons;
}
