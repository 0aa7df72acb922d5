/*
 * Builds, finds and extends the button row at the end of a dialog. acceptCancelButtons creates the
 * box with its two buttons and their connections. acceptButton and cancelButton find those buttons
 * again by role. The help button and the F1 key both send the dialog and a topic to openHelp, and
 * fitWidthToCaption hands the dialog to the window-wide measure of a title.
 */
#include "ui/dialog_buttons.h"

#include "ui/window_title.h"

#include "core/string_resources.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

QDialogButtonBox* acceptCancelButtons(QDialog* pDialog, const QString& strAccept, const QString& strCancel,
                                      std::function<void()> fnAccept)
{
    auto* pButtons = new QDialogButtonBox(pDialog);
    pButtons->addButton(strAccept, QDialogButtonBox::AcceptRole)->setDefault(true);
    pButtons->addButton(strCancel, QDialogButtonBox::RejectRole);
    // Called through the pointer to member, accept and reject reach the dialog's overrides.
    if (fnAccept)
        QObject::connect(pButtons, &QDialogButtonBox::accepted, pDialog, std::move(fnAccept));
    else
        QObject::connect(pButtons, &QDialogButtonBox::accepted, pDialog, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::rejected, pDialog, &QDialog::reject);
    return pButtons;
}

namespace {

QPushButton* firstOfRole(const QDialogButtonBox* pButtons, QDialogButtonBox::ButtonRole eRole)
{
    // Buttons are searched in the box's order and the first one with the role wins; nullptr comes
    // back when no button has the role or when that button is not a QPushButton.
    for (QAbstractButton* pButton : pButtons->buttons())
        if (pButtons->buttonRole(pButton) == eRole)
            return qobject_cast<QPushButton*>(pButton);
    return nullptr;
}

} // namespace

QPushButton* acceptButton(const QDialogButtonBox* pButtons)
{
    return firstOfRole(pButtons, QDialogButtonBox::AcceptRole);
}

QPushButton* cancelButton(const QDialogButtonBox* pButtons)
{
    return firstOfRole(pButtons, QDialogButtonBox::RejectRole);
}

QPushButton* addHelpButton(QDialog* pDialog, QDialogButtonBox* pButtons, const QString& strHelp, unsigned nTopicId)
{
    QPushButton* pHelp = pButtons->addButton(strHelp, QDialogButtonBox::HelpRole);
    // The lambda captures the dialog pointer and the topic by value, and with pDialog as the
    // context it never runs after the dialog is gone.
    QObject::connect(pHelp, &QPushButton::clicked, pDialog, [pDialog, nTopicId] { openHelp(pDialog, nTopicId); });
    return pHelp;
}

void addHelpKey(QDialog* pDialog, unsigned nTopicId)
{
    // As a child of the dialog, the shortcut fires while the dialog's window is active and is
    // deleted along with the dialog.
    auto* pF1 = new QShortcut(QKeySequence::HelpContents, pDialog);
    QObject::connect(pF1, &QShortcut::activated, pDialog, [pDialog, nTopicId] { openHelp(pDialog, nTopicId); });
}

void fitWidthToCaption(QDialog* pDialog)
{
    // One measure of a title for every window: the title bar's bold font, not the dialog's.
    fitWindowToTitle(*pDialog);
}
