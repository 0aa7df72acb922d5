#pragma once
// What a reader of the text and VM formats hands back to its command.
class CRecord;

struct ImportResult {
    // 1 when the reader ran to its end (a record was added, or the user cancelled a dialog of
    // the reader and nothing was added), -1 when the file was refused.
    int nResult = -1;
    // The record the reader added to the document's chain; null when it added none.
    CRecord* pRecord = nullptr;

    bool succeeded() const { return nResult == 1; }

    static ImportResult failed() { return {}; }
    static ImportResult added(CRecord* pNew) { return {1, pNew}; }
    static ImportResult nothingAdded() { return {1, nullptr}; }
};
