#pragma once
// Marks the end of the document's chain before an import, so that the units of the records
// the import adds behind the mark are asked once for all of them. Owns no record.
#include <functional>
#include <vector>

class CRecord;
class CTremorDoc;
class UserQuestions;

class CAddedRecords {
public:
    // Marks the end of the document's chain (which may be empty) and its modified flag.
    explicit CAddedRecords(const CTremorDoc& doc);

    // Collects the records added since the mark (the whole chain when the chain was empty) but
    // those left out, moves the mark to the last of them, defines their units in one question (one record:
    // its own question; none: nothing), then calls fnEach for each of them in chain order.
    // A record whose values would leave the float range in the chosen unit is taken out of the
    // chain and deleted with an ERROR line naming its file (discardRecordsOutOfRange) before
    // fnEach; when no record is left behind the mark, the document's modified flag is put back
    // as it was at the mark. Returns how many records were so refused.
    // An empty fnEach throws std::bad_function_call as soon as there is a record to pass it.
    int defineUnits(CTremorDoc& doc, UserQuestions& questions, const std::function<void(CRecord*)>& fnEach);

    // The record's units are already settled (a reader that asks them itself, such as the
    // VM import): defineUnits leaves it out, so that no unit is applied twice.
    void leaveOut(const CRecord* pRecord);

private:
    const CRecord* pMark = nullptr;
    bool bModifiedAtMark = false;
    std::vector<const CRecord*> settled;
};
