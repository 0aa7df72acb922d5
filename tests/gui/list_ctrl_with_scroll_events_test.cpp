/*
 * Drives the point table widget with key clicks and checks where its current cell and block end
 * land, which row edits it asks its listener for, how it paints a block and what it gives as its
 * selection range. Each case builds a fresh PointTable, whose listener both records the table's
 * requests and carries them out on the model, so the row count after the keys shows the effect of
 * each request. Most tests are tables of a starting row, keys and expected state, run one by one
 * under SCOPED_TRACE.
 */
#include "ui/list_ctrl_with_scroll_events.h"

#include "ops/point_edit_buffer.h"
#include "ui/list_ctrl_event_listener.h"
#include "ui/point_table_model.h"

#include "core/record.h"

#include "support/test_records.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Notes what the table asks for and carries it out on the model, as the editor does.
class RecordingListener : public ListCtrlEventListener {
public:
    explicit RecordingListener(CPointTableModel& tableModel) : model(tableModel) {}
    void onScrolled() override { ++nScrolls; }
    void onCurrentRowChanged(int nRow) override { vecRows.push_back(nRow); }
    // Logs the request as text before applying it, and drops the model's result, so the log holds
    // the request whatever the model does with it; a one-row delete comes as the same row twice,
    // as in "delete 9 9".
    void onDeleteRows(int nFirst, int nLast) override
    {
        calls << QStringLiteral("delete %1 %2").arg(nFirst).arg(nLast);
        (void)model.deleteRows(nFirst, nLast);
    }
    // nAfterRow can lie one above a block: Alt+Insert before rows 4 to 6 asks for "insert 3 3".
    void onInsertRows(int nAfterRow, int nCount) override
    {
        calls << QStringLiteral("insert %1 %2").arg(nAfterRow).arg(nCount);
        (void)model.insertRowsAfter(nAfterRow, nCount);
    }
    // A reference, so the model must outlive the listener; PointTable's member order sees to that.
    CPointTableModel& model;
    QStringList calls;
    std::vector<int> vecRows;
    int nScrolls = 0;
};

// A key click with its modifiers, none unless given.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// A table of ten rows (i, 10 i) over the editor's model, with a listener that carries out what
// it asks.
class PointTable {
public:
    // Fills curve 0 with x = i, y = 10 i for i from 0 to 9, hands the record to the edit buffer
    // and reloads the model before the table gets it, so the table starts with ten rows.
    PointTable()
    {
        testsupport::CurvePoints points;
        for (int i = 0; i < kRows; ++i) {
            points.x.push_back(static_cast<float>(i));
            points.y.push_back(static_cast<float>(10 * i));
        }
        pRecord.reset(testsupport::makeRecord(CRecord::kSpectra, {points}));
        (void)buffer.setRecord(pRecord.get(), 0);
        model.reload();
        table.setModel(&model);
        table.setListener(&listener);
        table.resize(240, 200);
    }
    void press(const std::vector<Key>& keys)
    {
        for (const Key& k : keys)
            QTest::keyClick(&table, k.key, k.modifiers);
    }

    static constexpr int kRows = 10;
    // Declared in build order: the buffer before the model that refers to it, the model before the
    // listener, and the table last, so it is destroyed first while model and listener still exist.
    std::unique_ptr<CRecord> pRecord;
    CPointEditBuffer buffer;
    CPointTableModel model{buffer};
    RecordingListener listener{model};
    CListCtrlWithScrollEvents table;
};

TEST(PointTable, KeysMoveTheCellMarkTheBlockAndAskForRows)
{
    struct Case {
        const char* name;
        int nStartRow;
        std::vector<Key> keys;
        int nRow, nColumn, nBlockRow, nBlockColumn;
        QStringList calls;
        int nRowsAfter;
    };
    // A block end of -1, -1 means no block. With rows 4 to 6 marked, Alt+Insert asks for three
    // rows after row 3 and moves the current row and block end down by three, to 7 and 9, while
    // Insert asks for them after row 6 and leaves both marks. Deleting a block clears it and keeps
    // the cursor on its first row; deleting row 9 alone leaves the cursor on the new last row, 8.
    const Case cases[] = {
        {"Down on the last row", 9, {{Qt::Key_Down}}, 9, 0, -1, -1, {}, 10},
        {"Enter moves down", 4, {{Qt::Key_Return}}, 5, 0, -1, -1, {}, 10},
        {"Shift+Down on the last row", 9, {{Qt::Key_Down, Qt::ShiftModifier}}, 9, 0, 9, 0, {}, 10},
        {"Shift+Right, Shift+Down, Delete",
         2,
         {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Delete}},
         2, 0, -1, -1, {"delete 2 3"}, 8},
        {"Delete without a block", 9, {{Qt::Key_Delete}}, 8, 0, -1, -1, {"delete 9 9"}, 9},
        {"Alt+Insert before a block of rows 4 to 6",
         4,
         {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Insert, Qt::AltModifier}},
         7, 0, 9, 0, {"insert 3 3"}, 13},
        {"Insert after a block of rows 4 to 6",
         4,
         {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Insert}},
         4, 0, 6, 0, {"insert 6 3"}, 13},
        {"Left on the first X cell", 0, {{Qt::Key_Left}}, 0, 0, -1, -1, {}, 10},
        {"Left from X goes to the Y above", 3, {{Qt::Key_Left}}, 2, 1, -1, -1, {}, 10},
        {"Right on the last Y cell", 9, {{Qt::Key_Right}, {Qt::Key_Right}}, 9, 1, -1, -1, {}, 10},
        {"Right from Y goes to the X below", 3, {{Qt::Key_Right}, {Qt::Key_Right}}, 4, 0, -1, -1, {}, 10},
        {"Shift+Up stops at row 0", 1, {{Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier}}, 1, 0, 0, 0, {}, 10},
        {"Page Up at the top", 0, {{Qt::Key_PageUp}}, 0, 0, -1, -1, {}, 10},
        {"Page Down stops at the last row", 8, {{Qt::Key_PageDown}}, 9, 0, -1, -1, {}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh table per case, so a delete or insert in one case cannot shift the rows of the
        // next.
        PointTable t;
        t.table.setCurrentRow(c.nStartRow);

        t.press(c.keys);

        EXPECT_EQ(t.table.currentRow(), c.nRow);
        EXPECT_EQ(t.table.currentColumn(), c.nColumn);
        EXPECT_EQ(t.table.blockEndRow(), c.nBlockRow);
        EXPECT_EQ(t.table.blockEndColumn(), c.nBlockColumn);
        EXPECT_EQ(t.listener.calls, c.calls);
        // The count shows the request was carried out: ten minus two after "delete 2 3", ten plus
        // three after an insert of three.
        EXPECT_EQ(t.model.rowCount(), c.nRowsAfter);
    }
}

// The colour painted near the right end of a cell, away from its text.
QColor paintedCellColour(CListCtrlWithScrollEvents& table, int nRow, int nColumn)
{
    const QImage image = table.viewport()->grab().toImage();
    const QRect rcCell = table.cellRect(nRow, nColumn);
    return image.pixelColor(rcCell.right() - 3, rcCell.center().y());
}

TEST(PointTable, ABlockPaintsTheYColumnOnlyWhenItTakesItIn)
{
    struct Case {
        const char* name;
        std::vector<Key> keys;
        bool bYPainted;
    };
    const Case cases[] = {
        {"block in the X column", {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}}, false},
        {"block over both columns",
         {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}},
         true},
        {"block in the Y column", {{Qt::Key_Right}, {Qt::Key_Down, Qt::ShiftModifier}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointTable t;
        t.table.show();
        t.table.setCurrentRow(2);

        t.press(c.keys);

        // Row 3 lies in every case's block, which starts at row 2 and ends on row 3 or 4; row 6
        // lies outside all of them.
        EXPECT_EQ(paintedCellColour(t.table, 3, 0), CListCtrlWithScrollEvents::kBlockColor) << "the X cell of a block row";
        EXPECT_EQ(paintedCellColour(t.table, 3, 1) == CListCtrlWithScrollEvents::kBlockColor, c.bYPainted);
        EXPECT_NE(paintedCellColour(t.table, 6, 0), CListCtrlWithScrollEvents::kBlockColor) << "a row outside the block";
    }
}

TEST(PointTable, EmptyTableNeitherDeletesNorInserts)
{
    PointTable t;
    // Removing every row through the model first leaves the table with nothing to delete or insert
    // after.
    ASSERT_TRUE(t.model.deleteRows(0, PointTable::kRows - 1));

    t.press({{Qt::Key_Delete}, {Qt::Key_Insert}, {Qt::Key_Insert, Qt::AltModifier}});
    // insertRows is called directly as well as through the Insert keys.
    t.table.insertRows(true);

    EXPECT_TRUE(t.listener.calls.isEmpty());
}

TEST(PointTable, SelectionRangeIsTheBlockOrTheCurrentRowAlone)
{
    PointTable t;
    t.table.setCurrentRow(5);
    // With no block the range is the current row paired with -1.
    EXPECT_EQ(t.table.selectionRange(), (std::pair<int, int>{5, -1}));

    t.press({{Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier}});

    // Two Shift+Up from row 5 put the block end on row 3; the range runs from the smaller row to
    // the larger.
    EXPECT_EQ(t.table.selectionRange(), (std::pair<int, int>{3, 5}));
}

TEST(PointTable, MovingTheCellTellsTheRowAndScrollingIsTold)
{
    PointTable t;
    t.press({{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Up}});
    // Each move reports the new current row, including the move back up.
    EXPECT_EQ(t.listener.vecRows, (std::vector<int>{1, 2, 1}));

    t.table.setCurrentRow(9);

    EXPECT_GT(t.listener.nScrolls, 0) << "the last rows are scrolled into view";
}

} // namespace
