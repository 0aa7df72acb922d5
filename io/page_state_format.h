#pragma once
// The binary and XML layouts of one page (CPageState) inside the project files: the page's
// state followed by its records. The containers that hold every page are io/page_blocks.h.
//
// Binary, little-endian: int32 modified; the project path as int32 n (UTF-16 units) followed
// by the first n bytes of its UTF-16LE text (informative, never restored); 8 float32 ranges
// (version 19 on; versions 6 to 18 hold the four spectrum ranges, which the time-series
// ranges copy); 4 int32 logarithmic switches (version 6 on); from version 10 the plot kind,
// the graphic title, the ordinate caption, two old captions (read and dropped up to version
// 20), the frequency and time captions; the table title (11 on); the description (13 on);
// the legend as left, top, width, height (12 on); the legend and ZPA bytes (15 on); the axis
// settings block (18 on); then the records until the list-end marker 0x80000000 or the end
// of the bytes.
//
// XML: the children "restore_state", "legend", "axis_params" and one "set" per record of a
// "page" element.
#include <QString>

#include <pugixml.hpp>

class CBinaryReader;
class CBinaryWriter;
class CLinkedPointBudget;
class CPageState;
struct RecordListNotes;

// The longest text a page may hold when read, in UTF-16 units (titles, captions, the
// description and the project path); a longer length field marks a damaged file.
constexpr int kMaxPageTextUnits = 1 << 20;

// Writes the page in the current layout (version 23), then its records in chain order.
// False when a record cannot be written; the bytes written so far stay in the writer.
[[nodiscard]] bool writePageState(CBinaryWriter& writer, const CPageState& page);

// Reads one page of a file of nVersion (3 to 23) into page, which the caller default-
// constructs; nHeaderWord (the int32 after the signature) goes on to the record reader.
// Reads records until the list-end marker (consumed) or the end of the bytes. A record that
// holds a value that is no finite number is left out and the records after it are read. False
// when a field or the layout of a record is damaged, a record cut off by the end of the bytes
// included: the page keeps every field read whole and every record read whole before the
// failure, and the caller frees them. The reader's error() then tells a page cut short (the
// bytes ended, or a length ran past their end: BinaryReadError::Truncated) from one damaged in
// place. pNotes, when given, receives the records left out and those read with values brought
// into range.
[[nodiscard]] bool readPageState(CBinaryReader& reader, int nHeaderWord, int nVersion, CPageState& page,
                                 CLinkedPointBudget& budget, RecordListNotes* pNotes = nullptr);

// Appends "restore_state", "legend", "axis_params" and the records' "set" elements to
// pageNode. False when a record cannot be written.
[[nodiscard]] bool writePageStateXml(pugi::xml_node& pageNode, const CPageState& page);

// Reads a "page" element into a default-constructed page. Missing numbers read as 0 and
// strings as "" (a missing logarithmic switch as linear), except that a missing spectrum range
// stays unset, a missing time-series range takes the spectrum value just read, and a missing
// legend switch keeps its default. A "set" that cannot be read is skipped with a WARNING line
// naming strPageTitle and the record; the records after it still load. Always succeeds; returns
// the number of records skipped. *pbDamaged, when given, tells whether a number or switch of the
// page's settings was there but not of the writer's form (it reads as the number it begins
// with, or 0). *pnWithUnexpectedParts, when given, counts the records read with what the format
// does not have (each named in a WARNING line).
int readPageStateXml(const pugi::xml_node& pageNode, CPageState& page, CLinkedPointBudget& budget,
                     const QString& strPageTitle = QString(), bool* pbDamaged = nullptr,
                     int* pnWithUnexpectedParts = nullptr);
