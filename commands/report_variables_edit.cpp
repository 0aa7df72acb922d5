/*
 * Keeps a private copy of the report variables; select() writes the pending shown value into the
 * outgoing variable through store() before moving nSelected, and the type, value and editability
 * queries all read the copy at nSelected.
 */
#include "commands/report_variables_edit.h"

CReportVariablesEdit::CReportVariablesEdit(const CReportVariables& variables) : reportVariables(variables) {}

void CReportVariablesEdit::select(int nIndex, const std::wstring& strShownValue)
{
    // Storing must come before the index changes: otherwise nSelected would already name the new
    // variable and the old shown value would land on it.
    store(strShownValue);
    reportVariables.resetNumericVariables();
    nSelected = nIndex >= 0 && nIndex < reportVariables.variablesCount() ? nIndex : -1;
}

void CReportVariablesEdit::store(const std::wstring& strShownValue)
{
    // updateOfIndex refuses every variable but a common one, so a read-only value stays as it was.
    if (nSelected >= 0)
        (void)reportVariables.updateOfIndex(nSelected, strShownValue);
}

RVI_Type CReportVariablesEdit::selectedType() const
{
    return reportVariables.variableOfIndex(nSelected).type();
}

std::wstring CReportVariablesEdit::selectedValue() const
{
    return reportVariables.variableOfIndex(nSelected).value();
}

bool CReportVariablesEdit::isValueEditable() const
{
    return selectedType() == RVI_Common;
}
