/*
 * Asks which results of a generation to keep and whether they go to a new page. The starting ticks
 * come from a default-constructed GenerationSaveChoices. Each checkbox toggle updates enabled
 * states: OnNewPage enables or disables the page name, and OnKeptData enables or disables Save.
 * Every state is read from the widgets through choices() rather than cached. Save runs OnSave,
 * which records the history count before accepting, so historyCount() is meaningful only after an
 * accepted run.
 */
#include "dialogs/save_generation_accelerograms_result_question_dlg.h"

#include "commands/generate_strings.h"
#include "core/string_resources.h"
#include "ops/response_spectra_strings.h"
#include "ui/dialog_buttons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CSaveGenerationAccelerogramsResultQuestionDlg::CSaveGenerationAccelerogramsResultQuestionDlg(QWidget* pParent)
    : QDialog(pParent)
{
    setWindowTitle(loadString(kStrSaveResultsCaption));
    // A default GenerationSaveChoices gives the initial tick of every box, so the dialog's
    // defaults live in that struct alone.
    const GenerationSaveChoices initial;
    pNewPage = new QCheckBox(loadString(kStrSaveToNewPage), this);
    pNewPage->setChecked(initial.bNewPage);
    pPageNameLabel = new QLabel(loadString(kStrPageNameLabel), this);
    pPageName = new QLineEdit(this);
    pPageNameLabel->setBuddy(pPageName);

    auto* pKept = new QGroupBox(loadString(kStrKeepDataFor), this);
    pAcceleration = new QCheckBox(loadString(kStrKeepAcceleration), pKept);
    pAcceleration->setChecked(initial.bAcceleration);
    pVelocity = new QCheckBox(loadString(kStrKeepVelocity), pKept);
    pVelocity->setChecked(initial.bVelocity);
    pDisplacement = new QCheckBox(loadString(kStrKeepDisplacement), pKept);
    pDisplacement->setChecked(initial.bDisplacement);
    pCalculatedSpectra = new QCheckBox(loadString(kStrKeepCalculatedSpectra), pKept);
    pCalculatedSpectra->setChecked(initial.bCalculatedSpectra);
    pTargetSpectra = new QCheckBox(loadString(kStrKeepTargetSpectra), pKept);
    pTargetSpectra->setChecked(initial.bTargetSpectra);
    auto* pKeptLayout = new QGridLayout(pKept);
    pKeptLayout->addWidget(pAcceleration, 0, 0);
    pKeptLayout->addWidget(pVelocity, 1, 0);
    pKeptLayout->addWidget(pDisplacement, 2, 0);
    pKeptLayout->addWidget(pCalculatedSpectra, 0, 1);
    pKeptLayout->addWidget(pTargetSpectra, 1, 1);

    // The lambda is the action Save runs, so closing with Save goes through OnSave and sets the
    // history count.
    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrSaveResultsButton),
                                                     loadString(kStrButtonCancelText), [this] { OnSave(); });
    pSave = acceptButton(pButtons);

    auto* pPageRow = new QHBoxLayout;
    pPageRow->addWidget(pPageNameLabel);
    pPageRow->addWidget(pPageName, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pNewPage);
    pLayout->addLayout(pPageRow);
    pLayout->addWidget(pKept);
    pLayout->addWidget(pButtons);

    connect(pNewPage, &QCheckBox::toggled, this, [this] { OnNewPage(); });
    // Only these four boxes re-evaluate Save; ticking the target spectra copy alone never enables
    // it, matching the rule that a history or the calculated spectrum must be kept.
    for (QCheckBox* pBox : {pAcceleration, pVelocity, pDisplacement, pCalculatedSpectra})
        connect(pBox, &QCheckBox::toggled, this, [this] { OnKeptData(); });
    // The toggled signals were connected after setChecked, so both handlers are called once here
    // to set the enabled states for the initial ticks.
    OnNewPage();
    OnKeptData();
    fitWidthToCaption(this);
}

void CSaveGenerationAccelerogramsResultQuestionDlg::setPageName(const QString& strCurveName)
{
    pPageName->setText(generationPageName(strCurveName));
}

GenerationSaveChoices CSaveGenerationAccelerogramsResultQuestionDlg::choices() const
{
    // Every field shown in the dialog is copied from its widget; any other member of the struct
    // keeps its default.
    GenerationSaveChoices current;
    current.bNewPage = pNewPage->isChecked();
    current.strPageName = pPageName->text();
    current.bAcceleration = pAcceleration->isChecked();
    current.bVelocity = pVelocity->isChecked();
    current.bDisplacement = pDisplacement->isChecked();
    current.bCalculatedSpectra = pCalculatedSpectra->isChecked();
    current.bTargetSpectra = pTargetSpectra->isChecked();
    return current;
}

void CSaveGenerationAccelerogramsResultQuestionDlg::OnNewPage()
{
    const bool bNewPage = pNewPage->isChecked();
    pPageName->setEnabled(bNewPage);
    pPageNameLabel->setEnabled(bNewPage);
}

void CSaveGenerationAccelerogramsResultQuestionDlg::OnKeptData()
{
    // choices() reads the widgets afresh, so Save follows the boxes exactly as they stand after
    // each toggle.
    pSave->setEnabled(choices().keepsResults());
}

void CSaveGenerationAccelerogramsResultQuestionDlg::OnSave()
{
    // Counted before accept() so the value is in place when exec() returns to the caller.
    nHistoryCount = choices().historyCount();
    accept();
}
