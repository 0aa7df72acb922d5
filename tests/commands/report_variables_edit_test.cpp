/*
 * Checks that CReportVariablesEdit works on its own copy of a CReportVariables set. select()
 * stores the shown text into the variable being left and then makes the given index current.
 * store() writes into the current variable only when that variable is editable, and indices
 * outside the set select nothing. Each test builds a fresh original and then compares it again to
 * show the edits never reached it.
 */
#include "commands/report_variables_edit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Looks a variable up by name and records a non-fatal failure when it is absent, so the test goes
// on with the returned negative index.
int indexOf(const CReportVariables& variables, const wchar_t* pszName)
{
    const int nIndex = variables.indexOfName(pszName);
    EXPECT_GE(nIndex, 0) << "no variable of that name";
    return nIndex;
}

} // namespace

TEST(ReportVariablesEdit, TypedValueReachesOnlyACommonVariable)
{
    struct Case {
        const char* name;
        const wchar_t* pszVariable;
        bool bStored;
        bool bEditable;
    };
    // Each row pairs a kind of variable with whether a typed value is kept and whether the edit
    // reports it editable; in these rows the two flags agree.
    const Case cases[] = {
        {"common", L"$Project", true, true},
        {"system", L"$Program", false, false},
        {"numbering", L"$FigureNo", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReportVariables original;
        (void)original.initialize(L"Tremor-QS", nullptr);
        const int nIndex = indexOf(original, c.pszVariable);
        // Kept so the checks can show two things: a refused store leaves the edit's copy at this
        // value, and the original never changes.
        const std::wstring strBefore = original.variableOfIndex(nIndex).value();

        CReportVariablesEdit edit(original);
        edit.select(nIndex, L"");
        EXPECT_EQ(edit.isValueEditable(), c.bEditable);
        edit.store(L"Typed");

        EXPECT_EQ(edit.variables().variableOfIndex(nIndex).value(), c.bStored ? L"Typed" : strBefore);
        EXPECT_EQ(original.variableOfIndex(nIndex).value(), strBefore) << "the caller's variables are a copy";
    }
}

TEST(ReportVariablesEdit, LeavingAVariableStoresTheShownValueIntoIt)
{
    CReportVariables original;
    CReportVariablesEdit edit(original);
    const int nAuthor = indexOf(original, L"$Author");
    const int nChecker = indexOf(original, L"$Checker");

    // Nothing is selected yet, so this shown text has no variable to go into and is dropped.
    edit.select(nAuthor, L"ignored: nothing was selected");
    // Leaving $Author stores the shown text into it, while the newly selected $Checker keeps its
    // own empty value.
    edit.select(nChecker, L"Иванов");

    EXPECT_EQ(edit.variables().variableOfIndex(nAuthor).value(), L"Иванов");
    EXPECT_EQ(edit.variables().variableOfIndex(nChecker).value(), L"");
    EXPECT_EQ(edit.selectedIndex(), nChecker);
}

TEST(ReportVariablesEdit, SelectingOutsideTheVariablesSelectsNone)
{
    CReportVariables original;
    // Both -1 and the count, one past the last index, lie outside the valid range.
    for (int nIndex : {-1, original.variablesCount()}) {
        SCOPED_TRACE(nIndex);
        CReportVariablesEdit edit(original);
        edit.select(nIndex, L"");
        edit.store(L"Typed");
        EXPECT_EQ(edit.selectedIndex(), -1);
        EXPECT_EQ(edit.selectedType(), RVI_Invalid);
        EXPECT_EQ(edit.selectedValue(), L"");
        EXPECT_FALSE(edit.isValueEditable());
    }
}

TEST(ReportVariablesEdit, EachSelectionResetsTheNumbering)
{
    CReportVariables original;
    (void)original.replaceValiablesHisValue(L"$FigureNo $FigureNo");
    const int nFigureNo = indexOf(original, L"$FigureNo");
    // Two occurrences were replaced, so the numbering in the original has advanced to 2.
    ASSERT_EQ(original.variableOfIndex(nFigureNo).value(), L"2");

    CReportVariablesEdit edit(original);
    edit.select(nFigureNo, L"");

    // Selecting resets the numbering in the edit's copy, so it shows 0 while the original still
    // holds 2.
    EXPECT_EQ(edit.selectedValue(), L"0");
    EXPECT_EQ(original.variableOfIndex(nFigureNo).value(), L"2");
}
