/*
 * Keeps the report's fixed list of variables and its two captions, moves them to and from the
 * <report_variables> element of a template document through the detail helpers, and substitutes
 * variable tokens in texts. The constructor stamps $Date and $Time. refresh stamps them again and
 * sets $FigureNo and $TableNo back to "0". Each substitution of either counts it up, so the
 * numbers depend on the order in which texts pass through replaceValiablesHisValue. Every lookup
 * by name goes through indexOfName's linear search.
 */
#include "platform/repgen/report_variables.h"

#include "platform/repgen/template_document.h"
#include "platform/repgen/wide_text.h"

#include <array>
#include <ctime>
#include <cwchar>

namespace {

constexpr const char* kVariablesElement = "report_variables";
constexpr const wchar_t* kFigureNo = L"$FigureNo";
constexpr const wchar_t* kTableNo = L"$TableNo";
constexpr const wchar_t* kPageNo = L"$PageNo";
constexpr const wchar_t* kPageCount = L"$PageCount";

// Captions without words of either language: the variables carry the content.
constexpr const wchar_t* kDefaultImageCaption = L"$FigureNo. $PageTitleGraphic";
constexpr const wchar_t* kDefaultTableCaption = L"$TableNo. $PageTitleTable";

// Only ASCII letters, digits and "_" continue a token. A "$" followed by anything else (a space, a
// dot, a non-ASCII letter) forms the one-character token "$", which matches no variable and is
// copied unchanged.
bool isTokenChar(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
}

// Only these two count up on substitution; $PageNo and $PageCount share the numbering type but are
// never substituted here.
bool isCounted(const std::wstring& strName)
{
    return strName == kFigureNo || strName == kTableNo;
}

// wcsftime returns 0 when the text does not fit the 32-character buffer, and that gives an empty
// string.
std::wstring formatNow(const wchar_t* pszFormat)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    std::array<wchar_t, 32> buffer {};
    const size_t nLength = std::wcsftime(buffer.data(), buffer.size(), pszFormat, &local);
    return std::wstring(buffer.data(), nLength);
}

} // namespace

// Each name appears once, so indexOfName's first match is the only one. The order of this list is
// the index order used by variableOfIndex and updateOfIndex and the order in which writeXml
// writes.
CReportVariables::CReportVariables()
    : vecItems {
        { L"$Program", L"", RVI_System },
        { L"$Version", L"", RVI_System },
        { L"$Date", L"", RVI_System },
        { L"$Time", L"", RVI_System },
        { L"$ReportId", L"", RVI_System },
        { kFigureNo, L"0", RVI_Numbering },
        { kTableNo, L"0", RVI_Numbering },
        { kPageNo, L"", RVI_Numbering },
        { kPageCount, L"", RVI_Numbering },
        { L"$Organization", L"", RVI_Common },
        { L"$Project", L"", RVI_Common },
        { L"$Object", L"", RVI_Common },
        { L"$Author", L"", RVI_Common },
        { L"$Checker", L"", RVI_Common },
        { L"$Approver", L"", RVI_Common },
        { L"$DocumentNo", L"", RVI_Common },
    }
    , strImageCaption(kDefaultImageCaption)
    , strTableCaption(kDefaultTableCaption)
{
    stampDateAndTime();
}

bool CReportVariables::initialize(const std::wstring& strProgram, const wchar_t* pszFile)
{
    setValue(L"$Program", strProgram);
    // A null pszFile skips loading and gives true; an empty path goes to load, where
    // loadTemplateDocument refuses it.
    return pszFile == nullptr || load(pszFile);
}

void CReportVariables::refresh(const std::wstring& strIdentification, const std::wstring& strVersion)
{
    setValue(L"$ReportId", strIdentification);
    setValue(L"$Version", strVersion);
    stampDateAndTime();
    resetNumericVariables();
}

bool CReportVariables::load(const std::wstring& strFile)
{
    pugi::xml_document document;
    // A parse failure returns before readXml runs, leaving captions and values unchanged; readXml
    // copies what it needs out of the local document.
    return detail::loadTemplateDocument(strFile, document) && readXml(document);
}

bool CReportVariables::save(const std::wstring& strFile) const
{
    pugi::xml_document document;
    // Starting from an empty document makes save replace whatever file is at strFile rather than
    // merge into it.
    writeXml(document);
    return detail::saveTemplateDocument(document, strFile);
}

bool CReportVariables::readXml(const pugi::xml_node& document)
{
    const pugi::xml_node element = detail::lastTopLevelElement(document, kVariablesElement);
    if (!element)
        return false;
    // Every variable names one of ours with its type, as the writer writes it; anything else is
    // damage, and then nothing of the part is taken.
    for (const pugi::xml_node& variable : element.children("variable")) {
        // An unknown name, an extra attribute, a type that is not a whole decimal number, or a
        // type that differs from ours each reject the element before any caption or value is
        // touched. Children other than <variable> are not checked.
        const CReportVariableItem* pItem = find(detail::wideFromUtf8(variable.attribute("name").value()));
        int nType = 0;
        if (pItem == nullptr || !detail::hasOnlyAttributes(variable, {"name", "type"}) ||
            !detail::wholeInt(variable.attribute("type").value(), nType) || nType != static_cast<int>(pItem->type()))
            return false;
    }
    // A caption the file does not have stays; an empty one it has is read as empty.
    if (const pugi::xml_node caption = element.child("image_caption"))
        strImageCaption = detail::wideText(caption);
    if (const pugi::xml_node caption = element.child("table_caption"))
        strTableCaption = detail::wideText(caption);
    // Common values are cleared before the second pass, so a common variable the file omits ends
    // up empty instead of keeping its earlier value.
    for (CReportVariableItem& item : vecItems) {
        if (item.type() == RVI_Common)
            item.setValue({});
    }
    // System and numbering entries are skipped, so values the file holds for them are never read.
    // With two <variable> elements of one name, the later one wins.
    for (const pugi::xml_node& variable : element.children("variable")) {
        CReportVariableItem* pItem = find(detail::wideFromUtf8(variable.attribute("name").value()));
        if (pItem != nullptr && pItem->type() == RVI_Common)
            pItem->setValue(detail::wideText(variable));
    }
    return true;
}

void CReportVariables::writeXml(pugi::xml_node document) const
{
    // Any earlier <report_variables> is removed first, so writing into a loaded document replaces
    // the element rather than duplicating it. Captions go first, then every variable in list
    // order.
    pugi::xml_node element = detail::replaceTopLevelElement(document, kVariablesElement);
    detail::setWideText(element.append_child("image_caption"), strImageCaption);
    detail::setWideText(element.append_child("table_caption"), strTableCaption);
    for (const CReportVariableItem& item : vecItems) {
        pugi::xml_node variable = element.append_child("variable");
        variable.append_attribute("name").set_value(detail::utf8FromWide(item.name()).c_str());
        variable.append_attribute("type").set_value(static_cast<int>(item.type()));
        detail::setWideText(variable, item.value());
    }
}

CStringHelper CReportVariables::replaceValiablesHisValue(const std::wstring& strText)
{
    std::wstring result;
    result.reserve(strText.size());
    size_t i = 0;
    while (i < strText.size()) {
        if (strText[i] != L'$') {
            result.push_back(strText[i++]);
            continue;
        }
        // The token runs from the "$" to the first character that is not a token character.
        // Example: in "$FigureNo." the token is "$FigureNo" and the dot is copied next; in
        // "$FigureNo1" the token is "$FigureNo1", which is unknown and kept whole.
        size_t nEnd = i + 1;
        while (nEnd < strText.size() && isTokenChar(strText[nEnd]))
            ++nEnd;
        const std::wstring strToken = strText.substr(i, nEnd - i);
        CReportVariableItem* pItem = find(strToken);
        if (pItem == nullptr || strToken == kPageNo || strToken == kPageCount) {
            result += strToken;
        } else {
            // The stored value is parsed, incremented and written back before it is inserted.
            // Starting from "0", the first occurrence yields "1" and the next "2", also across
            // separate calls, until a reset.
            if (isCounted(strToken))
                pItem->setValue(std::to_wstring(std::wcstol(pItem->value().c_str(), nullptr, 10) + 1));
            result += pItem->value();
        }
        i = nEnd;
    }
    return CStringHelper(std::move(result));
}

CReportVariableItem CReportVariables::variableOfIndex(int nIndex) const
{
    if (nIndex < 0 || nIndex >= variablesCount())
        return {};
    return vecItems[static_cast<size_t>(nIndex)];
}

bool CReportVariables::updateOfIndex(int nIndex, const std::wstring& strValue)
{
    if (nIndex < 0 || nIndex >= variablesCount() || vecItems[static_cast<size_t>(nIndex)].type() != RVI_Common)
        return false;
    vecItems[static_cast<size_t>(nIndex)].setValue(strValue);
    return true;
}

void CReportVariables::resetNumericVariables()
{
    for (CReportVariableItem& item : vecItems) {
        // Only $FigureNo and $TableNo go back to "0"; $PageNo and $PageCount keep their empty
        // values.
        if (isCounted(item.name()))
            item.setValue(L"0");
    }
}

int CReportVariables::indexOfName(const std::wstring& strName) const
{
    for (int i = 0; i < variablesCount(); ++i) {
        if (vecItems[static_cast<size_t>(i)].name() == strName)
            return i;
    }
    return -1;
}

CReportVariableItem* CReportVariables::find(const std::wstring& strName)
{
    const int nIndex = indexOfName(strName);
    return nIndex < 0 ? nullptr : &vecItems[static_cast<size_t>(nIndex)];
}

void CReportVariables::setValue(const wchar_t* pszName, const std::wstring& strValue)
{
    // A name not in the list is ignored without any sign.
    if (CReportVariableItem* pItem = find(pszName))
        pItem->setValue(strValue);
}

void CReportVariables::stampDateAndTime()
{
    // Every field is zero-padded, so the date is always 10 characters and the time 5.
    setValue(L"$Date", formatNow(L"%d.%m.%Y"));
    setValue(L"$Time", formatNow(L"%H:%M"));
}
