#pragma once
// The record block of the binary project file: one CRecord as a header (point count N, curve
// count C, source file name, attribute word and value, short name, kind, link) followed by one
// part per curve (ordinates, abscissae, flags, damping, name, comment, plot region, pens,
// point count, colours, quantity, visibility, ZPA, sub-type). Blocks have no length prefix and
// no terminator: the next block, the pages marker or the end of the bytes follows directly.
// The same block serves the records of the document and of every page of the project.
//
// Readers take every file version from 3 to 23 and gate each field on it; the writer always
// writes version 23. Every count and length is checked against the bytes that remain and a cap
// before anything is allocated, so a damaged file never makes the reader allocate or read
// beyond what the bytes can hold.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <limits>
#include <vector>

class CBinaryReader;
class CBinaryWriter;
class CLinkedPointBudget;
class CRecord;

// The int32 that stands where a point count would to end a record list when a pages block
// follows, and between two pages inside it.
constexpr qint32 kPagesMarker = std::numeric_limits<qint32>::min();

// The version the writers write.
constexpr int kProjectFileVersion = 23;
constexpr int kOldestProjectFileVersion = 3;

// An ANSI text of a record (source, short name, curve name, comment, link path) holds at most
// this many bytes. The writer writes every text in full (a comment may be long), so the cap is
// far above any typed text; a length that runs past the end of the bytes is damage whatever its
// size. (Older readers took at most 2047 bytes and refused the program's own files beyond that.)
constexpr qint32 kMaxRecordTextBytes = 1 << 20;
// Caps that no project the program writes comes near; larger values are damage.
constexpr qint32 kMaxRecordCurves = 1 << 20;
// A linked record stores no values, so its size cannot be checked against the bytes that
// remain: its curve count times point count is capped instead (two float arrays of this many
// values each are 128 MiB).
constexpr qint64 kMaxLinkedRecordValues = qint64(1) << 24;

enum class RecordBlockResult {
    // The block is damaged in its layout (a negative or impossible count, a text longer than
    // kMaxRecordTextBytes, a negative own point count, a kind or link type the format has not):
    // where the next block begins cannot be trusted, so the caller stops reading.
    Unreadable = 0,
    // A record was read into the record given.
    Read = 1,
    // No bytes were left where a block would begin: the list has ended.
    EndOfList = 2,
    // The pages marker stood where a point count was due; only its 4 bytes were consumed.
    PagesMarker = 3,
    // The bytes ended inside the block, or a count or length in it runs past their end: the
    // file is damaged (a file is never cut inside a record by its writer, and a count that
    // overruns cannot be told from one damaged in place), so the caller stops reading. The
    // reader is left failed with BinaryReadError::Truncated.
    CutOff = 4,
    // The block was read to its end, its counts and lengths sound, but a value it stores (a
    // point the curve uses, a damping, a ZPA, a plot region value) is no finite number, which
    // no record holds: the record is left out and the list goes on with the next block.
    LeftOut = 5,
};

// What reading a list of blocks left out or changed, record by record, for the lines that tell
// the user. Records are numbered from 1 in the order of the list, left-out ones included.
struct RecordListNotes {
    struct Entry {
        int nRecord = 0;
        // Left out (RecordBlockResult::LeftOut); otherwise read with the notes below.
        bool bLeftOut = false;
        // Values brought into the range the program uses, "curve 1: line width ..." each.
        QStringList notes;
    };
    std::vector<Entry> entries;
    // The number of the last block read or left out.
    int nRecords = 0;

    int leftOutCount() const;
    // Records read with values brought into range.
    int adjustedCount() const;
    bool isLeftOut(int nRecord) const;
};

// The WARNING lines of the notes, in record order, each naming its record by its number and
// the page strPageTitle: a record left out ("... cannot be read (a value in it is damaged ...)
// and was skipped.") and one read with values brought into range.
QStringList recordListWarnings(const RecordListNotes& notes, const QString& strPageTitle);

// Reads one block of file version nVersion (3 to 23) into a freshly constructed record. On
// Read the record holds the block, spectra curves have been checked for zero values (WARNING
// lines) and a curve whose own point count exceeds N has been reported (WARNING line); a line
// width or marker size outside the range the program uses has been brought into it and, when
// pNotes is given, noted there ("curve 1: line width 2000000000 (...)"). On any other result
// the record's content is unspecified and the caller discards it. A linked
// record (whose points the file does not hold) takes its points from the budget; when they
// exceed it the result is Unreadable, the budget is exceeded and nothing is allocated. Its point
// arrays stay empty until the caller, once the whole file is read, calls padPointsToCount.
[[nodiscard]] RecordBlockResult readRecordBlock(CBinaryReader& reader, int nVersion, CRecord& record,
                                                CLinkedPointBudget& budget, QStringList* pNotes = nullptr);

// Appends the record's block in the version-23 form. Each curve is written with its own point
// count, never past the end of its arrays: N is the largest own count, and a shorter curve of a
// record of several curves is padded with copies of its last point (which the reader turns back
// into the same curve). A spectra curve with an unset (negative) ZPA and at least one point gets
// its last ordinate as ZPA, in the record itself, and that value is written.
void writeRecordBlock(CBinaryWriter& writer, CRecord& record);

// Reads blocks until the list ends (end of the bytes, or the pages marker, which is consumed)
// and appends each record read to the chain at pFirst (which may hold records already). A block
// whose result is LeftOut is dropped and the list goes on. Returns EndOfList, PagesMarker, or
// Unreadable or CutOff for a block damaged in its layout (dropped; the records read before it
// stay in the chain, owned by the caller). Every linked record takes its points from the one
// budget of the project read. pNotes, when given, receives the records left out and those read
// with values brought into range.
[[nodiscard]] RecordBlockResult readRecordList(CBinaryReader& reader, int nVersion, CRecord*& pFirst,
                                               CLinkedPointBudget& budget, RecordListNotes* pNotes = nullptr);

// Appends the block of every record of the chain, in chain order.
void writeRecordList(CBinaryWriter& writer, CRecord* pFirst);
