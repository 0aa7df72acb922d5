/*
 * Builds the filter dialog: the accelerogram list beside the two cut modes with their frequency
 * and passes fields and the XPAD, prefix and tail fields, over Apply, Cancel and Help. exec calls
 * OnInitDialog, which reads the settings from the profile, refills the list with the first curve
 * selected and fills every field. Each change of selection recomputes the upper limit of the
 * prefix and tail durations from the selected curves and enables or disables Apply. OnApply
 * confirms all seven fields, copies them into params and passes the selected curves to
 * addFilteredAccelerograms. The dialog closes unless that call refuses. The mode is kept in
 * params.bLowMode, which applyMode sets.
 */
#include "dialogs/filtrate_accel_dlg.h"

#include "commands/accel_veldisp_filter_commands.h"
#include "core/numeric_field.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/listed_curves.h"
#include "ops/accel_veldisp_filter_strings.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"
#include "ops/scale_spectrum_strings.h"
#include "platform/profile_store.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"
#include "ui/float_edit.h"
#include "ui/int_edit.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>

namespace {

constexpr unsigned kFiltrateAccelDlgHelpTopic = 198;
// Pixels: room for a line sample and a name of some twenty characters beside the fields.
constexpr int kListMinimumWidth = 240;

} // namespace

CFiltrateAccelDlg::CFiltrateAccelDlg(CTremorDoc& document, QWidget* pParent, UserQuestions* pQuestions)
    : QDialog(pParent), doc(document), pAsked(pQuestions)
{
    setWindowTitle(loadString(kStrFilterCaption));
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pList->setMinimumWidth(kListMinimumWidth);
    pLowMode = new QRadioButton(loadString(kStrFilterLowMode), this);
    pHighMode = new QRadioButton(loadString(kStrFilterHighMode), this);
    // The group makes the two modes exclusive; applyMode also sets both buttons itself.
    auto* pModes = new QButtonGroup(this);
    pModes->addButton(pLowMode);
    pModes->addButton(pHighMode);
    pLowCut = new CFloatEdit(this);
    pHighCut = new CFloatEdit(this);
    pLowPasses = new CIntEdit(this);
    pHighPasses = new CIntEdit(this);
    pXpad = new CFloatEdit(this);
    pPrefix = new CFloatEdit(this);
    pTail = new CFloatEdit(this);
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrScaleApply),
                                                     loadString(kStrButtonCancelText), [this] { OnApply(); });
    pApply = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kFiltrateAccelDlgHelpTopic);
    addHelpKey(this, kFiltrateAccelDlgHelpTopic);

    // One cut's rows under its radio button: the cut frequency in Hz and the passes.
    auto* pCuts = new QGridLayout;
    // Each cut takes three grid rows from nRow: the radio button across three columns, then the
    // rate label, field and Hz, then the passes label and field. The labels go into vecLabels so
    // that applyMode can enable them together with their fields.
    const auto addCutRows = [this, pCuts](int nRow, QRadioButton* pMode, CFloatEdit* pCut, CIntEdit* pPasses,
                                          std::vector<QLabel*>& vecLabels) {
        auto* pRate = new QLabel(loadString(kStrFilterRateCut), this);
        auto* pHz = new QLabel(loadString(kStrFilterHz), this);
        auto* pPassesLabel = new QLabel(loadString(kStrFilterPasses), this);
        pRate->setBuddy(pCut);
        pPassesLabel->setBuddy(pPasses);
        vecLabels = {pRate, pHz, pPassesLabel};
        pCuts->addWidget(pMode, nRow, 0, 1, 3);
        pCuts->addWidget(pRate, nRow + 1, 0);
        pCuts->addWidget(pCut, nRow + 1, 1);
        pCuts->addWidget(pHz, nRow + 1, 2);
        pCuts->addWidget(pPassesLabel, nRow + 2, 0);
        pCuts->addWidget(pPasses, nRow + 2, 1);
    };
    addCutRows(0, pLowMode, pLowCut, pLowPasses, vecLowLabels);
    // The high cut starts at row 3, right after the low cut's rows 0 to 2.
    addCutRows(3, pHighMode, pHighCut, pHighPasses, vecHighLabels);

    auto* pParameters = new QGroupBox(loadString(kStrFilterParameters), this);
    auto* pParameterRows = new QGridLayout(pParameters);
    // bSeconds adds the seconds unit in a third column; XPAD has no unit.
    const auto addParameterRow = [this, pParameterRows](int nRow, unsigned nLabelId, CFloatEdit* pEdit, bool bSeconds) {
        auto* pLabel = new QLabel(loadString(nLabelId), this);
        pLabel->setBuddy(pEdit);
        pParameterRows->addWidget(pLabel, nRow, 0);
        pParameterRows->addWidget(pEdit, nRow, 1);
        if (bSeconds)
            pParameterRows->addWidget(new QLabel(loadString(kStrFilterSeconds), this), nRow, 2);
    };
    addParameterRow(0, kStrFilterXpad, pXpad, false);
    addParameterRow(1, kStrFilterPrefix, pPrefix, true);
    addParameterRow(2, kStrFilterTail, pTail, true);

    auto* pFields = new QVBoxLayout;
    pFields->addLayout(pCuts);
    pFields->addWidget(pParameters);
    pFields->addStretch();
    auto* pTop = new QHBoxLayout;
    pTop->addWidget(pList, 1);
    pTop->addLayout(pFields);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pTop);
    pLayout->addWidget(pButtons);
    fitWidthToCaption(this);

    // clicked fires only on user clicks, not on the setChecked calls inside applyMode, so each
    // click runs applyMode once.
    connect(pLowMode, &QRadioButton::clicked, this, [this] { OnLowFrequencies(); });
    connect(pHighMode, &QRadioButton::clicked, this, [this] { OnHighFrequencies(); });
    connect(pList, &QListWidget::itemSelectionChanged, this, [this] { OnSelChangeCurves(); });
}

int CFiltrateAccelDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CFiltrateAccelDlg::OnInitDialog()
{
    // Each exec starts from the profile's settings, so field edits from an earlier cancelled run
    // do not carry over in params.
    params = readAccelFilterProfile(CProfileStore::application());

    vecListed = shownCurves(doc.pFirstRecord, CRecord::kAccelerograms);
    {
        // Signals are blocked while filling, so OnSelChangeCurves runs once below, after the
        // fields and ranges are set, instead of for each intermediate selection.
        const QSignalBlocker blocker(pList);
        pList->fillCurves(doc.pFirstRecord, vecListed);
        // An empty list selects nothing, and OnSelChangeCurves then leaves Apply disabled.
        if (pList->count() > 0)
            pList->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    }
    applyMode(params.bLowMode);
    pLowCut->setFieldText(formatFieldDouble(params.dLowCut));
    pHighCut->setFieldText(formatFieldDouble(params.dHighCut));
    pLowPasses->setFieldText(QString::number(params.nLowPasses));
    pHighPasses->setFieldText(QString::number(params.nHighPasses));
    pXpad->setFieldText(formatFieldDouble(params.dXpad));
    pPrefix->setFieldText(formatFieldDouble(params.dPrefixDuration));
    pTail->setFieldText(formatFieldDouble(params.dTailDuration));
    // The ranges come after the texts: a remembered value outside them is shown as it is and
    // refused only by "Apply".
    pLowCut->setRange(static_cast<float>(kFilterMinPositive), FLT_MAX);
    pHighCut->setRange(static_cast<float>(kFilterMinPositive), FLT_MAX);
    pXpad->setRange(static_cast<float>(kFilterMinPositive), FLT_MAX);
    pLowPasses->setRange(kFilterMinPasses, kFilterMaxPasses);
    pHighPasses->setRange(kFilterMinPasses, kFilterMaxPasses);
    // Called directly, because the blocked signals did not report the first selection.
    OnSelChangeCurves();
    pList->setFocus();
}

void CFiltrateAccelDlg::applyMode(bool bLow)
{
    // The mode is stored in params as well as shown, so OnApply passes the mode last chosen.
    params.bLowMode = bLow;
    pLowMode->setChecked(bLow);
    pHighMode->setChecked(!bLow);
    for (QWidget* pWidget : std::initializer_list<QWidget*>{pLowCut, pLowPasses})
        pWidget->setEnabled(bLow);
    for (QLabel* pLabel : vecLowLabels)
        pLabel->setEnabled(bLow);
    for (QWidget* pWidget : std::initializer_list<QWidget*>{pHighCut, pHighPasses})
        pWidget->setEnabled(!bLow);
    for (QLabel* pLabel : vecHighLabels)
        pLabel->setEnabled(!bLow);
}

void CFiltrateAccelDlg::OnLowFrequencies()
{
    applyMode(true);
}

void CFiltrateAccelDlg::OnHighFrequencies()
{
    applyMode(false);
}

void CFiltrateAccelDlg::OnSelChangeCurves()
{
    // The limit is clamped to FLT_MAX before the cast, since the float fields cannot hold a larger
    // double.
    const std::vector<CurveRef> vecPicked = pickedListedCurves(*pList, vecListed);
    const auto fLimit = static_cast<float>(std::min(filterDurationLimit(doc.pFirstRecord, vecPicked),
                                                    static_cast<double>(FLT_MAX)));
    // Both durations share the range 0 to that limit. A value already above it stays shown and is
    // refused only at Apply.
    pPrefix->setRange(0.0f, fLimit);
    pTail->setRange(0.0f, fLimit);
    // An empty selection disables Apply, so OnApply normally runs with at least one curve.
    pApply->setEnabled(!vecPicked.empty());
}

void CFiltrateAccelDlg::OnApply()
{
    // All seven fields are confirmed before any is read, so params changes only when every field
    // is in range. The fields of the disabled cut are checked as well.
    if (!confirmNumericFields({pLowCut, pLowPasses, pHighCut, pHighPasses, pXpad, pPrefix, pTail}))
        return;
    params.dLowCut = pLowCut->value();
    params.dHighCut = pHighCut->value();
    params.nLowPasses = pLowPasses->value();
    params.nHighPasses = pHighPasses->value();
    params.dXpad = pXpad->value();
    params.dPrefixDuration = pPrefix->value();
    params.dTailDuration = pTail->value();
    const std::vector<CurveRef> vecPicked = pickedListedCurves(*pList, vecListed);
    // With no curve selected nothing is filtered and the dialog stays open, although params has
    // already taken the field values.
    if (vecPicked.empty())
        return;
    // params goes in with the chosen mode. Only a result without bRefused closes the dialog; a
    // refusal leaves it open so other values can be tried.
    if (!addFilteredAccelerograms(doc, vecPicked, params, pAsked).bRefused)
        accept();
}
