#pragma once
// The report library: report variables (report_variables.h), the header and footer tables
// (header_footer_table.h) and the clearing of the report's temporary files.
//
// Its parts of a report template document are top-level elements of their own, so a template
// takes further top-level elements beside them (pugixml reads a document with several):
//   <report_variables>  the captions and every variable with its name, type and value
//   <report_header>     the header table
//   <report_footer>     the footer table
// Each reader looks for its own element by name and ignores every other element.
#include "platform/repgen/header_footer_table.h"
#include "platform/repgen/report_variables.h"
#include "platform/repgen/string_helper.h"

#include <string>

// Deletes every file directly in the program's private temporary folder whose name matches
// strPattern ("*" any run of characters, "?" one character; letter case counts), and nothing
// else: a pattern naming a folder ("/", "\") or an empty one deletes nothing, subfolders are
// never entered or removed, and a symbolic link is removed itself, never what it points to.
// nReserved must be 0 (what the report host passes); any other value deletes nothing. True
// when the folder exists and every matching file was removed.
bool clearTemporaryFolder(const std::wstring& strPattern, int nReserved);

namespace detail {
// The same in strFolder (UTF-8 path) instead of the private temporary folder.
bool clearMatchingFiles(const std::string& strFolder, const std::wstring& strPattern);
} // namespace detail
