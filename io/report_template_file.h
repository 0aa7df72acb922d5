#pragma once
// The report template document: a report's variables and captions, its header and footer
// tables (the report library's parts, platform/repgen/repgen.h) and the report form's own
// top-level elements beside them:
//   <paint_template>                  the plot templates' <templates>, only on request
//   <page_text_description_position>  0 none, 1 top, 2 middle, 3 bottom of the page
//   <enable>                          "true" or "false": insert page descriptions
// The writer puts the plot templates before the other two, so the document always ends with
// "enable"; older files with the plot templates last read as well, and so do files without the
// form's elements.
// One document serves the user's .rptx files, the variables backup file, the project's
// report-variables blob (the bytes of that file) and the variables file of the report program.
// Written by pugixml: declaration, UTF-8 without byte-order mark, one tab per level.
#include "platform/repgen/repgen.h"

#include <QByteArray>
#include <QString>

class CPlotTemplateList;

// Everything of a report that is not page content.
struct ReportTemplate {
    ReportTemplate();

    CReportVariables variables;
    CHeaderFooterTable header;
    CHeaderFooterTable footer;
    int nDescriptionPosition = 0;
    bool bInsertPageDescription = false;
};

// How a read found one of the form's elements.
enum class ReportFormElementRead {
    Read,
    // Not in the file: the element's default was taken.
    Missing,
    // Its value cannot be read: its target was left as it was.
    Damaged,
};

// What a read found. A library part that is missing or unreadable leaves its target as it was,
// and the rest is still read; bXml false (bytes that are no XML) changes nothing at all.
struct ReportTemplateRead {
    bool bXml = false;
    bool bVariables = false;
    bool bHeader = false;
    bool bFooter = false;
    // The file held plot templates, and they replaced the list's.
    bool bPlotTemplates = false;
    // The file held plot templates that cannot be read; the list was left as it was.
    bool bPlotTemplatesDamaged = false;
    ReportFormElementRead position = ReportFormElementRead::Missing;
    ReportFormElementRead enable = ReportFormElementRead::Missing;
};

// The document's bytes. With pPlotTemplates the plot templates are included; the program's
// own saves (backup file, variables file) pass none.
QByteArray reportTemplateBytes(const ReportTemplate& source, const CPlotTemplateList* pPlotTemplates);

// Writes the document to a new file beside strPath and renames it into place, so a failed
// save leaves the previous file as it was (false). pWritten, when given, receives the bytes
// written (the project's blob after a save of the backup file).
[[nodiscard]] bool saveReportTemplateFile(const QString& strPath, const ReportTemplate& source,
                                          const CPlotTemplateList* pPlotTemplates, QByteArray* pWritten = nullptr);

// Reads a document into target, every part that can be read. A library part that is missing or
// damaged leaves its target as it was. A missing description position reads 0 (none chosen) and
// a missing enable false, as the format has them; a position that is not wholly an integer
// 0..3, or an enable other than "true", "false", "1" or "0" (any case, blanks around allowed),
// is damaged and leaves its target as it was. Plot templates in the file replace
// plotTemplates' whole content; a file without them, or with damaged ones
// (readPlotTemplatesXml), leaves the list alone. Where an older file holds an element more
// than once, the last one counts.
ReportTemplateRead readReportTemplate(const QByteArray& bytes, ReportTemplate& target, CPlotTemplateList& plotTemplates);
// The same from a file; a file that cannot be read reads like bytes that are no XML.
ReportTemplateRead loadReportTemplateFile(const QString& strPath, ReportTemplate& target,
                                          CPlotTemplateList& plotTemplates);
