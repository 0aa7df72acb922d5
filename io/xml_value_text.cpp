/*
 * Converts the XML project file's values between text and numbers, colours and switches without
 * regard to the user's locale. Writers format floats with to_chars at nine significant digits and
 * integers in decimal. Plain readers take the number a text begins with, or 0. CheckedValues adds
 * strict readers: numberText first keeps or strips the blanks its NumberBlanks setting allows,
 * then parseWhole must consume the whole text. When a value fails, the reader records damage
 * (keeping the offset of the first damaged node) and still returns the plain reading, so a caller
 * gets the lenient value and can test damaged() once at the end.
 */
#include "io/xml_value_text.h"

#include "core/file_helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace xmltext {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

namespace {

// Skips leading blanks and one "+", then reads as much of a number as from_chars accepts and
// ignores the rest: "12abc" reads 12, and "abc" reads 0.
template <class T>
T parseNumber(const char* szText, const char* pEnd)
{
    const char* p = szText;
    while (p < pEnd && isBlank(*p))
        ++p;
    // from_chars takes no leading "+"; the C library's conversion does.
    if (p < pEnd && *p == '+')
        ++p;
    T value{};
    const auto result = std::from_chars(p, pEnd, value);
    // "1e-50" as a float has a "-" after its exponent and reads 0, while "-1e50" reads -infinity.
    // For an int, numeric_limits gives 0 as its infinity, so an out-of-range integer reads 0.
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the type's range: an infinity or zero of the right sign, as strtod gives.
        const bool bNegative = *p == '-';
        const char* pExponent = std::find_if(p, result.ptr, [](char c) { return c == 'e' || c == 'E'; });
        const bool bTiny = pExponent != result.ptr && pExponent + 1 < result.ptr && *(pExponent + 1) == '-';
        const T big = std::numeric_limits<T>::infinity();
        return bTiny ? (bNegative ? -T(0) : T(0)) : (bNegative ? -big : big);
    }
    return result.ec == std::errc() ? value : T(0);
}

// The number of the whole text, as the writer writes it: nothing before or after it, not even
// a blank (a damaged sign can read as one). An empty text reads 0.
template <class T>
bool parseWhole(const char* p, const char* pEnd, T& value)
{
    // The value is set to 0 first, so every failing path below leaves it at 0.
    value = T(0);
    if (p == pEnd)
        return true;
    const char* pNumber = p < pEnd && *p == '+' ? p + 1 : p;
    T parsed{};
    const auto result = std::from_chars(pNumber, pEnd, parsed);
    // Any character left over fails, including a trailing blank: "1.5x" and "1.5 " are both
    // refused, and a lone "+" fails with invalid_argument.
    if (result.ptr != pEnd)
        return false;
    if (result.ec == std::errc::result_out_of_range) {
        // A float beyond its range reads as the plain reader gives it; an integer is damage.
        if constexpr (std::is_floating_point_v<T>) {
            // "1e99" read as a float reaches the end with a range error and becomes +infinity
            // here. "3000000000" read as an int is refused.
            value = parseNumber<T>(p, pEnd);
            return true;
        }
        return false;
    }
    if (result.ec != std::errc())
        return false;
    value = parsed;
    return true;
}

// The text of a value to check whole: with blanks as layout, the text within them. With
// LayoutAround, blanks before a value with none after it are no layout but a damaged sign (the
// parser hands a carriage return on as a line end or a blank): that text is checked as it
// stands, and fails.
std::pair<const char*, const char*> numberText(const char* szText, NumberBlanks blanks)
{
    const char* p = szText != nullptr ? szText : "";
    const char* pEnd = p + std::strlen(p);
    // Damage keeps the whole text, so any blank makes parseWhole fail.
    if (blanks == NumberBlanks::Damage)
        return {p, pEnd};
    const char* pValue = p;
    while (pValue < pEnd && isBlank(*pValue))
        ++pValue;
    const char* pValueEnd = pEnd;
    while (pValueEnd > pValue && isBlank(*(pValueEnd - 1)))
        --pValueEnd;
    // Under LayoutAround, "\r5" is returned whole and fails, while "5 " and " 5 " are trimmed. A
    // text of blanks only leaves an empty range, which reads 0 without damage.
    if (blanks == NumberBlanks::LayoutAround && pValue > p && pValueEnd == pEnd && pValue < pValueEnd)
        return {p, pEnd};
    return {pValue, pValueEnd};
}

// General format at the given precision picks fixed or scientific notation as %g does. to_chars
// writes no terminator, so only the range up to result.ptr is appended.
template <class T>
void appendGeneral(std::string& strOut, T value, int nPrecision)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, nPrecision);
    strOut.append(buffer, result.ptr);
}

} // namespace

std::string floatText(float fValue)
{
    std::string strText;
    appendGeneral(strText, fValue, 9);
    return strText;
}

std::string doubleText9(double dValue)
{
    std::string strText;
    appendGeneral(strText, dValue, 9);
    return strText;
}

void appendFloat(std::string& strOut, float fValue)
{
    appendGeneral(strOut, fValue, 9);
}

bool isSwitchWord(const QString& strText)
{
    for (const char* szForm : {"true", "false", "1", "0", "yes", "no", "y", "n", "t", "f", "off"}) {
        if (strText.compare(QLatin1String(szForm), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Only the first character counts: "yes" is true, while "no", "off" and "" are false.
bool switchTextValue(const QString& strText)
{
    if (strText.isEmpty())
        return false;
    const QChar first = strText.front();
    return first == u'1' || first == u't' || first == u'T' || first == u'y' || first == u'Y';
}

float parseFloat(const char* szText)
{
    if (szText == nullptr)
        return 0.0f;
    return parseNumber<float>(szText, szText + std::strlen(szText));
}

double parseDouble(const char* szText)
{
    if (szText == nullptr)
        return 0.0;
    return parseNumber<double>(szText, szText + std::strlen(szText));
}

// Each blank-separated item goes through parseNumber, so "1 x 2" gives 1, 0, 2 and "1,2" gives 1
// alone.
void parseFloatList(const char* szText, std::vector<float>& values)
{
    if (szText == nullptr)
        return;
    const char* p = szText;
    for (;;) {
        while (isBlank(*p))
            ++p;
        if (*p == '\0')
            return;
        const char* pStart = p;
        while (*p != '\0' && !isBlank(*p))
            ++p;
        values.push_back(parseNumber<float>(pStart, p));
    }
}

bool parseFloatExact(const char* szText, float& fValue)
{
    fValue = 0.0f;
    return szText == nullptr || parseWhole(szText, szText + std::strlen(szText), fValue);
}

bool parseIntExact(const char* szText, int& nValue)
{
    nValue = 0;
    if (szText == nullptr)
        return true;
    const char* pEnd = szText + std::strlen(szText);
    if (parseWhole(szText, pEnd, nValue))
        return true;
    nValue = 0;
    return false;
}

// Items read before a bad one stay appended; floatList clears them.
bool parseFloatListExact(const char* szText, std::vector<float>& values)
{
    if (szText == nullptr)
        return true;
    const char* p = szText;
    for (;;) {
        while (isBlank(*p))
            ++p;
        if (*p == '\0')
            return true;
        const char* pStart = p;
        while (*p != '\0' && !isBlank(*p))
            ++p;
        float fValue = 0.0f;
        if (!parseWhole(pStart, p, fValue))
            return false;
        values.push_back(fValue);
    }
}

// Only the first damage records an offset. If that first call passes a null node, the offset stays
// -1 even when later calls name a node.
void CheckedValues::markDamaged(const pugi::xml_node& node)
{
    if (!bDamaged && node)
        nDamageOffset = node.offset_debug();
    bDamaged = true;
}

// A damaged value reads as the plain readers read it (the number it begins with, or 0), so
// that a caller that takes what it can gets what it always got.
int CheckedValues::intOf(const char* szText, const pugi::xml_node& node)
{
    // The strict read comes first. On failure, the plain reader takes the untrimmed text, so " 7x"
    // reads 7 and marks damage.
    int nValue = 0;
    const auto [p, pEnd] = numberText(szText, blanks);
    if (parseWhole(p, pEnd, nValue))
        return nValue;
    markDamaged(node);
    return parseNumber<int>(szText, szText + std::strlen(szText));
}

void CheckedValues::checkFinite(double dValue, const pugi::xml_node& node)
{
    if (nonFinite == NonFiniteNumbers::Damage && !std::isfinite(dValue))
        markDamaged(node);
}

// Under NonFiniteNumbers::Damage, "1e50" parses whole as +infinity and checkFinite then marks it.
float CheckedValues::floatOf(const char* szText, const pugi::xml_node& node)
{
    float fValue = 0.0f;
    const auto [p, pEnd] = numberText(szText, blanks);
    if (parseWhole(p, pEnd, fValue)) {
        checkFinite(fValue, node);
        return fValue;
    }
    markDamaged(node);
    return parseFloat(szText);
}

COLORREF CheckedValues::colourOf(const char* szText, const pugi::xml_node& node)
{
    // An empty or missing colour reads 0 and is not damage.
    if (szText == nullptr || *szText == '\0')
        return 0;
    if (blanks != NumberBlanks::Damage) {
        // Every form the program's colour reading takes ("#0x0000FF00", "# FF"), as long as it
        // takes the whole text: digits that stop at another character ("#0000FG00") are damage.
        const auto [p, pEnd] = numberText(szText, blanks);
        bool bWhole = false;
        // colorFromString reports through bWhole whether it used the whole text. On failure, the
        // untrimmed text is read again the old way.
        const COLORREF clr = colorFromString(QString::fromUtf8(p, static_cast<qsizetype>(pEnd - p)), &bWhole);
        if (!bWhole)
            markDamaged(node);
        return bWhole ? clr : colorFromString(QString::fromUtf8(szText));
    }
    // "#" and up to eight hexadecimal digits, as colorToString writes them.
    std::uint64_t uValue = 0;
    const char* p = szText + 1;
    // "#" alone counts as damage.
    bool bWhole = *szText == '#' && *p != '\0';
    for (; bWhole && *p != '\0'; ++p) {
        const int nDigit = hexDigit(*p);
        uValue = uValue * 16 + static_cast<unsigned>(nDigit);
        // The digit is added before it is checked, and a bad digit ends the loop. Leading zeros
        // pass ("#000000000FF"), but a value above 0xFFFFFFFF ("#1FFFFFFFF") is damage.
        bWhole = nDigit >= 0 && uValue <= 0xFFFFFFFFULL;
    }
    if (bWhole)
        return static_cast<COLORREF>(uValue);
    markDamaged(node);
    return colorFromString(QString::fromUtf8(szText));
}

// " yes " under a layout mode reads true without damage. "yeah" reads true but marks damage, and
// "on" reads false with damage.
bool CheckedValues::boolOf(const char* szText, const pugi::xml_node& node)
{
    if (szText == nullptr || *szText == '\0')
        return false;
    // The writer's "true" and "false", and the other words of the same reading, in any case.
    const auto [p, pEnd] = numberText(szText, blanks);
    const QString strText = QString::fromUtf8(p, static_cast<qsizetype>(pEnd - p));
    const bool bValue = switchTextValue(strText);
    if (!isSwitchWord(strText))
        markDamaged(node);
    return bValue;
}

int CheckedValues::intAttribute(const pugi::xml_node& element, const char* szName)
{
    return intOf(element.attribute(szName).value(), element);
}

float CheckedValues::floatAttribute(const pugi::xml_node& element, const char* szName)
{
    return floatOf(element.attribute(szName).value(), element);
}

// Unlike the other readers, a damaged double reads 0 rather than the number its text begins with.
double CheckedValues::doubleAttribute(const pugi::xml_node& element, const char* szName)
{
    const auto [p, pEnd] = numberText(element.attribute(szName).value(), blanks);
    double dValue = 0.0;
    if (!parseWhole(p, pEnd, dValue)) {
        markDamaged(element);
        dValue = 0.0;
    }
    checkFinite(dValue, element);
    return dValue;
}

bool CheckedValues::attributeBool(const pugi::xml_node& element, const char* szName)
{
    return boolOf(element.attribute(szName).value(), element);
}

// Each stray attribute calls markDamaged, so only the first one sets the offset.
void CheckedValues::expectAttributes(const pugi::xml_node& element, std::initializer_list<const char*> names)
{
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        if (std::none_of(names.begin(), names.end(),
                         [&](const char* szName) { return std::strcmp(szName, attribute.name()) == 0; }))
            markDamaged(element);
    }
}

// Only element, pcdata and cdata children are checked; comments and processing instructions pass
// without notice.
void CheckedValues::expectChildren(const pugi::xml_node& element, std::initializer_list<const char*> names)
{
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element &&
            std::none_of(names.begin(), names.end(),
                         [&](const char* szName) { return std::strcmp(szName, child.name()) == 0; }))
            markDamaged(child);
        // Text beside the elements: a "<" lost turned an element into text.
        if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
            !std::all_of(child.value(), child.value() + std::strlen(child.value()), isBlank))
            markDamaged(element);
    }
}

COLORREF CheckedValues::colourAttribute(const pugi::xml_node& element, const char* szName)
{
    return colourOf(element.attribute(szName).value(), element);
}

// A missing child is a null node whose text reads as empty, so the value is 0 without damage; the
// same holds for the other child readers.
int CheckedValues::childInt(const pugi::xml_node& parent, const char* szName)
{
    const pugi::xml_node child = parent.child(szName);
    return intOf(child.text().get(), child);
}

float CheckedValues::childFloat(const pugi::xml_node& parent, const char* szName)
{
    const pugi::xml_node child = parent.child(szName);
    return floatOf(child.text().get(), child);
}

bool CheckedValues::childBool(const pugi::xml_node& parent, const char* szName)
{
    const pugi::xml_node child = parent.child(szName);
    return boolOf(child.text().get(), child);
}

COLORREF CheckedValues::childColour(const pugi::xml_node& parent, const char* szName)
{
    const pugi::xml_node child = parent.child(szName);
    return colourOf(child.text().get(), child);
}

// One bad item empties the whole list. Non-finite items are kept but can still mark damage.
std::vector<float> CheckedValues::floatList(const pugi::xml_node& element)
{
    std::vector<float> values;
    if (!parseFloatListExact(element.text().get(), values)) {
        markDamaged(element);
        values.clear();
    }
    for (const float fValue : values)
        checkFinite(fValue, element);
    return values;
}

// These plain child readers never record damage. childInt and childBool rely on pugixml's as_int
// and as_bool.
QString childText(const pugi::xml_node& parent, const char* szName)
{
    return QString::fromUtf8(parent.child(szName).text().get());
}

float childFloat(const pugi::xml_node& parent, const char* szName)
{
    return parseFloat(parent.child(szName).text().get());
}

int childInt(const pugi::xml_node& parent, const char* szName)
{
    return parent.child(szName).text().as_int();
}

bool childBool(const pugi::xml_node& parent, const char* szName)
{
    return parent.child(szName).text().as_bool();
}

// The QString is encoded as UTF-8, matching pugixml's narrow mode.
pugi::xml_node appendText(pugi::xml_node parent, const char* szName, const QString& strText)
{
    return appendText(parent, szName, strText.toUtf8().constData());
}

pugi::xml_node appendText(pugi::xml_node parent, const char* szName, const char* szText)
{
    pugi::xml_node element = parent.append_child(szName);
    element.text().set(szText);
    return element;
}

pugi::xml_node appendFloat(pugi::xml_node parent, const char* szName, float fValue)
{
    return appendText(parent, szName, floatText(fValue).c_str());
}

pugi::xml_node appendInt(pugi::xml_node parent, const char* szName, long long nValue)
{
    return appendText(parent, szName, std::to_string(nValue).c_str());
}

pugi::xml_node appendBool(pugi::xml_node parent, const char* szName, bool bValue)
{
    return appendText(parent, szName, bValue ? "true" : "false");
}

// append_attribute always adds a new attribute, so each name must be set only once per element.
void setAttribute(pugi::xml_node element, const char* szName, const QString& strText)
{
    element.append_attribute(szName).set_value(strText.toUtf8().constData());
}

void setAttribute(pugi::xml_node element, const char* szName, const char* szText)
{
    element.append_attribute(szName).set_value(szText);
}

void setIntAttribute(pugi::xml_node element, const char* szName, long long nValue)
{
    element.append_attribute(szName).set_value(std::to_string(nValue).c_str());
}

void setFloatAttribute(pugi::xml_node element, const char* szName, float fValue)
{
    element.append_attribute(szName).set_value(floatText(fValue).c_str());
}

} // namespace xmltext
