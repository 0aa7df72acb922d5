/*
 * Lets the user pick two of the page's listed spectra and turns them into one spectrum with
 * frequency-dependent damping. The constructor builds the list, the Create button and help. exec
 * calls OnInitDialog each time, which refills the list and leaves Create disabled until exactly
 * two rows are selected. OnCreate maps the selected rows back to curve references through
 * vecListed, then checks the two dampings and that both curves have one quantity. Only then does
 * it hand the pair to addFrequencyDependentSpectrum; any refusal shows an error and keeps the
 * dialog open.
 */
#include "dialogs/frequency_dependent_damping_dialog.h"

#include "commands/damping_operations_commands.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/damping_interpolation_dialog.h"
#include "io/spectrum_import_strings.h"
#include "ops/damping_operations_strings.h"
#include "ops/frequency_dependent_damping.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"
#include "ui/window_title.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kFrequencyDependentDampingDialogHelpTopic = 174;

} // namespace

CFrequencyDependentDampingDialog::CFrequencyDependentDampingDialog(CTremorDoc& doc, QWidget* pParent)
    : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrFrequencyDependentDampingCaption));
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Create is enabled only while exactly two rows are selected; one or three selected rows
    // disable it.
    connect(pList, &QListWidget::itemSelectionChanged, this,
            [this] { pCreate->setEnabled(pList->selectedItems().size() == 2); });
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrDampingCreate),
                                                     loadString(kStrButtonCancelText), [this] { OnCreate(); });
    pCreate = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kFrequencyDependentDampingDialogHelpTopic);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(loadString(kStrSpectraLabel), this));
    pLayout->addWidget(pList);
    pLayout->addWidget(pButtons);
    // The list is short; the long title sets the width.
    fitWindowToTitle(*this);
}

int CFrequencyDependentDampingDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CFrequencyDependentDampingDialog::OnInitDialog()
{
    // vecListed holds the curve references in list order, so OnCreate can map selected rows back
    // to curves; it must be refreshed together with the list.
    vecListed = frequencyDependentDampingCurves(doc.pFirstRecord);
    pList->fillCurves(doc.pFirstRecord, vecListed);
    pList->clearSelection();
    pCreate->setEnabled(false);
}

void CFrequencyDependentDampingDialog::keyPressEvent(QKeyEvent* pEvent)
{
    // Enter goes straight to OnCreate, so its checks run whatever state the Create button is in.
    if (pEvent->key() == Qt::Key_F1)
        openHelp(this, kFrequencyDependentDampingDialogHelpTopic);
    else if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter)
        OnCreate();
    else
        QDialog::keyPressEvent(pEvent);
}

void CFrequencyDependentDampingDialog::OnCreate()
{
    const std::vector<CurveRef> vecPicked = selectedListCurves(*pList, vecListed);
    const std::vector<float> vecDampings = curveDampings(doc.pFirstRecord, vecPicked);
    // A nonzero result is the string id of the refusal, which is shown as it stands.
    if (const unsigned nRefusal = checkFrequencyDependentDamping(vecDampings); nRefusal != 0) {
        QMessageBox::critical(this, loadString(kStrCaptionError), loadString(nRefusal));
        return;
    }
    if (const unsigned nMixed = sameQuantityError(findPickedCurves(doc.pFirstRecord, vecPicked)); nMixed != 0) {
        QMessageBox::critical(this, loadString(kStrCaptionError), loadString(nMixed));
        return;
    }
    (void)addFrequencyDependentSpectrum(doc, vecPicked, [this] { return askKeepDoubtfulSpectrum(this); });
    accept();
}
