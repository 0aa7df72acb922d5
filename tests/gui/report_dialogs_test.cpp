/*
 * Tests three report dialogs: the header/footer table editor, the report-elements caption dialog,
 * and the report-variables dialog. Tables are built by namedCells with each cell naming its place,
 * so resizes and edits can be traced cell by cell. Tests that depend on focus or keys show the
 * dialog and wait until it is active, so that clicks and keys move focus as a user's would. A
 * ModalAnswerer answers the page-titles dialog that the caption dialog opens, and setResult(-1)
 * before an action separates "the dialog ended" from "nothing set a result".
 */
#include "dialogs/all_pages_titles_edit_dialog.h"
#include "dialogs/colontitul_edit_dialog.h"
#include "dialogs/edit_report_elements_caption_dialog.h"
#include "dialogs/value_of_variables_dialog.h"

#include "core/string_resources.h"
#include "modal_answerer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Set as a dialog's result before it is shown: no end of the dialog has set one. An int, as
// QDialog::result() is: QDialog::DialogCode holds only Rejected and Accepted.
constexpr int kColontitulNoResult = -1;

// A footer of two rows and three columns whose cells name their place ("r0c1").
CHeaderFooterTable namedCells(int nColumns = 3, int nRows = 2)
{
    // EXPECT_TRUE reports a failed initialize, but the table is still filled and returned.
    CHeaderFooterTable table;
    EXPECT_TRUE(table.initialize(HFT_Footer, nullptr));
    // RP_Size takes the column count first and the row count second.
    table.updateSize(RP_Size(nColumns, nRows));
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < nColumns; ++c)
            table.setCellValue(r, c, L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c));
    return table;
}

// The dialog shown and active, so that focus moves as the user's clicks move it.
void showActive(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    // An ASSERT in a void helper returns only from the helper. The calling test carries on even if
    // the window never became active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Opens the in-place editor of a cell, types strText into it and ends the edit with fnEnd.
void typeIntoCell(CColontitulEditDialog& dialog, int nRow, int nColumn, const QString& strText,
                  const std::function<void(QLineEdit&)>& fnEnd)
{
    QTableWidget* pCells = dialog.cellTable();
    pCells->setFocus();
    // Moving to a cell opens its editor, as a click on it does.
    pCells->setCurrentCell(nRow, nColumn);
    // The open editor is found through the focus widget, so the dialog must already be active
    // (showActive). Otherwise focusWidget may be null.
    auto* pEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(pEditor, nullptr) << "no cell editor took the focus";
    pEditor->setText(strText);
    fnEnd(*pEditor);
    // Processing events lets the editor's commit or discard, caused by fnEnd, reach the table
    // before the caller reads resultTable.
    QApplication::processEvents();
}

// Each of the three known table types has its own title string. Any other type, 7 or -1 here, gets
// one shared fallback string.
TEST(ColontitulEditDialog, TitleNamesTheEditedTable)
{
    struct Case {
        const char* name;
        int nType;
        unsigned nTitleId;
    };
    const Case cases[] = {
        {"undefined", HFT_Undefined, 61363},
        {"header", HFT_Header, 61364},
        {"footer", HFT_Footer, 61365},
        {"unknown type", 7, 26400},
        {"negative type", -1, 26400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CColontitulEditDialog dialog(c.nType);
        EXPECT_EQ(dialog.titleLabel()->text(), loadString(c.nTitleId));
    }
}

TEST(ColontitulEditDialog, ShowsTheTableCellsAlignedByColumn)
{
    CColontitulEditDialog dialog(HFT_Footer);
    dialog.setTable(namedCells());

    EXPECT_EQ(dialog.rowsEdit()->value(), 2);
    EXPECT_EQ(dialog.columnsEdit()->value(), 3);
    QTableWidget* pCells = dialog.cellTable();
    ASSERT_EQ(pCells->rowCount(), 2);
    ASSERT_EQ(pCells->columnCount(), 3);
    EXPECT_EQ(pCells->item(1, 2)->text(), QStringLiteral("r1c2"));
    // Column alignment follows position: the first column is left, a middle column is centred and
    // the last is right.
    EXPECT_EQ(pCells->item(0, 0)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(pCells->item(0, 1)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(pCells->item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));

    dialog.setTable(namedCells(1, 1));
    // A table with one column aligns it left.
    EXPECT_EQ(pCells->item(0, 0)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter)) << "a single column";
}

// With no columns the row count still shows 3, but the grid shows no cells at all.
TEST(ColontitulEditDialog, NoColumnShowsNoCellWhateverTheRows)
{
    CColontitulEditDialog dialog(HFT_Header);
    dialog.setTable(namedCells(0, 3));

    EXPECT_EQ(dialog.rowsEdit()->value(), 3);
    EXPECT_EQ(dialog.cellTable()->columnCount(), 0);
    EXPECT_EQ(dialog.cellTable()->rowCount(), 0);
}

// stepBy clamps at the spin boxes' ranges. The cases show columns stop at 5, rows at 4, and both
// at 0. With no columns the grid also shows no rows.
TEST(ColontitulEditDialog, CountsStayWithinTheTableLimits)
{
    struct Case {
        const char* name;
        int nColumns;
        int nRows;
        bool bColumns;
        int nSteps;
        RP_Size expected;
    };
    const Case cases[] = {
        {"columns up from the limit", 5, 1, true, 1, RP_Size(5, 1)},
        {"rows up from the limit", 1, 4, false, 1, RP_Size(1, 4)},
        {"columns down from 0", 0, 1, true, -1, RP_Size(0, 1)},
        {"rows down from 0", 1, 0, false, -1, RP_Size(1, 0)},
        {"columns up", 3, 2, true, 1, RP_Size(4, 2)},
        {"rows down", 3, 2, false, -1, RP_Size(3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CColontitulEditDialog dialog(HFT_Footer);
        dialog.setTable(namedCells(c.nColumns, c.nRows));
        (c.bColumns ? dialog.columnsEdit() : dialog.rowsEdit())->stepBy(c.nSteps);
        // The table's size follows the spin box at once, with no Apply needed.
        EXPECT_EQ(dialog.resultTable().size(), c.expected);
        EXPECT_EQ(dialog.cellTable()->columnCount(), c.expected.nColumns);
        EXPECT_EQ(dialog.cellTable()->rowCount(), c.expected.nColumns > 0 ? c.expected.nRows : 0);
    }
}

TEST(ColontitulEditDialog, ACountResizesTheTableAtOnce)
{
    CColontitulEditDialog dialog(HFT_Footer);
    dialog.setTable(namedCells());

    dialog.columnsEdit()->setValue(2);
    EXPECT_EQ(dialog.resultTable().size(), RP_Size(2, 2));
    // After shrinking to two columns, column 2 lies outside the result and reads as empty.
    EXPECT_EQ(dialog.resultTable().cellValue(0, 2), L"");

    dialog.columnsEdit()->setValue(3);
    EXPECT_EQ(dialog.cellTable()->item(0, 2)->text(), QStringLiteral("r0c2")) << "the library keeps hidden cells";
}

// An open cell edit is committed when focus moves to a count box or Enter is pressed, and
// discarded by Esc, which leaves "r1c1". None of these ends the dialog.
TEST(ColontitulEditDialog, CellEditEndedElsewhereIsCommittedAndByEscDiscarded)
{
    struct Case {
        const char* name;
        std::function<void(CColontitulEditDialog&, QLineEdit&)> fnEnd;
        std::wstring expected;
    };
    const Case cases[] = {
        {"focus moves to a count", [](CColontitulEditDialog& dialog, QLineEdit&) { dialog.rowsEdit()->setFocus(); },
         L"$Author"},
        {"Enter", [](CColontitulEditDialog&, QLineEdit& editor) { QTest::keyClick(&editor, Qt::Key_Return); },
         L"$Author"},
        {"Esc", [](CColontitulEditDialog&, QLineEdit& editor) { QTest::keyClick(&editor, Qt::Key_Escape); }, L"r1c1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CColontitulEditDialog dialog(HFT_Footer);
        dialog.setTable(namedCells());
        showActive(dialog);

        typeIntoCell(dialog, 1, 1, QStringLiteral("$Author"),
                     [&](QLineEdit& editor) { c.fnEnd(dialog, editor); });

        EXPECT_EQ(dialog.resultTable().cellValue(1, 1), c.expected);
        EXPECT_TRUE(dialog.isVisible()) << "ending a cell edit does not end the dialog";
    }
}

// Apply and Cancel end the dialog, by click or by Enter/Esc on them. Esc and the close box end it
// only while Cancel has focus. Esc on Apply, Esc in a count box, or closing with a count focused
// leave the dialog open.
TEST(ColontitulEditDialog, OnlyTheButtonsOrEnterEscAndTheCloseBoxFromCancelEndTheDialog)
{
    struct Case {
        const char* name;
        std::function<void(CColontitulEditDialog&)> fnLeave;
        bool bEnds;
        int nExpectedResult;
    };
    const Case cases[] = {
        {"Apply", [](CColontitulEditDialog& dialog) { dialog.applyButton()->click(); }, true, QDialog::Accepted},
        {"Cancel", [](CColontitulEditDialog& dialog) { dialog.cancelButton()->click(); }, true, QDialog::Rejected},
        {"Enter on Apply",
         [](CColontitulEditDialog& dialog) {
             dialog.applyButton()->setFocus();
             QTest::keyClick(dialog.applyButton(), Qt::Key_Return);
         },
         true, QDialog::Accepted},
        {"Esc on Cancel",
         [](CColontitulEditDialog& dialog) {
             dialog.cancelButton()->setFocus();
             QTest::keyClick(dialog.cancelButton(), Qt::Key_Escape);
         },
         true, QDialog::Rejected},
        {"close box with Cancel focused",
         [](CColontitulEditDialog& dialog) {
             dialog.cancelButton()->setFocus();
             dialog.close();
         },
         true, QDialog::Rejected},
        {"Esc in a count",
         [](CColontitulEditDialog& dialog) {
             dialog.rowsEdit()->setFocus();
             QTest::keyClick(dialog.rowsEdit(), Qt::Key_Escape);
         },
         false, kColontitulNoResult},
        {"Esc on Apply",
         [](CColontitulEditDialog& dialog) {
             dialog.applyButton()->setFocus();
             QTest::keyClick(dialog.applyButton(), Qt::Key_Escape);
         },
         false, kColontitulNoResult},
        {"close box with a count focused",
         [](CColontitulEditDialog& dialog) {
             dialog.rowsEdit()->setFocus();
             dialog.close();
         },
         false, kColontitulNoResult},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CColontitulEditDialog dialog(HFT_Header);
        dialog.setTable(namedCells());
        showActive(dialog);
        // The result is set after showing, so cases that leave the dialog open still read -1.
        dialog.setResult(kColontitulNoResult);

        c.fnLeave(dialog);

        EXPECT_EQ(dialog.isVisible(), !c.bEnds);
        EXPECT_EQ(dialog.result(), c.nExpectedResult);
    }
}

// Enter in a count box does not fire a default button.
TEST(ColontitulEditDialog, EnterInACountDoesNotEndTheDialog)
{
    CColontitulEditDialog dialog(HFT_Header);
    dialog.setTable(namedCells());
    showActive(dialog);
    dialog.columnsEdit()->setFocus();

    QTest::keyClick(dialog.columnsEdit(), Qt::Key_Return);

    EXPECT_TRUE(dialog.isVisible());
}

TEST(ColontitulEditDialog, ApplyHandsBackTheEditedTable)
{
    CColontitulEditDialog dialog(HFT_Footer);
    const CHeaderFooterTable original = namedCells();
    dialog.setTable(original);
    showActive(dialog);
    dialog.rowsEdit()->setValue(3);
    // Row 2 exists only because the rows were just raised to 3. The Cyrillic text checks that
    // non-Latin text comes back intact in the wide-string table.
    typeIntoCell(dialog, 2, 0, QStringLiteral("Лист $PageNo"), [](QLineEdit& editor) { QTest::keyClick(&editor, Qt::Key_Return); });

    dialog.applyButton()->click();

    const CHeaderFooterTable result = dialog.resultTable();
    EXPECT_EQ(result.type(), HFT_Footer);
    EXPECT_EQ(result.size(), RP_Size(3, 3));
    EXPECT_EQ(result.cellValue(2, 0), L"Лист $PageNo");
    EXPECT_EQ(result.cellValue(0, 0), L"r0c0");
    // setTable took a copy: the caller's table stays 3 by 2.
    EXPECT_EQ(original.size(), RP_Size(3, 2)) << "the caller's table is a copy";
}

// The page-titles button stays disabled until at least one page has been added.
TEST(EditReportElementsCaptionDialog, PageTitlesButtonNeedsAPage)
{
    CEditReportElementsCaptionDialog dialog;
    EXPECT_FALSE(dialog.pageVariablesButton()->isEnabled());

    dialog.addPage(0, QStringLiteral("Page 1"), {}, {}, {});
    EXPECT_TRUE(dialog.pageVariablesButton()->isEnabled());
}

TEST(EditReportElementsCaptionDialog, OkHandsBackTheFieldsAndCancelKeepsTheGivenOnes)
{
    struct Case {
        const char* name;
        bool bOk;
    };
    for (const Case& c : {Case{"OK", true}, Case{"Cancel", false}}) {
        SCOPED_TRACE(c.name);
        CEditReportElementsCaptionDialog dialog;
        // The init arguments are image text, table text, each page on a new page, and each item on
        // a new page.
        dialog.init(QStringLiteral("Figure $FigureNo"), QStringLiteral("Table $TableNo"), true, false);
        EXPECT_EQ(dialog.imageTextEdit()->text(), QStringLiteral("Figure $FigureNo"));
        EXPECT_TRUE(dialog.eachPageBox()->isChecked());
        EXPECT_FALSE(dialog.eachItemBox()->isChecked());

        dialog.imageTextEdit()->setText(QStringLiteral("Рис. $FigureNo. $PageTitleGraphic"));
        dialog.tableTextEdit()->setText(QStringLiteral("$PageTitleTable"));
        dialog.eachPageBox()->setChecked(false);
        dialog.eachItemBox()->setChecked(true);
        c.bOk ? dialog.accept() : dialog.reject();

        EXPECT_EQ(dialog.imageText(),
                  c.bOk ? QStringLiteral("Рис. $FigureNo. $PageTitleGraphic") : QStringLiteral("Figure $FigureNo"));
        EXPECT_EQ(dialog.tableText(), c.bOk ? QStringLiteral("$PageTitleTable") : QStringLiteral("Table $TableNo"));
        // OK returns the flipped checkboxes, and Cancel keeps the values given to init.
        EXPECT_EQ(dialog.eachPageOnNewPage(), !c.bOk);
        EXPECT_EQ(dialog.eachItemOnNewPage(), c.bOk);
        // The page-titles dialog was never opened, so no page counts as edited.
        EXPECT_FALSE(dialog.pagesEdited());
    }
}

// Applying the page titles calls the mark-modified callback at once. It stays called after the
// caption dialog itself is rejected, and the edited titles are still returned.
TEST(EditReportElementsCaptionDialog, PageTitlesAppliedThereMarkTheProjectAtOnce)
{
    struct Case {
        const char* name;
        bool bApplyTitles;
    };
    for (const Case& c : {Case{"applied", true}, Case{"cancelled", false}}) {
        SCOPED_TRACE(c.name);
        CEditReportElementsCaptionDialog dialog;
        int nMarked = 0;
        dialog.setMarkModified([&nMarked] { ++nMarked; });
        dialog.addPage(4, QStringLiteral("Spectra"), QStringLiteral("g4"), QStringLiteral("t4"), QStringLiteral("d4"));
        {
            // The answerer lives only inside the braces, so answered() counts only the titles
            // dialog that the button opens.
            ModalAnswerer answerer([&](QDialog& titles) {
                auto* pAll = qobject_cast<CAllPagesTitlesEditDialog*>(&titles);
                ASSERT_NE(pAll, nullptr);
                pAll->graphicTitleEdit()->setText(QStringLiteral("edited"));
                c.bApplyTitles ? pAll->accept() : pAll->reject();
            });
            dialog.pageVariablesButton()->click();
            EXPECT_EQ(answerer.answered(), 1);
        }
        dialog.reject();

        EXPECT_EQ(nMarked, c.bApplyTitles ? 1 : 0) << "marked even though this dialog was cancelled";
        EXPECT_EQ(dialog.pagesEdited(), c.bApplyTitles);
        EXPECT_EQ(dialog.pageTitlesAt(4),
                  CPageTitles(c.bApplyTitles ? QStringLiteral("edited") : QStringLiteral("g4"), QStringLiteral("t4"),
                              QStringLiteral("d4")));
        // With no page at index 0, default-constructed titles are returned.
        EXPECT_EQ(dialog.pageTitlesAt(0), CPageTitles()) << "no page of that index";
    }
}

int rowOf(const CValueOfVariablesDialog& dialog, const wchar_t* pszName)
{
    // The lookup uses the dialog's own copy of the variables, not the caller's object.
    return dialog.variables().indexOfName(pszName);
}

TEST(ValueOfVariablesDialog, OpensOnTheFirstVariableWithItsTypeFixed)
{
    CReportVariables variables;
    CValueOfVariablesDialog dialog(variables);

    EXPECT_EQ(dialog.variableList()->count(), variables.variablesCount());
    EXPECT_EQ(dialog.variableList()->currentRow(), 0);
    // The type combo offers four types and shows the first variable's type, but the user cannot
    // change it.
    EXPECT_EQ(dialog.typeCombo()->count(), 4);
    EXPECT_EQ(dialog.typeCombo()->currentIndex(), int(variables.variableOfIndex(0).type()));
    EXPECT_FALSE(dialog.typeCombo()->isEnabled());
}

TEST(ValueOfVariablesDialog, ValueIsEditableOnlyForCommonVariables)
{
    struct Case {
        const char* name;
        const wchar_t* pszVariable;
        RVI_Type nType;
    };
    const Case cases[] = {
        {"common", L"$Organization", RVI_Common},
        {"system", L"$Program", RVI_System},
        {"numbering", L"$TableNo", RVI_Numbering},
    };
    CReportVariables variables;
    (void)variables.initialize(L"Tremor-QS", nullptr);
    CValueOfVariablesDialog dialog(variables);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.variableList()->setCurrentRow(rowOf(dialog, c.pszVariable));
        EXPECT_EQ(dialog.typeCombo()->currentIndex(), int(c.nType));
        // Only common variables can be edited. System and numbering variables are shown read-only.
        EXPECT_EQ(dialog.valueEdit()->isReadOnly(), c.nType != RVI_Common);
        EXPECT_EQ(dialog.valueEdit()->toPlainText(),
                  QString::fromStdWString(variables.variableOfIndex(rowOf(dialog, c.pszVariable)).value()));
    }
}

TEST(ValueOfVariablesDialog, ValueTypedThenOkIsStoredWithoutLeavingTheRow)
{
    CReportVariables variables;
    CValueOfVariablesDialog dialog(variables);
    dialog.variableList()->setCurrentRow(rowOf(dialog, L"$Author"));
    dialog.valueEdit()->setPlainText(QStringLiteral("Петров"));
    // Changing rows stores the value typed for $Author. $Project is then typed and accepted
    // without leaving its row, and must still be stored.
    dialog.variableList()->setCurrentRow(rowOf(dialog, L"$Project"));
    dialog.valueEdit()->setPlainText(QStringLiteral("Block 2\nunit 3"));

    dialog.accept();

    EXPECT_EQ(dialog.variables().variableOfIndex(rowOf(dialog, L"$Author")).value(), L"Петров");
    EXPECT_EQ(dialog.variables().variableOfIndex(rowOf(dialog, L"$Project")).value(), L"Block 2\nunit 3");
    // The dialog edits a copy: the caller's variables keep an empty $Project.
    EXPECT_EQ(variables.variableOfIndex(rowOf(dialog, L"$Project")).value(), L"") << "the caller's copy is untouched";
}

TEST(ValueOfVariablesDialog, EscCancels)
{
    CReportVariables variables;
    CValueOfVariablesDialog dialog(variables);
    showActive(dialog);
    // The result is preset to -1, so reading Rejected shows that Esc set it.
    dialog.setResult(-1);

    // Esc in the multi-line value box cancels the dialog instead of being taken by the box.
    QTest::keyClick(dialog.valueEdit(), Qt::Key_Escape);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
