#pragma once
// Multicolumn RS: several spectra of one frequency set, one per damping ratio, under a
// one-line header that names the dampings ("Freq.  D=2%  D=5%  D=7%"). Read only.
#include "io/import_context.h"
#include "io/import_result.h"

#include <QString>

class CTextLines;

// lineCount - 1 points, columnCount - 1 curves, the dampings from the header in whole percent;
// the ZPA and damping check for two or more curves. A header whose labels cannot be told from
// its other items, or whose labels hold more than whole percent (fractions such as 0.05,
// decimals such as D=2.5%), gets a WARNING that the dampings read may be wrong.
ImportResult importMulticolumnRs(ImportContext& context, const CTextLines& text, bool bAppend, bool bDefineUnitsNow);
ImportResult importMulticolumnRs(ImportContext& context, const QString& strPath, bool bAppend, bool bDefineUnitsNow);
