#pragma once
// "Save results...": which results of a generation to keep (the acceleration, velocity and
// displacement histories, the calculated spectrum, a copy of the target) and whether they go to
// a new page, whose name is proposed from the target curve. Save is offered only while a
// history or the calculated spectrum is checked; the page name only while "Save results to new
// page" is.
#include "commands/generate_commands.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CSaveGenerationAccelerogramsResultQuestionDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSaveGenerationAccelerogramsResultQuestionDlg(QWidget* pParent = nullptr);

    // The page name becomes "TH from %s" with the target curve's name.
    void setPageName(const QString& strCurveName);
    // The fields as they stand; read again at Save.
    GenerationSaveChoices choices() const;
    // The number of histories checked at Save; 0 before.
    int historyCount() const { return nHistoryCount; }

    QCheckBox* newPageBox() const { return pNewPage; }
    QCheckBox* accelerationBox() const { return pAcceleration; }
    QCheckBox* velocityBox() const { return pVelocity; }
    QCheckBox* displacementBox() const { return pDisplacement; }
    QCheckBox* calculatedSpectraBox() const { return pCalculatedSpectra; }
    QCheckBox* targetSpectraBox() const { return pTargetSpectra; }
    QLineEdit* pageNameEdit() const { return pPageName; }
    QLabel* pageNameLabel() const { return pPageNameLabel; }
    QPushButton* saveButton() const { return pSave; }

private:
    void OnNewPage();
    void OnKeptData();
    void OnSave();

    QCheckBox* pNewPage = nullptr;
    QCheckBox* pAcceleration = nullptr;
    QCheckBox* pVelocity = nullptr;
    QCheckBox* pDisplacement = nullptr;
    QCheckBox* pCalculatedSpectra = nullptr;
    QCheckBox* pTargetSpectra = nullptr;
    QLabel* pPageNameLabel = nullptr;
    QLineEdit* pPageName = nullptr;
    QPushButton* pSave = nullptr;
    int nHistoryCount = 0;
};
