/*
 * Collects an operation's records and messages. addRecord appends each record and points the
 * previous record's pNext at it, so the records form the chain that uniqueCurveName checks
 * alongside the document's chain. Each message stores how many records preceded it; the variants
 * add message-box details or the id of the record it concerns.
 */
#include "ops/op_result.h"

#include "core/record_units.h"

CRecord& OpResult::addRecord(std::unique_ptr<CRecord> pRecord, bool bKeepRanges, bool bLineColourPerCurve)
{
    // Cleared so that the chain ends at the newest record, even if the record arrived with a link
    // already set.
    pRecord->pNext = nullptr;
    if (!records.empty())
        records.back().pRecord->pNext = pRecord.get();
    records.push_back(OpRecord{std::move(pRecord), bKeepRanges, bLineColourPerCurve});
    return *records.back().pRecord;
}

QString OpResult::uniqueCurveName(const QString& strName, const CRecord* pFirst) const
{
    return makeUniqueCurveName(strName, pFirst, firstRecord());
}

void OpResult::addMessage(OpMessage::Target target, unsigned nStringId, const QString& strText)
{
    OpMessage message;
    message.target = target;
    message.nStringId = nStringId;
    message.strText = strText;
    // This is a snapshot taken when the message is added: after two addRecord calls it is 2, and
    // records added later do not change it.
    message.nAfterRecords = recordCount();
    messages.push_back(std::move(message));
}

void OpResult::addMessageBox(unsigned nStringId, const QString& strText, unsigned nCaptionId, UserQuestions::Icon icon)
{
    addMessage(OpMessage::Target::MessageBox, nStringId, strText);
    // addMessage has just pushed the new message, so back() is that message.
    messages.back().nCaptionId = nCaptionId;
    messages.back().icon = icon;
}

void OpResult::addMessageAbout(const CRecord& record, OpMessage::Target target, unsigned nStringId,
                               const QString& strText)
{
    addMessage(target, nStringId, strText);
    messages.back().nAboutRecordId = record.nId;
}

void OpResult::addZeroValueWarnings(const CRecord& record)
{
    forEachZeroValueWarning(record, [this, &record](unsigned nStringId, const QString& strText) {
        addMessageAbout(record, OpMessage::Target::Console, nStringId, strText);
    });
}
