/*
 * Runs a modal dialog that asks for one new damping percentage to apply to the spectra whose
 * labels are passed in. The constructor builds a list with no selection, the value field and
 * OK/Cancel buttons whose accept path goes through OnOK. exec fills the list and sets the field's
 * range just before showing. OnOK either keeps the dialog open with a message and the field
 * reselected, or stores the value in fDamping and accepts; damping() therefore stays -1 unless OK
 * succeeded.
 */
#include "dialogs/dampfing_coefficient_set_dialog.h"

#include "dialogs/curve_label_list.h"

#include "core/string_resources.h"
#include "io/spectrum_import_strings.h"
#include "ops/curve_damping.h"
#include "ops/damping_operations_strings.h"
#include "ops/response_spectra_strings.h"
#include "ui/dialog_buttons.h"
#include "ui/float_edit.h"
#include "ui/qt_export_questions.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>


CDampfingCoefficientSetDialog::CDampfingCoefficientSetDialog(const QStringList& labels, QWidget* pParent)
    : QDialog(pParent), listTexts(labels)
{
    setWindowTitle(loadString(kStrSetDampingCaption));
    pList = new QListWidget(this);
    // The list only shows the affected spectra, since the one value applies to all of them, so
    // rows cannot be picked.
    pList->setSelectionMode(QAbstractItemView::NoSelection);
    pValue = new CFloatEdit(this);
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrButtonOkText),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    auto* pValueRow = new QHBoxLayout;
    pValueRow->addWidget(new QLabel(loadString(kStrNewDampingValueLabel), this));
    pValueRow->addWidget(pValue);
    pValueRow->addWidget(new QLabel(loadString(kStrRangePercent), this));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(loadString(kStrSelectedSpectra), this));
    pLayout->addWidget(pList);
    pLayout->addLayout(pValueRow);
    pLayout->addWidget(pButtons);
}

int CDampfingCoefficientSetDialog::exec()
{
    // The list is filled here rather than in the constructor, so every exec shows the labels given
    // at construction.
    OnInitDialog();
    return QDialog::exec();
}

void CDampfingCoefficientSetDialog::OnInitDialog()
{
    fillCurveLabelList(*pList, listTexts);
    pValue->setRange(0.0f, 100.0f);
}

void CDampfingCoefficientSetDialog::OnOK()
{
    const auto refuse = [this](unsigned nStringId) {
        // A plain box under the program's name, as the ZPA dialog's refusals.
        CQtExportQuestions::showMessageBox(this, loadString(nStringId), QStringLiteral("Tremor-QS"),
                                           UserQuestions::Icon::None);
        pValue->selectAll();
        pValue->setFocus();
    };
    // Blank text, including text of spaces only, gets its own "not defined" message before any
    // parsing.
    if (pValue->text().trimmed().isEmpty()) {
        refuse(kStrNewDampingNotDefined);
        return;
    }
    // A text that is no number ("e", "1e+") is refused, not read as 0.
    const float fValue = pValue->value();
    // Text that holds no number and a number that isDampingInRange rejects both get the same
    // "incorrect" message.
    if (!pValue->holdsNumber() || !isDampingInRange(fValue)) {
        refuse(kStrNewDampingIncorrect);
        return;
    }
    // fDamping is written only here, right before accept.
    fDamping = fValue;
    accept();
}
