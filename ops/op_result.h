#pragma once
// What an operation hands back to its command handler: the records it made, in the order they
// are to join the document, and the messages to show, each placed among those records. A
// message is a string-table id with either its finished text or the texts that fill its "%s"
// places, in order. The operation names the curves against the document's chain and the
// records it made before; the handler colours and links the records, marks the document
// modified and shows the messages in order (commands/operation_results.h).
#include "core/record.h"
#include "core/user_questions.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

struct OpMessage {
    enum class Target {
        // A line of the Messages pane, sent through the document to its frame.
        Messages,
        // A line written to the console directly (warnings the operation never sent to the frame).
        Console,
        // A message box with a caption and an icon.
        MessageBox,
    };
    // The string of the text.
    unsigned nStringId = 0;
    // The texts that fill the string's "%s" places, in order (used when strText is empty).
    QStringList args;
    Target target = Target::Messages;
    // The text already formatted with its arguments; empty: the string filled from args.
    QString strText {};
    // Message boxes only.
    unsigned nCaptionId = 0;
    UserQuestions::Icon icon = UserQuestions::Icon::None;
    // How many of the result's records come before the message: it is shown once they have
    // joined the document.
    int nAfterRecords = 0;
    // The record the message speaks of (its nId; 0 none): a record the document refuses
    // (commands/operation_results.h) takes its messages with it.
    std::uint64_t nAboutRecordId = 0;
};

// One record made by an operation and how it joins the document.
struct OpRecord {
    std::unique_ptr<CRecord> pRecord;
    // The operation set the per-curve ranges; otherwise the document rounds them to 1-2-5 steps.
    bool bKeepRanges = false;
    // Each curve takes the line colour a record of that curve alone would take when it joined
    // after the ones before it, and no other style (the merged automatic frequency sets).
    bool bLineColourPerCurve = false;
    // The operation set the pens and markers: the record takes no new ones (a copy that looks
    // like its source, a scaled curve).
    bool bKeepStyle = false;
};

struct OpResult {
    std::vector<OpRecord> records;
    std::vector<OpMessage> messages;

    // Appends the record behind the ones made before. The records are linked to each other
    // through pNext (not owned), so that firstRecord() is the chain of names already taken.
    CRecord& addRecord(std::unique_ptr<CRecord> pRecord, bool bKeepRanges = false, bool bLineColourPerCurve = false);
    const CRecord* firstRecord() const { return records.empty() ? nullptr : records.front().pRecord.get(); }
    int recordCount() const { return static_cast<int>(records.size()); }
    // A curve name that neither the chain from pFirst nor a record made so far carries
    // (makeUniqueCurveName over both).
    QString uniqueCurveName(const QString& strName, const CRecord* pFirst) const;

    // A message after the records made so far.
    void addMessage(OpMessage::Target target, unsigned nStringId, const QString& strText);
    void addMessageBox(unsigned nStringId, const QString& strText, unsigned nCaptionId, UserQuestions::Icon icon);
    // A message that speaks of the record (made or about to be added), shown only when the
    // record joins the document.
    void addMessageAbout(const CRecord& record, OpMessage::Target target, unsigned nStringId, const QString& strText);
    // The zero-value warnings of the record (forEachZeroValueWarning), as console lines that
    // speak of it.
    void addZeroValueWarnings(const CRecord& record);
};
