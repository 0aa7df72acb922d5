/*
 * Checks CRecord: its empty defaults, allocation of nColumns - 1 curves of zeroed points,
 * clearing, curve name and comment access, and the chain helpers that walk pNext. The per-curve
 * fields are reached through CRecord::forEachCurveField, which curveFields wraps into set, holds,
 * same, size and dropLast lambdas, so each field-wide test loops over every field without naming
 * it. seededRecord fills each field of each curve with a value unique to that field and curve via
 * seedOf. expectCurves checks a record against a list of source curve indices or kBlankCurve,
 * taking each blank from a one-curve record made by resizeCurves.
 */
#include "core/record.h"

#include "core/curve_ref.h"
#include "core/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// A record of the given curve names, one point each.
std::unique_ptr<CRecord> recordWithCurves(std::initializer_list<const char*> names)
{
    auto pRec = std::make_unique<CRecord>();
    // allocate counts the abscissa column too, so names.size() + 1 gives one curve per name.
    pRec->allocate(1, static_cast<int>(names.size()) + 1);
    int i = 0;
    for (const char* szName : names)
        pRec->curveNames[static_cast<std::size_t>(i++)] = QString::fromUtf8(szName);
    return pRec;
}

// Sets the settings' default pen width for one test and puts the old one back.
class PenWidthScope {
public:
    // The old width is read before it is replaced, and the destructor puts it back. Later tests
    // therefore see the settings singleton unchanged, even when an assertion returns early.
    explicit PenWidthScope(int nWidth) : nOld(CSettings::instance().defaultPenWidth())
    {
        CSettings::instance().setDefaultPenWidth(nWidth);
    }
    ~PenWidthScope() { CSettings::instance().setDefaultPenWidth(nOld); }

private:
    int nOld;
};

void expectEmpty(const CRecord& rec)
{
    // An empty record has counts of -1, not 0, and file names of "None". A cleared record is
    // checked against these same values.
    EXPECT_EQ(rec.nCurveCount, -1);
    EXPECT_EQ(rec.nPointCount, -1);
    EXPECT_TRUE(rec.curveNames.empty());
    EXPECT_TRUE(rec.curveComments.empty());
    EXPECT_TRUE(rec.ppX.empty());
    EXPECT_TRUE(rec.ppY.empty());
    EXPECT_TRUE(rec.pDamping.empty());
    EXPECT_TRUE(rec.pLineColor.empty());
    EXPECT_TRUE(rec.pSubType.empty());
    EXPECT_EQ(rec.strSourceFile, QStringLiteral("None"));
    EXPECT_EQ(rec.strShortName, QStringLiteral("None"));
    EXPECT_EQ(rec.nImportFormat, -1);
    EXPECT_EQ(rec.pNext, nullptr);
}

// A value of a per-curve field's element type that nSeed tells apart from other seeds.
template <typename T>
T seededValue(int nSeed)
{
    // Each element type gets its own seeded form: text for QString, three floats for per-curve
    // point vectors, and otherwise nSeed cast to T. Floating types also get 0.25 added, so a copy
    // truncated to an integer would differ.
    if constexpr (std::is_same_v<T, QString>)
        return QStringLiteral("text %1").arg(nSeed);
    else if constexpr (std::is_same_v<T, std::vector<float>>)
        return {static_cast<float>(nSeed), static_cast<float>(nSeed) + 0.5f, static_cast<float>(nSeed) + 1.0f};
    else
        return static_cast<T>(nSeed) + static_cast<T>(std::is_floating_point_v<T> ? 0.25 : 0);
}

// One per-curve field, reached without naming it, so that a field added to the list is
// covered by every test below.
struct CurveField {
    // Position in the forEachCurveField order; it feeds seedOf and the scoped trace.
    int nField = 0;
    // True for fields whose blank has the type CRecord::BlankText; completeCurveCount ignores
    // these fields.
    bool bText = false;
    std::function<void(CRecord&, int nCurve, int nSeed)> set;
    std::function<bool(const CRecord&, int nCurve, int nSeed)> holds;
    // Curve nCurve of a holds what curve nOther of b holds.
    std::function<bool(const CRecord& a, int nCurve, const CRecord& b, int nOther)> same;
    std::function<std::size_t(const CRecord&)> size;
    std::function<void(CRecord&)> dropLast;
};

std::vector<CurveField> curveFields()
{
    std::vector<CurveField> fields;
    CRecord::forEachCurveField([&fields](auto pValues, auto blank) {
        using Values = std::remove_reference_t<decltype(std::declval<CRecord&>().*pValues)>;
        using T = typename Values::value_type;
        CurveField field;
        field.nField = static_cast<int>(fields.size());
        // Only the type of the blank argument is used here, to mark the field kind.
        field.bText = std::is_same_v<decltype(blank), CRecord::BlankText>;
        // Each lambda captures the member pointer by value, so it stays usable after
        // forEachCurveField returns.
        field.set = [pValues](CRecord& rec, int nCurve, int nSeed) {
            (rec.*pValues)[static_cast<std::size_t>(nCurve)] = seededValue<T>(nSeed);
        };
        field.holds = [pValues](const CRecord& rec, int nCurve, int nSeed) {
            return (rec.*pValues)[static_cast<std::size_t>(nCurve)] == seededValue<T>(nSeed);
        };
        field.same = [pValues](const CRecord& a, int nCurve, const CRecord& b, int nOther) {
            return (a.*pValues)[static_cast<std::size_t>(nCurve)] == (b.*pValues)[static_cast<std::size_t>(nOther)];
        };
        field.size = [pValues](const CRecord& rec) { return (rec.*pValues).size(); };
        field.dropLast = [pValues](CRecord& rec) { (rec.*pValues).pop_back(); };
        fields.push_back(std::move(field));
    });
    return fields;
}

// Distinct for every field and curve, so that a value copied into the wrong field or from the
// wrong curve shows.
int seedOf(const CurveField& field, int nCurve)
{
    // Field 2 of curve 1 gets 2002. Two seeds would collide only if there were 1000 fields or
    // more.
    return 1000 * (nCurve + 1) + field.nField;
}

// A record of nCurves curves of three points, every per-curve field seeded.
std::unique_ptr<CRecord> seededRecord(int nCurves)
{
    auto pRec = std::make_unique<CRecord>(CRecord::kAccelerograms);
    // Three points and nCurves + 1 columns give nCurves curves to seed.
    pRec->allocate(3, nCurves + 1);
    for (const CurveField& field : curveFields())
        for (int c = 0; c < nCurves; ++c)
            field.set(*pRec, c, seedOf(field, c));
    return pRec;
}

// Stands for a blank curve in expectCurves.
constexpr int kBlankCurve = -1;

// rec has these curves, in order, in every per-curve field: each a curve of a seededRecord, or
// a blank curve of rec's point count.
void expectCurves(const CRecord& rec, const std::vector<int>& curves)
{
    // A blank curve is whatever resizeCurves puts into a new slot at the same point count, so the
    // comparison follows the record's own defaults rather than values written here.
    CRecord blank;
    blank.nPointCount = rec.nPointCount;
    blank.resizeCurves(1);
    EXPECT_EQ(rec.nCurveCount, static_cast<int>(curves.size()));
    for (const CurveField& field : curveFields()) {
        SCOPED_TRACE(field.nField);
        // ASSERT stops checking this field on a size mismatch, since the index loop would
        // otherwise read past the field's end.
        ASSERT_EQ(field.size(rec), curves.size());
        for (std::size_t k = 0; k < curves.size(); ++k) {
            SCOPED_TRACE(k);
            if (curves[k] == kBlankCurve)
                EXPECT_TRUE(field.same(rec, static_cast<int>(k), blank, 0));
            else
                EXPECT_TRUE(field.holds(rec, static_cast<int>(k), seedOf(field, curves[k])));
        }
    }
}

} // namespace

TEST(Record, NewRecordIsEmptyWithDefaults)
{
    const CRecord plain;
    const CRecord accels(CRecord::kAccelerograms);
    // Both constructors leave the record empty; the only difference is nKind, 0 for the default
    // and 1 for kAccelerograms.
    for (const CRecord* pRec : {&plain, &accels}) {
        expectEmpty(*pRec);
        EXPECT_EQ(pRec->nUnitIndex, 0);
        EXPECT_EQ(pRec->nLinkType, 0);
        EXPECT_EQ(pRec->tSourceTime, 0);
        EXPECT_TRUE(pRec->strLinkFile.isEmpty());
    }
    EXPECT_EQ(plain.nKind, 0);
    EXPECT_EQ(accels.nKind, 1);
}

TEST(Record, IdsAreUniqueAndNeverReused)
{
    std::set<std::uint64_t> ids;
    std::uint64_t nLast = 0;
    // Each new id is nonzero and larger than the one before, and all 100 differ, even though each
    // record is destroyed at the end of its iteration.
    for (int i = 0; i < 100; ++i) {
        auto pRec = std::make_unique<CRecord>();
        EXPECT_NE(pRec->nId, 0u);
        EXPECT_GT(pRec->nId, nLast);
        nLast = pRec->nId;
        ids.insert(pRec->nId);
    }
    EXPECT_EQ(ids.size(), 100u);
    CRecord rec;
    const std::uint64_t nId = rec.nId;
    rec.allocate(5, 2);
    // clear must keep nId, because curve references are built from it.
    rec.clear();
    EXPECT_EQ(rec.nId, nId);
}

TEST(Record, AllocateWithOneColumnOrLessChangesNothing)
{
    // One column is only the abscissa, so it gives no curves. 0 and -3 are refused as well, and
    // the record stays as expectEmpty describes.
    for (int nColumns : {1, 0, -3}) {
        SCOPED_TRACE(nColumns);
        CRecord rec;
        rec.allocate(100, nColumns);
        expectEmpty(rec);
    }
}

TEST(Record, AllocateGivesColumnsMinusOneCurvesWithDefaults)
{
    // A width of 4 shows that pLineWidth takes the settings default rather than a fixed value.
    const PenWidthScope pen(4);
    CRecord rec;
    rec.allocate(100, 4);
    ASSERT_EQ(rec.nCurveCount, 3);
    EXPECT_EQ(rec.nPointCount, 100);
    ASSERT_EQ(rec.curveNames.size(), 3u);
    ASSERT_EQ(rec.curveComments.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rec.pDamping[i], -1.0f);
        EXPECT_EQ(rec.pMarkerSize[i], 3);
        EXPECT_EQ(rec.pVisible[i], 0);
        EXPECT_EQ(rec.pActive[i], 1);
        // -FLT_MAX is the unset-ZPA marker, which the units tests expect to survive conversion.
        EXPECT_EQ(rec.pZpa[i], -FLT_MAX);
        EXPECT_EQ(rec.pQuantity[i], 0);
        EXPECT_EQ(rec.pSubType[i], 0);
        EXPECT_EQ(rec.pMarkerStyle[i], 0);
        EXPECT_EQ(rec.pLineDash[i], 0);
        EXPECT_EQ(rec.pLineWidth[i], 4);
        EXPECT_EQ(rec.pNumPoints[i], 100);
        EXPECT_TRUE(rec.curveName(i).isEmpty());
        EXPECT_TRUE(rec.curveComment(i).isEmpty());
        ASSERT_EQ(rec.ppX[i].size(), 100u);
        ASSERT_EQ(rec.ppY[i].size(), 100u);
        // Values left to the creator start at zero.
        EXPECT_EQ(rec.ppX[i][99], 0.0f);
        EXPECT_EQ(rec.ppY[i][0], 0.0f);
        EXPECT_EQ(rec.pLineColor[i], 0u);
        EXPECT_EQ(rec.pFreqMaximum[i], 0.0f);
    }
    // Every curve has its own buffers.
    rec.ppX[0][5] = 1.5f;
    EXPECT_EQ(rec.ppX[1][5], 0.0f);
    EXPECT_EQ(rec.ppY[0][5], 0.0f);
}

// A record allocated again, larger, smaller or as large, shows none of its old points: every
// point in use reads zero until its creator writes it.
TEST(Record, AllocateAgainGivesOnlyZeroPoints)
{
    struct Case {
        const char* pName;
        int nFirstPoints, nFirstColumns;
        int nPoints, nColumns;
    };
    const Case cases[] = {
        {"same size", 40000, 3, 40000, 3},
        {"more points and curves", 100, 2, 40000, 4},
        {"fewer points and curves", 40000, 4, 100, 2},
        {"no points", 10, 3, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pName);
        CRecord rec;
        rec.allocate(c.nFirstPoints, c.nFirstColumns);
        // Old points are filled with 7.5, so any old value left after the second allocate would
        // show as nonzero.
        for (std::vector<std::vector<float>>* pPoints : {&rec.ppX, &rec.ppY})
            for (std::vector<float>& values : *pPoints)
                std::fill(values.begin(), values.end(), 7.5f);

        rec.allocate(c.nPoints, c.nColumns);

        // Each case must end with nColumns - 1 curves, each holding exactly nPoints zeros in both
        // ppX and ppY.
        ASSERT_EQ(rec.nCurveCount, c.nColumns - 1);
        for (std::vector<std::vector<float>>* pPoints : {&rec.ppX, &rec.ppY}) {
            ASSERT_EQ(pPoints->size(), static_cast<std::size_t>(c.nColumns - 1));
            for (const std::vector<float>& values : *pPoints) {
                ASSERT_EQ(values.size(), static_cast<std::size_t>(c.nPoints));
                EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](float v) { return v == 0.0f; }));
            }
        }
    }
}

TEST(Record, AllocateWithNegativePointCountLeavesRecordEmpty)
{
    CRecord rec;
    // A negative point count is refused even when the column count is valid.
    rec.allocate(-5, 3);
    expectEmpty(rec);
}

TEST(Record, AllocateWithZeroPointsGivesEmptyCurves)
{
    CRecord rec;
    rec.allocate(0, 2);
    EXPECT_EQ(rec.nCurveCount, 1);
    EXPECT_EQ(rec.nPointCount, 0);
    // Zero points still give a curve, with empty point vectors.
    EXPECT_TRUE(rec.ppX[0].empty());
}

TEST(Record, ClearInsideAChainResetsLinkAndKeepsKindAndLink)
{
    CRecord first;
    CRecord middle(CRecord::kAccelerograms);
    CRecord last;
    first.pNext = &middle;
    middle.pNext = &last;
    middle.allocate(10, 3);
    middle.strSourceFile = QStringLiteral("a.dat");
    middle.strShortName = QStringLiteral("a");
    middle.nImportFormat = 2;
    middle.nUnitIndex = 2;
    middle.tSourceTime = 1234567890;
    middle.strLinkFile = QStringLiteral("links/a.dat");
    middle.nLinkType = 1;

    // clear sets this record's own pNext to null, which expectEmpty checks, while the previous
    // record still points here. It keeps nKind, nUnitIndex, tSourceTime and the link fields.
    middle.clear();
    expectEmpty(middle);
    EXPECT_EQ(first.pNext, &middle);
    EXPECT_EQ(middle.nKind, 1);
    EXPECT_EQ(middle.nUnitIndex, 2);
    EXPECT_EQ(middle.tSourceTime, 1234567890);
    EXPECT_EQ(middle.strLinkFile, QStringLiteral("links/a.dat"));
    EXPECT_EQ(middle.nLinkType, 1);

    // The record can be allocated again.
    middle.allocate(4, 2);
    EXPECT_EQ(middle.nCurveCount, 1);
}

TEST(Record, CurveNameAndCommentOutOfRangeAreEmpty)
{
    auto pRec = recordWithCurves({"A", "B"});
    pRec->setCurveComment(1, QStringLiteral("second"));
    struct Case {
        int nIndex;
        const char* szName;
        const char* szComment;
    };
    // Indexes -1 and 2 lie outside the two curves and read as empty; a default record with no
    // curves reads empty too.
    const Case cases[] = {{-1, "", ""}, {0, "A", ""}, {1, "B", "second"}, {2, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nIndex);
        EXPECT_EQ(pRec->curveName(c.nIndex), QString::fromUtf8(c.szName));
        EXPECT_EQ(pRec->curveComment(c.nIndex), QString::fromUtf8(c.szComment));
    }
    EXPECT_TRUE(CRecord().curveName(0).isEmpty());
}

TEST(Record, SettingCommentOutOfRangeThrowsTheIndexMessage)
{
    auto pRec = recordWithCurves({"A", "B"});
    for (int nIndex : {-1, 2}) {
        SCOPED_TRACE(nIndex);
        try {
            pRec->setCurveComment(nIndex, QStringLiteral("x"));
            FAIL() << "no exception";
        } catch (const std::exception& e) {
            // The message is compared word for word. A refused set must also leave the existing
            // comments untouched, which the check after the loop confirms.
            EXPECT_EQ(std::string(e.what()), "Invalid index of comments vector");
        }
    }
    EXPECT_TRUE(pRec->curveComment(1).isEmpty());
}

TEST(Record, HasCurveNameIsCaseSensitive)
{
    // The Cyrillic names check that case is compared for non-ASCII letters as well.
    auto pRec = recordWithCurves({"Env", "Модель"});
    EXPECT_TRUE(pRec->hasCurveName(QStringLiteral("Env")));
    EXPECT_FALSE(pRec->hasCurveName(QStringLiteral("ENV")));
    EXPECT_TRUE(pRec->hasCurveName(QString::fromUtf8("Модель")));
    EXPECT_FALSE(pRec->hasCurveName(QString::fromUtf8("модель")));
}

TEST(Record, MakeUniqueCurveNameNumbersFromTheGivenName)
{
    struct Case {
        const char* szName;
        std::vector<std::vector<const char*>> chain;
        const char* szExpected;
    };
    // A name no curve in the chain holds comes back unchanged; otherwise Name(1), Name(2) and so
    // on are tried across every record. S, S(1), S(3) and S(2) spread over three records give
    // S(4). With Envelope(2) and Envelope taken, Envelope(1) is free. ENV does not block Env, and
    // a null chain returns the name as given.
    const Case cases[] = {
        {"free name comes back unchanged", {{"A", "B"}}, "free name comes back unchanged"},
        {"Envelope", {{"Envelope", "Envelope(1)"}}, "Envelope(2)"},
        {"Envelope", {{"Envelope(1)"}}, "Envelope"},
        {"Envelope", {{"Envelope(1)"}, {"X"}, {"Envelope"}}, "Envelope(2)"},
        {"Envelope", {{"Envelope(2)"}, {"Envelope"}}, "Envelope(1)"},
        {"Env", {{"ENV"}}, "Env"},
        {"S", {{"S(1)", "S"}, {"S(3)"}, {"S(2)"}}, "S(4)"},
        {"Empty chain", {}, "Empty chain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        std::vector<std::unique_ptr<CRecord>> records;
        for (const auto& names : c.chain) {
            auto pRec = std::make_unique<CRecord>();
            pRec->allocate(1, static_cast<int>(names.size()) + 1);
            for (std::size_t i = 0; i < names.size(); ++i)
                pRec->curveNames[i] = QString::fromUtf8(names[i]);
            // Records are chained in case order; the unique_ptrs own them and pNext only links
            // them.
            if (!records.empty())
                records.back()->pNext = pRec.get();
            records.push_back(std::move(pRec));
        }
        const CRecord* pFirst = records.empty() ? nullptr : records.front().get();
        EXPECT_EQ(makeUniqueCurveName(QString::fromUtf8(c.szName), pFirst), QString::fromUtf8(c.szExpected));
    }
}

TEST(Record, FindCurveByNameReturnsFirstMatchInChainOrder)
{
    auto pA = recordWithCurves({"x", "y"});
    auto pB = recordWithCurves({"z", "y", "y"});
    auto pC = recordWithCurves({"z"});
    pA->pNext = pB.get();
    pB->pNext = pC.get();

    // nIndex starts at 99 so the test sees it overwritten, with -1 written when nothing is found.
    int nIndex = 99;
    EXPECT_EQ(findCurveByName(QStringLiteral("y"), pA.get(), nIndex), pA.get());
    EXPECT_EQ(nIndex, 1);
    // "z" is in both pB and pC, and the first match in chain order wins.
    EXPECT_EQ(findCurveByName(QStringLiteral("z"), pA.get(), nIndex), pB.get());
    EXPECT_EQ(nIndex, 0);
    // Starting from pB skips pA, and the first "y" of pB is at index 1.
    EXPECT_EQ(findCurveByName(QStringLiteral("y"), pB.get(), nIndex), pB.get());
    EXPECT_EQ(nIndex, 1);
    EXPECT_EQ(findCurveByName(QStringLiteral("Y"), pA.get(), nIndex), nullptr);
    EXPECT_EQ(nIndex, -1);
    nIndex = 99;
    EXPECT_EQ(findCurveByName(QStringLiteral("x"), static_cast<CRecord*>(nullptr), nIndex), nullptr);
    EXPECT_EQ(nIndex, -1);
}

TEST(Record, FindRecordByIdWalksTheChain)
{
    auto pA = recordWithCurves({"a"});
    auto pB = recordWithCurves({"b"});
    pA->pNext = pB.get();
    EXPECT_EQ(findRecordById(pA.get(), pB->nId), pB.get());
    EXPECT_EQ(findRecordById(pA.get(), pA->nId), pA.get());
    // The search only walks forward, so pA cannot be found from pB.
    EXPECT_EQ(findRecordById(pB.get(), pA->nId), nullptr);
    EXPECT_EQ(findRecordById(static_cast<CRecord*>(nullptr), pA->nId), nullptr);
}

TEST(Record, DeleteRecordChainFreesEveryRecord)
{
    // liveCount is compared as a difference, so records still alive from other tests do not
    // matter.
    const std::ptrdiff_t nLiveBefore = CRecord::liveCount();
    CRecord* pFirst = new CRecord();
    pFirst->allocate(10, 3);
    pFirst->pNext = new CRecord(CRecord::kAccelerograms);
    pFirst->pNext->pNext = new CRecord();
    ASSERT_EQ(CRecord::liveCount(), nLiveBefore + 3);

    deleteRecordChain(pFirst);
    EXPECT_EQ(CRecord::liveCount(), nLiveBefore);
    // A null chain is accepted and frees nothing.
    deleteRecordChain(nullptr);
    EXPECT_EQ(CRecord::liveCount(), nLiveBefore);
}

TEST(RecordCurveFields, AppendCurveFromCopiesEveryField)
{
    const auto pSource = seededRecord(3);
    CRecord target;

    // Appending source curve 2 and then curve 0 to an empty target must give those curves in that
    // order, with every field copied.
    EXPECT_TRUE(target.appendCurveFrom(*pSource, 2));
    EXPECT_TRUE(target.appendCurveFrom(*pSource, 0));

    expectCurves(target, {2, 0});
}

TEST(RecordCurveFields, AppendCurveFromGivesAFieldTheSourceLacksItsBlank)
{
    CRecord blank;
    blank.nPointCount = 3;
    blank.resizeCurves(1);
    const std::vector<CurveField> fields = curveFields();
    for (const CurveField& lacking : fields) {
        SCOPED_TRACE(lacking.nField);
        const auto pSource = seededRecord(2);
        // Dropping the last entry of one field leaves source curve 1 missing there.
        // appendCurveFrom then returns false, yet still appends the curve: it fills that field
        // with the blank and copies the rest.
        lacking.dropLast(*pSource);
        CRecord target;
        // The target takes the source's point count so that its blank matches the one built above
        // with 3 points.
        target.nPointCount = pSource->nPointCount;

        EXPECT_FALSE(target.appendCurveFrom(*pSource, 1));

        EXPECT_EQ(target.nCurveCount, 1);
        for (const CurveField& field : fields) {
            SCOPED_TRACE(field.nField);
            ASSERT_EQ(field.size(target), 1u);
            if (field.nField == lacking.nField)
                EXPECT_TRUE(field.same(target, 0, blank, 0));
            else
                EXPECT_TRUE(field.holds(target, 0, seedOf(field, 1)));
        }
    }
}

TEST(RecordCurveFields, EraseCurveRemovesTheCurveFromEveryField)
{
    const auto pRec = seededRecord(3);

    // Erasing the middle curve of three leaves curves 0 and 2 in every field.
    EXPECT_TRUE(pRec->eraseCurve(1));

    expectCurves(*pRec, {0, 2});
}

TEST(RecordCurveFields, EraseCurveOutsideTheCurvesChangesNothing)
{
    struct Case {
        const char* szName;
        int nCurve;
    };
    // With two curves, -1 and 2 are both outside; each call returns false and leaves every field
    // as seeded.
    const Case cases[] = {{"negative", -1}, {"one past the last", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const auto pRec = seededRecord(2);

        EXPECT_FALSE(pRec->eraseCurve(c.nCurve));

        expectCurves(*pRec, {0, 1});
    }
}

TEST(RecordCurveFields, ResizeCurvesKeepsTheCurvesBelowTheNewCount)
{
    const auto pRec = seededRecord(3);

    // Shrinking to 2 drops curve 2 for good; growing to 4 adds blank curves rather than bringing
    // it back.
    pRec->resizeCurves(2);
    pRec->resizeCurves(4);

    expectCurves(*pRec, {0, 1, kBlankCurve, kBlankCurve});
}

TEST(RecordCurveFields, CompleteCurveCountIsBoundByEveryFieldButTheTexts)
{
    for (const CurveField& field : curveFields()) {
        SCOPED_TRACE(field.nField);
        const auto pRec = seededRecord(3);
        field.dropLast(*pRec);
        // completeCurveCount is bounded by the non-text fields: a short text field still gives 3,
        // while any other short field gives 2.
        EXPECT_EQ(pRec->completeCurveCount(), field.bText ? 3 : 2);
    }
    const auto pFewerCounted = seededRecord(3);
    // Lowering nCurveCount alone also lowers the count, so the result is capped by it as well.
    pFewerCounted->nCurveCount = 2;
    EXPECT_EQ(pFewerCounted->completeCurveCount(), 2);
    EXPECT_EQ(seededRecord(3)->completeCurveCount(), 3);
    EXPECT_EQ(CRecord().completeCurveCount(), 0);
}

TEST(CurveRef, NamesACurveByRecordIdAndIndex)
{
    CRecord rec;
    // A CurveRef pairs a record id with a curve index. A default ref or index -1 is invalid, and
    // equal refs hash equally.
    const CurveRef ref{rec.nId, 1};
    EXPECT_TRUE(ref.isValid());
    EXPECT_FALSE(CurveRef().isValid());
    EXPECT_FALSE((CurveRef{rec.nId, -1}).isValid());
    EXPECT_EQ(ref, (CurveRef{rec.nId, 1}));
    EXPECT_NE(ref, (CurveRef{rec.nId, 0}));
    EXPECT_EQ(std::hash<CurveRef>()(ref), std::hash<CurveRef>()(CurveRef{rec.nId, 1}));

    // Each selection entry holds a ref and an optional folder carrying its text.
    const CurveSelection selection{{ref, CurveFolder{rec.nId, QStringLiteral("Folder")}}, {CurveRef{rec.nId, 0}, std::nullopt}};
    EXPECT_EQ(selection[0].folder->strText, QStringLiteral("Folder"));
    EXPECT_FALSE(selection[1].folder.has_value());
}
