#pragma once
// The XML project file (.trpx): UTF-8 without byte-order mark, tab-indented, root "project"
// (a fixed namespace, version "2") holding the same project as the binary file:
// "parameters" (constants), "view_parameters", "axis_labels", "templates",
// "page_description", "legend", "axis_params", "AVD_scale_servive", one "set" per record of
// the document, "pages" and, when the project has report variables,
// "rep_template_variables_parameters" with its "blob".
//
// The report blob is written as Windows-1251 text when it survives the trip through the XML
// file unchanged, otherwise as base64 with the attribute encoding="base64"; files without the
// attribute are read as text, as before.
//
// Reading parses the whole file before anything changes: a file that cannot be read, is not
// well-formed XML or has no "project" root is refused with its message and the open project
// stays as it was. A "set" that cannot be read or is damaged (io/record_element.h) is skipped
// with a WARNING line and the records after it still load, but the file then counts as read in
// part ("Severe error during reading the file."): the project opened from it has no path, so a
// plain Save never writes over it. The same holds for a damaged "pages" element
// (io/page_blocks.h) and damaged plot templates (io/plot_template_format.h).
// Saving writes beside the old file and renames into place.
#include "io/project_content.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class CTremorDoc;

// The namespace written into "xmlns" (the reader does not check it).
constexpr const char* kProjectXmlNamespace = "urn:tremor-qs:project";

// Parses a whole XML project into content (which must be fresh); strPath only names the file
// in messages.
ProjectReadResult parseXmlProject(QByteArrayView bytes, CProjectContent& content, const QString& strPath);

// The XML file of the document's project. With a page list of several pages the current page
// is stored into it first. False when a record or a page could not be written.
[[nodiscard]] bool buildXmlProject(CTremorDoc& doc, QByteArray& bytes);

// Open of a ".trpx" path: unless refused, the project replaces the document's; then the window
// title, the document's title and path name are set, the frame refreshed, the links reloaded
// and the modified flag cleared (set, without a project path, after damage). Remembered axis
// scales the file does not hold keep their pairs. Refusal and damage are reported to the user.
// True only when the whole file was read.
bool readXmlProject(CTremorDoc& doc, const QString& strPath);

// Save to a ".trpx" path. Failures are reported and mark the document modified; success clears
// the modified flag (the window title is left alone). True when the file is in place.
bool writeXmlProject(CTremorDoc& doc, const QString& strPath);
