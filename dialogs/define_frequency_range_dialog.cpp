/*
 * Edits the response-spectrum calculation settings: a frequency-set group with kind, limits, step
 * and prototype, plus a list of damping ratios. Call setCalcSettings and setFirstRecord before
 * exec, because OnInitDialog reads the prototype names from pFirstRecord and loadSettings copies
 * *pCalcSettings into the controls. OnOK validates the group's fields, the new-damping field, a
 * non-empty damping list and frequencyRangeError, then writes everything back into *pCalcSettings.
 * Buttons never act as default; keyPressEvent and reject decide what Enter and Escape do, based on
 * the focus.
 */
#include "dialogs/define_frequency_range_dialog.h"

#include "core/numeric_field.h"
#include "core/spectrum_calc_settings.h"
#include "core/string_resources.h"
#include "io/spectrum_import_strings.h"
#include "ops/frequency_lists.h"
#include "ops/frequency_range_rules.h"
#include "ops/response_spectra_strings.h"
#include "dialogs/frequency_set_group.h"
#include "ui/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The help topic of the dialog: its template id.
constexpr unsigned kDefineFrequencyRangeDialogHelpTopic = 143;

// There are kFrequencyKindCount texts, taken from consecutive string ids that start at
// kStrKindLinear.
QStringList rangeKindTexts()
{
    QStringList kinds;
    for (int i = 0; i < kFrequencyKindCount; ++i)
        kinds.push_back(loadString(kStrKindLinear + static_cast<unsigned>(i)));
    return kinds;
}

} // namespace

CDefineFrequencyRangeDialog::CDefineFrequencyRangeDialog(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(loadString(kStrRangeCaption));
    pFrequencySet = new CFrequencySetGroup(loadString(kStrRangeFrequencyGroup), loadString(kStrRangeOptions),
                                           loadString(kStrRangePrototype), rangeKindTexts(), this);
    // The group's last-used action reloads the stored settings, which discards unsaved edits, the
    // damping list included.
    pFrequencySet->setLastUsedHandler([this] { loadSettings(); });

    auto* pDampingGroup = new QGroupBox(loadString(kStrRangeDampingGroup), this);
    auto* pDampingGrid = new QGridLayout(pDampingGroup);
    pDampingGrid->addWidget(new QLabel(loadString(kStrRangeNewDamping), pDampingGroup), 0, 0, 1, 2);
    pEditDamping = new QLineEdit(pDampingGroup);
    pDampingGrid->addWidget(pEditDamping, 1, 0);
    pDampingGrid->addWidget(new QLabel(loadString(kStrRangePercent), pDampingGroup), 1, 1);
    auto* pInsert = new QPushButton(loadString(kStrRangeInsert), pDampingGroup);
    auto* pRemove = new QPushButton(loadString(kStrRangeRemove), pDampingGroup);
    auto* pClear = new QPushButton(loadString(kStrRangeClearAll), pDampingGroup);
    pDampingGrid->addWidget(pInsert, 2, 0, 1, 2);
    pDampingGrid->addWidget(pRemove, 3, 0, 1, 2);
    pDampingGrid->addWidget(pClear, 4, 0, 1, 2);
    pDampings = new QListWidget(pDampingGroup);
    pDampings->setSelectionMode(QAbstractItemView::SingleSelection);
    pDampingGrid->addWidget(pDampings, 0, 2, 5, 1);

    // Cancel reaches reject with the focus on it, as a click gives it.
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrButtonOkText),
                                                     loadString(kStrButtonCancelText), [this] { OnOK(); });
    pButtonOk = acceptButton(pButtons);
    pButtonCancel = cancelButton(pButtons);
    QPushButton* pHelp = addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kDefineFrequencyRangeDialogHelpTopic);
    // With no auto-default button, Enter reaches keyPressEvent, which clicks only the focused
    // button.
    for (QPushButton* pButton : {pInsert, pRemove, pClear, pButtonOk, pButtonCancel, pHelp})
        pButton->setAutoDefault(false);

    auto* pLayout = new QVBoxLayout(this);
    auto* pGroups = new QHBoxLayout;
    pGroups->addWidget(pFrequencySet);
    pGroups->addWidget(pDampingGroup);
    pLayout->addLayout(pGroups);
    pLayout->addWidget(pButtons);

    connect(pInsert, &QPushButton::clicked, this, &CDefineFrequencyRangeDialog::OnInsertDamping);
    connect(pRemove, &QPushButton::clicked, this, &CDefineFrequencyRangeDialog::OnRemoveDamping);
    connect(pClear, &QPushButton::clicked, this, &CDefineFrequencyRangeDialog::OnClearDampings);
}

int CDefineFrequencyRangeDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CDefineFrequencyRangeDialog::OnInitDialog()
{
    // Reset so a refused or cancelled run does not report a prototype from an earlier run.
    nChosenPrototype = -1;
    pFrequencySet->setPrototypeNames(prototypeCurveNames(pFirstRecord));
    loadSettings();
    pFrequencySet->setPrototypeListEnabled(false);
    pFrequencySet->onKindChanged();
    pFrequencySet->focusKindList();
}

void CDefineFrequencyRangeDialog::loadSettings()
{
    // With no settings given, default-constructed settings are shown, and OnOK writes nowhere.
    const CSpectrumCalcSettings settings = pCalcSettings != nullptr ? *pCalcSettings : CSpectrumCalcSettings();
    pFrequencySet->showFields(fieldsFromSettings(settings));
    pDampings->clear();
    for (float fDamping : settings.damping)
        pDampings->addItem(storedDampingText(fDamping));
    // When the settings have a negative kind and no dampings, the list starts with the single
    // entry "2.00".
    if (settings.kind < 0 && settings.damping.empty())
        pDampings->addItem(QString::asprintf("%.2f", 2.0));
}

QStringList CDefineFrequencyRangeDialog::dampingItems() const
{
    QStringList items;
    for (int i = 0; i < pDampings->count(); ++i)
        items.push_back(pDampings->item(i)->text());
    return items;
}

std::optional<double> CDefineFrequencyRangeDialog::newDampingValue()
{
    // A decimal comma typed on a Russian keyboard is a decimal point.
    QString strText = pEditDamping->text().replace(u',', u'.');
    double dValue = 0.0;
    // A nonzero id means the text did not parse, and that id is the prompt shown. Otherwise the
    // range 0 to 100 is inclusive: "2,5" gives 2.5, while "101" gets the range prompt.
    const unsigned nPrompt = DDX_TextDouble(FieldExchange::Save, strText, dValue);
    QString strPrompt;
    if (nPrompt != 0)
        strPrompt = loadString(nPrompt);
    else if (dValue < 0.0 || dValue > 100.0)
        strPrompt = loadString(kStrEnterNumberInRange).arg(0).arg(100);
    if (strPrompt.isEmpty())
        return dValue;
    QMessageBox::warning(this, windowTitle(), strPrompt);
    pEditDamping->setFocus();
    pEditDamping->selectAll();
    return std::nullopt;
}

void CDefineFrequencyRangeDialog::OnInsertDamping()
{
    const std::optional<double> value = newDampingValue();
    if (!value)
        return;
    QStringList items = dampingItems();
    // insertDamping puts the new text into items and returns its row; a negative result leaves the
    // list unchanged.
    const int nPlace = insertDamping(items, *value);
    if (nPlace >= 0)
        pDampings->insertItem(nPlace, items[nPlace]);
    pEditDamping->setFocus();
    pEditDamping->selectAll();
}

void CDefineFrequencyRangeDialog::OnRemoveDamping()
{
    const QList<QListWidgetItem*> selected = pDampings->selectedItems();
    if (selected.isEmpty()) {
        warn(kStrSelectDampingToRemove, kStrCaptionWarning);
        return;
    }
    // The list allows a single selection, so this deletes the one selected row.
    delete selected.front();
}

void CDefineFrequencyRangeDialog::OnClearDampings()
{
    pDampings->clear();
}

void CDefineFrequencyRangeDialog::warn(unsigned nTextId, unsigned nCaptionId)
{
    QMessageBox::warning(this, loadString(nCaptionId), loadString(nTextId), QMessageBox::Ok);
}

void CDefineFrequencyRangeDialog::OnOK()
{
    const std::optional<CFrequencyRangeFields> fields = pFrequencySet->readFields();
    // The new-damping field must also hold a valid number, even when the list already has entries,
    // or OK does nothing.
    if (!fields || !newDampingValue())
        return;
    // Set before the checks that follow, so chosenPrototype() reflects this attempt even if a
    // later check refuses it.
    nChosenPrototype = fields->nPrototype;
    const QStringList items = dampingItems();
    if (items.isEmpty()) {
        warn(kStrNoDampingDefined, kStrCaptionWrongData);
        return;
    }
    if (const unsigned nError = frequencyRangeError(*fields); nError != 0) {
        warn(nError, kStrCaptionWrongData);
        return;
    }
    // Without settings the values are checked but not stored, and the dialog still accepts.
    if (pCalcSettings != nullptr) {
        pCalcSettings->damping = dampingValues(items);
        pCalcSettings->fMin = fields->fMin;
        pCalcSettings->fMax = fields->fMax;
        pCalcSettings->step = fields->fStep;
        pCalcSettings->kind = fields->nKind;
        pCalcSettings->prototypeIndex = nChosenPrototype;
    }
    // done is called directly, so the focus rule in reject does not apply here.
    done(QDialog::Accepted);
}

void CDefineFrequencyRangeDialog::reject()
{
    // Escape and the close box end up here; unless Cancel has the focus they are ignored and the
    // dialog stays open.
    if (focusWidget() == pButtonCancel)
        done(QDialog::Rejected);
}

void CDefineFrequencyRangeDialog::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_F1) {
        openHelp(this, kDefineFrequencyRangeDialogHelpTopic);
        return;
    }
    if (pEvent->key() != Qt::Key_Return && pEvent->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(pEvent);
        return;
    }
    // In the damping field Enter inserts the value, on a focused push button it clicks it (OK runs
    // OnOK), and anywhere else it does nothing.
    QWidget* pFocus = focusWidget();
    if (pFocus == pEditDamping)
        OnInsertDamping();
    else if (auto* pButton = qobject_cast<QPushButton*>(pFocus))
        pButton->click();
}

bool CFrequencyRangeDialogQuestion::defineFrequencyRange(CSpectrumCalcSettings& settings, const CRecord* pFirst)
{
    // The dialog is parentless and local, and it writes straight into the caller's settings only
    // when OK succeeds; the result is true only on Accepted.
    CDefineFrequencyRangeDialog dialog;
    dialog.setCalcSettings(&settings);
    dialog.setFirstRecord(pFirst);
    return dialog.exec() == QDialog::Accepted;
}
