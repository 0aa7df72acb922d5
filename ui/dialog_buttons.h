#pragma once
// The button row most dialogs end with: the accepting button (the default, Enter presses it)
// and Cancel, wired to the dialog's accept and reject (overrides included); optionally Help.
#include <QString>

#include <functional>

class QDialog;
class QDialogButtonBox;
class QPushButton;

// A button box owned by pDialog; the caller adds further buttons and places it in its layout.
// With fnAccept the accepting button runs it instead of the dialog's accept (a handler that
// checks the fields and accepts only when they hold).
QDialogButtonBox* acceptCancelButtons(QDialog* pDialog, const QString& strAccept, const QString& strCancel,
                                      std::function<void()> fnAccept = {});

// The accepting button and Cancel of a row made by acceptCancelButtons.
QPushButton* acceptButton(const QDialogButtonBox* pButtons);
QPushButton* cancelButton(const QDialogButtonBox* pButtons);

// Adds Help to the row of pDialog: it opens the help file at topic nTopicId.
QPushButton* addHelpButton(QDialog* pDialog, QDialogButtonBox* pButtons, const QString& strHelp, unsigned nTopicId);
// F1 anywhere in pDialog opens the help file at topic nTopicId.
void addHelpKey(QDialog* pDialog, unsigned nTopicId);

// Widens pDialog, once its caption is set, so that a window manager's title bar shows the whole
// caption beside its buttons.
void fitWidthToCaption(QDialog* pDialog);
