/*
 * Lists the document's acceleration spectra in a multi-selection list, with two check boxes for
 * the results wanted. exec calls OnInitDialog on every run, refilling the list and vecListed,
 * selecting all rows and disabling Generate when nothing is listed. Generate runs OnOK, which
 * warns and stays open when no box is checked, otherwise adds the spectra for the selected rows
 * and closes. F1 opens the dialog's help topic.
 */
#include "dialogs/velocity_displacement_spectrum_dialog.h"

#include "commands/spectrum_operation_commands.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/spectrum_import_strings.h"
#include "ops/response_spectra_strings.h"
#include "ops/velocity_displacement_spectrum.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kVelocityDisplacementSpectrumDialogHelpTopic = 178;

} // namespace

CVelocityDisplacementSpectrumDialog::CVelocityDisplacementSpectrumDialog(CTremorDoc& doc, QWidget* pParent)
    : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrVdCaption));
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pVelocity = new QCheckBox(loadString(kStrVdVelocity), this);
    pDisplacement = new QCheckBox(loadString(kStrVdDisplacement), this);
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrVdGenerate),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    pGenerate = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kVelocityDisplacementSpectrumDialogHelpTopic);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList);
    pLayout->addWidget(pVelocity);
    pLayout->addWidget(pDisplacement);
    pLayout->addWidget(pButtons);
}

int CVelocityDisplacementSpectrumDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CVelocityDisplacementSpectrumDialog::OnInitDialog()
{
    // Row i of the list shows vecListed[i]; OnOK maps selected rows back through this order.
    vecListed = accelerationSpectrumCurves(doc.pFirstRecord);
    pList->fillCurves(doc.pFirstRecord, vecListed);
    pList->selectAll();
    pGenerate->setEnabled(!vecListed.empty());
}

void CVelocityDisplacementSpectrumDialog::keyPressEvent(QKeyEvent* pEvent)
{
    // F1 opens help instead of reaching the default key handling.
    if (pEvent->key() == Qt::Key_F1)
        openHelp(this, kVelocityDisplacementSpectrumDialogHelpTopic);
    else
        QDialog::keyPressEvent(pEvent);
}

void CVelocityDisplacementSpectrumDialog::OnOK()
{
    const CVelocityDisplacementParams params{pVelocity->isChecked(), pDisplacement->isChecked()};
    if (!params.bVelocity && !params.bDisplacement) {
        QMessageBox::warning(this, loadString(kStrCaptionWarning), loadString(kStrDefineResultType));
        return;
    }
    std::vector<CurveRef> vecPicked;
    // Bounded by both counts, so a list and vector of different lengths never index past either;
    // picked curves follow row order, not the order of selection.
    for (int i = 0; i < pList->count() && i < static_cast<int>(vecListed.size()); ++i)
        if (pList->item(i)->isSelected())
            vecPicked.push_back(vecListed[static_cast<std::size_t>(i)]);
    addVelocityDisplacementSpectra(doc, vecPicked, params);
    accept();
}
