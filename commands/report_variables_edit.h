#pragma once
// The editing session of the report variables dialog, without its window: a copy of the
// variables, the one selected, and the value shown for it. A value reaches the copy when the
// selection leaves its variable or the dialog ends with OK; only common variables take one.
#include "platform/repgen/report_variables.h"

#include <string>

class CReportVariablesEdit {
public:
    explicit CReportVariablesEdit(const CReportVariables& variables);

    // Stores strShownValue into the selected variable, then selects nIndex (-1, or any index
    // outside the variables, selects none) after resetting the numbering of the copy.
    void select(int nIndex, const std::wstring& strShownValue);
    // Stores strShownValue into the selected variable; a system or numbering variable, or no
    // selection, keeps its value.
    void store(const std::wstring& strShownValue);

    int selectedIndex() const { return nSelected; }
    // RVI_Invalid and an empty value when nothing is selected.
    RVI_Type selectedType() const;
    std::wstring selectedValue() const;
    // Only a selected common variable takes a typed value.
    bool isValueEditable() const;

    const CReportVariables& variables() const { return reportVariables; }

private:
    CReportVariables reportVariables;
    int nSelected = -1;
};
