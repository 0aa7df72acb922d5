/*
 * Edits one frequency set in a group box: a kind list, three value fields with captions, a
 * frequency-count line and a prototype list. A kind change, by the user or through setKind, runs
 * onKindChanged. It rewrites the captions, enables only the controls that kind uses, and
 * recomputes or clears the count; any kind outside the named ones calls the owner's handler
 * instead. An event filter on the three value fields recomputes the count when one loses focus.
 * showFields writes a CFrequencyRangeFields into the controls without firing a kind change, and
 * readFields parses them back, stopping at the first field that holds no number.
 */
#include "dialogs/frequency_set_group.h"

#include "core/numeric_field.h"
#include "core/string_resources.h"
#include "ops/response_spectra_strings.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>

namespace {

// Single-precision fields show six significant digits.
constexpr int kFrequencySetGroupFloatDigits = 6;

// Captions are read-only, frameless line edits, so they can be enabled and disabled together with
// their fields.
QLineEdit* captionField(QWidget* pParent)
{
    auto* pEdit = new QLineEdit(pParent);
    pEdit->setReadOnly(true);
    // A caption never keeps the focus: the kind list takes it instead.
    pEdit->setFocusPolicy(Qt::NoFocus);
    pEdit->setFrame(false);
    return pEdit;
}

} // namespace

CFrequencySetGroup::CFrequencySetGroup(const QString& strTitle, const QString& strOptions, const QString& strPrototype,
                                       const QStringList& kinds, QWidget* pParent)
    : QGroupBox(strTitle, pParent)
{
    auto* pGrid = new QGridLayout(this);
    pGrid->addWidget(new QLabel(strOptions, this), 0, 0);
    pKinds = new QComboBox(this);
    pKinds->addItems(kinds);
    pGrid->addWidget(pKinds, 0, 1);
    pEditMin = new QLineEdit(this);
    pEditMax = new QLineEdit(this);
    pEditStep = new QLineEdit(this);
    const std::array<QLineEdit*, 3> values{pEditMin, pEditMax, pEditStep};
    for (int i = 0; i < 3; ++i) {
        captions[static_cast<std::size_t>(i)] = captionField(this);
        pGrid->addWidget(captions[static_cast<std::size_t>(i)], i + 1, 0);
        pGrid->addWidget(values[static_cast<std::size_t>(i)], i + 1, 1);
        // The filter lets a value field update the count when the user leaves it.
        values[static_cast<std::size_t>(i)]->installEventFilter(this);
    }
    pCount = captionField(this);
    pGrid->addWidget(pCount, 4, 0, 1, 2);
    pPrototypeLabel = new QLabel(strPrototype, this);
    pGrid->addWidget(pPrototypeLabel, 5, 0);
    pPrototypes = new QComboBox(this);
    pGrid->addWidget(pPrototypes, 5, 1);
    // The signal is connected after the kinds are added, so nothing here runs onKindChanged and
    // the captions stay empty until it first runs.
    connect(pKinds, &QComboBox::currentIndexChanged, this, [this](int) { onKindChanged(); });
}

void CFrequencySetGroup::setPrototypeNames(const QStringList& names)
{
    // Signals are blocked while the list is refilled. The index ends at -1 so that no prototype
    // shows as selected until showFields or the user picks one.
    const QSignalBlocker block(pPrototypes);
    pPrototypes->clear();
    pPrototypes->addItems(names);
    pPrototypes->setCurrentIndex(-1);
}

void CFrequencySetGroup::showFields(const CFrequencyRangeFields& fields)
{
    {
        const QSignalBlocker block(pKinds);
        // The kind is clamped into the list's range, so a stored -1 shows kind 0. Signals are
        // blocked, so onKindChanged does not run and the enabled state stays as the caller left
        // it.
        pKinds->setCurrentIndex(std::clamp(fields.nKind, 0, kFrequencyKindCount - 1));
    }
    QString strText;
    for (auto [pEdit, fValue] : {std::pair{pEditMin, fields.fMin}, {pEditMax, fields.fMax}, {pEditStep, fields.fStep}}) {
        // Each value is widened to double for the shared formatter and written with six
        // significant digits.
        double dValue = fValue;
        (void)DDX_TextDoubleDigits(FieldExchange::Show, strText, dValue, kFrequencySetGroupFloatDigits);
        pEdit->setText(strText);
    }
    setPrototypeListEnabled(true);
    // An out-of-range prototype index, such as -1 or one past the end of the list, leaves nothing
    // selected.
    pPrototypes->setCurrentIndex(fields.nPrototype >= 0 && fields.nPrototype < pPrototypes->count() ? fields.nPrototype
                                                                                                     : -1);
}

std::optional<float> CFrequencySetGroup::fieldValue(QLineEdit* pEdit, bool bPrompt)
{
    // A comma is the decimal separator the user typed: "0,5" is 0.5, not 0.
    QString strText = pEdit->text();
    strText.replace(u',', u'.');
    double dValue = 0.0;
    // A nonzero result is the string id of the prompt to show for text that is not a number.
    const unsigned nPrompt = DDX_TextDoubleDigits(FieldExchange::Save, strText, dValue, kFrequencySetGroupFloatDigits);
    if (nPrompt == 0)
        return static_cast<float>(dValue);
    // updateFrequencyCount passes false, so a half-typed field quietly clears the count instead of
    // raising a box.
    if (bPrompt) {
        QMessageBox::warning(window(), window()->windowTitle(), loadString(nPrompt));
        pEdit->setFocus();
        pEdit->selectAll();
    }
    return std::nullopt;
}

std::optional<CFrequencyRangeFields> CFrequencySetGroup::readFields()
{
    CFrequencyRangeFields fields;
    fields.nKind = kind();
    // Fields are read in order and the first bad one stops the read, so only one prompt shows and
    // the focus lands on that field.
    const std::optional<float> fMin = fieldValue(pEditMin, true);
    if (!fMin)
        return std::nullopt;
    const std::optional<float> fMax = fieldValue(pEditMax, true);
    if (!fMax)
        return std::nullopt;
    const std::optional<float> fStep = fieldValue(pEditStep, true);
    if (!fStep)
        return std::nullopt;
    fields.fMin = *fMin;
    fields.fMax = *fMax;
    fields.fStep = *fStep;
    // The kind and prototype are taken as shown even when the kind does not use them; -1 means no
    // prototype.
    fields.nPrototype = pPrototypes->currentIndex();
    return fields;
}

int CFrequencySetGroup::kind() const
{
    return pKinds->currentIndex();
}

void CFrequencySetGroup::setKind(int nKind)
{
    pKinds->setCurrentIndex(nKind);
}

void CFrequencySetGroup::focusKindList()
{
    pKinds->setFocus();
}

void CFrequencySetGroup::setPrototypeListEnabled(bool bEnabled)
{
    pPrototypes->setEnabled(bEnabled);
    pPrototypeLabel->setEnabled(bEnabled);
}

void CFrequencySetGroup::setRangeTyped(bool bTyped)
{
    // The flag is kept so that later kind changes leave fMin and fMax disabled. Setting it to true
    // enables nothing until the next kind change.
    bRangeTyped = bTyped;
    if (!bTyped) {
        pEditMin->setEnabled(false);
        pEditMax->setEnabled(false);
    }
}

void CFrequencySetGroup::setValueFieldsEnabled(bool bMinMax, bool bStep)
{
    // fMin and fMax need both the kind and bRangeTyped, but their captions follow the kind alone,
    // so a range taken from a source curve still shows enabled captions.
    pEditMin->setEnabled(bMinMax && bRangeTyped);
    pEditMax->setEnabled(bMinMax && bRangeTyped);
    captions[0]->setEnabled(bMinMax);
    captions[1]->setEnabled(bMinMax);
    pEditStep->setEnabled(bStep);
    captions[2]->setEnabled(bStep);
}

void CFrequencySetGroup::onKindChanged()
{
    const int nKind = kind();
    captions[0]->setText(loadString(kStrCaptionMinFrequency));
    captions[1]->setText(loadString(kStrCaptionMaxFrequency));
    captions[2]->setText(loadString(stepCaptionId(nKind)));
    // Only the linear range and the uniform set use all three values, and only those two get a
    // count.
    switch (nKind) {
    case kKindLinearRange:
    case kKindUniformSet:
        setValueFieldsEnabled(true, true);
        setPrototypeListEnabled(false);
        updateFrequencyCount();
        break;
    case kKindAutomaticSet:
        setValueFieldsEnabled(true, false);
        setPrototypeListEnabled(false);
        pCount->clear();
        break;
    case kKindSrpSet:
        setValueFieldsEnabled(false, false);
        setPrototypeListEnabled(false);
        pCount->clear();
        break;
    case kKindPrototype:
        setValueFieldsEnabled(false, false);
        setPrototypeListEnabled(true);
        // The prototype's frequencies are not counted from the range: no count of another kind
        // stays behind.
        pCount->clear();
        break;
    default:
        setValueFieldsEnabled(false, false);
        pCount->clear();
        setPrototypeListEnabled(false);
        // Every control was disabled first; then the owner's restore function runs, if one is set.
        if (fnLastUsed)
            fnLastUsed();
        break;
    }
}

void CFrequencySetGroup::updateFrequencyCount()
{
    // Each field is read without a prompt. If any holds no number, the count is cleared rather
    // than left stale.
    const std::optional<float> fMin = fieldValue(pEditMin, false);
    const std::optional<float> fMax = fieldValue(pEditMax, false);
    const std::optional<float> fStep = fieldValue(pEditStep, false);
    if (!fMin || !fMax || !fStep) {
        pCount->clear();
        return;
    }
    // The prototype slot is -1 because the count comes from the range alone.
    pCount->setText(frequencyCountText({kind(), *fMin, *fMax, *fStep, -1}));
}

bool CFrequencySetGroup::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Only focus-out on the three value fields updates the count; every event still goes on to the
    // base filter.
    if (pEvent->type() == QEvent::FocusOut &&
        (pWatched == pEditMin || pWatched == pEditMax || pWatched == pEditStep))
        updateFrequencyCount();
    return QGroupBox::eventFilter(pWatched, pEvent);
}
