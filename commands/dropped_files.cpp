/*
 * Decides what a drop of files onto the main window does, then does it. decideDroppedFiles filters
 * the drop by file count and by name. isProjectFile then checks the extension, that the path is a
 * readable regular file, and how the file begins: its first six bytes, or its first XML element.
 * openDroppedFiles opens the project, or shows the refusal as a warning.
 */
#include "commands/dropped_files.h"

#include "commands/project_commands.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/project_file_io.h"
#include "platform/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

// String id of the refusal text, which takes the dropped path as its argument.
constexpr unsigned kStrNotAProject = 25810;

bool beginsWithBinarySignature(const QString& strPath)
{
    QFile file(strPath);
    // A file shorter than six bytes reads fewer bytes and fails the comparison.
    return openRegularFile(file) && file.read(6) == "Tremor";
}

// Reads only up to the first element, so a large project costs no more than a small one.
bool hasXmlProjectRoot(const QString& strPath)
{
    QFile file(strPath);
    if (!openRegularFile(file))
        return false;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.name() == u"project";
    }
    // The loop also ends after a parse error, which the reader reports as its end, so an
    // unreadable XML file counts as no project.
    return false;
}

} // namespace

DropDecision decideDroppedFiles(const QStringList& paths)
{
    DropDecision decision;
    if (paths.size() != 1)
        return decision;
    const QString& strPath = paths.front();
    // Position 0 would be a hidden file named ".trp...", which the program never took up.
    if (strPath.indexOf(QStringLiteral(".trp"), 0, Qt::CaseInsensitive) < 1)
        return decision;
    decision.strPath = strPath;
    decision.action = isProjectFile(strPath) ? DropAction::OpenProject : DropAction::NotAProject;
    return decision;
}

bool isProjectFile(const QString& strPath)
{
    if (!hasProjectExtension(strPath))
        return false;
    if (!isRegularFile(strPath) || !QFileInfo(strPath).isReadable())
        return false;
    return isXmlProjectFile(strPath) ? hasXmlProjectRoot(strPath) : beginsWithBinarySignature(strPath);
}

DropAction openDroppedFiles(CTremorDoc& doc, const QStringList& paths)
{
    const DropDecision decision = decideDroppedFiles(paths);
    switch (decision.action) {
    case DropAction::Ignore:
        break;
    case DropAction::OpenProject:
        doc.openProjectFile(decision.strPath);
        break;
    case DropAction::NotAProject:
        reportProjectError(doc, loadString(kStrNotAProject).arg(decision.strPath), UserQuestions::Icon::Warning);
        break;
    }
    return decision.action;
}
