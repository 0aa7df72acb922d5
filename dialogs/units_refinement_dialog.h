#pragma once
// "Define units...": asks the signal type (acceleration, velocity, displacement) and the unit of
// freshly imported values whose file does not say them. The units of the chosen type show as up
// to five radio buttons, and the dialog shrinks by the rows it does not need. It has no Cancel:
// Esc and the title-bar close button leave it open until OK gave an answer. A signal type whose
// unit group is empty cannot be confirmed (its OK is disabled and a note says why).
//
// Only shown while the unit tables are loaded (the caller checks CUnits::isLoaded).
#include "core/units_dialog_model.h"
#include "core/user_questions.h"

#include <QDialog>
#include <QRect>
#include <QSize>

#include <array>

class CUnits;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class CUnitsRefinementDialog : public QDialog
{
    Q_OBJECT
public:
    // On the process-wide unit tables, unit names in English when the settings' language is
    // English, else in Russian.
    explicit CUnitsRefinementDialog(QWidget* pParent = nullptr);
    // units must outlive the dialog; nLanguage 1 English, otherwise Russian unit names.
    CUnitsRefinementDialog(const CUnits& units, int nLanguage, QWidget* pParent = nullptr);

    // The answer after OK: signal type 0..2 and the unit's index in that type's group; -1 each
    // before.
    int signalType() const { return model.chosenSignalType(); }
    int unitIndex() const { return model.chosenUnit(); }

    // Runs the dialog modally on the process-wide unit tables and returns its answer.
    static UserQuestions::UnitChoice ask(QWidget* pParent = nullptr);

public slots:
    // OK: stores the signal type and the checked unit and ends the dialog; refused (the dialog
    // stays) while the type's group has no unit.
    void accept() override;
    // Esc: the dialog cannot be left without an answer.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void buildTemplate();
    // Brings the controls to their full template size, then offers the units of the chosen
    // type and shrinks the dialog by the rows not needed.
    void refresh();
    void restoreLayout();

    CUnitsDialogModel model;
    QLabel* pSignalTypeLabel = nullptr;
    QComboBox* pSignalTypeList = nullptr;
    QGroupBox* pUnitsGroup = nullptr;
    std::array<QRadioButton*, CUnitsDialogModel::kMaxOfferedUnits> unitButtons{};
    QLabel* pNoUnitsNote = nullptr;
    QPushButton* pOkButton = nullptr;
    // Full template sizes, in pixels: the dialog, the unit group (dialog coordinates) and the
    // OK button (dialog coordinates).
    QSize szDialog;
    QRect rcUnitsGroup;
    QRect rcOkButton;
};
