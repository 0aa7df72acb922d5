#pragma once
// What the readers and writers of VM files (the XML spectra files of the sibling program
// Kelvar) share: the namespace, the headers of versions "2" (files) and "3" (dragged
// records), the escaping of names, the point lines, the unit attributes and the loading of a
// file with its error reported once.
#include <QString>

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <utility>

class CRecord;
class CTremorDoc;

// Written into the attribute xmlns of project; readers do not look at it.
inline constexpr char kVmNamespace[] = "urn:orbel:tremor-qs:vm";

// The written lines break after the value that makes a line longer than this many characters.
constexpr std::size_t kVmLineBreakLength = 120;

// The start of a VM file of version "2" (export): the XML declaration, project and the fixed
// parameters.
std::string vmFileHeader();
// The start of a dragged text of version "3".
std::string vmDragHeader();

// The text as UTF-8 with "&", "<", ">" and the double quote written as entities, for names in
// attribute values.
std::string xmlEscaped(const QString& strText);

// The points of curve nCurve as pairs "%f %f " of abscissa and ordinate on lines that start
// with four tabs, each line broken after the pair that makes it longer than 120 characters. A
// value that six decimals would not give back (6.2e-6 would read back as 6e-6) is written in the
// shortest text that does ("6.2e-06"), so the file holds every float as it is.
void appendVmPointLines(std::string& strOut, const CRecord& record, int nCurve);

// Items appended by appendItem(strLine, i) for i from 0 to n - 1, each followed by a blank, on
// lines ended by a line feed: the first line starts with strFirst (which counts towards its
// length), every later one with strIndent, and a line breaks after the item that makes it
// longer than kVmLineBreakLength characters.
template <typename AppendItem>
void appendVmWrappedItems(std::string& strOut, int n, std::string strFirst, std::string_view strIndent,
                          AppendItem appendItem)
{
    std::string strLine = std::move(strFirst);
    for (int i = 0; i < n; ++i) {
        appendItem(strLine, i);
        strLine += ' ';
        if (strLine.size() > kVmLineBreakLength) {
            strLine += '\n';
            strOut += strLine;
            strLine = i + 1 < n ? std::string(strIndent) : std::string();
        }
    }
    if (!strLine.empty()) {
        strLine += '\n';
        strOut += strLine;
    }
}

// The points in use of curve nCurve, bounded by its arrays.
int vmPointCount(const CRecord& record, int nCurve);

// Loads a VM file. A file that cannot be opened gives an empty document with "ERROR: The VM
// file %s cannot be opened."; a file that does not parse keeps what the parser built before the
// error, with "ERROR: The VM file %s is not a well-formed XML document ...". One message at
// most. True when the whole file was read.
bool loadVmDocument(CTremorDoc& doc, const QString& strPath, pugi::xml_document& xml);

// The version attribute of the root element project; empty when there is none.
std::string vmVersion(const pugi::xml_document& xml);
inline bool isSetLayoutVersion(std::string_view version) { return version == "2" || version == "3"; }

// Attribute and element texts as the C library's conversions read them: leading blanks
// skipped, the longest number taken, 0 when there is none.
double vmDouble(const char* szText);
int vmInt(const char* szText);
// The integer the text starts with as vmInt reads it, but one beyond the range of int is kept
// (saturated at the range of long long) where vmInt gives 0: "99999999999" is no width of 0.
long long vmLongInt(const char* szText);
inline QString vmText(const char* szText) { return QString::fromUtf8(szText); }

// The same conversions for a text that must be one number and nothing else (blanks around it
// allowed): false for an empty text, a text that is no number or a number followed by more.
bool vmWholeDouble(std::string_view text, double& dValue);
bool vmWholeInt(std::string_view text, int& nValue);

// Whether the text of the attribute damp (the damping as a fraction, which the record holds as
// a float percent) is one number, blanks around it allowed, whose percent no float holds:
// "1e39", "-1e39", "1e300", "3.5e36". Text that is no finite number ("nan", "inf", "1e400",
// "0.0x5") is not.
bool vmDampingBeyondFloat(std::string_view text);

// The items of a text of numbers separated by blanks, tabs and line ends.
std::vector<std::string_view> vmTokens(std::string_view text);

// The file bytes of a VM text: a UTF-8 byte-order mark, then the text with every line feed
// written as carriage return and line feed.
std::string vmFileBytes(const std::string& strText);
