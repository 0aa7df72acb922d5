/*
 * Runs the velocity/displacement dialog over the document. Each exec refills the list from the
 * document's shown accelerograms and sets the two boxes from bVelocity and bDisplacement, so a
 * reused dialog starts with the last choice. Every toggle and every selection change goes through
 * updateFields, which copies the boxes back into those flags and enables or disables Apply.
 * OnApply turns the selected rows into curve references through vecListed, whose order matches the
 * rows filled from it, and passes them to addVelocityDisplacementSeries.
 */
#include "dialogs/accel_to_vel_or_displ_dlg.h"

#include "commands/accel_veldisp_filter_commands.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/listed_curves.h"
#include "ops/accel_veldisp_filter_strings.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"
#include "ops/scale_spectrum_strings.h"
#include "ops/velocity_displacement_spectrum.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kAccelToVelOrDisplDlgHelpTopic = 197;

} // namespace

CAccelToVelOrDisplDlg::CAccelToVelOrDisplDlg(CTremorDoc& document, QWidget* pParent) : QDialog(pParent), doc(document)
{
    setWindowTitle(loadString(kStrVelDispCaption));
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pVelocity = new QCheckBox(loadString(kStrVelDispGetVelocity), this);
    pDisplacement = new QCheckBox(loadString(kStrVelDispGetDisplacement), this);
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrScaleApply),
                                                     loadString(kStrButtonCancelText), [this] { OnApply(); });
    pApply = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kAccelToVelOrDisplDlgHelpTopic);
    addHelpKey(this, kAccelToVelOrDisplDlgHelpTopic);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList);
    pLayout->addWidget(pVelocity);
    pLayout->addWidget(pDisplacement);
    pLayout->addWidget(pButtons);
    fitWidthToCaption(this);

    for (QCheckBox* pBox : {pVelocity, pDisplacement})
        connect(pBox, &QCheckBox::toggled, this, [this] { updateFields(); });
    connect(pList, &QListWidget::itemSelectionChanged, this, [this] { updateFields(); });
}

int CAccelToVelOrDisplDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CAccelToVelOrDisplDlg::OnInitDialog()
{
    vecListed = shownCurves(doc.pFirstRecord, CRecord::kAccelerograms);
    {
        // Blocked so that filling the list and selecting the first row do not call updateFields on
        // every change; the single call after the boxes are set does that work.
        const QSignalBlocker blocker(pList);
        pList->fillCurves(doc.pFirstRecord, vecListed);
        if (pList->count() > 0)
            pList->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    }
    pVelocity->setChecked(bVelocity);
    pDisplacement->setChecked(bDisplacement);
    updateFields();
    pList->setFocus();
}

void CAccelToVelOrDisplDlg::updateFields()
{
    bVelocity = pVelocity->isChecked();
    bDisplacement = pDisplacement->isChecked();
    // Example: one row selected with both boxes clear leaves Apply disabled, and checking either
    // box enables it.
    pApply->setEnabled(!pList->selectedItems().isEmpty() && (bVelocity || bDisplacement));
}

void CAccelToVelOrDisplDlg::OnApply()
{
    // Read again so that the flags match the boxes even when no signal has run since the last
    // change.
    updateFields();
    const std::vector<CurveRef> vecPicked = pickedListedCurves(*pList, vecListed);
    if (!vecPicked.empty())
        (void)addVelocityDisplacementSeries(doc, vecPicked, CVelocityDisplacementParams{bVelocity, bDisplacement});
    accept();
}
