/*
 * Tests the point editor dialog on one curve of a spectrum record. Edits go into a working copy of
 * the rows: Apply writes that copy to the record and leaves the dialog open, Save writes it and
 * closes, and Cancel, a close or Escape puts back the points the record held when the dialog
 * opened, even after an Apply. The fixture keeps those opening arrays so each test can check the
 * record against them. Further tests cover the keys and focus that end a cell edit or the dialog,
 * the refusal of values a float cannot hold, the unit shown on the plot, and the marker on the
 * plot for the current row, which lives in the CMarkedPoints singleton.
 */
#include "dialogs/edit_record_dialog.h"

#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "modal_answerer.h"
#include "plot/marked_points.h"
#include "plot/plot_view.h"
#include "core/tremor_doc.h"
#include "ui/float_edit.h"
#include "ui/list_ctrl_with_scroll_events.h"

#include "support/number_compare.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<float, float>>;

// A dialog on curve 0 of a spectrum of the points (i + 1, 10 (i + 1)), i = 0 .. 4, shown
// (non-modal) so that keys and focus work as in the program.
class EditRecordDialogTest : public ::testing::Test {
protected:
    // The interface is set to English because the tests compare message and button texts. The
    // curve holds five points with x 1 to 5 and y 10 to 50, and the fixture keeps its own vectors
    // of them as opened, for expectRecordAsOpened.
    void SetUp() override
    {
        setInterfaceLanguage(kLanguageEnglish);
        testsupport::CurvePoints points{{1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}};
        pRecord.reset(testsupport::makeRecord(CRecord::kSpectra, {points}));
        openX = pRecord->ppX;
        openY = pRecord->ppY;
    }
    // CMarkedPoints is a singleton shared by all tests, so a marker one test leaves would upset
    // the count() checks of the next.
    void TearDown() override { CMarkedPoints::instance().clear(); }

    // The curve's visibility is set before setRecord because the dialog marks points only for a
    // shown curve (see the marker test). The apply callback counts calls in nApplied. The dialog
    // is shown non-modal so the test can go on driving it.
    std::unique_ptr<CEditRecordDialog> openDialog(bool bVisibleCurve = true)
    {
        pRecord->pVisible[0] = bVisibleCurve ? 1 : 0;
        auto pDialog = std::make_unique<CEditRecordDialog>();
        pDialog->setRecord(pRecord.get(), 0);
        pDialog->setApplyCallback([this] { ++nApplied; });
        pDialog->show();
        pDialog->activateWindow();
        return pDialog;
    }
    // Checks both counts: pNumPoints[0] is the curve's point count, and nPointCount must also be
    // back at 5 after an Apply that wrote 6.
    void expectRecordAsOpened() const
    {
        EXPECT_EQ(pRecord->ppX, openX);
        EXPECT_EQ(pRecord->ppY, openY);
        EXPECT_EQ(pRecord->pNumPoints[0], 5);
        EXPECT_EQ(pRecord->nPointCount, 5);
    }
    // A click of the mouse on a cell of the table.
    static void clickCell(CEditRecordDialog& dialog, int nRow, int nColumn)
    {
        // The click point is the centre of the cell's rectangle, in the coordinates of the table's
        // viewport, which is the widget that gets the mouse event.
        QTest::mouseClick(dialog.table()->viewport(), Qt::LeftButton, {},
                          dialog.table()->cellRect(nRow, nColumn).center());
    }
    // Return commits as the user would. The editor stays open when the value is refused
    // (isEditingCell stays true), and after a commit the current row moves down one.
    static void editCell(CEditRecordDialog& dialog, int nRow, int nColumn, const QString& strText)
    {
        dialog.beginCellEdit(nRow, nColumn);
        dialog.cellEditor()->setText(strText);
        QTest::keyClick(dialog.cellEditor(), Qt::Key_Return);
    }

    std::unique_ptr<CRecord> pRecord;
    std::vector<std::vector<float>> openX, openY;
    // Counts the calls of the apply callback; it stays 0 when the dialog refuses to write.
    int nApplied = 0;
};

// insertAfter on row 4 adds row 5 with y 0, and only its x is typed as 6. Apply writes six points,
// yet the Cancel that follows brings the record back to five.
TEST_F(EditRecordDialogTest, ApplyWritesThenCancelRestoresExactly)
{
    auto pDialog = openDialog();
    pDialog->table()->setCurrentRow(4);
    pDialog->insertAfter();
    editCell(*pDialog, 5, 0, QStringLiteral("6"));

    ASSERT_TRUE(pDialog->apply());

    EXPECT_EQ(nApplied, 1);
    EXPECT_EQ(pRecord->pNumPoints[0], 6);
    EXPECT_EQ(pRecord->nPointCount, 6);
    EXPECT_EQ(testsupport::curvePoints(*pRecord, 0)[5], (std::pair<float, float>{6, 0}));
    EXPECT_TRUE(pDialog->isVisible()) << "Apply leaves the dialog open";

    pDialog->cancel();

    EXPECT_EQ(pDialog->result(), QDialog::Rejected);
    expectRecordAsOpened();
}

// Row 3 holds frequency 4 and follows row 2's 3, so 2.5 makes the column decrease. Apply and Save
// each raise one message box, which the answerer closes; that gives the two answers. The current
// row is then put on the offending row.
TEST_F(EditRecordDialogTest, DecreasingFrequencyRefusesApplyAndSaveAtItsRow)
{
    auto pDialog = openDialog();
    editCell(*pDialog, 3, 0, QStringLiteral("2.5"));
    QString strMessage;
    ModalAnswerer answerer([&](QDialog& box) {
        if (auto* pBox = qobject_cast<QMessageBox*>(&box))
            strMessage = pBox->text();
    });

    EXPECT_FALSE(pDialog->apply());
    pDialog->save();

    EXPECT_EQ(answerer.answered(), 2);
    EXPECT_EQ(strMessage, QStringLiteral("The frequency can not be less than the previous value."));
    EXPECT_EQ(pDialog->table()->currentRow(), 3);
    EXPECT_EQ(nApplied, 0);
    EXPECT_TRUE(pDialog->isVisible());
    expectRecordAsOpened();
}

// Shift+Down from row 1 selects rows 1 and 2, so the points with x 2 and 3 go. Save lowers
// pNumPoints[0] to 3 while nPointCount stays 5.
TEST_F(EditRecordDialogTest, SaveAfterDeletionsLowersTheCurvesPointCount)
{
    auto pDialog = openDialog();
    pDialog->table()->setCurrentRow(1);
    QTest::keyClick(pDialog->table(), Qt::Key_Down, Qt::ShiftModifier);
    pDialog->deleteSelectedRows();

    pDialog->save();

    EXPECT_EQ(pDialog->result(), QDialog::Accepted);
    EXPECT_EQ(testsupport::curvePoints(*pRecord, 0), (Points{{1, 10}, {4, 40}, {5, 50}}));
    EXPECT_EQ(pRecord->nPointCount, 5) << "the record's buffers keep their size";
}

// Rows 0 and 1 are selected, so two rows of zeros go in front of them and the selection follows
// the moved block to rows 2 and 3. The column then reads 0, 0, 1 … 5, which does not decrease, so
// firstDecreasingRow gives -1.
TEST_F(EditRecordDialogTest, InsertBeforeTwoRowsPutsZeroRowsInFrontAndMovesTheBlock)
{
    auto pDialog = openDialog();
    pDialog->table()->setCurrentRow(0);
    QTest::keyClick(pDialog->table(), Qt::Key_Down, Qt::ShiftModifier);

    pDialog->insertBefore();

    EXPECT_EQ(pDialog->workingCopy().rowCount(), 7);
    EXPECT_EQ(pDialog->workingCopy().cellText(0, 0), QStringLiteral("0"));
    EXPECT_EQ(pDialog->workingCopy().cellText(1, 1), QStringLiteral("0"));
    EXPECT_EQ(pDialog->table()->selectionRange(), (std::pair<int, int>{2, 3}));
    EXPECT_EQ(pDialog->workingCopy().firstDecreasingRow(), -1);
}

// The first Escape reaches only the cell editor. The dialog keeps the cell's old text 30 and
// throws away the typed 99.
TEST_F(EditRecordDialogTest, EscapeCancelsACellEditFirstThenTheDialog)
{
    auto pDialog = openDialog();
    pDialog->beginCellEdit(2, 1);
    ASSERT_TRUE(pDialog->isEditingCell());
    EXPECT_EQ(pDialog->cellEditor()->text(), QStringLiteral("30"));
    pDialog->cellEditor()->setText(QStringLiteral("99"));

    QTest::keyClick(pDialog->cellEditor(), Qt::Key_Escape);

    EXPECT_FALSE(pDialog->isEditingCell());
    EXPECT_TRUE(pDialog->isVisible());
    EXPECT_EQ(pDialog->workingCopy().cellText(2, 1), QStringLiteral("30"));

    // Apply here writes the unchanged points, and the Escape on the table that follows still
    // closes the dialog as Rejected.
    ASSERT_TRUE(pDialog->apply());
    QTest::keyClick(pDialog->table(), Qt::Key_Escape);

    EXPECT_FALSE(pDialog->isVisible());
    EXPECT_EQ(pDialog->result(), QDialog::Rejected);
    expectRecordAsOpened();
}

// In each case deleteSelectedRows removes one row, leaving 4, so that a close would have an edit
// to throw away.
TEST_F(EditRecordDialogTest, EscapeOnAButtonClosesOnlyFromCancel)
{
    struct Case {
        const char* szButton;
        bool bCloses;
    };
    const Case cases[] = {
        {"Apply", false}, {"Save", false}, {"Delete row(-s)", false}, {"Insert", false}, {"Cancel", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szButton);
        auto pDialog = openDialog();
        // Focus set on a button holds only in the active window, so each case waits for it first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(pDialog.get()));
        pDialog->deleteSelectedRows();
        QAbstractButton* pButton = nullptr;
        // The button is matched by its exact text; when several match, the last one found is kept.
        for (QAbstractButton* pCandidate : pDialog->findChildren<QAbstractButton*>())
            if (pCandidate->text() == QString::fromLatin1(c.szButton))
                pButton = pCandidate;
        ASSERT_NE(pButton, nullptr);
        pButton->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(pButton->hasFocus());

        QTest::keyClick(pButton, Qt::Key_Escape);

        EXPECT_EQ(pDialog->isVisible(), !c.bCloses);
        if (!c.bCloses) {
            EXPECT_EQ(pDialog->workingCopy().rowCount(), 4) << "the edits stay while the dialog is open";
        }
        expectRecordAsOpened();
    }
}

// close() returns whether the dialog closed, and like Escape that depends on the focus. A close
// restores the record even after the Apply here wrote 4 points.
TEST_F(EditRecordDialogTest, CloseBoxActsByTheFocusAsEscapeDoes)
{
    struct Case {
        const char* szFocus;
        bool bCloses;
    };
    const Case cases[] = {{"table", true}, {"Cancel", true}, {"Apply", false}, {"Save", false}, {"Insert", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szFocus);
        auto pDialog = openDialog();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pDialog.get()));
        pDialog->deleteSelectedRows();
        ASSERT_TRUE(pDialog->apply());
        ASSERT_EQ(pRecord->pNumPoints[0], 4);
        QWidget* pFocus = pDialog->table();
        for (QAbstractButton* pButton : pDialog->findChildren<QAbstractButton*>())
            if (pButton->text() == QString::fromLatin1(c.szFocus))
                pFocus = pButton;
        pFocus->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(pFocus->hasFocus());

        EXPECT_EQ(pDialog->close(), c.bCloses);

        EXPECT_EQ(pDialog->isVisible(), !c.bCloses);
        if (c.bCloses) {
            EXPECT_EQ(pDialog->result(), QDialog::Rejected);
            expectRecordAsOpened();
        } else {
            EXPECT_EQ(pRecord->pNumPoints[0], 4) << "what Apply wrote stays";
            EXPECT_EQ(pDialog->workingCopy().rowCount(), 4);
            // Cancel brings the record back to five points, so the next case starts from the
            // fixture's record.
            pDialog->cancel();
        }
    }
}

// 1e39 is beyond the float range, so the click on row 4 cannot end the edit of cell (1, 1). The
// current row moves to 4, but the editor stays with row 1, and what is typed next is stored there.
// Empty text is stored as 0.
TEST_F(EditRecordDialogTest, ARefusedValueStaysWithItsCellWhenAnotherRowIsClicked)
{
    struct Case {
        const char* szName;
        const char* szRetyped;
        QString strStored;
    };
    const Case cases[] = {{"a number", "7.5", QStringLiteral("7.5")}, {"no number", "", QStringLiteral("0")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        auto pDialog = openDialog();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pDialog.get()));
        pDialog->beginCellEdit(1, 1);
        pDialog->cellEditor()->setText(QStringLiteral("1e39"));
        clickCell(*pDialog, 4, 1);
        ASSERT_TRUE(pDialog->isEditingCell()) << "the value was refused";
        ASSERT_EQ(pDialog->table()->currentRow(), 4);

        pDialog->cellEditor()->setFocus(Qt::MouseFocusReason);
        pDialog->cellEditor()->setText(QString::fromLatin1(c.szRetyped));
        QTest::keyClick(pDialog->cellEditor(), Qt::Key_Return);

        EXPECT_FALSE(pDialog->isEditingCell());
        EXPECT_EQ(pDialog->workingCopy().cellText(1, 1), c.strStored);
        EXPECT_EQ(pDialog->workingCopy().cellText(4, 1), QStringLiteral("50"));
        // The move down starts from the edited row 1, not from the clicked row 4.
        EXPECT_EQ(pDialog->table()->currentRow(), 2) << "Enter goes down from the edited cell";
        pDialog->save();
        EXPECT_EQ(pRecord->ppY[0][1], c.strStored.toFloat());
        EXPECT_EQ(pRecord->ppY[0][4], 50.0f);
        // The fixture's value goes back so the next case starts from 20.
        pRecord->ppY[0][1] = 20.0f;
    }
}

// While cell (1, 1) holds a refused value, every row change is refused: the Delete key,
// Alt+Insert, delete and both inserts leave five rows, so the row the editor belongs to cannot
// move away from under it.
TEST_F(EditRecordDialogTest, RowsStayUnderARefusedValueUntilItsEditEnds)
{
    auto pDialog = openDialog();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pDialog.get()));
    pDialog->beginCellEdit(1, 1);
    pDialog->cellEditor()->setText(QStringLiteral("1e39"));
    clickCell(*pDialog, 0, 1);
    ASSERT_TRUE(pDialog->isEditingCell());
    ASSERT_EQ(pDialog->table()->currentRow(), 0);

    QTest::keyClick(pDialog->table(), Qt::Key_Delete);
    EXPECT_EQ(pDialog->workingCopy().rowCount(), 5);
    EXPECT_TRUE(pDialog->cellEditor()->hasFocus()) << "the editor gets its value back to mend";
    pDialog->table()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(pDialog->table(), Qt::Key_Insert, Qt::AltModifier);
    pDialog->deleteSelectedRows();
    pDialog->insertAfter();
    pDialog->insertBefore();
    EXPECT_EQ(pDialog->workingCopy().rowCount(), 5);
    EXPECT_EQ(pDialog->table()->currentRow(), 0);

    // With a valid 25 in the editor, deleteSelectedRows first commits it to row 1 and then deletes
    // the current row 0, so 25 ends up in row 0.
    pDialog->cellEditor()->setText(QStringLiteral("25"));
    pDialog->deleteSelectedRows();

    EXPECT_FALSE(pDialog->isEditingCell());
    EXPECT_EQ(pDialog->workingCopy().rowCount(), 4);
    EXPECT_EQ(pDialog->workingCopy().cellText(0, 1), QStringLiteral("25")) << "the value went to its row, which moved up";
    pDialog->cancel();
}

// The cases try both ends of the float range. Magnitudes above the largest float (about 3.4028e38)
// are refused, while 3.4e38 fits. Nonzero values smaller than the smallest denormal would round to
// 0 and are refused, 1e-40 is held as a denormal, and 0e-50 is exactly 0 and is stored.
TEST_F(EditRecordDialogTest, ValuesBeyondTheFloatRangeAreRefusedWithTheRangeMessage)
{
    struct Case {
        const char* szText;
        bool bStored;
        float fStored;
    };
    const Case cases[] = {
        {"1e39", false, 0.0f},
        {"-5e38", false, 0.0f},
        {"3.41e38", false, 0.0f},
        {"3.4e38", true, 3.4e38f},
        {"-3.4e38", true, -3.4e38f},
        // Below the smallest float: not 0, yet a float would hold 0.
        {"1e-50", false, 0.0f},
        {"-1e-400", false, 0.0f},
        {"1e-40", true, 1e-40f},
        {"0e-50", true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        auto pDialog = openDialog();
        editCell(*pDialog, 1, 1, QString::fromLatin1(c.szText));

        EXPECT_EQ(pDialog->isEditingCell(), !c.bStored);
        // A refused value leaves the cell at its old 20.
        const float fCell = pDialog->workingCopy().cellText(1, 1).toFloat();
        EXPECT_EQ(fCell, c.bStored ? c.fStored : 20.0f);
        if (!c.bStored) {
            EXPECT_EQ(pDialog->cellEditor()->lastBalloonText(), pDialog->cellEditor()->rangeText());
            // Save keeps the dialog open on the refused value, and the record holds no infinity.
            pDialog->save();
            EXPECT_TRUE(pDialog->isVisible());
            EXPECT_TRUE(pDialog->isEditingCell());
            expectRecordAsOpened();
            pDialog->cancel();
        } else {
            pDialog->save();
            EXPECT_FALSE(pDialog->isVisible());
            EXPECT_EQ(pRecord->ppY[0][1], c.fStored);
            pRecord->ppY[0][1] = 20.0f;
        }
    }
}

// The cases set the acceleration unit by its index, with setCurrentUnit's second argument 0 in all
// of them. The stored value 0.5 · 9.81 = 4.905 m/s² reads 0.5 in g, 490.5 in cm/s² and 4.905 in
// the base unit. Typed values go back the other way: 0.64 g becomes 0.64 · 9.81 m/s², and 64 cm/s²
// becomes 0.64 m/s².
TEST_F(EditRecordDialogTest, PointsAreShownAndTypedInTheUnitThePlotShows)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    // A point of 0.5 g; records hold m/s².
    pRecord->ppY[0][1] = static_cast<float>(0.5 * 9.81);
    struct EditorUnitCase {
        const char* szName;
        int nAccelerationUnit;
        const char* szShown;
        const char* szTyped;
        double dHeld;
    } const cases[] = {
        {"g", 2, "0.5", "0.64", 0.64 * 9.81},
        {"cm/s²", 1, "490.5", "64", 0.64},
        {"the base unit", 0, "4.905", "0.64", 0.64},
    };
    for (const EditorUnitCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CSettings::instance().units.setCurrentUnit(c.nAccelerationUnit, 0);
        auto pDialog = openDialog();
        EXPECT_EQ(pDialog->workingCopy().cellText(1, 1).toStdString(), c.szShown);

        editCell(*pDialog, 1, 1, QString::fromLatin1(c.szTyped));
        pDialog->save();

        // Compared with isNear because the conversion to and from g need not give back the exact
        // float.
        EXPECT_TRUE(testsupport::isNear(pRecord->ppY[0][1], c.dHeld));
        EXPECT_EQ(pRecord->ppX[0][1], 2.0f) << "frequency in Hz, the one unit of the frequency axis";
        pRecord->ppY[0][1] = static_cast<float>(0.5 * 9.81);
    }
}

// A cell typed in g holds a float in m/s²: a value that float holds as 0 is refused, one it
// holds as the smallest float stands, and a cell holding the smallest float opens and commits
// without a word and keeps it bit for bit.
TEST_F(EditRecordDialogTest, TheSmallestValuesAreJudgedAsTheRecordHoldsThem)
{
    // Unit index 2 is g. denorm_min is about 1.4e-45 m/s², which is about 1.43e-46 g. Typed 1e-46
    // g gives 9.81e-46 m/s², more than half of denorm_min, so it rounds to denorm_min. Typed 1e-47
    // g gives 9.81e-47, less than half, which rounds to 0 and is refused.
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    CSettings::instance().units.setCurrentUnit(2, 0);
    const float fSmallest = std::numeric_limits<float>::denorm_min();
    struct HeldCase {
        const char* szName;
        const char* szTyped; // none: the shown text is committed as it stands
        bool bStored;
        float fStored;
    } const cases[] = {
        {"the smallest float, as shown", nullptr, true, fSmallest},
        {"1e-46 g, the smallest float in m/s²", "1e-46", true, fSmallest},
        {"1e-47 g, 0 in m/s²", "1e-47", false, 0.0f},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.szName);
        pRecord->ppY[0][1] = fSmallest;
        auto pDialog = openDialog();
        QStringList messages;
        // The sink collects every message the editor gives, so the check below proves that opening
        // a cell holding denorm_min raises none.
        pDialog->cellEditor()->setMessageSink([&messages](const QString& strMessage) { messages.append(strMessage); });
        pDialog->beginCellEdit(1, 1);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        if (c.szTyped)
            pDialog->cellEditor()->setText(QString::fromLatin1(c.szTyped));
        QTest::keyClick(pDialog->cellEditor(), Qt::Key_Return);

        EXPECT_EQ(pDialog->isEditingCell(), !c.bStored);
        if (c.bStored) {
            pDialog->save();
            EXPECT_EQ(pRecord->ppY[0][1], c.fStored);
        } else {
            EXPECT_EQ(pDialog->cellEditor()->lastBalloonText(), pDialog->cellEditor()->rangeText());
            pDialog->cancel();
            EXPECT_EQ(pRecord->ppY[0][1], fSmallest);
        }
    }
    // Put back after the loop, since every case sets the value again at its start.
    pRecord->ppY[0][1] = 20.0f;
}

TEST_F(EditRecordDialogTest, ACellCommittedAsShownKeepsTheValueItHolds)
{
    // Shown with six digits, 3.0000012 reads "3" and 41.234567 "41.2346": an edit that ends
    // with the text as shown stored those, a point moved that the user never changed.
    pRecord->ppX[0][2] = 3.0000012f;
    pRecord->ppY[0][3] = 41.234567f;
    auto pDialog = openDialog();
    // Committing each of these cells with its shown text unchanged must keep the full float, not
    // the six-digit reading of it.
    for (const auto& [nRow, nColumn] : {std::pair{2, 0}, std::pair{3, 1}}) {
        pDialog->beginCellEdit(nRow, nColumn);
        ASSERT_TRUE(pDialog->isEditingCell());
        QTest::keyClick(pDialog->cellEditor(), Qt::Key_Return);
        EXPECT_FALSE(pDialog->isEditingCell());
    }
    // One real edit makes sure Save writes the working copy; the untouched cells must come through
    // exactly.
    editCell(*pDialog, 4, 1, QStringLiteral("55"));

    pDialog->save();

    EXPECT_EQ(testsupport::curvePoints(*pRecord, 0),
              (Points{{1, 10}, {2, 20}, {3.0000012f, 30}, {4, 41.234567f}, {5, 55}}));
}

// Right moves to column 1 and F2 starts the edit of cell (1, 1). Only the leading number 12.5e1 is
// taken, so the cell reads 125.
TEST_F(EditRecordDialogTest, EnterCommitsTheCellAndMovesDown)
{
    auto pDialog = openDialog();
    pDialog->table()->setCurrentRow(1);
    QTest::keyClick(pDialog->table(), Qt::Key_Right);
    QTest::keyClick(pDialog->table(), Qt::Key_F2);
    ASSERT_TRUE(pDialog->isEditingCell());
    pDialog->cellEditor()->setText(QStringLiteral("12.5e1xyz"));

    QTest::keyClick(pDialog->cellEditor(), Qt::Key_Return);

    EXPECT_FALSE(pDialog->isEditingCell());
    EXPECT_EQ(pDialog->workingCopy().cellText(1, 1), QStringLiteral("125"));
    EXPECT_EQ(pDialog->table()->currentRow(), 2);
    EXPECT_EQ(pRecord->ppY[0][1], 20.0f) << "the record waits for Apply";
}

TEST_F(EditRecordDialogTest, MarkerShowsTheRecordsPointOfTheCurrentRowForAShownCurveOnly)
{
    // The curve is hidden, so no marker is made.
    auto pHidden = openDialog(false);
    EXPECT_FALSE(pHidden->isMarking());
    pHidden->cancel();

    auto pDialog = openDialog();
    ASSERT_TRUE(pDialog->isMarking());
    // editCell leaves the current row at 3. The test starts again from row 0, and two Downs bring
    // it to row 2, whose cell was just edited.
    editCell(*pDialog, 2, 1, QStringLiteral("33"));
    pDialog->table()->setCurrentRow(0);
    QTest::keyClick(pDialog->table(), Qt::Key_Down);
    QTest::keyClick(pDialog->table(), Qt::Key_Down);

    // The marker follows at the next idle refresh; a loaded machine may take a while to get there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pDialog->markedRow() == 2 && CMarkedPoints::instance().count() == 1; }, 10000));

    EXPECT_EQ(pDialog->markedRow(), 2);
    ASSERT_EQ(CMarkedPoints::instance().count(), 1);
    EXPECT_EQ(CMarkedPoints::instance().at(0).y, 30.0f) << "the record's point, not the working copy";

    pDialog->cancel();

    EXPECT_FALSE(pDialog->isMarking());
    EXPECT_EQ(CMarkedPoints::instance().count(), 0);
}

// Counts the paints a widget receives.
class CPlotPaintCounter : public QObject {
public:
    // Counts the paint events and lets every event through to the widget, since the base filter
    // stops none.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++nPaints;
        return QObject::eventFilter(pWatched, pEvent);
    }
    int nPaints = 0;
};

// The plot is drawn again when the marked point moves, at once (a row change, a value applied, a
// point the record got by other means at the next look), and never while it stands still.
TEST_F(EditRecordDialogTest, ThePlotIsRedrawnWhenTheMarkedPointMovesAndOnlyThen)
{
    // Long enough for a marker refreshed every 5 ms to be told forty times over.
    constexpr int kStandStillMs = 200;
    // The axis ranges 0 to 6 and 0 to 60 hold all five points (x 1 to 5, y 10 to 50), so the
    // marker lies inside the plot.
    CTremorDoc doc;
    doc.pFirstRecord = pRecord.get();
    doc.setAxisRanges(0.0f, 6.0f, 0.0f, 60.0f);
    CPlotPaintCounter paints;
    auto pView = std::make_unique<CPlotView>(doc);
    pView->resize(400, 300);
    pView->installEventFilter(&paints);
    pView->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pView.get()));
    auto pDialog = openDialog();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pDialog.get()));
    ASSERT_TRUE(pDialog->isMarking());
    // Gives (-1, -1) unless exactly one point is marked, so a missing or doubled marker fails the
    // comparison.
    const auto marked = [] {
        return CMarkedPoints::instance().count() == 1 ? CMarkedPoints::instance().at(0) : CFloatPoint(-1.0f, -1.0f);
    };
    // Row 2 edited to 33 in the working copy (Enter moves on to row 3), then row 1 marked.
    editCell(*pDialog, 2, 1, QStringLiteral("33"));
    // Two Ups from row 3 land on row 1, whose record point is (2, 20).
    QTest::keyClick(pDialog->table(), Qt::Key_Up);
    QTest::keyClick(pDialog->table(), Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return marked() == CFloatPoint(2.0f, 20.0f); }, 10000));

    struct MarkerStep {
        const char* szName;
        std::function<void()> act;
        CFloatPoint expected;
        bool bAtOnce;
    };
    // The first two steps go through the dialog and must move the marker and repaint before act()
    // returns. The third writes the record directly, which the dialog notices only at its next
    // look, so that step is only waited for.
    const MarkerStep steps[] = {
        {"a row change", [&] { QTest::keyClick(pDialog->table(), Qt::Key_Down); }, CFloatPoint(3.0f, 30.0f), true},
        {"a value applied", [&] { ASSERT_TRUE(pDialog->apply()); }, CFloatPoint(3.0f, 33.0f), true},
        {"the record's point changed by other means", [&] { pRecord->ppY[0][2] = 35.0f; }, CFloatPoint(3.0f, 35.0f),
         false},
    };
    for (const MarkerStep& step : steps) {
        SCOPED_TRACE(step.szName);
        const int nPaintsBefore = paints.nPaints;
        step.act();
        if (step.bAtOnce) {
            EXPECT_EQ(marked(), step.expected) << "at once";
            EXPECT_GT(paints.nPaints, nPaintsBefore) << "at once";
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return marked() == step.expected && paints.nPaints > nPaintsBefore; }, 10000));

        // After the marker moves, nothing should repaint during the 200 ms it stands still.
        const int nPaintsStill = paints.nPaints;
        QTest::qWait(kStandStillMs);
        EXPECT_EQ(paints.nPaints, nPaintsStill) << "the marker stood still";
        EXPECT_EQ(marked(), step.expected);
    }

    // The dialog is cancelled and destroyed before the view, and the document then stops referring
    // to the record the fixture owns.
    pDialog->cancel();
    pDialog.reset();
    pView.reset();
    doc.pFirstRecord = nullptr;
}

} // namespace
