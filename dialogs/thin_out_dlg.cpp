/*
 * Dialog that lists the document's accelerogram curves and adds a thinned copy of each picked one
 * with the step typed in. exec refills the list from the records each time before showing, and OK
 * is enabled only while at least one listed curve is picked.
 */
#include "dialogs/thin_out_dlg.h"

#include "commands/accel_resample_commands.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/listed_curves.h"
#include "ops/accel_resample_strings.h"
#include "ops/accel_thinning.h"
#include "ops/accelerogram_samples.h"
#include "ops/response_spectra_strings.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"
#include "ui/non_negative_int_edit.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kThinOutDlgHelpTopic = 196;

} // namespace

CThinOutDlg::CThinOutDlg(CTremorDoc& doc, QWidget* pParent) : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrThinCaption));
    pList = new CCurveStyleListBox(this);
    // Several curves can be picked and thinned at once.
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pStep = new CNonNegativeIntEdit(this);
    pStep->setRange(kMinThinStep, kMaxThinStep);
    pStep->setFieldText(QString::number(kMinThinStep));
    auto* pBefore = new QLabel(loadString(kStrThinKeepEvery), this);
    pBefore->setBuddy(pStep);
    auto* pAfter = new QLabel(loadString(kStrThinPoints), this);
    QDialogButtonBox* pButtons =
        acceptCancelButtons(this, loadString(kStrThinOk), loadString(kStrButtonCancelText), [this] { OnOK(); });
    pOk = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kThinOutDlgHelpTopic);
    addHelpKey(this, kThinOutDlgHelpTopic);

    auto* pStepRow = new QHBoxLayout;
    pStepRow->addWidget(pBefore);
    pStepRow->addWidget(pStep);
    pStepRow->addWidget(pAfter);
    pStepRow->addStretch();
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList);
    pLayout->addLayout(pStepRow);
    pLayout->addWidget(pButtons);
    fitWidthToCaption(this);

    connect(pList, &QListWidget::itemSelectionChanged, this, &CThinOutDlg::OnListSelChange);
}

int CThinOutDlg::exec()
{
    // The list is rebuilt on each exec, so it matches the records at that moment.
    OnInitDialog();
    return QDialog::exec();
}

void CThinOutDlg::OnInitDialog()
{
    vecListed = accelerogramCurves(doc.pFirstRecord, true);
    {
        // Signals are blocked while filling; OnListSelChange then runs once with the final
        // selection.
        const QSignalBlocker block(pList);
        pList->fillCurves(doc.pFirstRecord, vecListed);
        // The first row is selected when the list has any; an empty list leaves OK disabled.
        if (pList->count() > 0)
            pList->setCurrentRow(0);
    }
    OnListSelChange();
    pList->setFocus();
}

void CThinOutDlg::OnListSelChange()
{
    pOk->setEnabled(!pickedListedCurves(*pList, vecListed).empty());
}

void CThinOutDlg::OnOK()
{
    // A step that fails its check keeps the dialog open.
    if (!pStep->confirmValue())
        return;
    (void)addThinnedAccelerograms(doc, pickedListedCurves(*pList, vecListed), CAccelThinningParams{pStep->value()});
    // The dialog is accepted whatever addThinnedAccelerograms returns.
    accept();
}
