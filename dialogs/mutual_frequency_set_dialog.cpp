/*
 * Sets up and runs the mutual frequency set dialog for one CommonSetMode; the mode picks the
 * caption and whether the repeat row and the N sigma row are shown. exec calls OnInitDialog, which
 * refills the list and restores the axes and the sigma factor from params. It may also take an
 * automatic repeat run, in which case OnGenerate runs before any window appears and exec returns
 * the result that OnGenerate set. OnGenerate checks the sigma factor and the repeat count, stores
 * the choices in params and repeat, and closes with OK only when addCommonFrequencySpectra made
 * records. reject ends the repeat loop.
 */
#include "dialogs/mutual_frequency_set_dialog.h"

#include "core/numeric_field_rules.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/interpolation_axes_group.h"
#include "dialogs/listed_curves.h"
#include "dialogs/repeat_count_row.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_statistics_strings.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"
#include "ui/int_edit.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned kMutualFrequencySetDialogHelpTopic = 162;
// Bounds of the N sigma field, enforced both by the edit's range and again by sigmaFactor.
constexpr int kSigmaLimit = 5;

// Resample leaves the switch and gets the generic caption; each other mode has its own.
unsigned captionOf(CommonSetMode mode)
{
    switch (mode) {
    case CommonSetMode::Average:
        return kStrAverageCaption;
    case CommonSetMode::MedianPlusSigma:
        return kStrMedianSigmaCaption;
    case CommonSetMode::Median:
        return kStrMedianCaption;
    case CommonSetMode::MedianPlusNSigma:
        return kStrMedianNSigmaCaption;
    case CommonSetMode::Resample:
        break;
    }
    return kStrMutualSetCaption;
}

} // namespace

CMutualFrequencySetDialog::CMutualFrequencySetDialog(CTremorDoc& doc, CommonSetMode mode, QWidget* pParent)
    : QDialog(pParent), doc(doc)
{
    params.mode = mode;
    setWindowTitle(loadString(captionOf(mode)));
    fitWidthToCaption(this);
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(pList, &QListWidget::itemSelectionChanged, this, [this] { updateGenerate(); });
    pAxes = new CInterpolationAxesGroup(this);
    pRepeat = new CRepeatCountRow(this);
    // Resample makes its records once, so it has no repeat count.
    pRepeat->setVisible(mode != CommonSetMode::Resample);
    pSigmaRow = new QWidget(this);
    pSigma = new CIntEdit(pSigmaRow);
    // The range limits what can be typed, but the text can still be empty or a lone sign, so
    // sigmaFactor checks it again.
    pSigma->setRange(-kSigmaLimit, kSigmaLimit);
    pSigma->setMaximumWidth(60);
    connect(pSigma, &QLineEdit::textChanged, this, [this] { updateGenerate(); });
    auto* pSigmaLayout = new QHBoxLayout(pSigmaRow);
    pSigmaLayout->setContentsMargins(0, 0, 0, 0);
    pSigmaLayout->addWidget(new QLabel(loadString(kStrSigmaFactor), pSigmaRow));
    pSigmaLayout->addWidget(pSigma);
    pSigmaLayout->addStretch();
    pSigmaRow->setVisible(mode == CommonSetMode::MedianPlusNSigma);
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrVdGenerate),
                                                     loadString(kStrButtonCancelText), [this] { OnGenerate(); });
    pGenerate = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kMutualFrequencySetDialogHelpTopic);
    addHelpKey(this, kMutualFrequencySetDialogHelpTopic);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pList);
    pLayout->addWidget(pAxes);
    pLayout->addWidget(pRepeat);
    pLayout->addWidget(pSigmaRow);
    pLayout->addWidget(pButtons);
}

int CMutualFrequencySetDialog::exec()
{
    OnInitDialog();
    // OnInitDialog already ran OnGenerate, which closed the dialog through accept or reject.
    // result() therefore holds the outcome, and no modal loop is entered.
    if (bGeneratedAtOnce)
        return result();
    return QDialog::exec();
}

void CMutualFrequencySetDialog::OnInitDialog()
{
    vecListed = shownCurves(doc.pFirstRecord, CRecord::kSpectra);
    pList->fillCurves(doc.pFirstRecord, vecListed);
    pList->selectAll();
    pAxes->showAxes(params.axes);
    pSigma->setFieldText(QString::number(params.nSigmaFactor));
    // Passing true lets a single listed curve enable Generate at opening.
    updateGenerate(true);
    // The mode that makes its records once never repeats.
    bGeneratedAtOnce = params.mode != CommonSetMode::Resample && repeat.takeAutomaticRun();
    // The count is shown after takeAutomaticRun, so the row reflects any change that call made.
    pRepeat->showCount(repeat.nCount);
    if (bGeneratedAtOnce)
        OnGenerate();
}

std::optional<int> CMutualFrequencySetDialog::sigmaFactor() const
{
    // A text that does not read as a whole number of 32 bits (an empty field, a lone sign, more
    // digits than 32 bits hold) is no factor at all: taken as 0 it would give a plain median
    // under the name of another.
    const QString strText = pSigma->text();
    // The digit test refuses a text such as "-" or "", whatever fieldTextNumber makes of it. For
    // example, "3" gives 3, while "7" is outside -5..5 and gives nullopt.
    const bool bHasDigit = std::any_of(strText.begin(), strText.end(), [](QChar ch) { return ch.isDigit(); });
    const std::optional<double> number = fieldTextNumber(pSigma->kind(), strText);
    if (!bHasDigit || !number || *number < -kSigmaLimit || *number > kSigmaLimit)
        return std::nullopt;
    // The bounds check above keeps the cast within int.
    return static_cast<int>(*number);
}

void CMutualFrequencySetDialog::updateGenerate(bool bOpening)
{
    // In N sigma mode, a factor that does not read as a number also disables Generate.
    bool bEnabled = pList->selectedItems().size() >= (bOpening ? 1 : 2);
    if (params.mode == CommonSetMode::MedianPlusNSigma)
        bEnabled = bEnabled && sigmaFactor().has_value();
    pGenerate->setEnabled(bEnabled);
}

void CMutualFrequencySetDialog::OnGenerate()
{
    if (params.mode == CommonSetMode::MedianPlusNSigma) {
        const std::optional<int> nFactor = sigmaFactor();
        if (!nFactor) {
            // The dialog stays open so the field can be corrected; params keeps its previous
            // factor.
            QMessageBox::warning(this, windowTitle(), loadString(kStrEnterNumberInRange).arg(-kSigmaLimit).arg(kSigmaLimit));
            return;
        }
        params.nSigmaFactor = *nFactor;
    }
    if (params.mode != CommonSetMode::Resample) {
        // If the row refuses the count, the dialog stays open and repeat is left unchanged.
        if (!pRepeat->confirmCount())
            return;
        repeat.nCount = pRepeat->count();
    }
    params.axes = pAxes->axes();
    // OK when at least one record was made; otherwise reject, which also ends the repetition.
    if (addCommonFrequencySpectra(doc, pickedListedCurves(*pList, vecListed), params) > 0)
        accept();
    else
        reject();
}

void CMutualFrequencySetDialog::reject()
{
    // Runs on Cancel and after a generation that made nothing. The row shows the ended count
    // before the dialog closes.
    repeat.end();
    pRepeat->showCount(repeat.nCount);
    QDialog::reject();
}
