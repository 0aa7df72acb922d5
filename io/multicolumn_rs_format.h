#pragma once
// Multicolumn RS: several spectra of one frequency set, one per damping ratio, under a
// one-line header that names the dampings ("Freq.  D=2%  D=5%  D=7%"). Read only.
#include "io/import_context.h"
#include "io/import_result.h"

#include <QString>

class CTextLines;

// lineCount - 1 points, columnCount - 1 curves, the dampings from the header; the ZPA and
// damping check for two or more curves.
ImportResult importMulticolumnRs(ImportContext& context, const CTextLines& text, bool bAppend, bool bDefineUnitsNow);
ImportResult importMulticolumnRs(ImportContext& context, const QString& strPath, bool bAppend, bool bDefineUnitsNow);
