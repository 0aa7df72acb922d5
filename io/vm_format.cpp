/*
 * Shared helpers for VM text, in three groups: the fixed start of an exported file and of dragged
 * text, name escaping, point lines and final file bytes for writing; file loading and version
 * lookup for reading; and number parsing of attributes and element texts. Writers start from a
 * header, add escaped names and point lines, and pass the finished text to vmFileBytes. Readers
 * call loadVmDocument, test vmVersion, then read numbers with vmDouble, vmInt or vmLongInt, or
 * strictly with the vmWhole functions on items split by vmTokens.
 */
#include "io/vm_format.h"

#include "core/record.h"
#include "core/round_trip_text.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/accel_import_strings.h"
#include "io/message_format.h"
#include "io/number_text.h"
#include "io/text_lines.h"
#include "platform/regular_file.h"

#include <QFile>

#include <algorithm>
#include <climits>
#include <cmath>

std::string vmFileHeader()
{
    std::string strText = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    strText += " <project xmlns=\"";
    strText += kVmNamespace;
    // The parameter block is constant text, identical in every export and never taken from the
    // records.
    strText += "\" version=\"2\">\n"
               " \t<parameters>\n"
               "\t\t<time_step>0.01</time_step>\n"
               "\t\t<duration>20</duration>\n"
               "\t\t<rise>4</rise>\n"
               "\t\t<decay>4</decay>\n"
               "\t\t<cutoff>25</cutoff>\n"
               "\t\t<num_iter>10</num_iter>\n"
               "\t\t<random_seed>89</random_seed>\n"
               "\t</parameters>\n";
    return strText;
}

std::string vmDragHeader()
{
    std::string strText = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    strText += " \t<project xmlns=\"";
    strText += kVmNamespace;
    // Same layout as vmFileHeader, but with one more level of tab indentation, version "3" and its
    // own fixed parameter values.
    strText += "\" version=\"3\">\n"
               " \t\t<parameters>\n"
               "\t\t\t<time_step>0.01</time_step>\n"
               "\t\t\t<duration>3</duration>\n"
               "\t\t\t<rise>1</rise>\n"
               "\t\t\t<decay>1</decay>\n"
               "\t\t\t<cutoff>47</cutoff>\n"
               "\t\t\t<num_iter>1</num_iter>\n"
               "\t\t\t<random_seed>89</random_seed>\n"
               "\t\t</parameters>\n";
    return strText;
}

std::string xmlEscaped(const QString& strText)
{
    const QByteArray utf8 = strText.toUtf8();
    std::string strOut;
    strOut.reserve(static_cast<std::size_t>(utf8.size()));
    // Only the four ASCII characters are replaced; every byte of a multi-byte UTF-8 sequence is at
    // least 0x80, so it never matches them and is copied through unchanged.
    for (const char c : utf8) {
        switch (c) {
        case '&':
            strOut += "&amp;";
            break;
        case '<':
            strOut += "&lt;";
            break;
        case '>':
            strOut += "&gt;";
            break;
        case '"':
            strOut += "&quot;";
            break;
        default:
            strOut += c;
        }
    }
    return strOut;
}

int vmPointCount(const CRecord& record, int nCurve)
{
    if (nCurve < 0 || nCurve >= record.nCurveCount)
        return 0;
    const auto k = static_cast<std::size_t>(nCurve);
    // The stored count may disagree with the arrays: a count of 10 with 8 abscissas and 9
    // ordinates gives 8, and a count of -3 gives 0, so later indexing stays inside both arrays.
    return std::clamp(record.pNumPoints[k], 0, static_cast<int>(std::min(record.ppX[k].size(), record.ppY[k].size())));
}

void appendVmPointLines(std::string& strOut, const CRecord& record, int nCurve)
{
    const int n = vmPointCount(record, nCurve);
    // A negative nCurve gives n of 0, so the lambda never runs; the max only keeps the cast from
    // wrapping to a huge index.
    const auto k = static_cast<std::size_t>(std::max(nCurve, 0));
    // The four tabs of the first line count towards the 120-character break, exactly as they do on
    // every later line.
    appendVmWrappedItems(strOut, n, "\t\t\t\t", "\t\t\t\t", [&record, k](std::string& strLine, int i) {
        appendFixedOrRoundTrip(strLine, record.ppX[k][static_cast<std::size_t>(i)], 6);
        strLine += ' ';
        appendFixedOrRoundTrip(strLine, record.ppY[k][static_cast<std::size_t>(i)], 6);
    });
}

bool loadVmDocument(CTremorDoc& doc, const QString& strPath, pugi::xml_document& xml)
{
    // Reset first, so a file that cannot be opened leaves an empty document rather than one left
    // over from an earlier load.
    xml.reset();
    QFile file(strPath);
    if (!openRegularFile(file)) {
        doc.flushMessage(formatStringId(kStrVmCannotOpen, strPath));
        return false;
    }
    const QByteArray bytes = file.readAll();
    const pugi::xml_parse_result result = xml.load_buffer(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!result) {
        // The parser's byte offset of the error goes into the message.
        doc.flushMessage(formatStringId(kStrVmMalformed, strPath, static_cast<int>(result.offset)));
        return false;
    }
    return true;
}

std::string vmVersion(const pugi::xml_document& xml)
{
    return xml.child("project").attribute("version").as_string();
}

double vmDouble(const char* szText)
{
    std::size_t nUsed = 0;
    // A null text is read as empty and gives 0.
    return numtext::parseLeadingDouble(szText != nullptr ? szText : "", nUsed);
}

int vmInt(const char* szText)
{
    int nValue = 0;
    std::size_t nUsed = 0;
    // When parseLeadingInt fails, the result is 0, not whatever nValue holds.
    if (!numtext::parseLeadingInt(szText != nullptr ? szText : "", nValue, nUsed))
        return 0;
    return nValue;
}

long long vmLongInt(const char* szText)
{
    const std::string_view text = szText != nullptr ? szText : "";
    std::size_t i = 0;
    while (i < text.size() && textline::isSpace(text[i]))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        bNegative = text[i] == '-';
        ++i;
    }
    long long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int nDigit = text[i] - '0';
        // The test is true exactly when n * 10 + nDigit would overflow. Once saturated, n stays at
        // LLONG_MAX, because LLONG_MAX is always above the bound.
        n = n > (LLONG_MAX - nDigit) / 10 ? LLONG_MAX : n * 10 + nDigit;
    }
    // Negating LLONG_MAX is representable, so a huge negative number gives -LLONG_MAX. A sign with
    // no digits after it gives 0.
    return bNegative ? -n : n;
}

bool vmWholeDouble(std::string_view text, double& dValue)
{
    const std::string_view item = textline::trimmed(text);
    std::size_t nUsed = 0;
    const double d = numtext::parseLeadingDouble(item, nUsed);
    // Every number of a VM file is held as a float: "inf", "nan" and 1e39 are damage.
    if (item.empty() || nUsed != item.size() || !numtext::fitsFloat(d))
        return false;
    dValue = d;
    return true;
}

bool vmDampingBeyondFloat(std::string_view text)
{
    const std::string_view item = textline::trimmed(text);
    std::size_t nUsed = 0;
    const double dFraction = numtext::parseLeadingDouble(item, nUsed);
    // The record holds the damping as a float percent, so the test applies after multiplying by
    // 100. A fraction of 3.5e36 becomes 3.5e38, which is beyond the float maximum and turns
    // infinite as a float.
    return !item.empty() && nUsed == item.size() && !std::isfinite(static_cast<float>(dFraction * 100.0));
}

bool vmWholeInt(std::string_view text, int& nValue)
{
    const std::string_view item = textline::trimmed(text);
    std::size_t nUsed = 0;
    int n = 0;
    // "12x" and "1.5" fail because parsing stops before the end of the item.
    if (item.empty() || !numtext::parseLeadingInt(item, n, nUsed) || nUsed != item.size())
        return false;
    nValue = n;
    return true;
}

// The views point into text, so text must outlive the returned vector. Empty or all-blank text
// gives no items.
std::vector<std::string_view> vmTokens(std::string_view text)
{
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && textline::isSpace(text[i]))
            ++i;
        const std::size_t nStart = i;
        while (i < text.size() && !textline::isSpace(text[i]))
            ++i;
        if (i > nStart)
            tokens.push_back(text.substr(nStart, i - nStart));
    }
    return tokens;
}

std::string vmFileBytes(const std::string& strText)
{
    std::string strBytes = "\xEF\xBB\xBF";
    // The extra space is an estimate of one carriage return per 40 characters, plus the three
    // bytes of the mark.
    strBytes.reserve(strText.size() + strText.size() / 40 + 3);
    for (const char c : strText) {
        if (c == '\n')
            strBytes += '\r';
        strBytes += c;
    }
    return strBytes;
}
