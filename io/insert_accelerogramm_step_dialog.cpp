/*
 * A dialog that asks for the time step of a single-column file read as a time history. The
 * constructor opens the field on the step remembered in CAccelImportChoices. ask replaces that
 * start value and returns the step accepted. acceptStep checks the field before closing. timeStep
 * stores the step as the remembered one.
 */
#include "io/insert_accelerogramm_step_dialog.h"

#include "core/numeric_field.h"
#include "core/string_resources.h"
#include "io/accel_import_choices.h"
#include "io/accel_import_strings.h"
#include "io/spectrum_import_strings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include <cmath>

CInsertAccelerogrammStep::CInsertAccelerogrammStep(QWidget* pParent)
    : QDialog(pParent), dTimeStep(CAccelImportChoices::instance().dLastInsertTimeStep)
{
    setWindowTitle(loadString(kStrInsertStepCaption));
    // dTimeStep is already set by the initializer list, so the field opens on the remembered step.
    pStep = new QLineEdit(formatFieldDouble(dTimeStep), this);
    auto* pFields = new QFormLayout;
    pFields->addRow(loadString(kStrInsertStepLabel), pStep);
    auto* pButtons = new QDialogButtonBox(this);
    pButtons->addButton(loadString(kStrAccelButtonOk), QDialogButtonBox::AcceptRole);
    pButtons->addButton(loadString(kStrAccelButtonCancel), QDialogButtonBox::RejectRole);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CInsertAccelerogrammStep::acceptStep);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pFields);
    pLayout->addWidget(pButtons);
}

float CInsertAccelerogrammStep::timeStep()
{
    CAccelImportChoices::instance().dLastInsertTimeStep = dTimeStep;
    return static_cast<float>(dTimeStep);
}

std::optional<double> CInsertAccelerogrammStep::ask(QWidget* pParent, double dInitialStep)
{
    CInsertAccelerogrammStep dialog(pParent);
    // ask never calls timeStep, so a step accepted through it is not stored as the last one.
    dialog.dTimeStep = dInitialStep;
    dialog.pStep->setText(formatFieldDouble(dInitialStep));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.dTimeStep;
}

void CInsertAccelerogrammStep::acceptStep()
{
    // The field reads as the single-precision field of the program: "," stands for ".".
    const double dStep = floatEditValue(pStep->text());
    // The negated comparison also refuses NaN, which fails every comparison. isfinite then refuses
    // infinity. On a refusal the dialog stays open with the focus back in the field.
    if (!(dStep > 0.0) || !std::isfinite(dStep)) {
        QMessageBox::critical(this, loadString(kStrCaptionError), loadString(kStrEnterPositiveTimeStep));
        pStep->setFocus();
        return;
    }
    dTimeStep = dStep;
    accept();
}
