/*
 * Creates one spectrum resampled onto a new frequency set from a single source spectrum picked in
 * a list. OnInitDialog lists the document's shown spectra and restores the option, step, prototype
 * and axes from doc.freqSetSettings. Picking a source fills the read-only minimum and maximum with
 * its first and last frequency. Create reads the group's fields and passes them with the axes and
 * the source to addFrequencySetSpectrum. A refusal from that call keeps the dialog open.
 */
#include "dialogs/change_frequency_set_dialog.h"

#include "commands/spectrum_statistics_commands.h"
#include "core/numeric_field.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/frequency_set_group.h"
#include "dialogs/interpolation_axes_group.h"
#include "dialogs/listed_curves.h"
#include "ops/common_frequency_set.h"
#include "ops/frequency_lists.h"
#include "ops/picked_curves.h"
#include "ops/response_spectra_strings.h"
#include "ops/spectrum_statistics_strings.h"
#include "ui/curve_style_list_box.h"
#include "ui/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

constexpr unsigned kChangeFrequencySetDialogHelpTopic = 160;
// Single-precision fields show six significant digits, as the frequency-set group does.
constexpr int kChangeFrequencySetDialogFloatDigits = 6;

// OnOK casts the picked index straight to FrequencySetOption, so the order of these texts must
// match the order of the options.
QStringList optionTexts()
{
    return {loadString(kStrKindLinear), loadString(kStrKindLinear + 1), loadString(kStrKindLinear + 2),
            loadString(kStrSnipOption), loadString(kStrKindLinear + 4)};
}

// The float is widened to double and formatted in the Show direction with six significant digits.
void showFrequency(QLineEdit* pEdit, float fValue)
{
    QString strText;
    double dValue = fValue;
    (void)DDX_TextDoubleDigits(FieldExchange::Show, strText, dValue, kChangeFrequencySetDialogFloatDigits);
    pEdit->setText(strText);
}

} // namespace

CChangeFrequencySetDialog::CChangeFrequencySetDialog(CTremorDoc& doc, QWidget* pParent) : QDialog(pParent), doc(doc)
{
    setWindowTitle(loadString(kStrChangeSetCaption));
    pSet = new CFrequencySetGroup(loadString(kStrRangeFrequencyGroup), loadString(kStrRangeOptions),
                                  loadString(kStrRangePrototype), optionTexts(), this);
    // The range is the source curve's and is never typed.
    pSet->setRangeTyped(false);
    pList = new CCurveStyleListBox(this);
    pList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(pList, &QListWidget::itemSelectionChanged, this, [this] { onSourceChanged(); });
    pAxes = new CInterpolationAxesGroup(this);
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrCreate), loadString(kStrButtonCancelText),
                                                     [this] { OnOK(); });
    pCreate = acceptButton(pButtons);
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kChangeFrequencySetDialogHelpTopic);
    addHelpKey(this, kChangeFrequencySetDialogHelpTopic);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pSet);
    pLayout->addWidget(pList);
    pLayout->addWidget(pAxes);
    pLayout->addWidget(pButtons);
}

int CChangeFrequencySetDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CChangeFrequencySetDialog::OnInitDialog()
{
    vecListed = shownCurves(doc.pFirstRecord, CRecord::kSpectra);
    pList->fillCurves(doc.pFirstRecord, vecListed);
    pSet->setPrototypeNames(prototypeCurveNames(doc.pFirstRecord));
    const CFrequencySetSettings& settings = doc.freqSetSettings;
    CFrequencyRangeFields fields;
    // A stored choice out of range is pulled to the nearest end: -1 shows the first option, and
    // anything past Prototype shows Prototype.
    fields.nKind = std::clamp(settings.nFirstListChoice, 0, static_cast<int>(FrequencySetOption::Prototype));
    // Zero until a source is picked; onSourceChanged then writes the real limits into the fields.
    fields.fMin = 0.0f;
    fields.fMax = 0.0f;
    fields.fStep = settings.fValue;
    fields.nPrototype = settings.nSecondListChoice;
    pSet->showFields(fields);
    // Called after showFields so the group's controls match the restored kind.
    pSet->onKindChanged();
    pAxes->showAxes({settings.bLinearX != 0, settings.bLinearY != 0});
    // With no shown spectra there is nothing to resample, so Create stays disabled.
    pCreate->setEnabled(!vecListed.empty());
}

void CChangeFrequencySetDialog::onSourceChanged()
{
    const std::vector<CurveRef> vecSource = pickedListedCurves(*pList, vecListed);
    // With nothing picked, the range fields keep what they last showed.
    if (vecSource.empty())
        return;
    // The range is the source's lowest and highest frequency, those of the samples its change
    // resamples.
    const std::vector<PickedCurve> vecCurves = findPickedCurves(doc.pFirstRecord, {vecSource.front()});
    // A source whose samples cannot be found, or that has no samples, also leaves the fields
    // unchanged.
    if (vecCurves.empty() || vecCurves.front().samples.x.empty())
        return;
    const std::vector<float>& vecFrequencies = vecCurves.front().samples.x;
    showFrequency(pSet->minimumField(), vecFrequencies.front());
    showFrequency(pSet->maximumField(), vecFrequencies.back());
    // The frequency count depends on the new limits, so it is recomputed after both fields change.
    pSet->updateFrequencyCount();
}

void CChangeFrequencySetDialog::OnOK()
{
    // Empty when the group refused a field; the dialog stays open for correction.
    const std::optional<CFrequencyRangeFields> fields = pSet->readFields();
    if (!fields)
        return;
    ChangeFrequencySetParams params;
    params.option = static_cast<FrequencySetOption>(fields->nKind);
    params.fLower = fields->fMin;
    params.fUpper = fields->fMax;
    params.fStep = fields->fStep;
    params.nPrototype = fields->nPrototype;
    params.axes = pAxes->axes();
    const std::vector<CurveRef> vecSource = pickedListedCurves(*pList, vecListed);
    // With no source picked, an empty CurveRef is passed and addFrequencySetSpectrum decides
    // whether to refuse.
    if (!addFrequencySetSpectrum(doc, vecSource.empty() ? CurveRef{} : vecSource.front(), params).bRefused)
        accept();
}
