#pragma once
// The lines that announce a record an import added ("Accelerogramms from file: %s added from
// projects.", "Spectrum %s added in the project."), held back while the record may still be
// refused: a batch settles the units of all its records at its end, and the command line scales
// each file's records by its factor, either of which may take the values beyond the float range
// and make no record of the file.
// Only the lines of the records that stayed are written, so that no line says a file was added
// when nothing of it was.
#include <QString>

#include <cstdint>
#include <vector>

class CRecord;
class CTremorDoc;

class CHeldAddedLines {
public:
    // Keeps strLine, which announces the record (by its id: the record may be deleted before
    // the lines are written).
    void hold(const CRecord& record, const QString& strLine);
    // Writes to the Messages pane, in the order held, the line of each record that is still in
    // the document's chain, and forgets every line.
    void writeKept(CTremorDoc& doc);

private:
    struct HeldLine {
        std::uint64_t nRecordId = 0;
        QString strLine;
    };
    std::vector<HeldLine> lines;
};
