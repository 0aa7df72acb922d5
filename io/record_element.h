#pragma once
// The record element of the XML project file: one CRecord as a "set" element holding
// "spectrums" (kind 0) or "accels" (kind 1), which hold "sources" and one "spectrum" or
// "accel" element per curve with its attributes, comment, marker, states, plot region, ZPA and
// point data. The same element serves the records of the document (directly under "project")
// and of every page ("insidePage", which only changes the indentation of the point data).
//
// Numbers are written in the "C" locale: floats "%.9g", integers in decimal, booleans
// "true"/"false", colours "#%.8X". Spectra points are written "%.9g %.9g " six pairs a line,
// so small ordinates keep their digits; accelerogram ordinates "%.16f " six a line. The reader
// rebuilds an accelerogram's times j × "time_step" from 0 (a step of at most nine significant
// digits in single precision, as every version wrote it; one of more digits in double
// precision); an accelerogram whose times no step gives back as the record holds them (steps
// that are not all one but for their rounding to single precision, or times that do not start
// at 0) gets a second "data" element with its times, which the reader uses when present.
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

class CLinkedPointBudget;
class CRecord;

// Appends a "set" element for the record as the last child of parent. False only for a record
// whose kind is neither 0 nor 1: the "set" element then holds only its name attribute. The
// record is not changed.
bool writeRecordXml(pugi::xml_node parent, const CRecord& record, bool bInsidePage);

// Reads a "set" element into a freshly constructed record. False, with the record left for the
// caller to discard, when the element holds both "spectrums" and "accels" or neither, or when
// its values cannot be read: a number that is there but not wholly a number (blanks around it
// are layout), a negative "num_points", a link type other than 0 to 3, spectrum data of an odd
// count, fewer accelerogram values than "num_points", accelerogram times of another count, or
// several accelerogram values without a step or times. Missing values give defaults.
// What the format does not have is read as the format reads it and, when pUnexpected is given,
// listed there, one text per item (empty when there is none): an attribute of another name
// (passed over), a quantity, colour or switch text of another form (the first two read 0, a
// switch by its first letter), more accelerogram values than "num_points" (the first ones are
// read) and data in a linked record (passed over). Each curve gets its own point count:
// spectra as many points as their "data" holds pairs, accelerograms their "num_points". The
// record's point count is the largest count, up to kMaxLinkedRecordValues values in all for a
// linked record (which stores no data); each curve's arrays hold only what the text gave, and
// the caller sizes them to the point count (padPointsToCount) once the whole file is read. What
// the text does not hold (a linked record's points, the padding of shorter curves) is taken
// from the budget; when that exceeds it the result is false and the budget is exceeded.
[[nodiscard]] bool readRecordXml(const pugi::xml_node& setElement, CRecord& record, CLinkedPointBudget& budget,
                                 QStringList* pUnexpected = nullptr);

// Appends a "set" element for every record of the chain, in chain order. False when a record
// could not be written (its kind is neither 0 nor 1); the records after it are still written.
bool writeRecordListXml(pugi::xml_node parent, const CRecord* pFirst, bool bInsidePage);

// Reads every "set" child of parent, in document order, appending each record read to the
// chain at pFirst (which may hold records already). A "set" that cannot be read is skipped
// with a WARNING line naming the page (strPageTitle) and its number among the "set" children
// (from 1); the records after it still load. A "set" read with what the format does not have
// gets a WARNING line that names it the same way and lists those items, and is counted in
// *pnWithUnexpectedParts when given. Once the budget is exceeded it stops without a word, as
// the caller refuses the whole file. Returns the number of records skipped.
int readRecordListXml(const pugi::xml_node& parent, CRecord*& pFirst, CLinkedPointBudget& budget,
                      const QString& strPageTitle, int* pnWithUnexpectedParts = nullptr);
