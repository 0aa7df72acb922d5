/*
 * Runs a spline baseline correction over accelerograms picked from a list. exec fills the list and
 * the order field, then runs the dialog. Apply reads the order and marks the dialog busy. It then
 * passes the picked curves to addBaselineCorrections through fnRunner and closes unless the run
 * was cancelled. While busy, the controls are disabled and Escape or closing the window does
 * nothing. Field messages go to fnMessageSink when one is set.
 */
#include "dialogs/baseline_correction_dialog.h"

#include "core/curve_colors.h"
#include "core/numeric_field.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/listed_curves.h"
#include "ops/baseline_correction.h"
#include "ops/baseline_correction_strings.h"
#include "ops/response_spectra_strings.h"
#include "ops/scale_spectrum_strings.h"
#include "plot/plot_view_strings.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"
#include "ui/non_negative_int_edit.h"
#include "ui/progress_worker.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kBaselineCorrectionDialogHelpTopic = 230;

} // namespace

CBaselineCorrectionDialog::CBaselineCorrectionDialog(CTremorDoc& doc, QWidget* pParent) : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrBaselineCaption));
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pOrder = new CNonNegativeIntEdit(this);
    auto* pOrderLabel = new QLabel(loadString(kStrBaselineSplineOrder), this);
    pOrderLabel->setBuddy(pOrder);
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrScaleApply),
                                                     loadString(kStrButtonCancelText), [this] { OnApply(); });
    pApply = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kBaselineCorrectionDialogHelpTopic);
    addHelpKey(this, kBaselineCorrectionDialogHelpTopic);

    auto* pOrderRow = new QHBoxLayout;
    pOrderRow->addWidget(pOrderLabel);
    pOrderRow->addWidget(pOrder);
    pOrderRow->addStretch();
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList);
    pLayout->addLayout(pOrderRow);
    pLayout->addWidget(pButtons);
    fitWidthToCaption(this);

    // Each user edit re-reads the field, so a bad text shows its message at once. Apply then
    // follows whatever order readOrder last stored: typing "0" stores 0 and disables Apply.
    connect(pOrder, &QLineEdit::textEdited, this, [this] {
        (void)readOrder();
        pApply->setEnabled(nSplineOrder != 0);
    });
    // Apply here depends on the selection alone, not on the order.
    connect(pList, &QListWidget::itemSelectionChanged, this,
            [this] { pApply->setEnabled(!pList->selectedItems().isEmpty()); });
    // The default runner shows a progress dialog titled with the caption over this dialog.
    fnRunner = [this](const std::function<void(ProgressSink&)>& fnWork) {
        return runWithProgressDialog(loadString(kStrBaselineCaption), this, fnWork);
    };
}

int CBaselineCorrectionDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CBaselineCorrectionDialog::OnInitDialog()
{
    vecListed = baselineCurves(doc.pFirstRecord);
    pList->fillCurves(doc.pFirstRecord, vecListed);
    pList->selectAll();
    // The shared colour index is reset first, so it ends at the listed count whatever it held
    // before.
    resetCurveColorIndex();
    advanceCurveColorIndex(static_cast<int>(vecListed.size()));
    pOrder->setFieldText(QString::number(nSplineOrder));
    pApply->setEnabled(!pList->selectedItems().isEmpty());
    pList->setFocus();
}

void CBaselineCorrectionDialog::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    pList->setFocus();
}

// The busy flag stops Escape or closing the window from ending the dialog during a run.
void CBaselineCorrectionDialog::reject()
{
    // The corrections run behind their own progress dialog; its Cancel stops them.
    if (!bBusy)
        QDialog::reject();
}

bool CBaselineCorrectionDialog::readOrder()
{
    const QString strText = pOrder->text().trimmed();
    // An empty field is refused with the integer prompt without being scanned.
    const std::optional<int> nRead = strText.isEmpty() ? std::nullopt : scanLeadingInt(strText);
    if (!nRead || *nRead < 0) {
        showFieldMessage(loadString(kIdsPromptInteger));
        return false;
    }
    // The value is stored before the range check, so an out-of-range number stays in nSplineOrder
    // after its message.
    nSplineOrder = static_cast<unsigned>(*nRead);
    if (nSplineOrder < static_cast<unsigned>(kMinSplineOrder) || nSplineOrder > static_cast<unsigned>(kMaxSplineOrder)) {
        showFieldMessage(loadString(kStrIntegerRange).arg(kMinSplineOrder).arg(kMaxSplineOrder));
        return false;
    }
    return true;
}

void CBaselineCorrectionDialog::showFieldMessage(const QString& strMessage)
{
    if (fnMessageSink)
        fnMessageSink(strMessage);
    else
        QMessageBox::warning(this, windowTitle(), strMessage);
    // The field takes the focus with its text selected, so the next keystrokes replace the refused
    // text.
    pOrder->setFocus();
    pOrder->selectAll();
}

void CBaselineCorrectionDialog::setBusy(bool bNowBusy)
{
    bBusy = bNowBusy;
    pList->setEnabled(!bNowBusy);
    pOrder->setEnabled(!bNowBusy);
    pApply->setEnabled(!bNowBusy);
}

void CBaselineCorrectionDialog::OnApply()
{
    // The order is read again here, because the field's start text is set in code and never passes
    // through the edit handler.
    if (bBusy || !readOrder())
        return;
    const CBaselineCorrectionParams params{static_cast<int>(nSplineOrder)};
    // addBaselineCorrections returns only after fnRunner finishes, and the busy flag covers that
    // whole span.
    setBusy(true);
    const CBaselineOutcome outcome = addBaselineCorrections(doc, pickedListedCurves(*pList, vecListed), params, fnRunner);
    setBusy(false);
    // A cancelled run leaves the dialog open, so the user can change the choice and apply again.
    if (!outcome.bCancelled)
        accept();
}
