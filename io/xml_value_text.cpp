#include "io/xml_value_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace xmltext {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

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

void appendFixed16(std::string& strOut, float fValue)
{
    // A float of magnitude 3.4e38 has 39 digits before the point: 64 + 16 is plenty.
    char buffer[96];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(fValue), std::chars_format::fixed, 16);
    strOut.append(buffer, result.ptr);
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
