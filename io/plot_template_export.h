#pragma once
// Plot Template > Export...: the process-wide template list written into a template file the
// user chooses ("Unnamed.trpt" proposed, starting in the project's folder).
#include <QString>

class CPlotTemplateList;
class CTremorDoc;
class ExportQuestions;

// The path a chosen name is written to: unchanged when it contains ".trpt" anywhere, in any
// letter case ("a.trpt.old" stays), else with ".trpt" appended ("layout.xml" becomes
// "layout.xml.trpt").
QString withTemplateExtension(const QString& strChosenName);

// Asks for the file (Cancel writes nothing) and writes list there. A file that cannot be
// written leaves any file of that name as it was and its reason is shown. True when the file
// was written.
bool exportPlotTemplates(const CTremorDoc& doc, const CPlotTemplateList& list, ExportQuestions& questions);
