/*
 * Checks applyRecordFilter, which sets the pVisible flags of the curves in a chain of records from
 * a RecordFilter (damping switch, name switch, damping value, name fragment, scope) and returns
 * how many curves it shows. The fixture builds one page of a two-curve folder and four single
 * records. shownNames reads the flags back in chain order, so each case checks the flags and the
 * returned count together.
 */
#include "ops/record_filter.h"

#include "core/record.h"
#include "ops_test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A page of every kind the filter tells apart: a folder of two spectra, single spectra of 5 %,
// of a damping one float step above 0.5 and without a damping value, and an accelerogram that
// carries a damping of 5.
class RecordFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder's curves carry dampings 5 and 2, so a damping-5 filter shows "SA east" but
        // not "SA north".
        CRecord* pFolder = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}, {{1, 2}, {1, 1}}});
        pFolder->curveNames = {QStringLiteral("SA east"), QStringLiteral("SA north")};
        pFolder->pDamping = {5.0f, 2.0f};
        pFirst = chain.add(pFolder);
        addSingle(CRecord::kSpectra, QStringLiteral("sa up"), 5.0f);
        // One float step above 0.5 is well within FLT_EPSILON of 0.5, so a 0.5 filter must take it
        // as equal.
        addSingle(CRecord::kSpectra, QStringLiteral("SA half"), std::nextafter(0.5f, 1.0f));
        addSingle(CRecord::kAccelerograms, QStringLiteral("SA acc"), 5.0f);
        // NaN stands here for a curve without a damping value.
        addSingle(CRecord::kSpectra, QStringLiteral("SA nan"), std::numeric_limits<float>::quiet_NaN());
    }

    void addSingle(int nKind, const QString& strName, float fDamping)
    {
        // A one-curve record; the name and damping go into that curve's slot before it joins the
        // chain.
        CRecord* pRecord = testsupport::makeRecord(nKind, {{{1, 2}, {1, 1}}});
        pRecord->curveNames[0] = strName;
        pRecord->pDamping[0] = fDamping;
        chain.add(pRecord);
    }

    QStringList shownNames() const
    {
        // Walks pNext from pFirst and lists the visible curve names in chain order, then curve
        // order; the expected lists follow that order.
        QStringList names;
        for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
            for (int c = 0; c < p->nCurveCount; ++c)
                if (p->pVisible[static_cast<std::size_t>(c)] != 0)
                    names << p->curveName(c);
        return names;
    }

    opstest::RecordChain chain;
    CRecord* pFirst = nullptr;
};

TEST_F(RecordFilterTest, ShowsExactlyTheCurvesThatPassAndHidesTheRest)
{
    struct Case {
        const char* szName;
        int bUseDamping;
        int bUseName;
        double dDamping;
        const char* szFragment;
        int nScope;
        QStringList shown;
    };
    // nScope 0 puts every record in scope, 1 only folders, 2 only records outside folders, and 3
    // none. The name match is case-sensitive, so "SA" misses "sa up". The accelerogram fails the
    // damping filter alone, yet passes when the name filter is on too.
    const Case cases[] = {
        {"both filters off hide every curve", 0, 0, 5.0, "SA", 0, {}},
        {"name filter with an empty fragment hides every curve", 0, 1, 5.0, "", 0, {}},
        {"damping alone shows the spectra of that damping, not the accelerogram", 1, 0, 5.0, "SA", 0,
         {"SA east", "sa up"}},
        {"an empty fragment leaves the damping filter alone", 1, 1, 5.0, "", 0, {"SA east", "sa up"}},
        {"damping and fragment: both must match, an accelerogram too", 1, 1, 5.0, "SA", 0, {"SA east", "SA acc"}},
        {"a damping within FLT_EPSILON counts as equal", 1, 0, 0.5, "", 0, {"SA half"}},
        {"the name search is case-sensitive", 0, 1, 5.0, "sa", 0, {"sa up"}},
        {"only inside folders", 0, 1, 5.0, "SA", 1, {"SA east", "SA north"}},
        {"only outside folders hides every folder curve", 0, 1, 5.0, "SA", 2, {"SA half", "SA acc", "SA nan"}},
        {"a scope out of range puts no record in scope", 0, 1, 5.0, "SA", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const RecordFilter filter{c.bUseDamping, c.bUseName, c.dDamping, QString::fromUtf8(c.szFragment), c.nScope};

        const int nShown = applyRecordFilter(pFirst, filter);

        EXPECT_EQ(shownNames(), c.shown);
        // The returned count must equal the number of curves left visible.
        EXPECT_EQ(nShown, c.shown.size());
    }
}

TEST_F(RecordFilterTest, ACurveWithoutADampingValueNeverMatchesOne)
{
    // Whatever damping is asked, 0, 5 or NaN, the NaN curve fails; its name contains "nan", so
    // only the damping test can hide it.
    for (const double dDamping : {0.0, 5.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(dDamping);
        (void)applyRecordFilter(pFirst, RecordFilter{1, 1, dDamping, QStringLiteral("nan"), 0});
        EXPECT_TRUE(shownNames().isEmpty());
    }
}

TEST_F(RecordFilterTest, ARecordWithShortPerCurveArraysIsReadOnlyWithinThem)
{
    // Two curves but one name and one damping, so the per-curve arrays cover curve 0 only.
    CRecord* pShort = testsupport::makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 1}}, {{1, 2}, {1, 1}}});
    pShort->curveNames = {QStringLiteral("SA short")};
    pShort->pDamping = {5.0f};
    chain.add(pShort);

    (void)applyRecordFilter(pFirst, RecordFilter{1, 1, 5.0, QStringLiteral("SA"), 0});

    // Filtering on "short" keeps just this record's names: curve 0 passes and curve 1 stays
    // hidden.
    EXPECT_EQ(shownNames().filter(QStringLiteral("short")), QStringList{QStringLiteral("SA short")});
    EXPECT_EQ(pShort->pVisible[1], 0);
}

} // namespace
