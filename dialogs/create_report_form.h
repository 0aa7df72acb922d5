#pragma once
// "Create Report": the single modeless window from which the user picks the pages, the report
// type, header, footer, captions, variables and description placement, loads and saves report
// templates, previews the report or saves it as a PDF or Word file. It reaches the project only
// through its host (ReportSourceManager); the building itself is commands/report_form_building.
// The report program runs off the interface thread, so the window stays responsive; its
// buttons are disabled meanwhile.
#include "commands/report_form_building.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class ReportSourceManager;

// What a form uses besides its host; tests give their own.
struct ReportFormServices {
    // Null: the report program beside the executable, in this process's context.
    ReportLauncher* pLauncher = nullptr;
    // Empty: the program's private temporary folder.
    QString strTempFolder;
    // The report file and the chosen filter (0 PDF, 1 Word); empty when cancelled. Unset: the
    // save-file dialog.
    std::function<std::optional<std::pair<QString, int>>(const QString& strProposed, const QString& strFolder)>
        chooseReportFile;
    // A template file to save (bSave) or load; empty when cancelled. Unset: the file dialogs.
    std::function<QString(bool bSave, const QString& strProposed, const QString& strFolder)> chooseTemplateFile;
    // Marks the project modified (page titles applied in the captions dialog). Unset: nothing.
    std::function<void()> markProjectModified;
};

class CCreateReportForm : public QDialog {
    Q_OBJECT
public:
    // The open form when there is one (std::runtime_error "ReportSourceManager pointers is
    // different." when it belongs to another host); else null with bOnlyIfOpen, or a new form
    // for the host, shown.
    static CCreateReportForm* instance(ReportSourceManager* pHost, bool bOnlyIfOpen);
    // The services of the forms made from now on.
    static void setServicesForNewForms(ReportFormServices services);

    // The settings as the controls show them.
    ReportFormSettings settingsFromControls() const;
    bool isBuilding() const { return bBuilding; }

    QComboBox* reportTypeCombo() const { return pReportType; }
    QListWidget* pagesList() const { return pPages; }
    QCheckBox* descriptionBox() const { return pDescription; }
    // The radio of position 1 (top), 2 (middle) or 3 (bottom).
    QRadioButton* positionButton(int nPosition) const;
    QCheckBox* plotTemplateBox() const { return pAddPlotTemplate; }
    QProgressBar* progressBar() const { return pProgress; }
    QPushButton* headerButton() const { return pHeader; }
    QPushButton* footerButton() const { return pFooter; }
    QPushButton* itemsButton() const { return pItems; }
    QPushButton* variablesButton() const { return pVariables; }
    QPushButton* loadTemplateButton() const { return pLoadTemplate; }
    QPushButton* saveTemplateButton() const { return pSaveTemplate; }
    QPushButton* previewButton() const { return pPreview; }
    QPushButton* saveButton() const { return pSave; }
    QPushButton* cancelButton() const { return pCancel; }

    // Ends the form: "--exit" to the report program (once), then the window goes.
    void finish();

    // The buttons and Esc: Cancel runs the close sequence (not while building).
    void reject() override;

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    CCreateReportForm(ReportSourceManager& host, ReportFormServices services);
    ~CCreateReportForm() override;

    void openForm();
    void showSettings();
    void showDescriptionPosition(int nPosition);
    void onInsertDescription();
    void onHeaderFormat(bool bFooter);
    void onItemsSettings();
    void onValueOfVariables();
    void onLoadTemplate();
    // One warning per part of a template that could not be read (variables, header, footer).
    void showTemplateReadMessages(const ReportTemplateRead& read);
    void onSaveTemplate();
    void onPreview();
    void onSave();
    void closeSequence();
    // Runs a building with the buttons disabled; true on success, else the message was shown.
    bool runBuilding(ReportOutput output, const QString& strReportFile);
    QString runCommandsOffThread(const std::vector<QStringList>& vecCommands, const std::function<void(int)>& onDone);
    void showProgress(int nDone, int nTotal);
    void showError(const QString& strText);
    // Runs fn; an exception ends the operation with its text shown.
    void guarded(const std::function<void()>& fn);
    ReportLauncher& launcher();
    QString backupFile() const;

    ReportSourceManager& host;
    ReportFormServices services;
    std::unique_ptr<CQuilletLauncher> upOwnLauncher;
    ReportFormSettings settings;
    bool bBuilding = false;
    bool bFinished = false;

    QPushButton* pHeader = nullptr;
    QPushButton* pFooter = nullptr;
    QListWidget* pPages = nullptr;
    QComboBox* pReportType = nullptr;
    QPushButton* pItems = nullptr;
    QCheckBox* pDescription = nullptr;
    QButtonGroup* pPositions = nullptr;
    QProgressBar* pProgress = nullptr;
    QPushButton* pVariables = nullptr;
    QPushButton* pLoadTemplate = nullptr;
    QPushButton* pSaveTemplate = nullptr;
    QCheckBox* pAddPlotTemplate = nullptr;
    QPushButton* pPreview = nullptr;
    QPushButton* pSave = nullptr;
    QPushButton* pCancel = nullptr;
};

// Destroys the open report form, if any (what the frame's closeReport calls first).
void closeReportForm();
