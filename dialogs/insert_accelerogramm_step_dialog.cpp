#include "dialogs/insert_accelerogramm_step_dialog.h"

#include "core/numeric_field.h"
#include "core/string_resources.h"
#include "io/spectrum_import_strings.h"
#include "ui/float_edit.h"
#include "ui/dialog_buttons.h"
#include "ui/window_title.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kStrInsertCaption = 25545;  // "Insert Time History Record..."
constexpr unsigned kStrTimeStepLabel = 25700;  // "Time step: "

} // namespace

CInsertAccelerogrammStep::CInsertAccelerogrammStep(double dInitialStep, QWidget* pParent)
    : QDialog(pParent), dTimeStep(dInitialStep)
{
    setWindowTitle(loadString(kStrInsertCaption));
    fitWindowToTitle(*this);
    pStepEdit = new CFloatEdit(this);
    QString strStep;
    (void)DDX_TextDouble(FieldExchange::Show, strStep, dTimeStep);
    pStepEdit->setFieldText(strStep);
    pStepEdit->selectAll();

    auto* pButtons = acceptCancelButtons(this, loadString(kStrButtonOk), loadString(kStrButtonCancel));

    auto* pRow = new QHBoxLayout;
    pRow->addWidget(new QLabel(loadString(kStrTimeStepLabel), this));
    pRow->addWidget(pStepEdit, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pRow);
    pLayout->addWidget(pButtons);
}

void CInsertAccelerogrammStep::accept()
{
    if (!confirmNumericFields({pStepEdit}))
        return;
    // The field's check has accepted a whole number, commas read as points; the exchange reads
    // the same text with the point.
    QString strText = pStepEdit->text().trimmed();
    strText.replace(u',', u'.');
    const unsigned nPrompt = DDX_TextDouble(FieldExchange::Save, strText, dTimeStep);
    if (nPrompt != 0) {
        QMessageBox::warning(this, windowTitle(), loadString(nPrompt));
        pStepEdit->setFocus();
        pStepEdit->selectAll();
        return;
    }
    QDialog::accept();
}

std::optional<double> CInsertAccelerogrammStep::ask(QWidget* pParent, double dInitialStep)
{
    CInsertAccelerogrammStep dialog(dInitialStep, pParent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.dTimeStep;
}
