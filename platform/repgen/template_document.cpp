/*
 * Wraps pugixml for the report library. It loads and saves template files by UTF-8 paths, finds
 * and replaces top-level elements by name, and provides the strict checks and wide-text
 * conversions that report_variables.cpp applies to each element it reads or writes.
 */
#include "platform/repgen/template_document.h"

#include "platform/repgen/wide_text.h"

#include <atomic>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace detail {

bool loadTemplateDocument(const std::wstring& strFile, pugi::xml_document& document)
{
    if (strFile.empty())
        return false;
    return static_cast<bool>(
        document.load_file(utf8FromWide(strFile).c_str(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_auto));
}

bool saveTemplateDocument(const pugi::xml_document& document, const std::wstring& strFile)
{
    if (strFile.empty())
        return false;
    static std::atomic<unsigned> s_uCount{0};
    const std::string strTarget = utf8FromWide(strFile);
    // Named after this process and a count, so two copies of the program or two threads
    // writing the same template never share the new file.
    const std::string strNew = strTarget + "." + std::to_string(::getpid()) + "-" + std::to_string(++s_uCount) + ".new";
    // A failed write may leave a partial file, so it is removed before returning.
    if (!document.save_file(strNew.c_str(), "\t", pugi::format_default, pugi::encoding_utf8)) {
        std::remove(strNew.c_str());
        return false;
    }
    // On POSIX, rename replaces an existing target in one step, so a reader sees either the old
    // file or the complete new one.
    if (std::rename(strNew.c_str(), strTarget.c_str()) != 0) {
        std::remove(strNew.c_str());
        return false;
    }
    return true;
}

pugi::xml_node replaceTopLevelElement(pugi::xml_node document, const char* pszName)
{
    // remove_child by name removes only the first child of that name and returns false once none
    // is left, so the empty loop clears every copy.
    while (document.remove_child(pszName)) {
    }
    return document.append_child(pszName);
}

pugi::xml_node lastTopLevelElement(const pugi::xml_node& document, const char* pszName)
{
    pugi::xml_node last;
    for (const pugi::xml_node& element : document.children(pszName))
        last = element;
    return last;
}

bool wholeInt(const char* pszText, int& nValue)
{
    const char* const pEnd = pszText + std::strlen(pszText);
    const auto [pStop, ec] = std::from_chars(pszText, pEnd, nValue);
    // Example: "3" and "-1" pass; "", " 3", "+3", "3x" and a number beyond int's range fail.
    return pszText != pEnd && ec == std::errc() && pStop == pEnd;
}

bool hasOnlyAttributes(const pugi::xml_node& element, std::initializer_list<const char*> names)
{
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        bool bKnown = false;
        for (const char* pszName : names)
            bKnown = bKnown || std::strcmp(pszName, attribute.name()) == 0;
        if (!bKnown)
            return false;
    }
    return true;
}

std::wstring wideText(const pugi::xml_node& element)
{
    return wideFromUtf8(element.text().get());
}

void setWideText(pugi::xml_node element, const std::wstring& str)
{
    // An empty string adds no text, so the element is written empty and reads back through
    // wideText as an empty string.
    if (!str.empty())
        element.text().set(utf8FromWide(str).c_str());
}

} // namespace detail
