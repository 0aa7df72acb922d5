#pragma once
// Reading and writing the template document a report part lives in.
#include <pugixml.hpp>

#include <initializer_list>
#include <string>

namespace detail {
// Parses the file (wide path) into document; whitespace-only texts are kept, so a value of
// blanks survives. False when the file cannot be read or is not XML.
bool loadTemplateDocument(const std::wstring& strFile, pugi::xml_document& document);
// Writes the document (declaration, UTF-8 without byte-order mark, one tab per level) to a new
// file beside strFile and renames it into place, so a failed write leaves the previous file.
bool saveTemplateDocument(const pugi::xml_document& document, const std::wstring& strFile);
// Removes every top-level element named pszName, then appends an empty one as the last
// top-level element.
pugi::xml_node replaceTopLevelElement(pugi::xml_node document, const char* pszName);
// The last top-level element named pszName (the newest when an older writer left several);
// empty when there is none.
pugi::xml_node lastTopLevelElement(const pugi::xml_node& document, const char* pszName);
// The whole text as a decimal integer, as the writer writes it; false for any other text (an
// empty one included).
bool wholeInt(const char* pszText, int& nValue);
// True when every attribute of the element has one of these names: an attribute of another
// name is one whose name was damaged.
bool hasOnlyAttributes(const pugi::xml_node& element, std::initializer_list<const char*> names);
// The element's text as a wide string.
std::wstring wideText(const pugi::xml_node& element);
void setWideText(pugi::xml_node element, const std::wstring& str);
} // namespace detail
