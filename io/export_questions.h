#pragma once
// The questions of the curve exports: the save dialog for one file, the export folder dialog
// for several and message boxes. The main frame answers them with its dialogs; tests answer
// them from a script.
#include "core/user_questions.h"

#include <QString>
#include <QStringList>

#include <optional>

class ExportQuestions {
public:
    virtual ~ExportQuestions() = default;

    // The save-file dialog: no default extension, the proposed file name, the filter text
    // ("Name (*.ext)|*.ext|...||"), the initial folder; it asks before it overwrites a file.
    // The chosen path, or nullopt on Cancel.
    virtual std::optional<QString> askSaveFileName(const QString& strProposedName, const QString& strFilter,
                                                   const QString& strInitialFolder) = 0;
    // The export folder dialog for export kind nKind with the initial path and the names of the
    // files to be written; an empty text on Cancel.
    virtual QString chooseExportFolder(int nKind, const QString& strInitialPath, const QStringList& fileNames) = 0;
    virtual void showMessage(const QString& strText, const QString& strCaption, UserQuestions::Icon icon) = 0;
};
