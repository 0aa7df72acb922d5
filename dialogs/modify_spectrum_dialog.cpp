/*
 * Builds and runs the Modify Spectrum dialog. exec refills the curve list and the reference combo
 * from the document each time before showing, so the dialog must be opened through exec for
 * vecListed and vecCandidates to match the rows shown. Changes to the selection or the reference
 * call updateCreateButton, which enables or disables Create. Create reads the reference by combo
 * index into vecCandidates, turns the axes group's linear flags into logarithmic ones and hands
 * the picked curves to addModifiedSpectra before closing with OK.
 */
#include "dialogs/modify_spectrum_dialog.h"

#include "commands/spectrum_modification_commands.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/interpolation_axes_group.h"
#include "dialogs/listed_curves.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_modification.h"
#include "ops/spectrum_modification_strings.h"
#include "ops/spectrum_statistics_strings.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kModifySpectrumDialogHelpTopic = 243;

} // namespace

CModifySpectrumDialog::CModifySpectrumDialog(CTremorDoc& doc, QWidget* pParent) : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrModifyCaption));
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pReference = new QComboBox(this);
    pMultiply = new QRadioButton(loadString(kStrModifyMultiply), this);
    pDivide = new QRadioButton(loadString(kStrModifyDivide), this);
    pAxes = new CInterpolationAxesGroup(this);
    // Create is wired to OnCreate, which adds the records and then calls accept itself.
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrCreate), loadString(kStrButtonCancelText),
                                                     [this] { OnCreate(); });
    pCreate = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kModifySpectrumDialogHelpTopic);
    addHelpKey(this, kModifySpectrumDialogHelpTopic);
    connect(pList, &QListWidget::itemSelectionChanged, this, &CModifySpectrumDialog::updateCreateButton);
    connect(pReference, &QComboBox::currentIndexChanged, this, &CModifySpectrumDialog::updateCreateButton);

    auto* pReferenceRow = new QHBoxLayout;
    pReferenceRow->addWidget(new QLabel(loadString(kStrModifyReference), this));
    pReferenceRow->addWidget(pReference, 1);
    auto* pOperationRow = new QHBoxLayout;
    pOperationRow->addWidget(pMultiply);
    pOperationRow->addWidget(pDivide);
    pOperationRow->addStretch();
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList);
    pLayout->addLayout(pReferenceRow);
    pLayout->addLayout(pOperationRow);
    pLayout->addWidget(pAxes);
    pLayout->addWidget(pButtons);
}

int CModifySpectrumDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CModifySpectrumDialog::OnInitDialog()
{
    // The list rows are parallel to vecListed and the combo items to vecCandidates, by position.
    // OnCreate and pickedListedCurves rely on that order, so each vector is refilled together with
    // its control.
    vecListed = shownCurves(doc.pFirstRecord, CRecord::kSpectra);
    vecCandidates = referenceCandidates(doc.pFirstRecord);
    pList->fillCurves(doc.pFirstRecord, vecListed);
    pReference->clear();
    for (const CurveRef& ref : vecCandidates)
        pReference->addItem(findRecordById(doc.pFirstRecord, ref.nRecordId)->curveName(ref.nCurve));
    // No reference is chosen at first, so Create stays disabled until one is picked.
    pReference->setCurrentIndex(-1);
    pList->selectAll();
    pMultiply->setChecked(true);
    // Both linear flags are false, so each axis starts logarithmic; OnCreate turns that into bLogX
    // and bLogY set to true.
    pAxes->showAxes({false, false});
    updateCreateButton();
}

void CModifySpectrumDialog::updateCreateButton()
{
    // Create needs both a selected curve and a chosen reference; index -1 means no reference.
    pCreate->setEnabled(!pList->selectedItems().isEmpty() && pReference->currentIndex() >= 0);
}

void CModifySpectrumDialog::OnCreate()
{
    const int nReference = pReference->currentIndex();
    // Guards against index -1 or a combo out of step with vecCandidates; nothing is added and the
    // dialog stays open.
    if (nReference < 0 || nReference >= static_cast<int>(vecCandidates.size()))
        return;
    CSpectrumModificationParams params;
    params.reference = vecCandidates[static_cast<std::size_t>(nReference)];
    const ResampleAxes axes = pAxes->axes();
    params.bLogX = !axes.bLinearX;
    params.bLogY = !axes.bLinearY;
    params.bDivide = pDivide->isChecked();
    (void)addModifiedSpectra(doc, pickedListedCurves(*pList, vecListed), params);
    accept();
}
