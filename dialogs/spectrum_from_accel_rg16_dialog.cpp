/*
 * Builds spectra with frequency-dependent damping from selected accelerograms. fillRecordList
 * chooses the curves (only plotted ones while the box is ticked) and relabels the rows with their
 * RG 1.61 text. The frequency-set group collects the frequency range, and OnOK hands the chosen
 * curves and fields to addRg161Spectra. The Build button follows the selection.
 */
#include "dialogs/spectrum_from_accel_rg16_dialog.h"

#include "commands/spectrum_operation_commands.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "ops/frequency_lists.h"
#include "ops/response_spectra_strings.h"
#include "ops/rg161_damping.h"
#include "ui/curve_style_list_box.h"
#include "dialogs/frequency_set_group.h"
#include "ui/dialog_buttons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The kind names' string ids are consecutive from kStrRgKindLinear, one per frequency kind, in the
// kind list's order.
QStringList rg16KindTexts()
{
    QStringList kinds;
    for (int i = 0; i < kFrequencyKindCount; ++i)
        kinds.push_back(loadString(kStrRgKindLinear + static_cast<unsigned>(i)));
    return kinds;
}

} // namespace

CSpectrumFromAccelRG16::CSpectrumFromAccelRG16(CTremorDoc& doc, QWidget* pParent) : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrRgCaption));
    pList = new CCurveStyleListBox(this);
    // The dialog's list was never owner-drawn: its rows show their texts.
    pList->setOwnerDraw(false);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pOnlyPlotted = new QCheckBox(loadString(kStrRgOnlyPlotted), this);
    // The box starts ticked so the plotted accelerograms are offered first; OnInitDialog unticks
    // it when none are plotted.
    pOnlyPlotted->setChecked(true);
    pFrequencySet = new CFrequencySetGroup(loadString(kStrRgFrequencyGroup), loadString(kStrRgOptions),
                                           loadString(kStrRgPrototype), rg16KindTexts(), this);
    pFrequencySet->setLastUsedHandler([this] { restoreLastUsedSet(); });
    QDialogButtonBox* pButtons =
        acceptCancelButtons(this, loadString(kStrRgBuild), loadString(kStrRgCancel), [this] { OnOK(); });
    pBuild = acceptButton(pButtons);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList);
    pLayout->addWidget(pOnlyPlotted);
    pLayout->addWidget(pFrequencySet);
    pLayout->addWidget(pButtons);

    connect(pOnlyPlotted, &QCheckBox::clicked, this, &CSpectrumFromAccelRG16::OnOnlyPlottedClicked);
    connect(pList, &QListWidget::itemSelectionChanged, this, &CSpectrumFromAccelRG16::OnSelectionChanged);
}

int CSpectrumFromAccelRG16::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CSpectrumFromAccelRG16::OnInitDialog()
{
    fillRecordList();
    // With nothing plotted, the list is refilled with every accelerogram of the page, and the
    // unticked box shows that.
    if (vecListed.empty()) {
        pOnlyPlotted->setChecked(false);
        fillRecordList();
    }
    pFrequencySet->setPrototypeNames(prototypeCurveNames(doc.pFirstRecord));
    if (pList->count() > 0)
        pList->item(0)->setSelected(true);
    // Starts from default range fields with the prototype list disabled, then notifies the group
    // of the kind shown and puts focus on the kind list.
    pFrequencySet->showFields(CFrequencyRangeFields());
    pFrequencySet->setPrototypeListEnabled(false);
    pFrequencySet->onKindChanged();
    pFrequencySet->focusKindList();
    OnSelectionChanged();
}

void CSpectrumFromAccelRG16::fillRecordList()
{
    vecListed = rg161Curves(doc.pFirstRecord, pOnlyPlotted->isChecked());
    pList->fillCurves(doc.pFirstRecord, vecListed);
    for (int i = 0; i < pList->count(); ++i) {
        // Relies on fillCurves adding one row per entry of vecListed, in the same order; a row
        // whose record is not found keeps the text fillCurves gave it.
        const CurveRef& ref = vecListed[static_cast<std::size_t>(i)];
        if (const CRecord* pRecord = findRecordById(doc.pFirstRecord, ref.nRecordId))
            pList->item(i)->setText(rg161ListText(*pRecord, ref.nCurve));
    }
}

void CSpectrumFromAccelRG16::OnOnlyPlottedClicked()
{
    fillRecordList();
    // Refilling drops the selection, so the first row is selected again and the Build button is
    // updated.
    if (pList->count() > 0)
        pList->item(0)->setSelected(true);
    OnSelectionChanged();
}

void CSpectrumFromAccelRG16::OnSelectionChanged()
{
    pBuild->setEnabled(!pList->selectedItems().isEmpty());
}

void CSpectrumFromAccelRG16::restoreLastUsedSet()
{
    // The remembered set is shown and computed with, not only named: see rg161Spectra.
    pFrequencySet->showFields(lastUsedFields(doc.calcSettings));
}

void CSpectrumFromAccelRG16::OnOK()
{
    const std::optional<CFrequencyRangeFields> fields = pFrequencySet->readFields();
    if (!fields)
        return;
    std::vector<CurveRef> vecChosen;
    for (int i = 0; i < pList->count() && i < static_cast<int>(vecListed.size()); ++i)
        if (pList->item(i)->isSelected())
            vecChosen.push_back(vecListed[static_cast<std::size_t>(i)]);
    if (vecChosen.empty())
        return;
    const CRg161Outcome outcome = addRg161Spectra(doc, vecChosen, *fields);
    // A nonzero refusal is a string id; the warning is shown and the dialog stays open so the
    // input can be changed.
    if (outcome.nRefusal != 0) {
        QMessageBox::warning(this, loadString(kStrCaptionWrongData), loadString(outcome.nRefusal), QMessageBox::Ok);
        return;
    }
    accept();
}
