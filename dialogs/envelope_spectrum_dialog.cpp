/*
 * Builds a dialog that lists the page's shown spectra, with a repeat-count row and Generate,
 * Cancel and Help buttons, and passes the selected curves to addEnvelopeSpectrum. exec first runs
 * OnInitDialog, which refills the list from the document, selects every curve and may call OnOK at
 * once when the repeat state takes an automatic run. When that run is accepted, exec returns
 * without showing the dialog. Cancel ends the repeat and shows the count again.
 */
#include "dialogs/envelope_spectrum_dialog.h"

#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/listed_curves.h"
#include "dialogs/repeat_count_row.h"
#include "ops/common_frequency_set.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_statistics_strings.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kEnvelopeSpectrumDialogHelpTopic = 157;

} // namespace

CEnvelopeSpectrumDialog::CEnvelopeSpectrumDialog(CTremorDoc& doc, QWidget* pParent) : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrEnvelopeCaption));
    fitWidthToCaption(this);
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Generate stays enabled only while two or more curves are selected.
    connect(pList, &QListWidget::itemSelectionChanged, this,
            [this] { pGenerate->setEnabled(pList->selectedItems().size() >= 2); });
    pRepeat = new CRepeatCountRow(this);
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrVdGenerate),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    pGenerate = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kEnvelopeSpectrumDialogHelpTopic);
    addHelpKey(this, kEnvelopeSpectrumDialogHelpTopic);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList);
    pLayout->addWidget(pRepeat);
    pLayout->addWidget(pButtons);
}

int CEnvelopeSpectrumDialog::exec()
{
    // If OnInitDialog already generated and accepted, the modal loop is skipped and Accepted is
    // returned. A refused automatic run falls through and shows the dialog.
    OnInitDialog();
    if (bGeneratedAtOnce && result() == QDialog::Accepted)
        return result();
    return QDialog::exec();
}

void CEnvelopeSpectrumDialog::OnInitDialog()
{
    vecListed = shownCurves(doc.pFirstRecord, CRecord::kSpectra);
    pList->fillCurves(doc.pFirstRecord, vecListed);
    pList->selectAll();
    pGenerate->setEnabled(vecListed.size() >= 2);
    // Reset to Rejected first, so that exec sees Accepted only when the automatic OnOK below
    // accepted.
    setResult(QDialog::Rejected);
    bGeneratedAtOnce = repeat.takeAutomaticRun();
    pRepeat->showCount(repeat.nCount);
    if (bGeneratedAtOnce)
        OnOK();
}

void CEnvelopeSpectrumDialog::OnOK()
{
    // An unconfirmed count keeps the dialog open without generating. The confirmed count is stored
    // before generating, so the repeat state holds it whatever the outcome.
    if (!pRepeat->confirmCount())
        return;
    repeat.nCount = pRepeat->count();
    // A refusal (different dampings) leaves the dialog open for another choice.
    if (addEnvelopeSpectrum(doc, pickedListedCurves(*pList, vecListed)) > 0)
        accept();
}

void CEnvelopeSpectrumDialog::reject()
{
    // The repeat is ended before the row is refreshed, so the row shows the count as it is after
    // ending.
    repeat.end();
    pRepeat->showCount(repeat.nCount);
    QDialog::reject();
}
