/*
 * Edits the program settings. The constructor builds the groups and shows the current settings,
 * and params reads the controls back into a CSettingsParams. OK and Apply hand those values to
 * applySettingsParams, and Reset calls resetSettings, both with the host. bLanguageChanged records
 * a true result from applySettingsParams, and Apply closes the dialog only when it is set. The
 * axis buttons pass straight to the host.
 */
#include "dialogs/settings_dialog.h"

#include "core/settings.h"
#include "core/string_resources.h"
#include "dialogs/plot_fonts_group.h"
#include "dialogs/settings_dialog_strings.h"
#include "ui/dialog_buttons.h"
#include "ui/non_negative_int_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Limits of the import threshold field, percent.
constexpr int kMinThreshold = 0;
constexpr int kMaxThreshold = 100;

// nItems is a string resource whose lines, split at each newline, become the items in order; the
// current index of each such list is what the settings fields hold.
QComboBox* dropList(unsigned nItems, QWidget* pParent)
{
    auto* pList = new QComboBox(pParent);
    pList->addItems(loadString(nItems).split(QLatin1Char('\n')));
    return pList;
}

} // namespace

CSettingsDialog::CSettingsDialog(SettingsHost& settingsHost, QWidget* pParent) : QDialog(pParent), host(settingsHost)
{
    setWindowTitle(loadString(kStrSettingsTitle));

    auto* pCommon = new QGroupBox(loadString(kStrCommonGroup), this);
    // An English interface names the language in both languages, so that a user who cannot read
    // the current one still finds the field.
    pLanguageLabel = new QLabel(loadString(CSettings::instance().isEnglish() ? kStrLanguageLabelEnglish
                                                                             : kStrLanguageLabel),
                                pCommon);
    pLanguage = dropList(kStrLanguageList, pCommon);
    pAutoSave = new QCheckBox(loadString(kStrAutoSave), pCommon);
    pInterval = dropList(kStrIntervalList, pCommon);
    pRemoveVm = new QCheckBox(loadString(kStrRemoveVm), pCommon);
    auto* pCommonLayout = new QGridLayout(pCommon);
    pCommonLayout->addWidget(pLanguageLabel, 0, 0);
    pCommonLayout->addWidget(pLanguage, 0, 1);
    pCommonLayout->addWidget(pAutoSave, 1, 0);
    pCommonLayout->addWidget(pInterval, 1, 1);
    pCommonLayout->addWidget(pRemoveVm, 2, 0, 1, 2);

    auto* pGraph = new QGroupBox(loadString(kStrGraphGroup), this);
    pFonts = new CPlotFontsGroup(pGraph);
    pPenWidth = dropList(kStrPenWidthList, pGraph);
    auto* pPenRow = new QHBoxLayout;
    pPenRow->addWidget(new QLabel(loadString(kStrPenWidthLabel), pGraph));
    pPenRow->addWidget(pPenWidth, 1);
    auto* pGraphLayout = new QVBoxLayout(pGraph);
    pGraphLayout->addWidget(pFonts);
    pGraphLayout->addLayout(pPenRow);

    auto* pAxes = new QGroupBox(loadString(kStrAxisGroup), this);
    pAbscissa = new QPushButton(loadString(kStrAbscissaAxis), pAxes);
    pOrdinate = new QPushButton(loadString(kStrOrdinateAxis), pAxes);
    auto* pAxesLayout = new QHBoxLayout(pAxes);
    pAxesLayout->addWidget(pAbscissa);
    pAxesLayout->addWidget(pOrdinate);

    auto* pAdditional = new QGroupBox(loadString(kStrAdditionalGroup), this);
    pThreshold = new CNonNegativeIntEdit(pAdditional);
    pThreshold->setRange(kMinThreshold, kMaxThreshold);
    pThreshold->setMaximumWidth(60);
    auto* pAdditionalLayout = new QHBoxLayout(pAdditional);
    pAdditionalLayout->addWidget(new QLabel(loadString(kStrImportThreshold), pAdditional), 1);
    pAdditionalLayout->addWidget(pThreshold);
    pAdditionalLayout->addWidget(new QLabel(loadString(kStrPercentSign), pAdditional));

    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrSettingsOk), loadString(kStrSettingsCancel),
                                                     [this] { OnOK(); });
    pOk = acceptButton(pButtons);
    pApply = pButtons->addButton(loadString(kStrSettingsApply), QDialogButtonBox::ActionRole);
    pReset = pButtons->addButton(loadString(kStrReset), QDialogButtonBox::ActionRole);
    // None of these buttons is auto-default, so pressing Enter while one of them has focus does
    // not click it.
    for (QPushButton* pButton : {pApply, pReset, pAbscissa, pOrdinate})
        pButton->setAutoDefault(false);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pCommon);
    pLayout->addWidget(pGraph);
    pLayout->addWidget(pAxes);
    pLayout->addWidget(pAdditional);
    pLayout->addWidget(pButtons);

    connect(pApply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(pReset, &QPushButton::clicked, this, [this] { OnReset(); });
    connect(pAutoSave, &QCheckBox::clicked, this, [this] { OnAutoSaveClicked(); });
    // Axis parameters are opened by the host: 0 for the abscissa, 1 for the ordinate.
    connect(pAbscissa, &QPushButton::clicked, this, [this] { host.openAxisParameters(0); });
    connect(pOrdinate, &QPushButton::clicked, this, [this] { host.openAxisParameters(1); });

    // The current settings are shown last, once every control they fill exists.
    showParams(settingsParamsOf(CSettings::instance()));
}

void CSettingsDialog::showParams(const CSettingsParams& shown)
{
    pLanguage->setCurrentIndex(shown.nLanguage);
    pAutoSave->setChecked(shown.bAutoSave);
    pInterval->setCurrentIndex(shown.nIntervalIndex);
    pRemoveVm->setChecked(shown.bRemoveVm);
    pFonts->setParams(shown.fonts);
    pPenWidth->setCurrentIndex(shown.nPenIndex);
    pThreshold->setFieldText(QString::number(shown.nImportThreshold));
    // This is called after setting the check box, because setChecked does not emit clicked; it
    // makes the interval list's enabled state match what is shown.
    OnAutoSaveClicked();
}

CSettingsParams CSettingsDialog::params() const
{
    CSettingsParams fields;
    fields.nLanguage = pLanguage->currentIndex();
    fields.bAutoSave = pAutoSave->isChecked();
    fields.nIntervalIndex = pInterval->currentIndex();
    fields.bRemoveVm = pRemoveVm->isChecked();
    fields.fonts = pFonts->params();
    fields.nPenIndex = pPenWidth->currentIndex();
    fields.nImportThreshold = pThreshold->value();
    return fields;
}

bool CSettingsDialog::applyFields()
{
    // When confirmValue fails, nothing is applied, and OK or Apply leaves the dialog open.
    if (!pThreshold->confirmValue())
        return false;
    // No later Apply clears the flag, so it stays set once any Apply has reported true.
    if (applySettingsParams(params(), host))
        bLanguageChanged = true;
    return true;
}

void CSettingsDialog::OnOK()
{
    if (!applyFields())
        return;
    // The language is in effect already; nothing asks for the dialog again.
    bLanguageChanged = false;
    accept();
}

void CSettingsDialog::OnApply()
{
    // Apply keeps the dialog open unless the language flag is set; in that case it closes the
    // dialog with Accepted and the flag still true.
    if (applyFields() && bLanguageChanged)
        accept();
}

void CSettingsDialog::OnReset()
{
    resetSettings(host);
    // Reset always closes the dialog with the flag set, whatever was changed.
    bLanguageChanged = true;
    accept();
}

void CSettingsDialog::OnAutoSaveClicked()
{
    // The interval list is greyed while autosave is off.
    pInterval->setEnabled(pAutoSave->isChecked());
}
