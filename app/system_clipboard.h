#pragma once
// The system clipboard as the record commands use it: Copy puts a curve there in both forms, and
// the document's Paste reads them back.
#include "commands/record_commands.h"
#include "commands/import_commands.h"

class CSystemClipboard : public CurveClipboard
{
public:
    // The points as text and the private block under kClipboardFormatName.
    void setCurve(const CurveClipboardCopy& copy) override;
};

// The clipboard's private block and its text (as Windows-1251 bytes).
ClipboardContents readSystemClipboard();
