#include "dialogs/insert_accelerogramm_step_dialog.h"

#include "core/finite_values.h"
#include "core/numeric_field.h"
#include "core/string_resources.h"
#include "io/accelerogram_record.h"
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

CInsertAccelerogrammStep::CInsertAccelerogrammStep(double dInitialStep, QWidget* pParent, int nSampleCount)
    : QDialog(pParent), dTimeStep(dInitialStep), nSamples(nSampleCount)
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
    double dTyped = dTimeStep;
    const unsigned nPrompt = DDX_TextDouble(FieldExchange::Save, strText, dTyped);
    QString strRefusal = nPrompt != 0 ? loadString(nPrompt) : QString();
    // The step goes on in single precision, and its times must be finite floats, each greater
    // than the one before. The field's range keeps the step itself within the float range; a
    // step that is not positive is the caller's to judge.
    if (nPrompt == 0 && nSamples > 0 && dTyped > 0.0 && fitsFloat(dTyped))
        strRefusal = stepDialogRefusal(static_cast<std::size_t>(nSamples), static_cast<double>(static_cast<float>(dTyped)));
    if (!strRefusal.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), strRefusal);
        pStepEdit->setFocus();
        pStepEdit->selectAll();
        return;
    }
    dTimeStep = dTyped;
    QDialog::accept();
}

std::optional<double> CInsertAccelerogrammStep::ask(QWidget* pParent, double dInitialStep, int nSampleCount)
{
    CInsertAccelerogrammStep dialog(dInitialStep, pParent, nSampleCount);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.dTimeStep;
}
