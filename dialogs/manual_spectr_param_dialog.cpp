/*
 * Asks for the name, damping in percent and data type of a manually entered spectrum, kept in
 * params. The name default is loaded from the string table; the damping and type start from
 * params' own defaults. OK accepts the damping text or reports its prompt to a sink or a warning
 * box. ask runs the dialog modally and returns the parameters on OK, nullopt otherwise.
 */
#include "dialogs/manual_spectr_param_dialog.h"

#include "core/numeric_field.h"
#include "core/string_resources.h"
#include "plot/plot_view_strings.h"
#include "ui/float_edit.h"
#include "ui/dialog_buttons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

CManualSpectrParamDialog::CManualSpectrParamDialog(QWidget* pParent) : QDialog(pParent)
{
    params.strName = loadString(kStrManualSpectrumName);
    setWindowTitle(loadString(kStrManualParamTitle));

    pNameEdit = new QLineEdit(params.strName, this);
    pDampingEdit = new CFloatEdit(this);
    QString strDamping;
    (void)DDX_TextDouble(FieldExchange::Show, strDamping, params.dDamping);
    pDampingEdit->setFieldText(strDamping);
    pTypeCombo = new QComboBox(this);
    // The item order defines nDataType: 0 acceleration, 1 velocity, 2 displacement. That is why
    // the current index is set from, and stored back into, params.nDataType.
    for (unsigned nId : {kStrQuantityAcceleration, kStrQuantityVelocity, kStrQuantityDisplacement})
        pTypeCombo->addItem(loadString(nId));
    pTypeCombo->setCurrentIndex(params.nDataType);

    auto* pGrid = new QGridLayout;
    pGrid->addWidget(new QLabel(loadString(kStrManualName), this), 0, 0);
    pGrid->addWidget(pNameEdit, 0, 1, 1, 2);
    pGrid->addWidget(new QLabel(loadString(kStrManualDamping), this), 1, 0);
    pGrid->addWidget(pDampingEdit, 1, 1);
    pGrid->addWidget(new QLabel(loadString(kStrManualPercent), this), 1, 2);
    pGrid->addWidget(new QLabel(loadString(kStrManualDataType), this), 2, 0);
    pGrid->addWidget(pTypeCombo, 2, 1, 1, 2);

    auto* pButtons = acceptCancelButtons(this, loadString(kStrOkButton), loadString(kStrCancelButton));

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pGrid);
    pLayout->addWidget(pButtons);
}

void CManualSpectrParamDialog::accept()
{
    if (!confirmNumericFields({pDampingEdit}))
        return;
    // Commas are read as points. The exchange starts from the current damping, so a refused text
    // leaves params unchanged; name, type and damping are all written only after the damping is
    // accepted.
    QString strText = pDampingEdit->text().trimmed();
    strText.replace(u',', u'.');
    double dDamping = params.dDamping;
    const unsigned nPrompt = DDX_TextDouble(FieldExchange::Save, strText, dDamping);
    if (nPrompt != 0) {
        const QString strMessage = loadString(nPrompt);
        // The sink, when set, receives the message in place of the warning box. In both cases the
        // dialog stays open with the damping field focused and selected.
        if (fnMessageSink)
            fnMessageSink(strMessage);
        else
            QMessageBox::warning(this, windowTitle(), strMessage);
        pDampingEdit->setFocus();
        pDampingEdit->selectAll();
        return;
    }
    params.dDamping = dDamping;
    params.strName = pNameEdit->text();
    params.nDataType = pTypeCombo->currentIndex();
    QDialog::accept();
}

// A dialog on the stack for one modal run; Cancel or the close box gives nullopt, and OK gives the
// parameters accepted above.
std::optional<ManualSpectrumParams> CManualSpectrParamDialog::ask(QWidget* pParent)
{
    CManualSpectrParamDialog dialog(pParent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.parameters();
}
