#pragma once
// The system clipboard as the document's Paste reads it.
#include "ops/import_commands.h"

// The clipboard's private block and its text (as Windows-1251 bytes).
ClipboardContents readSystemClipboard();
