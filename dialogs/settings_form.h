#pragma once
// "Fonts...": the fonts and text colours of the plot legend and the plot axes alone. "Apply"
// stores them in CSettings (the profile is written with the other settings at exit) and
// closes; Cancel stores nothing.
#include <QDialog>

class CPlotFontsGroup;
class QPushButton;

class CSettingsForm : public QDialog {
    Q_OBJECT
public:
    // The fields show CSettings::instance() as the form is built.
    explicit CSettingsForm(QWidget* pParent = nullptr);

    void OnApply();

    CPlotFontsGroup* fontsGroup() const { return pFonts; }
    QPushButton* applyButton() const { return pApply; }

private:
    CPlotFontsGroup* pFonts = nullptr;
    QPushButton* pApply = nullptr;
};
