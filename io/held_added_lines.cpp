/*
 * Buffers announcement lines by record id. writeKept emits only those whose record findRecordById
 * still finds in the chain.
 */
#include "io/held_added_lines.h"

#include "core/record.h"
#include "core/tremor_doc.h"

#include <utility>

void CHeldAddedLines::hold(const CRecord& record, const QString& strLine)
{
    lines.push_back(HeldLine{record.nId, strLine});
}

void CHeldAddedLines::writeKept(CTremorDoc& doc)
{
    // Taking the lines out first leaves the holder empty for the next batch.
    const std::vector<HeldLine> held = std::exchange(lines, {});
    for (const HeldLine& line : held)
        if (findRecordById(doc.pFirstRecord, line.nRecordId) != nullptr)
            doc.flushMessage(line.strLine);
}
