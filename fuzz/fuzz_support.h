#pragma once
// What the fuzz drivers share: a private temporary folder for the files the readers take by
// path, the process set up as the tests set it up (English texts, the Messages pane discarded so
// that millions of runs do not pile up waiting lines), and a document that already holds records
// for the drivers that merge into one.
#include "io/project_content.h"
#include "support/scripted_import_questions.h"

#include <QString>

#include <cstddef>
#include <cstdint>

class CTremorDoc;

// The linked-point budget the project drivers give every project read (setLinkedPointBudgetLimit
// in their LLVMFuzzerInitialize): linked records are sized from their declared counts, not from
// the file's bytes, and 10^6 points (8 MB) a project keep them within the fuzzer's memory limit.
constexpr qint64 kFuzzLinkedPointBudget = 1'000'000;

// English interface texts and console lines dropped. Called from each driver's
// LLVMFuzzerInitialize.
void prepareFuzzProcess();

// The folder every driver writes into; created on first use and removed at exit.
QString fuzzFolderPath();

// Writes the input to strName in the fuzz folder (replacing the previous input) and returns
// its path; empty when it cannot be written.
QString writeFuzzInput(const QString& strName, const std::uint8_t* pData, std::size_t nSize);

// Adds two small spectrum records of their own (a Normal DAT text read by the real reader), so
// that a merge meets an existing chain, colours and names.
void addExistingRecords(CTremorDoc& doc);

// Parses one project file into the content it is given.
using ProjectParser = ProjectReadResult (*)(QByteArrayView bytes, CProjectContent& content);

// A project file read twice, as Open and as Add project do it: parsed and, unless refused,
// committed into a fresh document (a page list and plot state of its own, as in the program);
// then parsed again and, only when read whole, merged into a document that already holds
// records.
void openAndMergeProject(QByteArrayView bytes, ProjectParser parse);

// The answers of a user who accepts what the import dialogs propose: the file type the driver
// sets, the comment lines the dialog counted, coincident frequencies merged (mode 2), a step of
// 0.01 s, No to yes/no questions, Cancel to yes/no/cancel ones, the first unit.
class FuzzImportQuestions : public testsupport::ScriptedAccelQuestions {
public:
    FuzzImportQuestions();
    std::optional<int> confirmCommentLines(const QString& strPath) override;
};

// The input as a file of the spectrum import ("Import spectrum..." with file type nFileType,
// ImportQuestions::kNormalDat to kKorundRs) into an empty document.
void importSpectrumInput(int nFileType, const std::uint8_t* pData, std::size_t nSize);

// The input as a file of the accelerogram import ("Import accelerogram..." with file type
// nFileType, AccelImportQuestions::kSingleAcceleration to kRawFormat) into an empty document.
void importAccelerogramInput(int nFileType, const std::uint8_t* pData, std::size_t nSize);
