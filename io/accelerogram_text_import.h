#pragma once
// What the imports of the three accelerogram text formats share around their own reading: the
// file's bytes, the record named after the file appended to the document's chain, and the
// refusal of a file whose samples cannot be held.
#include "io/import_result.h"

#include <QString>

#include <functional>
#include <optional>

class CRecord;
class CTextLines;
struct AccelerogramData;
struct ImportContext;

// Fills the samples (times and values) from the file's text; false refuses the file, the reader
// having written its message if the refusal has one.
using AccelerogramTextReader = std::function<bool(const CTextLines& text, AccelerogramData& data)>;
// Looks at the new record before it joins the chain: the text that follows the "added" message,
// or nullopt to refuse the file, the check having written why.
using AccelerogramRecordCheck = std::function<std::optional<QString>(const CRecord& record)>;

// Loads strPath (a file that cannot be opened is refused without a message), reads it with
// fnRead, builds one accelerogram record named after the file, runs fnCheck on it when given,
// appends it and writes "Accelerogramms from file: %s added from projects." followed by the
// check's text (held instead when the context holds the "added" lines, announceAddedRecord).
// Memory that cannot be had refuses the file with showSevereReadError.
ImportResult importAccelerogramText(ImportContext& context, const QString& strPath, const AccelerogramTextReader& fnRead,
                                    const AccelerogramRecordCheck& fnCheck = {});
