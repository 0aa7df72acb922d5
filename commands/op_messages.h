#pragma once
// The messages operations hand back (OpMessage), shown in the Messages pane.
#include "ops/op_result.h"

#include <QString>

#include <vector>

class CTremorDoc;

// The message's finished text, or else the text of string nStringId in the interface language,
// each "%s" taking the next argument.
QString opMessageText(const OpMessage& message);

// The texts of the messages, in order, as one text to the Messages pane through the document.
void showOpMessages(CTremorDoc& doc, const std::vector<OpMessage>& messages);
