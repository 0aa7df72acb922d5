#pragma once
// The three forms of the plot template list: the binary block inside binary project files,
// the XML element "templates" inside XML projects and report templates, and the template file
// (.trpt), an XML document whose root is "templates".
//
// Readers never merge: a list read replaces what the target list held, in file order, without
// looking for duplicate names.
#include "core/plot_template.h"
#include "core/plot_template_list.h"

#include <QString>
#include <QStringList>

#include <cstddef>

#include <pugixml.hpp>

class CBinaryReader;
class CBinaryWriter;

// Binary block: int32 template count, then per template the name (int32 length, Windows-1251
// bytes), enable (int32 1/0), int32 item count and the items (pen style, pen width, pen colour,
// marker style, marker size, border colour, background colour as int32; then, from file
// version 13, the comment flag and, when 1, the comment as a UTF-16 string); from version 13
// the page-titles flag and, when 1, the graphic title, table title and description as UTF-16
// strings; from version 14 the axes flag and, when 1, logX, logY (int32), minX, maxX, minY,
// maxY (float32), captionX, captionY (UTF-16 strings). The writer writes version 23: an
// optional part only when its flag is set.
void writePlotTemplateBlock(CBinaryWriter& writer, const CPlotTemplateList& list);
void writePlotTemplateBinary(CBinaryWriter& writer, const CPlotTemplate& plotTemplate);

// Empties list, then, from file version 10 on, reads the block into it. Flags other than 1
// read as off (logX and logY: on for any value above 0). Texts are read in full however long,
// within the caps below and the bytes that remain. A line width or marker size outside the
// range the program uses (core/curve_style_limits.h) is brought into range, a template whose axes
// hold a limit that is no finite number reads as one without axes (its axes flag off, its axes
// the empty template's), and pWarnings, when given, receives a WARNING line naming the template
// and what was read otherwise. False when the block is
// malformed (a negative count or length, a count or length above its cap or past the end of
// the bytes): the reader then holds the error, and list keeps the templates read completely
// before the bad one; a caller that must change nothing on failure reads into a list of its own.
[[nodiscard]] bool readPlotTemplateBlock(CBinaryReader& reader, int nVersion, CPlotTemplateList& list,
                                         QStringList* pWarnings = nullptr);
// One template; target is filled from an empty template. False on a malformed template.
// *pstrWarning, when given, is the WARNING line of what was read otherwise (empty when none).
[[nodiscard]] bool readPlotTemplateBinary(CBinaryReader& reader, int nVersion, CPlotTemplate& target,
                                          QString* pstrWarning = nullptr);

// Caps of the binary reader, far above anything the program writes.
constexpr qint32 kMaxPlotTemplates = 100000;
constexpr qint32 kMaxPlotTemplateItems = 1000000;
constexpr qint32 kMaxPlotTemplateTextLength = 1 << 20;

// Appends the element "templates" with one "template" per template, in list order, as the
// last child of parent. Every part of a template is written whatever its flag; colours as
// "#%.8X", floats as "%.9g", booleans "true"/"false", all independent of the user's locale.
void writePlotTemplatesXml(pugi::xml_node parent, const CPlotTemplateList& list);
void writePlotTemplateXml(pugi::xml_node templatesElement, const CPlotTemplate& plotTemplate);

// What the first damage of a template read from XML was.
enum class TemplateDamage {
    // A value that cannot be read, an attribute or element of another name, a text not UTF-8.
    Unreadable,
    // A line width or marker size outside the range the program uses (brought into range).
    StyleOutOfRange,
    // An axis limit, of axes in force, that is no finite number (the axes left out).
    AxisLimitNotFinite,
};

// Empties list and reads every "template" child of the first "templates" child of parent, in
// document order; a missing "templates" leaves the list empty. Missing parts read as their
// defaults (a missing number as 0, a boolean as false), but a missing line width or marker size
// as the nearest the program uses (1). False when a template is damaged: an attribute of a name
// the writer does not write, a number, colour or boolean that is not wholly one, a text (name,
// comment, title, caption) that is not UTF-8, a line width or marker size outside the range the
// program uses (brought into range), or axes in force with a limit that is no finite number
// ("nan", "inf", "1e39"; the template reads as one without axes: its axes flag off, its axes
// the empty template's). The last two are named in a WARNING line per template in pWarnings when
// given. The list then holds what was read, damaged values as 0, and pnDamageOffset, when given,
// the byte offset of the first damaged element (-1 when not known); *pFirstDamage, when given,
// the kind of that first damage. The limits of axes not in force are read for their form only.
bool readPlotTemplatesXml(const pugi::xml_node& parent, CPlotTemplateList& list,
                          std::ptrdiff_t* pnDamageOffset = nullptr, QStringList* pWarnings = nullptr,
                          TemplateDamage* pFirstDamage = nullptr);
CPlotTemplate readPlotTemplateXml(const pugi::xml_node& templateElement);

// The file dialogs' filter of template files ("Tremor-QS Plot Template files (*.trpt)|...").
constexpr unsigned kStrPlotTemplateFilter = 61339;

// Writes the list as a template file: UTF-8 without byte-order mark, the declaration
// <?xml version="1.0"?>, one element per line, one tab per level. The file is written beside
// its place and renamed into it, so a failed save leaves the previous file. False, with a
// message for the user in pstrError when given, when the file cannot be written.
[[nodiscard]] bool savePlotTemplateFile(const QString& strPath, const CPlotTemplateList& list,
                                        QString* pstrError = nullptr);

// Reads a template file into a list of its own and gives its content to list only when the
// whole file was read: a file that cannot be opened, is not well-formed XML, holds a damaged
// template (readPlotTemplatesXml; reported as a value that cannot be read, as a line width or
// marker size outside the range the program uses, or as an axis limit that is no finite number,
// at the damaged element) or whose root
// element is not "templates" leaves list as it was and returns false, with a message for the
// user in pstrError when given.
[[nodiscard]] bool loadPlotTemplateFile(const QString& strPath, CPlotTemplateList& list,
                                        QString* pstrError = nullptr);
