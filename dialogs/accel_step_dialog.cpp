#include "dialogs/accel_step_dialog.h"

#include "core/string_resources.h"
#include "io/accel_import_strings.h"
#include "io/accel_step_fields.h"
#include "io/accelerogram_record.h"
#include "io/spectrum_import_strings.h"
#include "ui/dialog_buttons.h"
#include "ui/window_title.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Help topic of the dialog (its template id).
constexpr unsigned kAccelStepDialogHelpTopic = 142;

} // namespace

CAccelStepDialog::CAccelStepDialog(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(loadString(kStrAccelStepCaption));
    fitWindowToTitle(*this);
    pInfo = new QPlainTextEdit(this);
    pInfo->setReadOnly(true);
    // The message is read, not edited: the focus goes to the step.
    pInfo->setFocusPolicy(Qt::NoFocus);
    pInfo->setMaximumHeight(70);
    // The message stands centred in its field, as a caption of the two values below it.
    QTextOption centred = pInfo->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    pInfo->document()->setDefaultTextOption(centred);
    pStep = new QLineEdit(this);
    pDuration = new QLineEdit(this);
    connect(pStep, &QLineEdit::textEdited, this, &CAccelStepDialog::stepEdited);
    connect(pDuration, &QLineEdit::textEdited, this, &CAccelStepDialog::durationEdited);

    auto* pFields = new QFormLayout;
    pFields->addRow(loadString(kStrAccelStepLabel), pStep);
    pFields->addRow(loadString(kStrAccelDurationLabel), pDuration);

    // OK and Help only: the file's values are read, and the reader needs a step to go on.
    auto* pButtons = new QDialogButtonBox(this);
    QPushButton* pOk = pButtons->addButton(loadString(kStrAccelButtonOk), QDialogButtonBox::AcceptRole);
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, [this] { acceptStep(); });
    addHelpButton(this, pButtons, loadString(kStrAccelButtonHelp), kAccelStepDialogHelpTopic);
    addHelpKey(this, kAccelStepDialogHelpTopic);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pInfo);
    pLayout->addLayout(pFields);
    pLayout->addWidget(pButtons);
}

int CAccelStepDialog::exec()
{
    pInfo->setPlainText(QString(strInfo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    pStep->setText(strStep);
    pDuration->setText(strDuration);
    pStep->setFocus();
    return QDialog::exec();
}

std::optional<double> CAccelStepDialog::ask(QWidget* pParent, int nPointCount, const QString& strInfo)
{
    CAccelStepDialog dialog(pParent);
    dialog.nPointCount = nPointCount;
    dialog.strInfo = strInfo;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.dStep;
}

void CAccelStepDialog::reject()
{
    // Escape and the close box leave the dialog open: only OK with a step ends it.
}

void CAccelStepDialog::stepEdited(const QString& strText)
{
    if (bUpdating)
        return;
    strStep = strText;
    const CoupledFieldUpdate update = durationForStepText(strText, nPointCount);
    if (!update.bValid) {
        QMessageBox::critical(this, loadString(kStrCaptionError), loadString(kStrStepInvalid));
        return;
    }
    bUpdating = true;
    strDuration = update.strOther;
    pDuration->setText(strDuration);
    bUpdating = false;
}

void CAccelStepDialog::durationEdited(const QString& strText)
{
    if (bUpdating)
        return;
    strDuration = strText;
    const CoupledFieldUpdate update = stepForDurationText(strText, nPointCount);
    if (!update.bValid) {
        QMessageBox::critical(this, loadString(kStrCaptionError), loadString(kStrDurationInvalid));
        return;
    }
    bUpdating = true;
    strStep = update.strOther;
    pStep->setText(strStep);
    bUpdating = false;
}

void CAccelStepDialog::acceptStep()
{
    const std::optional<double> step = acceptedAccelStep(pStep->text());
    if (!step) {
        QMessageBox::critical(this, loadString(kStrCaptionError), loadString(kStrEnterPositiveStepOrDuration));
        pStep->setFocus();
        return;
    }
    // The times of the file's values must be finite floats, each greater than the one before.
    if (const QString strRefusal = stepDialogRefusal(static_cast<std::size_t>(std::max(nPointCount, 0)), *step);
        !strRefusal.isEmpty()) {
        QMessageBox::critical(this, loadString(kStrCaptionError), strRefusal);
        pStep->setFocus();
        pStep->selectAll();
        return;
    }
    dStep = *step;
    accept();
}
