// Moving and copying records and single curves from the document's chain to another page.
#include "core/page_transfer.h"

#include "core/page_state.h"
#include "core/record.h"
#include "support/test_records.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace {

using testsupport::makeRecord;

// A record of n curves named <prefix>1 .. <prefix>n, every per-curve field distinct per curve
// and every record field set, the link included.
CRecord* fullRecord(const QString& strPrefix, int nCurves)
{
    // Every curve gets its own values in each per-curve field, so a curve that lands at the wrong
    // index or loses a field fails the comparison.
    CRecord* pRecord = new CRecord(CRecord::kAccelerograms);
    pRecord->allocate(3, nCurves + 1);
    pRecord->strSourceFile = QStringLiteral("/data/") + strPrefix + QStringLiteral(".txt");
    pRecord->strShortName = strPrefix;
    pRecord->tSourceTime = 1700000000;
    pRecord->nImportFormat = 2;
    pRecord->nUnitIndex = 3;
    pRecord->strLinkFile = QStringLiteral("links/") + strPrefix + QStringLiteral(".txt");
    pRecord->nLinkType = 2;
    // The test writes curve slots 0 to nCurves-1 only.
    for (int i = 0; i < nCurves; ++i) {
        const auto u = static_cast<size_t>(i);
        const float f = static_cast<float>(i + 1);
        pRecord->curveNames[u] = strPrefix + QString::number(i + 1);
        pRecord->curveComments[u] = QStringLiteral("comment ") + QString::number(i + 1);
        pRecord->pDamping[u] = 2.0f * f;
        pRecord->pVisible[u] = i % 2;
        pRecord->pActive[u] = 1 - i % 2;
        for (int j = 0; j < 3; ++j) {
            // Curve 2 (i = 1), for example, gets X 20, 21, 22 and Y 200, 201, 202, with visible 1
            // and active 0.
            pRecord->ppX[u][static_cast<size_t>(j)] = f * 10.0f + static_cast<float>(j);
            pRecord->ppY[u][static_cast<size_t>(j)] = f * 100.0f + static_cast<float>(j);
        }
        pRecord->pNumPoints[u] = 3 - i % 2;
        // Colours are multiples of 0x010203: 0x010203 for curve 1 and 0x020406 for curve 2,
        // distinct for the curve counts used here.
        pRecord->pLineColor[u] = 0x010203u * static_cast<COLORREF>(i + 1);
        pRecord->pLineWidth[u] = i + 2;
        pRecord->pMarkerStyle[u] = i + 1;
        pRecord->pLineDash[u] = i + 1;
        pRecord->pMarkerBackground[u] = 0x100u + static_cast<COLORREF>(i);
        pRecord->pMarkerBorder[u] = 0x200u + static_cast<COLORREF>(i);
        pRecord->pMarkerSize[u] = 4 + i;
        pRecord->pZpa[u] = 0.5f * f;
        pRecord->pQuantity[u] = i % 3;
        pRecord->pFreqMinimum[u] = f;
        pRecord->pFreqMaximum[u] = f + 1.0f;
        pRecord->pAccelMinimum[u] = -f;
        pRecord->pAccelMaximum[u] = f + 2.0f;
        pRecord->pSubType[u] = i % 2;
    }
    return pRecord;
}

// Every per-curve field of curve nGot of got equals that of curve nWant of want.
void expectSameCurve(const CRecord& got, int nGot, const CRecord& want, int nWant)
{
    const auto g = static_cast<size_t>(nGot);
    const auto w = static_cast<size_t>(nWant);
    EXPECT_EQ(got.curveNames[g], want.curveNames[w]);
    EXPECT_EQ(got.curveComments[g], want.curveComments[w]);
    EXPECT_EQ(got.pDamping[g], want.pDamping[w]);
    EXPECT_EQ(got.pVisible[g], want.pVisible[w]);
    EXPECT_EQ(got.pActive[g], want.pActive[w]);
    EXPECT_EQ(got.ppX[g], want.ppX[w]);
    EXPECT_EQ(got.ppY[g], want.ppY[w]);
    EXPECT_EQ(got.pNumPoints[g], want.pNumPoints[w]);
    EXPECT_EQ(got.pLineColor[g], want.pLineColor[w]);
    EXPECT_EQ(got.pLineWidth[g], want.pLineWidth[w]);
    EXPECT_EQ(got.pMarkerStyle[g], want.pMarkerStyle[w]);
    EXPECT_EQ(got.pLineDash[g], want.pLineDash[w]);
    EXPECT_EQ(got.pMarkerBackground[g], want.pMarkerBackground[w]);
    EXPECT_EQ(got.pMarkerBorder[g], want.pMarkerBorder[w]);
    EXPECT_EQ(got.pMarkerSize[g], want.pMarkerSize[w]);
    EXPECT_EQ(got.pZpa[g], want.pZpa[w]);
    EXPECT_EQ(got.pQuantity[g], want.pQuantity[w]);
    EXPECT_EQ(got.pFreqMinimum[g], want.pFreqMinimum[w]);
    EXPECT_EQ(got.pFreqMaximum[g], want.pFreqMaximum[w]);
    EXPECT_EQ(got.pAccelMinimum[g], want.pAccelMinimum[w]);
    EXPECT_EQ(got.pAccelMaximum[g], want.pAccelMaximum[w]);
    EXPECT_EQ(got.pSubType[g], want.pSubType[w]);
}

// The record fields a record made from some curves carries; the link stays behind.
void expectRecordFieldsWithoutLink(const CRecord& got, const CRecord& want)
{
    EXPECT_EQ(got.nKind, want.nKind);
    EXPECT_EQ(got.strSourceFile, want.strSourceFile);
    EXPECT_EQ(got.strShortName, want.strShortName);
    EXPECT_EQ(got.tSourceTime, want.tSourceTime);
    EXPECT_EQ(got.nImportFormat, want.nImportFormat);
    EXPECT_EQ(got.nUnitIndex, want.nUnitIndex);
    EXPECT_EQ(got.nPointCount, want.nPointCount);
    EXPECT_TRUE(got.strLinkFile.isEmpty());
    EXPECT_EQ(got.nLinkType, 0);
}

// Gives one string per record with its curve names joined by commas, for example {"A1", "B1,B3",
// "C1"}.
std::vector<std::string> curveNamesOf(const CRecord* pFirst)
{
    std::vector<std::string> names;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        std::string strRecord;
        for (int i = 0; i < p->nCurveCount; ++i)
            strRecord += (i != 0 ? "," : "") + p->curveNames[static_cast<size_t>(i)].toStdString();
        names.push_back(strRecord);
    }
    return names;
}

// Owns a chain and frees it, so that a failing test leaks nothing under the sanitizers.
struct Chain {
    CRecord* pFirst = nullptr;
    ~Chain() { deleteRecordChain(pFirst); }
    void append(CRecord* pRecord)
    {
        // Walking a pointer to the link lets the empty chain and the tail append share the same
        // loop.
        CRecord** ppLink = &pFirst;
        while (*ppLink != nullptr)
            ppLink = &(*ppLink)->pNext;
        *ppLink = pRecord;
    }
};

// Destroying a CPageState does not free its records, so the target page clears them itself.
struct TargetPage {
    CPageState state;
    ~TargetPage() { state.clearRecords(); }
};

// Selected curves arrive as record id and index pairs, and folders as record ids. A selected
// folder, or a selection covering the only curve of a record, makes the whole record the choice
// with an empty curve set. Selecting every curve of a multi-curve record without its folder stays
// a curve set. Curves selected out of order come back as a sorted set.
TEST(PageTransferSelection, WhatEachRecordGives)
{
    struct Case {
        const char* szName;
        int nCurves;
        bool bFolder;
        std::vector<int> selectedCurves;
        bool bWhole;
        std::set<int> expectedCurves;
    };
    const Case cases[] = {
        {"nothing selected", 3, false, {}, false, {}},
        {"two curves of three", 3, false, {2, 0}, false, {0, 2}},
        {"every curve but not the folder", 2, false, {0, 1}, false, {0, 1}},
        {"the folder alone", 3, true, {}, true, {}},
        {"the folder and some of its curves", 3, true, {1}, true, {}},
        {"the only curve of a record", 1, false, {0}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Chain chain;
        chain.append(fullRecord(QStringLiteral("R"), c.nCurves));
        CurveSelection curves;
        for (int i : c.selectedCurves)
            curves.push_back({CurveRef{chain.pFirst->nId, i}, std::nullopt});
        std::unordered_set<std::uint64_t> folders;
        if (c.bFolder)
            folders.insert(chain.pFirst->nId);

        const RecordChoice choice = collectRecordSelection(*chain.pFirst, transferSelectionOf(curves, folders));

        EXPECT_EQ(choice.bWhole, c.bWhole);
        EXPECT_EQ(choice.curves, c.expectedCurves);
    }
}

TEST(PageTransfer, MovingOneCurveOfThreeKeepsEveryFieldOnBothSides)
{
    Chain chain;
    chain.append(fullRecord(QStringLiteral("A"), 1));
    chain.append(fullRecord(QStringLiteral("B"), 3));
    chain.append(fullRecord(QStringLiteral("C"), 1));
    // A second record built the same way serves as the reference, since the chain's B is changed
    // in place by the move.
    Chain original;
    original.append(fullRecord(QStringLiteral("B"), 3));
    TargetPage target;
    // The target already holds T1, so the moved part has to be appended after it.
    target.state.appendRecord(fullRecord(QStringLiteral("T"), 1));
    const std::uint64_t nSourceId = chain.pFirst->pNext->nId;

    PageTransferSelection selection;
    // Index 1 is B2, the middle curve.
    selection.curves.insert(CurveRef{nSourceId, 1});
    ASSERT_TRUE(moveSelectionToPage(chain.pFirst, selection, target.state));

    // B keeps its place in the chain with B1 and B3; the moved curve becomes a new one-curve
    // record at the end of the target's chain.
    EXPECT_EQ(curveNamesOf(chain.pFirst), (std::vector<std::string>{"A1", "B1,B3", "C1"}));
    EXPECT_EQ(curveNamesOf(target.state.firstRecord()), (std::vector<std::string>{"T1", "B2"}));
    const CRecord& rest = *chain.pFirst->pNext;
    expectSameCurve(rest, 0, *original.pFirst, 0);
    expectSameCurve(rest, 1, *original.pFirst, 2);
    // The record left behind also comes out without the link, like the moved part.
    expectRecordFieldsWithoutLink(rest, *original.pFirst);
    const CRecord& moved = *target.state.firstRecord()->pNext;
    EXPECT_EQ(moved.nCurveCount, 1);
    expectSameCurve(moved, 0, *original.pFirst, 1);
    expectRecordFieldsWithoutLink(moved, *original.pFirst);
}

TEST(PageTransfer, MovingWholeRecordsHandsOverTheRecordsThemselves)
{
    Chain chain;
    chain.append(fullRecord(QStringLiteral("A"), 1));
    chain.append(fullRecord(QStringLiteral("B"), 3));
    chain.append(fullRecord(QStringLiteral("C"), 2));
    CRecord* pA = chain.pFirst;
    CRecord* pC = chain.pFirst->pNext->pNext;
    TargetPage target;

    PageTransferSelection selection;
    // A's only curve selected makes A whole. C's folder makes C whole even though one of its
    // curves is also selected. B is not touched.
    selection.curves.insert(CurveRef{pA->nId, 0});
    selection.folders.insert(pC->nId);
    selection.curves.insert(CurveRef{pC->nId, 1});
    ASSERT_TRUE(moveSelectionToPage(chain.pFirst, selection, target.state));

    EXPECT_EQ(curveNamesOf(chain.pFirst), (std::vector<std::string>{"B1,B2,B3"}));
    // The target gets the very same objects, unlinked from the source and chained in source order
    // with a null tail.
    ASSERT_EQ(target.state.firstRecord(), pA);
    ASSERT_EQ(pA->pNext, pC);
    EXPECT_EQ(pC->pNext, nullptr);
    EXPECT_EQ(pC->strLinkFile, QStringLiteral("links/C.txt")) << "a whole record keeps its link";
    EXPECT_EQ(pC->nLinkType, 2);
    EXPECT_EQ(pC->curveComments[1], QStringLiteral("comment 2"));
}

TEST(PageTransfer, CopyingAWholeRecordMakesItsNamesUniqueOnTheTarget)
{
    Chain chain;
    CRecord* pSource = fullRecord(QStringLiteral("S"), 3);
    // Two equal names within the source record.
    pSource->curveNames = {QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("Y")};
    chain.append(pSource);
    TargetPage target;
    CRecord* pExisting = fullRecord(QStringLiteral("E"), 3);
    pExisting->curveNames = {QStringLiteral("X"), QStringLiteral("X(1)"), QStringLiteral("Y")};
    target.state.appendRecord(pExisting);

    PageTransferSelection selection;
    selection.folders.insert(pSource->nId);
    ASSERT_TRUE(copySelectionToPage(chain.pFirst, selection, target.state));

    EXPECT_EQ(curveNamesOf(chain.pFirst), (std::vector<std::string>{"X,X,Y"})) << "the source is untouched";
    // X and X(1) are already taken on the target, so both source X become X(2); Y is taken too, so
    // it becomes Y(1).
    EXPECT_EQ(curveNamesOf(target.state.firstRecord()), (std::vector<std::string>{"X,X(1),Y", "X(2),X(2),Y(1)"}))
        << "checked against the target as it was, so equal names stay equal";
    const CRecord& copy = *target.state.firstRecord()->pNext;
    // A copy is a new object, and the source record stays in its chain.
    EXPECT_NE(&copy, pSource);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy.curveComments[static_cast<size_t>(i)], pSource->curveComments[static_cast<size_t>(i)]);
    // Even a whole-record copy drops the link, unlike a whole-record move, which keeps it.
    expectRecordFieldsWithoutLink(copy, *pSource);
}

// Unlike a whole-record copy, chosen curves keep their names even though S1 and S3 already exist
// on the target.
TEST(PageTransfer, CopyingChosenCurvesKeepsTheirNamesAndFields)
{
    Chain chain;
    chain.append(fullRecord(QStringLiteral("S"), 3));
    TargetPage target;
    target.state.appendRecord(fullRecord(QStringLiteral("S"), 3));

    PageTransferSelection selection;
    selection.curves.insert(CurveRef{chain.pFirst->nId, 2});
    selection.curves.insert(CurveRef{chain.pFirst->nId, 0});
    // The curves are selected as index 2 and then 0, but the copy holds them in record order, S1
    // then S3.
    ASSERT_TRUE(copySelectionToPage(chain.pFirst, selection, target.state));

    EXPECT_EQ(curveNamesOf(target.state.firstRecord()), (std::vector<std::string>{"S1,S2,S3", "S1,S3"}));
    const CRecord& copy = *target.state.firstRecord()->pNext;
    expectSameCurve(copy, 0, *chain.pFirst, 0);
    expectSameCurve(copy, 1, *chain.pFirst, 2);
    EXPECT_EQ(curveNamesOf(chain.pFirst), (std::vector<std::string>{"S1,S2,S3"}));
}

TEST(PageTransfer, AnEmptySelectionChangesNothing)
{
    Chain chain;
    chain.append(fullRecord(QStringLiteral("A"), 2));
    CRecord* pBefore = chain.pFirst;
    TargetPage target;
    // Both calls report false when nothing is selected and leave both chains as they were.
    EXPECT_FALSE(moveSelectionToPage(chain.pFirst, PageTransferSelection{}, target.state));
    EXPECT_FALSE(copySelectionToPage(chain.pFirst, PageTransferSelection{}, target.state));
    EXPECT_EQ(chain.pFirst, pBefore);
    EXPECT_EQ(target.state.firstRecord(), nullptr);
}

TEST(PageTransfer, ARecordWithoutCurvesGivesNothing)
{
    // A default-constructed record has no curves.
    CRecord empty;
    EXPECT_EQ(newRecordFromCurves(empty, {0, 1}), nullptr);
    Chain chain;
    chain.append(fullRecord(QStringLiteral("A"), 2));
    // On this two-curve record only 0 and 1 are valid, so none of the given indices picks a curve.
    EXPECT_EQ(newRecordFromCurves(*chain.pFirst, {-1, 2, 7}), nullptr) << "indices outside the record";
}

} // namespace
