/*
 * Checks that the open-file question starts its dialog in the folder holding the start path,
 * whether that path names a file or a folder. Each case lets a ModalAnswerer take the modal
 * dialog, note the folder a QFileDialog shows and reject it, so the question returns false.
 */
#include "app/qt_import_questions.h"

#include "modal_answerer.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(QtImportQuestionsTest, OpenFileDialogStartsInTheFolderOfTheStartPath)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("projects")));
    const QString strProjects = folder.filePath(QStringLiteral("projects"));
    QFile project(strProjects + QStringLiteral("/proj.trpx"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.close();

    struct OpenStartCase {
        const char* szName;
        QString strStartPath;
    };
    const OpenStartCase cases[] = {
        {"the project file", project.fileName()},
        {"a folder", strProjects},
    };
    for (const OpenStartCase& c : cases) {
        SCOPED_TRACE(c.szName);
        QString strShown;
        ModalAnswerer answerer([&strShown](QDialog& dialog) {
            if (auto* pFiles = qobject_cast<QFileDialog*>(&dialog))
                strShown = pFiles->directory().absolutePath();
            dialog.reject();
        });
        CQtImportQuestions questions(nullptr);

        // Rejecting the dialog is what makes the question return false, and the answerer should
        // run exactly once.
        EXPECT_FALSE(questions.askOpenFileName(QStringLiteral("Templates (*.trpt)|*.trpt||"), c.strStartPath));

        EXPECT_EQ(answerer.answered(), 1);
        // Both cases expect the projects folder: for the file its parent, for the folder the
        // folder itself.
        EXPECT_EQ(strShown.toStdString(), QDir(strProjects).absolutePath().toStdString());
    }
}

} // namespace
