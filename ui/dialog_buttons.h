#pragma once
// The button row most dialogs end with: the accepting button (the default, Enter presses it)
// and Cancel, wired to the dialog's accept and reject (overrides included).
#include <QString>

class QDialog;
class QDialogButtonBox;

// A button box owned by pDialog; the caller adds further buttons and places it in its layout.
QDialogButtonBox* acceptCancelButtons(QDialog* pDialog, const QString& strAccept, const QString& strCancel);
