/*
 * Runs Plot Template > Export: asks where to save, starting in the project's folder, adds the
 * template extension when the chosen name lacks it, and writes the whole list as a template file,
 * showing the writer's reason on failure.
 */
#include "io/plot_template_export.h"

#include "core/file_helpers.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/export_questions.h"
#include "io/plot_template_format.h"
#include "io/project_io_strings.h"

#include <QFileInfo>

namespace {

const QString kProposedName = QStringLiteral("Unnamed.trpt");
const QString kTemplateExtension = QStringLiteral(".trpt");

} // namespace

QString withTemplateExtension(const QString& strChosenName)
{
    return fileNameWithExtension(strChosenName, kTemplateExtension);
}

bool exportPlotTemplates(const CTremorDoc& doc, const CPlotTemplateList& list, ExportQuestions& questions)
{
    const QString strProjectPath = doc.GetPathName();
    // A project never saved has no path, so no starting folder is given.
    const QString strFolder = strProjectPath.isEmpty() ? QString() : QFileInfo(strProjectPath).absolutePath();
    const std::optional<QString> strChosen =
        questions.askSaveFileName(kProposedName, loadString(kStrPlotTemplateFilter), strFolder);
    // Cancel (no value) and an empty name both end here with nothing written.
    if (!strChosen || strChosen->isEmpty())
        return false;
    QString strError;
    if (!savePlotTemplateFile(withTemplateExtension(*strChosen), list, &strError)) {
        questions.showMessage(strError, loadString(kStrError), UserQuestions::Icon::Error);
        return false;
    }
    return true;
}
