/*
 * Answers the import code's questions with modal Qt dialogs and message boxes parented to the
 * owner window. Each method opens one dialog and converts its result into the interface's types. A
 * rejected dialog, or one that ends without a usable pick, becomes std::nullopt, and the question
 * boxes map their buttons to Answer or bool. The plot template question goes to a callback that
 * the plot view installs later through setPlotTemplateNameDialog. Messages go through the export
 * questions' message box helper.
 */
#include "app/qt_import_questions.h"

#include "dialogs/units_refinement_dialog.h"
#include "dialogs/accel_step_dialog.h"
#include "dialogs/comment_lines_dialog.h"
#include "dialogs/insert_accelerogramm_step_dialog.h"
#include "dialogs/select_accel_file_type_dialog.h"
#include "dialogs/select_load_check_state_dialog.h"
#include "dialogs/select_spectrum_file_type_dialog.h"
#include "ui/qt_export_questions.h"
#include "ui/qt_name_filters.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

// The owner is held in a QPointer, so once that window is destroyed the dialogs get a null parent
// rather than a dangling one.
CQtImportQuestions::CQtImportQuestions(QWidget* pOwner) : pOwnerWindow(pOwner) {}

UserQuestions::Answer CQtImportQuestions::askYesNoCancel(const QString& strText, const QString& strCaption)
{
    // Yes is the default button, so Enter answers Yes.
    const QMessageBox::StandardButton button =
        QMessageBox::question(pOwnerWindow, strCaption, strText,
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (button == QMessageBox::Yes)
        return Answer::Yes;
    // Every result other than Yes and No, including closing the box, maps to Cancel.
    return button == QMessageBox::No ? Answer::No : Answer::Cancel;
}

void CQtImportQuestions::showMessage(const QString& strText, const QString& strCaption, Icon icon)
{
    CQtExportQuestions::showMessageBox(pOwnerWindow, strText, strCaption, icon);
}

UserQuestions::UnitChoice CQtImportQuestions::askUnits()
{
    return CUnitsRefinementDialog::ask(pOwnerWindow);
}

std::optional<UserQuestions::PlotTemplateNameChoice> CQtImportQuestions::askPlotTemplateName()
{
    // Until the plot view installs its callback, this returns nullopt, as if the user had
    // cancelled.
    return fnPlotTemplateName ? fnPlotTemplateName() : std::nullopt;
}

std::optional<QString> CQtImportQuestions::askOpenFileName(const QString& strFilter, const QString& strStartPath)
{
    QFileDialog dialog(pOwnerWindow);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile accepts only one file that already exists, so at most one path comes back.
    dialog.setFileMode(QFileDialog::ExistingFile);
    // qtNameFilters turns the filter string into Qt's list of name filters.
    dialog.setNameFilters(qtNameFilters(strFilter));
    // A start path that names a file (the project) opens its folder: rooted at the file itself
    // the dialog would list nothing.
    if (!strStartPath.isEmpty())
        dialog.setDirectory(QFileInfo(strStartPath).isDir() ? strStartPath : QFileInfo(strStartPath).absolutePath());
    // A rejected dialog, or an accepted one with no file, gives nullopt; otherwise the first
    // selected path, which is the only one in ExistingFile mode.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<int> CQtImportQuestions::chooseSpectrumFileType(const QString& strFirstPath)
{
    CSelectSpectrumFileTypeDialog dialog(pOwnerWindow);
    dialog.strFilePath = strFirstPath;
    // A file type below 1 counts as no choice even when the dialog was accepted.
    if (dialog.exec() != QDialog::Accepted || dialog.nFileType < 1)
        return std::nullopt;
    return dialog.nFileType;
}

std::optional<int> CQtImportQuestions::confirmCommentLines(const QString& strPath)
{
    CCommentLinesDialog dialog(pOwnerWindow);
    dialog.filePath = strPath;
    // Only acceptance is checked; the comment line count is returned as the dialog holds it,
    // without a range check.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.commentLines;
}

std::optional<int> CQtImportQuestions::chooseCoincidentMode()
{
    CSelectLoadCheckStateDialog dialog(pOwnerWindow);
    // Mode 0 is treated as no choice, the same as a rejected dialog.
    if (dialog.exec() != QDialog::Accepted || dialog.mode() == 0)
        return std::nullopt;
    return dialog.mode();
}

bool CQtImportQuestions::askYesNo(const QString& strText, const QString& strCaption)
{
    // Yes is the default button; No, or closing the box, gives false.
    return QMessageBox::question(pOwnerWindow, strCaption, strText, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

std::optional<int> CQtImportQuestions::chooseAccelFileType(const QString& strFirstPath, bool bRawDisabled,
                                                           int& nInputAccelUnit)
{
    // nInputAccelUnit is a non-const reference passed to the dialog, so the caller sees any unit
    // the dialog sets.
    return CSelectAccelFileTypeDialog::ask(pOwnerWindow, strFirstPath, bRawDisabled, nInputAccelUnit);
}

std::optional<double> CQtImportQuestions::askAccelStep(int nPointCount, const QString& strInfo)
{
    return CAccelStepDialog::ask(pOwnerWindow, nPointCount, strInfo);
}

std::optional<double> CQtImportQuestions::askInsertTimeStep(double dInitialStep, int nSampleCount)
{
    return CInsertAccelerogrammStep::ask(pOwnerWindow, dInitialStep, nSampleCount);
}
