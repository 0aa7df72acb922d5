/*
 * Lets the user pick shown spectrum curves of the document and a valley width in percent, then
 * adds a valley-free copy of each picked curve to the document. exec refills the list from the
 * document before every run. vecListed is kept in the same order as the list's rows, so
 * pickedListedCurves can map the selected rows back to curves.
 */
#include "dialogs/eliminate_cavity_dialog.h"

#include "commands/spectrum_modification_commands.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/listed_curves.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_modification_strings.h"
#include "ops/spectrum_statistics_strings.h"
#include "ops/valley_removal.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"
#include "ui/int_edit.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kEliminateCavityDialogHelpTopic = 175;
constexpr int kDefaultWidthPercent = 15;

} // namespace

CEliminateCavityDialog::CEliminateCavityDialog(CTremorDoc& doc, QWidget* pParent) : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrValleyCaption));
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pWidth = new CIntEdit(this);
    pWidth->setRange(1, 99);
    pWidth->setMaximumWidth(60);
    pWidth->setFieldText(QString::number(kDefaultWidthPercent));
    // OnOK is given as the accept action, so Create validates first and closes the dialog only
    // through OnOK's own accept call.
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrCreate), loadString(kStrButtonCancelText),
                                                     [this] { OnOK(); });
    pCreate = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kEliminateCavityDialogHelpTopic);
    addHelpKey(this, kEliminateCavityDialogHelpTopic);

    auto* pWidthRow = new QHBoxLayout;
    pWidthRow->addWidget(new QLabel(loadString(kStrValleyWidthBefore), this));
    pWidthRow->addWidget(pWidth);
    pWidthRow->addWidget(new QLabel(loadString(kStrRangePercent), this));
    pWidthRow->addWidget(new QLabel(loadString(kStrValleyWidthAfter), this));
    pWidthRow->addStretch();
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList);
    pLayout->addLayout(pWidthRow);
    pLayout->addWidget(pButtons);
}

int CEliminateCavityDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CEliminateCavityDialog::OnInitDialog()
{
    vecListed = shownCurves(doc.pFirstRecord, CRecord::kSpectra);
    pList->fillCurves(doc.pFirstRecord, vecListed);
    pList->selectAll();
    // With no shown spectra there is nothing to copy, so Create stays disabled.
    pCreate->setEnabled(!vecListed.empty());
}

void CEliminateCavityDialog::OnOK()
{
    // A refused width leaves the dialog open with nothing added.
    if (!pWidth->confirmValue())
        return;
    CValleyRemovalParams params;
    params.dWidthPercent = pWidth->value();
    (void)addValleyFreeSpectra(doc, pickedListedCurves(*pList, vecListed), params);
    accept();
}
