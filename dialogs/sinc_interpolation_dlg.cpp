/*
 * Lists the document's accelerogram curves with their point counts and lets the user choose either
 * a multiplier or an explicit point count. It then adds resampled records for the selected curves.
 * exec refills the list from the document on every run. The selection handler keeps the point
 * count at or above one more than the largest selected count. OnOK repeats that check and refuses
 * a factor of 1 before it hands the picked curves to addSincInterpolations. Errors go to the
 * message sink when one is set.
 */
#include "dialogs/sinc_interpolation_dlg.h"

#include "commands/accel_resample_commands.h"
#include "core/numeric_field.h"
#include "core/numeric_field_rules.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/listed_curves.h"
#include "io/message_format.h"
#include "ops/accel_resample_strings.h"
#include "ops/accelerogram_samples.h"
#include "ops/response_spectra_strings.h"
#include "ops/scale_spectrum_strings.h"
#include "ops/sinc_interpolation.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"
#include "ui/float_edit.h"
#include "ui/non_negative_int_edit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cfloat>

namespace {

constexpr float kMinFactor = 1.0f;
constexpr float kMaxFactor = 10000.0f;
constexpr int kMaxPointCount = 2147483646;

// Yields 0 when the record id no longer matches a record of the document, so such a curve never
// raises the point-count floor.
int pointCountOf(const CRecord* pFirst, const CurveRef& ref)
{
    const CRecord* pRecord = findRecordById(pFirst, ref.nRecordId);
    return pRecord == nullptr ? 0 : accelerogramSamples(*pRecord, ref.nCurve).nPoints;
}

} // namespace

CSincInterpolationDlg::CSincInterpolationDlg(CTremorDoc& doc, QWidget* pParent) : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrSincCaption));
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pUseMultiplier = new QCheckBox(loadString(kStrSincUseMultiplier), this);
    pFactorLabel = new QLabel(loadString(kStrSincFactor), this);
    pPointCountLabel = new QLabel(loadString(kStrSincPointCount), this);
    pFactor = new CFloatEdit(this);
    pFactor->setRange(kMinFactor, kMaxFactor);
    pFactor->setFieldText(QStringLiteral("2"));
    pPointCount = new CNonNegativeIntEdit(this);
    pPointCount->setRange(0, kMaxPointCount);
    pPointCount->setFieldText(QStringLiteral("0"));
    pFactorLabel->setBuddy(pFactor);
    pPointCountLabel->setBuddy(pPointCount);
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrScaleApply),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    pApply = acceptButton(pButtons);

    auto* pFields = new QGridLayout;
    pFields->addWidget(pUseMultiplier, 0, 0, 1, 2);
    pFields->addWidget(pFactorLabel, 1, 0);
    pFields->addWidget(pFactor, 1, 1);
    pFields->addWidget(pPointCountLabel, 2, 0);
    pFields->addWidget(pPointCount, 2, 1);
    pFields->setColumnStretch(2, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList);
    pLayout->addLayout(pFields);
    pLayout->addWidget(pButtons);
    resize(460, 340);

    connect(pList, &QListWidget::itemSelectionChanged, this, &CSincInterpolationDlg::OnListSelChange);
    connect(pUseMultiplier, &QCheckBox::clicked, this, &CSincInterpolationDlg::OnUseMultiplierClicked);
}

// The list is refilled here rather than in the constructor, so each run shows the document's
// curves as they are at that moment.
int CSincInterpolationDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CSincInterpolationDlg::OnInitDialog()
{
    vecListed = accelerogramCurves(doc.pFirstRecord, true);
    // Signals stay blocked until the function returns, so neither the row additions nor
    // setCurrentRow(0) fire OnListSelChange; the two handlers are instead called once, explicitly,
    // at the end.
    const QSignalBlocker block(pList);
    pList->clear();
    pList->setItemCount(static_cast<int>(vecListed.size()));
    // Rows are added in vecListed order, so row i shows vecListed[i].
    for (std::size_t i = 0; i < vecListed.size(); ++i) {
        const CRecord* pRecord = findRecordById(doc.pFirstRecord, vecListed[i].nRecordId);
        const auto k = static_cast<std::size_t>(vecListed[i].nCurve);
        const QString strEntry = formatStringId(kStrSincListEntry, pointCountOf(doc.pFirstRecord, vecListed[i]),
                                                pRecord->curveName(vecListed[i].nCurve));
        pList->addItem(strEntry);
        pList->setItem(static_cast<int>(i), pRecord->pMarkerStyle[k], pRecord->pMarkerBorder[k],
                       pRecord->pMarkerBackground[k], pRecord->pLineColor[k], strEntry, pRecord->pDamping[k],
                       pRecord->pMarkerSize[k], pRecord->pQuantity[k]);
    }
    if (pList->count() > 0)
        pList->setCurrentRow(0);
    OnListSelChange();
    OnUseMultiplierClicked();
}

int CSincInterpolationDlg::largestSelectedPointCount() const
{
    int nLargest = 0;
    for (const CurveRef& ref : pickedListedCurves(*pList, vecListed))
        nLargest = std::max(nLargest, pointCountOf(doc.pFirstRecord, ref));
    // The +1 makes the floor strictly greater than every selected count: curves of 1000 and 2048
    // points give 2049.
    return nLargest + 1;
}

void CSincInterpolationDlg::OnListSelChange()
{
    const bool bSelected = !pickedListedCurves(*pList, vecListed).empty();
    pApply->setEnabled(bSelected);
    // With that selection, a field showing 0 or 1500 becomes 2049, while 3000 is kept; an empty
    // selection writes 0.
    int nCount = bSelected ? pPointCount->value() : 0;
    if (bSelected && nCount < largestSelectedPointCount())
        nCount = largestSelectedPointCount();
    pPointCount->setFieldText(QString::number(nCount));
}

void CSincInterpolationDlg::OnUseMultiplierClicked()
{
    const bool bMultiplier = pUseMultiplier->isChecked();
    pFactor->setEnabled(bMultiplier);
    pFactorLabel->setEnabled(bMultiplier);
    pPointCount->setEnabled(!bMultiplier);
    pPointCountLabel->setEnabled(!bMultiplier);
}

// Tests that set a sink receive the caption and text instead of a modal box.
void CSincInterpolationDlg::showValueError(unsigned nTextId)
{
    const QString strCaption = loadString(kIdsFieldBalloonTitle);
    if (fnMessageSink)
        fnMessageSink(strCaption, loadString(nTextId));
    else
        QMessageBox::critical(this, strCaption, loadString(nTextId));
}

void CSincInterpolationDlg::OnOK()
{
    // A value the fields' own range checks refuse stops here, and the dialog stays open.
    if (!confirmNumericFields({pFactor, pPointCount}))
        return;
    CSincInterpolationParams params;
    params.bUseMultiplier = pUseMultiplier->isChecked();
    // The factor is exchanged as a double; a comma the field took reads as a point.
    QString strFactor = pFactor->text();
    strFactor.replace(QLatin1Char(','), QLatin1Char('.'));
    (void)DDX_TextDouble(FieldExchange::Save, strFactor, params.dFactor);
    params.nPointCount = pPointCount->value();
    // In multiplier mode a factor equal to 1 within DBL_EPSILON is refused. In count mode the
    // count must reach largestSelectedPointCount, because the field may have been lowered by hand
    // after the last selection change.
    if (params.bUseMultiplier && std::fabs(params.dFactor - 1.0) < DBL_EPSILON) {
        showValueError(kStrSincFactorError);
        return;
    }
    if (!params.bUseMultiplier && params.nPointCount < largestSelectedPointCount()) {
        showValueError(kStrSincPointCountError);
        return;
    }
    (void)addSincInterpolations(doc, pickedListedCurves(*pList, vecListed), params);
    accept();
}
