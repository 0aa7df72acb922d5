#pragma once
// A read-only field that shows the text of a file as the file lays it out: no line wrapping,
// Courier New 14 pixels high (any monospace font where it is missing), so that columns line up.
class QPlainTextEdit;
class QWidget;

QPlainTextEdit* fileTextView(QWidget* pParent);
