/*
 * Tests the operations that edit the record list: removing chosen tree items, moving records up or
 * down, putting multi-curve records first, and taking curves out of folders. It also tests their
 * enable checks and the per-curve helpers takeCurveOut and dropCurves. Each test builds a Page
 * from a list of curve counts, picks tree items by name, runs one operation on the document's
 * first record, and compares the page's layout string. In that string a one-curve record appears
 * as its curve name, and a multi-curve record as its letter followed by its curves in brackets.
 * Table-driven tests build a fresh Page for every case, so no case sees another's edits.
 */
#include "ops/record_structure.h"

#include "ops/record_curves.h"
#include "record_tree_test_support.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

using recordtest::Page;

namespace {

// Gives every curve of the record distinct values in every field that a rebuild could lose.
void markEveryField(CRecord& record)
{
    // Most values depend on the curve index c, so a curve that ends up at another index can still
    // be traced to the curve it came from.
    for (int c = 0; c < record.nCurveCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        record.curveComments[i] = record.curveNames[i] + QStringLiteral(" comment");
        record.pLineDash[i] = 2 + c;
        record.pZpa[i] = 0.5f + static_cast<float>(c);
        // The sub-type is the same for every curve, so that taking a curve out of a folder can be
        // seen to reset it to 0 while a folder left alone keeps 1.
        record.pSubType[i] = 1;
        record.pQuantity[i] = 2;
        record.pLineColor[i] = 0x102030u + static_cast<COLORREF>(c);
        record.pMarkerStyle[i] = 4;
        // Visibility alternates 0, 1, 0, … so a curve shifted by one index shows a wrong value.
        record.pVisible[i] = c % 2;
    }
    // Record-level fields: the tests expect a split record to lose strLinkFile and nLinkType but
    // keep nUnitIndex and strSourceFile.
    record.strLinkFile = QStringLiteral("../data/f.dat");
    record.nLinkType = 1;
    record.nUnitIndex = 2;
    record.strSourceFile = QStringLiteral("f.dat");
}

// Curve nCurve of the record still carries what markEveryField gave curve nOriginal, with the
// sub-type nSubType.
void expectMarkedCurve(const CRecord& record, int nCurve, int nOriginal, const QString& strName, int nSubType = 1)
{
    // nOriginal is the index markEveryField saw. For example, after B1 and B3 leave a four-curve
    // folder, curve 1 has nOriginal 3 and expects dash 5, zpa 3.5, colour 0x102033 and visibility
    // 1.
    const auto i = static_cast<std::size_t>(nCurve);
    EXPECT_EQ(record.curveNames[i], strName);
    EXPECT_EQ(record.curveComments[i], strName + QStringLiteral(" comment"));
    EXPECT_EQ(record.pLineDash[i], 2 + nOriginal);
    EXPECT_EQ(record.pZpa[i], 0.5f + static_cast<float>(nOriginal));
    EXPECT_EQ(record.pSubType[i], nSubType);
    EXPECT_EQ(record.pQuantity[i], 2);
    EXPECT_EQ(record.pLineColor[i], 0x102030u + static_cast<COLORREF>(nOriginal));
    EXPECT_EQ(record.pMarkerStyle[i], 4);
    EXPECT_EQ(record.pVisible[i], nOriginal % 2);
    // The second Y value of each curve is expected to equal its original index plus one, which
    // checks that point data moved together with the curve's fields.
    EXPECT_EQ(record.ppY[i][1], static_cast<float>(nOriginal + 1));
}

} // namespace

// Covers removal where folders and their curves overlap. A folder item, or all curves of a folder,
// removes the whole record. A folder left with one curve shows as a plain record (C2). Choosing B2
// twice removes it only once.
TEST(RemoveRecords, RemovesChosenRecordsAndCurvesEachOnce)
{
    struct Case {
        const char* szName;
        std::vector<const char*> chosen;
        std::string strLayout;
    };
    // Layout: A (one curve), B (folder of three), C (folder of two), D (one curve).
    const Case cases[] = {
        {"a folder item removes the whole record", {"B"}, "A1 C[C1 C2] D1"},
        {"every curve of a folder removes the record", {"C1", "C2"}, "A1 B[B1 B2 B3] D1"},
        {"a curve of the second folder keeps the rest in order", {"C1"}, "A1 B[B1 B2 B3] C2 D1"},
        {"the middle curve of a folder", {"B2"}, "A1 B[B1 B3] C[C1 C2] D1"},
        {"a folder with some of its curves", {"B", "B1", "B3"}, "A1 C[C1 C2] D1"},
        {"curves first, then their folder", {"B2", "B"}, "A1 C[C1 C2] D1"},
        {"single records at both ends", {"D1", "A1"}, "B[B1 B2 B3] C[C1 C2]"},
        {"everything", {"A1", "B", "C", "D1"}, ""},
        {"the same curve twice", {"B2", "B2"}, "A1 B[B1 B3] C[C1 C2] D1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Page page;
        // Curve counts 1, 3, 2, 1 give the layout A1 B[B1 B2 B3] C[C1 C2] D1.
        page.build({1, 3, 2, 1});
        TreeItemList chosen;
        for (const char* szItem : c.chosen)
            chosen.push_back(page.item(szItem));

        // The "single records at both ends" and "everything" cases change or empty the list's
        // head, so the result is read back through page.doc.
        const ItemRemoval removal = removeChosenItems(page.doc.pFirstRecord, chosen);

        // bNoNullItem stays true here because every chosen item names an existing record or curve.
        EXPECT_TRUE(removal.bNoNullItem);
        EXPECT_EQ(page.layout(), c.strLayout);
        EXPECT_TRUE(removal.bRemoved);
    }
}

TEST(RemoveRecords, NullAndVanishedItemsAreSkippedAndTheOthersStillRemoved)
{
    Page page;
    page.build({1, 2, 1});
    // A default TreeItemRef and a curve whose record id is 1000 past the last record's id match
    // nothing. Around them, A1 and B2 are still removed, and B is left with B1 alone.
    const TreeItemList chosen = {page.item("A1"), TreeItemRef{}, TreeItemRef::curve(page.records[2]->nId + 1000, 0),
                                 page.item("B2")};

    const ItemRemoval removal = removeChosenItems(page.doc.pFirstRecord, chosen);
    EXPECT_FALSE(removal.bNoNullItem);
    EXPECT_EQ(page.layout(), "B1 C1");
    EXPECT_TRUE(removal.bRemoved);

    Page untouched;
    untouched.build({1, 2});
    // A folder id that matches nothing leaves bNoNullItem true, but nothing is removed, so
    // bRemoved is false.
    const ItemRemoval nothing =
        removeChosenItems(untouched.doc.pFirstRecord, {TreeItemRef::folder(untouched.records[1]->nId + 1000)});
    EXPECT_TRUE(nothing.bNoNullItem);
    EXPECT_EQ(untouched.layout(), "A1 B[B1 B2]");
    EXPECT_FALSE(nothing.bRemoved);
}

// Removing curves 1 and 3 of a marked four-curve folder keeps the same record: its id and short
// name are unchanged, and curves B2 and B4 keep the fields of original indices 1 and 3.
TEST(RemoveRecords, RemainingCurvesKeepEveryFieldAndTheRecordLosesItsLink)
{
    Page page;
    page.build({1, 4});
    CRecord* pFolder = page.records[1];
    markEveryField(*pFolder);
    const std::uint64_t nId = pFolder->nId;
    page.records[0]->strLinkFile = QStringLiteral("a.dat");
    page.records[0]->nLinkType = 2;

    ASSERT_TRUE(removeChosenItems(page.doc.pFirstRecord, page.items({"B1", "B3"})).bRemoved);

    ASSERT_EQ(page.layout(), "A1 B[B2 B4]");
    const CRecord* pKept = page.doc.pFirstRecord->pNext;
    EXPECT_EQ(pKept->nId, nId);
    EXPECT_EQ(pKept->nCurveCount, 2);
    expectMarkedCurve(*pKept, 0, 1, QStringLiteral("B2"));
    expectMarkedCurve(*pKept, 1, 3, QStringLiteral("B4"));
    // A reload would fill curve i from the file's column i + 1, whichever curves remain.
    EXPECT_TRUE(pKept->strLinkFile.isEmpty());
    EXPECT_EQ(pKept->nLinkType, 0);
    // Unit and source file survive; only the link is cleared.
    EXPECT_EQ(pKept->nUnitIndex, 2);
    EXPECT_EQ(pKept->strSourceFile, QStringLiteral("f.dat"));
    EXPECT_EQ(pKept->strShortName, QStringLiteral("B"));
    EXPECT_EQ(page.doc.pFirstRecord->strLinkFile, QStringLiteral("a.dat")) << "a record left whole keeps its link";
    EXPECT_EQ(page.doc.pFirstRecord->nLinkType, 2);
}

// Each selected item moves its record one step, processed in selection order for up and in reverse
// order for down. reselect holds only the items whose step actually moved something. So "C", "C2"
// down handles C2 first, which moves C to the end; C then cannot move, and only C2 is reselected.
TEST(MoveRecords, RecordsMoveOncePerSelectedItemAndStopAtTheEnd)
{
    struct Case {
        const char* szName;
        bool bUp;
        std::vector<const char*> selected;
        std::string strLayout;
        bool bMoved;
        std::vector<const char*> reselect;
    };
    // Layout: A (one curve), B (folder of two), C (folder of three), D (one curve).
    const Case cases[] = {
        {"up with the first record selected changes nothing", true, {"A1"}, "A1 B[B1 B2] C[C1 C2 C3] D1", false, {}},
        {"up with two curves of the third record moves it by two", true, {"C1", "C3"},
         "C[C1 C2 C3] A1 B[B1 B2] D1", true, {"C1", "C3"}},
        {"up with two curves of the second record stops at the top", true, {"B1", "B2"},
         "B[B1 B2] A1 C[C1 C2 C3] D1", true, {"B1"}},
        {"up with a folder item", true, {"C"}, "A1 C[C1 C2 C3] B[B1 B2] D1", true, {"C"}},
        {"up with two adjacent records keeps their order", true, {"B", "C"}, "B[B1 B2] C[C1 C2 C3] A1 D1", true,
         {"B", "C"}},
        {"down with two adjacent records keeps their order", false, {"A1", "B"}, "C[C1 C2 C3] A1 B[B1 B2] D1", true,
         {"B", "A1"}},
        {"down with the last record selected changes nothing", false, {"D1"}, "A1 B[B1 B2] C[C1 C2 C3] D1", false,
         {}},
        {"down stops at the end after moving", false, {"C", "C2"}, "A1 B[B1 B2] D1 C[C1 C2 C3]", true, {"C2"}},
        {"nothing selected", true, {}, "A1 B[B1 B2] C[C1 C2 C3] D1", false, {}},
    };
    // Traced: up with C1, C3 turns A B C D into A C B D and then C A B D. Down with A1, B moves B
    // past C, then A past C, giving C A B D with reselect B, A1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Page page;
        page.build({1, 2, 3, 1});
        TreeItemList selected;
        for (const char* szItem : c.selected)
            selected.push_back(page.item(szItem));
        TreeItemList reselect;
        for (const char* szItem : c.reselect)
            reselect.push_back(page.item(szItem));

        const RecordMoveResult result = moveRecords(page.doc.pFirstRecord, selected, c.bUp);

        EXPECT_EQ(page.layout(), c.strLayout);
        EXPECT_EQ(result.bMoved, c.bMoved);
        EXPECT_EQ(result.reselect, reselect);
    }
}

// Up is disabled when the first record is selected. Down depends on whether a selected item is the
// last item shown: the curves of a collapsed folder are hidden, so B2 only counts as last when B
// is expanded, and an expanded B has its curves shown below it.
TEST(MoveRecords, EnabledStatesFollowTheFirstAndLastItemsShown)
{
    struct Case {
        const char* szName;
        std::vector<const char*> selected;
        bool bExpanded;
        bool bUp;
        bool bDown;
    };
    // Layout: A (one curve), B (folder of two).
    const Case cases[] = {
        {"nothing selected", {}, false, false, false},
        {"first record selected", {"A1"}, false, false, true},
        {"collapsed last folder selected", {"B"}, false, true, false},
        {"last curve of a collapsed folder is not shown", {"B2"}, false, true, true},
        {"last curve of an expanded folder", {"B2"}, true, true, false},
        {"expanded folder item is not the last item shown", {"B"}, true, true, true},
        {"first curve of the last folder", {"B1"}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Page page;
        page.build({1, 2});
        TreeItemList selected;
        for (const char* szItem : c.selected)
            selected.push_back(page.item(szItem));
        // The expansion callback receives a record id; here every record reports the same state.
        const auto expanded = [&c](std::uint64_t) { return c.bExpanded; };
        EXPECT_EQ(canMoveRecordsUp(page.doc.pFirstRecord, selected), c.bUp);
        EXPECT_EQ(canMoveRecordsDown(page.doc.pFirstRecord, selected, expanded), c.bDown);
    }

    Page empty;
    // With no records, up is refused, but down is allowed as long as something is selected, even
    // with an empty callback.
    EXPECT_FALSE(canMoveRecordsUp(nullptr, {TreeItemRef::curve(1, 0)}));
    EXPECT_TRUE(canMoveRecordsDown(nullptr, {TreeItemRef::curve(1, 0)}, {}));
    EXPECT_FALSE(canMoveRecordsDown(nullptr, {}, {}));
}

// Multi-curve records move before one-curve records, each group keeping its order. The result is
// false when the list is already in that order or is empty.
TEST(MoveFoldersUp, FoldersComeFirstInTheirOrder)
{
    struct Case {
        std::vector<int> curveCounts;
        std::string strLayout;
        bool bChanged;
    };
    const Case cases[] = {
        {{1, 2, 1, 3}, "B[B1 B2] D[D1 D2 D3] A1 C1", true},
        {{1, 1, 2}, "C[C1 C2] A1 B1", true},
        {{1, 1}, "A1 B1", false},
        {{2, 3, 1}, "A[A1 A2] B[B1 B2 B3] C1", false},
        {{}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strLayout);
        Page page;
        for (const int n : c.curveCounts)
            page.add(n);
        EXPECT_EQ(moveFoldersUp(page.doc.pFirstRecord), c.bChanged);
        EXPECT_EQ(page.layout(), c.strLayout);
    }
}

// Each chosen curve becomes a record of its own, placed before what remains of its folder, in the
// folder's curve order. So choosing C2 then C1 yields C1 C2. A chosen folder item means its record
// is taken as a whole, so none of its curves are split off.
TEST(TakeOutOfFolder, ChosenCurvesStandBeforeTheRestOfTheirFolder)
{
    struct Case {
        const char* szName;
        std::vector<const char*> chosen;
        std::string strLayout;
        // The curves of the items handed back for the selection, in their order.
        std::string strTakenOut;
    };
    // Layout: A (one curve), B (folder of four), C (folder of two).
    const Case cases[] = {
        {"curves 1 and 3 of four", {"B1", "B3"}, "A1 B1 B3 B[B2 B4] C[C1 C2]", "B1 B3"},
        {"all curves of a folder", {"C2", "C1"}, "A1 B[B1 B2 B3 B4] C1 C2", "C1 C2"},
        {"a chosen folder item takes its record as a whole", {"B", "B2"}, "A1 B[B1 B2 B3 B4] C[C1 C2]", ""},
        {"a record of one curve stays", {"A1"}, "A1 B[B1 B2 B3 B4] C[C1 C2]", ""},
        {"curves of two folders", {"B4", "C1"}, "A1 B4 B[B1 B2 B3] C1 C2", "B4 C1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Page page;
        page.build({1, 4, 2});
        TreeItemList chosen;
        for (const char* szItem : c.chosen)
            chosen.push_back(page.item(szItem));

        TreeItemList takenOut;

        // The return value is true in every case here, including those that leave the layout
        // unchanged.
        EXPECT_TRUE(takeOutOfFolder(page.doc.pFirstRecord, chosen, &takenOut));

        EXPECT_EQ(page.layout(), c.strLayout);
        std::string strTakenOut;
        for (const TreeItemRef& item : takenOut) {
            // Every item handed back must resolve to a record and be that record's top-level item.
            // The record's first curve name identifies it in the string.
            const CRecord* pRecord = findRecordById(page.doc.pFirstRecord, item.nRecordId);
            ASSERT_NE(pRecord, nullptr);
            ASSERT_EQ(item, topLevelItemOf(*pRecord)) << "a record of its own";
            strTakenOut += (strTakenOut.empty() ? "" : " ") + pRecord->curveNames[0].toStdString();
        }
        EXPECT_EQ(strTakenOut, c.strTakenOut);
    }
}

TEST(TakeOutOfFolder, EmptyChoiceChangesNothingButDropsClearedRecords)
{
    Page page;
    page.build({1, 2});
    CRecord* pNext = page.records[0]->pNext;
    // pNext is saved and restored around clear(), so the cleared record is still linked in the
    // list when the operation runs.
    page.records[0]->clear();
    page.records[0]->pNext = pNext;
    // With nothing chosen the result is false, yet the cleared first record is gone from the
    // layout.
    EXPECT_FALSE(takeOutOfFolder(page.doc.pFirstRecord, {}));
    EXPECT_EQ(page.layout(), "B[B1 B2]");
}

TEST(TakeOutOfFolder, TakenCurvesKeepEveryFieldButTheSubTypeAndNeitherPartKeepsTheLink)
{
    Page page;
    page.build({3, 2});
    markEveryField(*page.records[0]);
    markEveryField(*page.records[1]);

    // Taking A2 out of the marked three-curve A puts A2 first, followed by A with A1 and A3 at
    // original indices 0 and 2.
    ASSERT_TRUE(takeOutOfFolder(page.doc.pFirstRecord, page.items({"A2"})));

    ASSERT_EQ(page.layout(), "A2 A[A1 A3] B[B1 B2]");
    const CRecord* pTaken = page.doc.pFirstRecord;
    // The taken curve keeps every marked field except the sub-type, which becomes 0.
    expectMarkedCurve(*pTaken, 0, 1, QStringLiteral("A2"), 0);
    EXPECT_EQ(pTaken->nCurveCount, 1);
    EXPECT_EQ(pTaken->nPointCount, 2);
    EXPECT_EQ(pTaken->nUnitIndex, 2);
    EXPECT_EQ(pTaken->strSourceFile, QStringLiteral("f.dat"));
    EXPECT_TRUE(pTaken->strLinkFile.isEmpty());
    EXPECT_EQ(pTaken->nLinkType, 0);

    const CRecord* pRest = pTaken->pNext;
    expectMarkedCurve(*pRest, 0, 0, QStringLiteral("A1"), 0);
    expectMarkedCurve(*pRest, 1, 2, QStringLiteral("A3"), 0);
    EXPECT_TRUE(pRest->strLinkFile.isEmpty());
    EXPECT_EQ(pRest->nLinkType, 0);
    // A folder none of whose curves was chosen stays as it was.
    expectMarkedCurve(*pRest->pNext, 1, 1, QStringLiteral("B2"));
    EXPECT_EQ(pRest->pNext->nLinkType, 1);
}

// An empty choice counts as enabled when records exist. Any folder item or any one-curve record in
// the choice disables the action.
TEST(TakeOutOfFolder, EnabledOnlyWhenEveryChosenItemIsACurveUnderAFolder)
{
    struct Case {
        const char* szName;
        std::vector<const char*> chosen;
        bool bEnabled;
    };
    const Case cases[] = {
        {"nothing chosen", {}, true},
        {"curves under folders", {"B1", "C2"}, true},
        {"a folder item", {"B"}, false},
        {"a record of one curve", {"A1", "B1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Page page;
        page.build({1, 2, 2});
        TreeItemList chosen;
        for (const char* szItem : c.chosen)
            chosen.push_back(page.item(szItem));
        EXPECT_EQ(canTakeOutOfFolder(page.doc.pFirstRecord, chosen), c.bEnabled);
    }
    // No records, or a default TreeItemRef, disables it.
    EXPECT_FALSE(canTakeOutOfFolder(nullptr, {}));
    Page page;
    page.build({2});
    EXPECT_FALSE(canTakeOutOfFolder(page.doc.pFirstRecord, {TreeItemRef{}}));
}

TEST(RecordCurves, TakingACurveOutOfRangeGivesNothing)
{
    Page page;
    page.build({2});
    // Valid indices run from 0 to nCurveCount − 1. Index 2 of a two-curve record and index −1 both
    // give nullptr.
    EXPECT_EQ(takeCurveOut(*page.records[0], 2), nullptr);
    EXPECT_EQ(takeCurveOut(*page.records[0], -1), nullptr);
    // The test takes ownership of the new record, which gets an id of its own and carries the
    // taken curve at index 0.
    const std::unique_ptr<CRecord> pTaken(takeCurveOut(*page.records[0], 1));
    ASSERT_NE(pTaken, nullptr);
    EXPECT_NE(pTaken->nId, page.records[0]->nId);
    EXPECT_EQ(pTaken->curveNames[0], QStringLiteral("A2"));
}

TEST(RecordCurves, DroppingIgnoresIndicesOutOfRangeAndDuplicates)
{
    Page page;
    page.build({3});
    // Of indices 2, −1, 7, 2, 0 on three curves, −1 and 7 are ignored and 2 counts once. Curves 0
    // and 2 go, leaving A2 alone, and per-curve arrays such as pZpa shrink to one entry.
    dropCurves(*page.records[0], {2, -1, 7, 2, 0});
    EXPECT_EQ(page.layout(), "A2");
    EXPECT_EQ(page.records[0]->nCurveCount, 1);
    EXPECT_EQ(page.records[0]->pZpa.size(), 1u);
}
