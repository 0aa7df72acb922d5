#pragma once
// The filter text of the string tables ("Tremor-QS project files (*.trp)|*.trp|...||") as the
// name filters of a Qt file dialog, one "text (patterns)" per pair of the text.
#include <QString>
#include <QStringList>

// How the text of each pair becomes a Qt name filter.
enum class NameFilterLabel {
    // The text without its bracketed end, then the patterns separated by blanks, the upper-case
    // form of each pattern added so that a file named a.TRP is listed too, and "*.*" as "*" so
    // that a name without a dot is listed as well (the project and import dialogs).
    FromPatterns,
    // The text as the table writes it when it carries its patterns in brackets, else followed by
    // the patterns; semicolons as blanks either way (the curve exports' save dialogs).
    AsWritten,
};

QStringList qtNameFilters(const QString& strFilterText, NameFilterLabel eLabel = NameFilterLabel::FromPatterns);
