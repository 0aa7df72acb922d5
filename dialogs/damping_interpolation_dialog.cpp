/*
 * Builds new spectra at whole-percent damping ratios from spectra the user picks. OnInitDialog
 * stores the chain's shown spectra in vecListed and lists them in the same row order. OnInsert,
 * OnRemove and OnClearList edit the ratio list. On Create, OnOK maps the selected rows back to
 * vecListed, reads the ratio texts as integers, and runs the checks in order:
 * checkDampingInterpolation, sameQuantityError, then the optional ASCE question. Only then does it
 * call addInterpolatedDampings, passing askKeepDoubtfulSpectrum as the question for each doubtful
 * result. Rows are matched to vecListed by index, so the two must keep the same order.
 */
#include "dialogs/damping_interpolation_dialog.h"

#include "commands/damping_operations_commands.h"
#include "core/numeric_field_rules.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/spectrum_import_strings.h"
#include "ops/damping_interpolation.h"
#include "ops/damping_operations_strings.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"
#include "ui/float_edit.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

constexpr unsigned kDampingInterpolationDialogHelpTopic = 173;

} // namespace

// Rows are matched to vecListed by index, and the loop stops at the shorter of the two; with rows
// 0 and 2 of 3 selected the result is {vecListed[0], vecListed[2]}.
std::vector<CurveRef> selectedListCurves(const QListWidget& list, const std::vector<CurveRef>& vecListed)
{
    std::vector<CurveRef> vecPicked;
    for (int i = 0; i < list.count() && i < static_cast<int>(vecListed.size()); ++i)
        if (list.item(i)->isSelected())
            vecPicked.push_back(vecListed[static_cast<std::size_t>(i)]);
    return vecPicked;
}

// Only the Yes button gives true; No or any other result of the box gives false.
bool askKeepDoubtfulSpectrum(QWidget* pParent)
{
    return QMessageBox::information(pParent, loadString(kStrCaptionWarning), loadString(kStrHigherDampingExceedsLower),
                                    QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

CDampingInterpolationDialog::CDampingInterpolationDialog(CTremorDoc& doc, QWidget* pParent)
    : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrDampingInterpolationCaption));
    pList = new CCurveStyleListBox(this);
    // Several spectra can be picked at once with Shift and Ctrl.
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A real-number field, so that a decimal separator stays in the text where the user typed
    // it ("3,7", not 37) and "Insert >>" can refuse the ratio that is not whole.
    pDamping = new CFloatEdit(this);
    pDamping->setRange(0.0f, 100.0f);
    pRatios = new QListWidget(this);
    // The list sorts by item text as strings, and OnOK reads the ratios back in that order.
    pRatios->setSortingEnabled(true);
    auto* pInsert = new QPushButton(loadString(kStrRangeInsert), this);
    auto* pRemove = new QPushButton(loadString(kStrRangeRemove), this);
    auto* pClear = new QPushButton(loadString(kStrDampingClearList), this);
    // No auto-default, so Enter on these buttons reaches keyPressEvent instead of clicking them.
    for (QPushButton* pButton : {pInsert, pRemove, pClear})
        pButton->setAutoDefault(false);
    connect(pInsert, &QPushButton::clicked, this, [this] { OnInsert(); });
    connect(pRemove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(pClear, &QPushButton::clicked, this, [this] { OnClearList(); });
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrDampingCreate),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    // Kept so OnInitDialog can enable it and keyPressEvent can check whether it has the focus.
    pCreate = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kDampingInterpolationDialogHelpTopic);

    auto* pMiddle = new QVBoxLayout;
    pMiddle->addStretch();
    pMiddle->addWidget(new QLabel(loadString(kStrRangeNewDamping), this));
    pMiddle->addWidget(pDamping);
    pMiddle->addWidget(pInsert);
    pMiddle->addWidget(pRemove);
    pMiddle->addWidget(pClear);
    pMiddle->addStretch();
    auto* pGrid = new QGridLayout;
    pGrid->addWidget(new QLabel(loadString(kStrSpectraLabel), this), 0, 0);
    pGrid->addWidget(new QLabel(loadString(kStrNewDampingsLabel), this), 0, 2);
    pGrid->addWidget(pList, 1, 0);
    pGrid->addLayout(pMiddle, 1, 1);
    pGrid->addWidget(pRatios, 1, 2);
    pGrid->setColumnStretch(0, 3);
    pGrid->setColumnStretch(2, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pGrid);
    pLayout->addWidget(pButtons);
}

int CDampingInterpolationDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CDampingInterpolationDialog::OnInitDialog()
{
    vecListed = shownCurves(doc.pFirstRecord, CRecord::kSpectra);
    pList->fillCurves(doc.pFirstRecord, vecListed);
    // Create needs at least two listed spectra; with one or none it stays disabled.
    pCreate->setEnabled(vecListed.size() >= 2);
    // The new damping starts at 0, as its field has always shown it.
    pDamping->setFieldText(QString::number(0));
}

void CDampingInterpolationDialog::keyPressEvent(QKeyEvent* pEvent)
{
    // F1 opens help, and Enter in the damping field inserts. Enter elsewhere is swallowed unless
    // Create has the focus, so it cannot end the dialog by accident; only then does the default
    // handling run.
    const bool bEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
    if (pEvent->key() == Qt::Key_F1)
        openHelp(this, kDampingInterpolationDialogHelpTopic);
    else if (bEnter && pDamping->hasFocus())
        OnInsert();
    else if (bEnter && !pCreate->hasFocus())
        pEvent->accept();
    else
        QDialog::keyPressEvent(pEvent);
}

void CDampingInterpolationDialog::OnInsert()
{
    // The field's own check runs first; if it fails, nothing changes.
    if (!pDamping->confirmValue())
        return;
    // The value in double precision, as typed: 4.9999999 is no whole percent, though it
    // narrows to 5 in single precision.
    const std::optional<double> dTyped = fieldTextNumber(pDamping->kind(), pDamping->text());
    // For "3,7" the value is 3.7 and the floor is 3, so it is refused; "5" gives 5 == 5 and goes
    // on. A text that gives no number is refused the same way.
    if (!dTyped || *dTyped != std::floor(*dTyped)) {
        pDamping->showBalloon(loadString(kStrDampingWholePercent));
        pDamping->setFocus();
        pDamping->selectAll();
        return;
    }
    const QString strText = dampingRatioText(static_cast<int>(*dTyped));
    // Duplicates are detected by exact text, so each ratio appears once.
    if (pRatios->findItems(strText, Qt::MatchExactly).isEmpty())
        pRatios->addItem(strText);
    pDamping->setFocus();
    pDamping->selectAll();
}

void CDampingInterpolationDialog::OnRemove()
{
    const QList<QListWidgetItem*> selected = pRatios->selectedItems();
    if (selected.isEmpty()) {
        QMessageBox::warning(this, loadString(kStrCaptionWarning), loadString(kStrSelectDampingToRemove));
        return;
    }
    // Deleting the item removes it from the list; only the first selected item goes.
    delete selected.front();
}

void CDampingInterpolationDialog::OnClearList()
{
    pRatios->clear();
}

void CDampingInterpolationDialog::OnOK()
{
    const std::vector<CurveRef> vecPicked = selectedListCurves(*pList, vecListed);
    const std::vector<float> vecDampings = curveDampings(doc.pFirstRecord, vecPicked);
    std::vector<int> vecRatios;
    for (int i = 0; i < pRatios->count(); ++i)
        vecRatios.push_back(pRatios->item(i)->text().toInt());
    const DampingInterpolationCheck check = checkDampingInterpolation(vecDampings, vecRatios);
    // Any refusal shows its text and keeps the dialog open with nothing created.
    if (check.nRefusal != 0) {
        QMessageBox::critical(this, loadString(kStrCaptionError), check.strRefusal);
        return;
    }
    // Picked spectra of different quantities are refused with the id that sameQuantityError
    // returns.
    if (const unsigned nMixed = sameQuantityError(findPickedCurves(doc.pFirstRecord, vecPicked)); nMixed != 0) {
        QMessageBox::critical(this, loadString(kStrCaptionError), loadString(nMixed));
        return;
    }
    // The question is asked only when the check asks for it; any answer but Yes leaves the dialog
    // open and nothing is created.
    if (check.bAsceQuestion
        && QMessageBox::question(this, loadString(kStrCaptionWarning), loadString(kStrAsceQuestion),
                                 QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    (void)addInterpolatedDampings(doc, vecPicked, vecRatios, [this] { return askKeepDoubtfulSpectrum(this); });
    accept();
}
