#pragma once
// "Settings...": interface language, autosave interval, deletion of VM files after loading,
// fonts and colours of the plot legend and axes, the line weight of new curves, the tolerance
// on the time step of imported accelerograms, and the plot's axis parameters dialog for either
// axis. The window moves its fields into CSettingsParams and hands them to the commands layer
// (applySettingsParams, resetSettings).
//
// OK stores and closes; Apply stores and stays open unless the language changed (the dialog
// then closes so that it opens again in the new language); Reset restores every default and
// closes likewise; Cancel stores nothing further (an earlier Apply stays).
#include "commands/settings_commands.h"

#include <QDialog>

class CNonNegativeIntEdit;
class CPlotFontsGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class CSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // The fields show CSettings::instance() as the dialog is built.
    explicit CSettingsDialog(SettingsHost& host, QWidget* pParent = nullptr);

    // The dialog closed (Apply or Reset) so that it must open again in the new language.
    bool languageChanged() const { return bLanguageChanged; }

    // The fields as they stand.
    CSettingsParams params() const;

    void OnOK();
    void OnApply();
    void OnReset();
    void OnAutoSaveClicked();

    QComboBox* languageList() const { return pLanguage; }
    QLabel* languageLabel() const { return pLanguageLabel; }
    QCheckBox* autoSaveBox() const { return pAutoSave; }
    QComboBox* intervalList() const { return pInterval; }
    QCheckBox* removeVmBox() const { return pRemoveVm; }
    QComboBox* penWidthList() const { return pPenWidth; }
    CNonNegativeIntEdit* thresholdField() const { return pThreshold; }
    CPlotFontsGroup* fontsGroup() const { return pFonts; }
    QPushButton* okButton() const { return pOk; }
    QPushButton* applyButton() const { return pApply; }
    QPushButton* resetButton() const { return pReset; }
    QPushButton* abscissaButton() const { return pAbscissa; }
    QPushButton* ordinateButton() const { return pOrdinate; }

private:
    void showParams(const CSettingsParams& shown);
    // Stores the fields; false, with nothing stored, when the threshold field refuses its text.
    bool applyFields();

    SettingsHost& host;
    bool bLanguageChanged = false;
    QLabel* pLanguageLabel = nullptr;
    QComboBox* pLanguage = nullptr;
    QCheckBox* pAutoSave = nullptr;
    QComboBox* pInterval = nullptr;
    QCheckBox* pRemoveVm = nullptr;
    CPlotFontsGroup* pFonts = nullptr;
    QComboBox* pPenWidth = nullptr;
    QPushButton* pAbscissa = nullptr;
    QPushButton* pOrdinate = nullptr;
    CNonNegativeIntEdit* pThreshold = nullptr;
    QPushButton* pOk = nullptr;
    QPushButton* pApply = nullptr;
    QPushButton* pReset = nullptr;
};
