#pragma once
// "Cutoff Acceleration...": the shown spectra of the page in a curve list, the level as 1.1 or
// 1.3 times the chosen curve's ZPA or a value typed by the user, all in the unit the plot shows
// the chosen curve's quantity in, named beside them; "Generate" writes the cut-off
// frequency to the Messages pane and adds the marker record (addCutoffRecord), or stays open
// after its error messages.
#include "core/curve_ref.h"

#include <QDialog>
#include <QString>

#include <vector>

class CCurveStyleListBox;
class CFloatEdit;
class CTremorDoc;
class QLabel;
class QPushButton;
class QRadioButton;
class UserQuestions;

class CCuttoffAccelerationDialog : public QDialog {
    Q_OBJECT
public:
    // The document's shown spectra are listed and its chain receives the record. Message boxes
    // go to pQuestions (else the document's questions).
    explicit CCuttoffAccelerationDialog(CTremorDoc& doc, QWidget* pParent = nullptr,
                                        UserQuestions* pQuestions = nullptr);

    // Fills the controls from the document, then runs modally.
    int exec() override;
    void OnInitDialog();
    void OnSelChangeCurves();
    void OnLevelOption();
    // "Generate": nothing without a chosen curve; a user level that is not a number is refused
    // at its field.
    void OnOK();

    CCurveStyleListBox* curveList() const { return pList; }
    QRadioButton* level11Button() const { return pLevel11; }
    QRadioButton* level13Button() const { return pLevel13; }
    QRadioButton* userLevelButton() const { return pUserLevel; }
    CFloatEdit* levelEdit() const { return pLevelEdit; }
    QLabel* unitLabel() const { return pUnit; }
    QPushButton* generateButton() const { return pGenerate; }

private:
    // The texts of the two ZPA options for the chosen curve, and the unit of the levels.
    void updateLevelTexts();
    // The chosen row when it lists a curve, else -1.
    int chosenRow() const;

    CTremorDoc& doc;
    UserQuestions* pAsked = nullptr;
    // The unit the levels are shown and typed in (shown value = held value × factor).
    double dShownFactor = 1.0;
    QString strShownUnit;
    std::vector<CurveRef> vecListed;
    CCurveStyleListBox* pList = nullptr;
    QRadioButton* pLevel11 = nullptr;
    QRadioButton* pLevel13 = nullptr;
    QRadioButton* pUserLevel = nullptr;
    CFloatEdit* pLevelEdit = nullptr;
    QLabel* pUnit = nullptr;
    QPushButton* pGenerate = nullptr;
};
