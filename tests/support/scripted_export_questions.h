#pragma once
// Scripted answers to the questions of the curve exports (io/export_questions.h and the
// accelerogram export's type question of io/accel_export.h). Each question is noted in
// `asked`: "export type", "save <proposed name> | <filter>", "folder <kind> <file names, comma
// separated>"; message boxes in `messages`, their captions in `captions`.
#include "scripted_questions.h"

#include "io/accel_export.h"
#include "io/export_questions.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

template <class Interface>
class ScriptedExportAnswers : public Interface {
public:
    // The paths chosen in the save dialogs, in order; nullopt, or none left: Cancel.
    std::deque<std::optional<QString>> saveNames;
    // The folder chosen in every folder dialog; empty: Cancel.
    QString strFolder;
    // The initial folder the last save dialog opened in.
    QString strLastSaveFolder;
    // The file names the last folder dialog listed.
    QStringList lastFolderFileNames;
    std::vector<std::string> asked;
    std::vector<std::string> messages;
    std::vector<std::string> captions;

    std::optional<QString> askSaveFileName(const QString& strProposedName, const QString& strFilter,
                                           const QString& strInitialFolder) override
    {
        asked.push_back("save " + strProposedName.toStdString() + " | " + strFilter.toStdString());
        strLastSaveFolder = strInitialFolder;
        return takeNext(saveNames, std::optional<QString>());
    }
    QString chooseExportFolder(int nKind, const QString&, const QStringList& fileNames) override
    {
        asked.push_back("folder " + std::to_string(nKind) + " " + fileNames.join(u',').toStdString());
        lastFolderFileNames = fileNames;
        return strFolder;
    }
    void showMessage(const QString& strText, const QString& strCaption, UserQuestions::Icon) override
    {
        messages.push_back(strText.toStdString());
        captions.push_back(strCaption.toStdString());
    }
};

using ScriptedExportQuestions = ScriptedExportAnswers<ExportQuestions>;

class ScriptedAccelExportQuestions : public ScriptedExportAnswers<AccelExportQuestions> {
public:
    // The type chosen in every type dialog; nullopt: Cancel.
    std::optional<int> exportType = AccelExportQuestions::kKelvarTh;

    std::optional<int> chooseAccelExportFileType() override
    {
        asked.push_back("export type");
        return exportType;
    }
};

} // namespace testsupport
