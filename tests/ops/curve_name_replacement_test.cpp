/*
 * Tests replaceNames, which replaces text in curve names across a chosen scope (active page,
 * selected curves or all pages), limited by record type and by exact or any case. The TwoPages
 * fixture builds a document whose current page differs from one stored page, so each case can
 * check both pages. Every case builds a fresh fixture, because replaceNames edits the names in
 * place.
 */
#include "ops/curve_name_replacement.h"

#include "core/page_list.h"
#include "core/record.h"
#include "core/record_units.h"
#include "core/tremor_doc.h"

#include "support/test_records.h"

#include <QStringList>

#include <utility>

#include <gtest/gtest.h>

namespace {

// Two pages: the first stored with one spectrum, the second current in the document with a
// folder of two spectra, an accelerogram and a spectrum with a Cyrillic name.
struct TwoPages {
    // The first record is appended while the document is still empty; appendNewPage then stores it
    // as page 0 and leaves the document current for the records added after it.
    TwoPages()
    {
        testsupport::appendRecord(doc, testsupport::makeCurveRecord(CRecord::kSpectra, QStringLiteral("acc one"), {{1, 1}}));
        pages.appendNewPage(doc, nullptr);
        // The folder record holds two one-point curves; their names are set after it is made.
        pFolder = testsupport::makeRecord(CRecord::kSpectra, {{{1}, {1}}, {{1}, {1}}});
        pFolder->curveNames = {QStringLiteral("ACC east"), QStringLiteral("Acc north")};
        pAccel = testsupport::accelerogramRecord(QStringLiteral("acc up"), {1.0f, 2.0f}, 0.01f);
        testsupport::appendRecord(doc, pFolder);
        testsupport::appendRecord(doc, pAccel);
        testsupport::appendRecord(doc, testsupport::makeCurveRecord(CRecord::kSpectra, QStringLiteral("ЁЛКА acc"), {{1, 1}}));
    }
    ~TwoPages() { doc.SetModifiedFlag(false); }

    // Names on the current page, read from the document's chain.
    QStringList currentNames() const { return namesOf(doc.pFirstRecord); }
    // Names on the stored page 0, which replaceNames reaches only when the scope covers all pages.
    QStringList otherNames() const { return namesOf(pages.pageState(0)->firstRecord()); }

    // Flattens the names in chain order, each record's curves by index, so the lists compare in a
    // fixed order; an empty chain gives an empty list.
    static QStringList namesOf(const CRecord* pFirst)
    {
        QStringList names;
        for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
            for (int c = 0; c < p->nCurveCount; ++c)
                names << p->curveName(c);
        return names;
    }

    CTremorDoc doc;
    CPageList pages;
    CRecord* pFolder = nullptr;
    CRecord* pAccel = nullptr;
};

TEST(CurveNameReplacement, RenamesByScopeRecordTypeAndCase)
{
    // The current page's names before any replacement, expected whenever a case should change
    // nothing.
    const QStringList unchanged{"ACC east", "Acc north", "acc up", "ЁЛКА acc"};
    struct Case {
        const char* szName;
        const char* szFind;
        int nRecordType;
        // Judging by the case names, 0 is the active page, 1 the selected curves and 2 all pages;
        // 3 is outside the accepted scopes.
        int nScope;
        bool bCaseInsensitive;
        bool bSelect;
        QStringList current;
        QStringList other;
    };
    // Any case folds only A to Z: "acc" then matches "ACC" and "Acc", and the text after the match
    // keeps its own case, while "ёлка" does not match "ЁЛКА".
    const Case cases[] = {
        {"active page, exact case", "acc", kReplaceInAnyRecord, 0, false, false,
         {"ACC east", "Acc north", "X up", "ЁЛКА X"}, {"acc one"}},
        {"active page, any case; the other letters keep theirs", "acc", kReplaceInAnyRecord, 0, true, false,
         {"X east", "X north", "X up", "ЁЛКА X"}, {"acc one"}},
        {"spectra only leave the accelerogram", "acc", kReplaceInSpectra, 0, true, false,
         {"X east", "X north", "acc up", "ЁЛКА X"}, {"acc one"}},
        {"accelerograms only", "acc", kReplaceInAccelerograms, 0, true, false,
         {"ACC east", "Acc north", "X up", "ЁЛКА acc"}, {"acc one"}},
        {"selected curves only, found by id", "acc", kReplaceInAnyRecord, 1, true, true,
         {"ACC east", "X north", "X up", "ЁЛКА acc"}, {"acc one"}},
        {"selected records with nothing selected", "acc", kReplaceInAnyRecord, 1, true, false, unchanged, {"acc one"}},
        {"all pages, the stored one too", "acc", kReplaceInAnyRecord, 2, true, false,
         {"X east", "X north", "X up", "ЁЛКА X"}, {"X one"}},
        {"all pages, spectra only, exact case", "acc", kReplaceInSpectra, 2, false, false,
         {"ACC east", "Acc north", "acc up", "ЁЛКА X"}, {"X one"}},
        {"a scope out of range", "acc", kReplaceInAnyRecord, 3, true, false, unchanged, {"acc one"}},
        {"any case matches only A to Z: Cyrillic letters must match exactly", "ёлка", kReplaceInAnyRecord, 0, true,
         false, unchanged, {"acc one"}},
        {"any case with the Cyrillic letters as written", "ЁЛКА", kReplaceInAnyRecord, 0, true, false,
         {"ACC east", "Acc north", "acc up", "X acc"}, {"acc one"}},
        {"exact case keeps Cyrillic case", "ёлка", kReplaceInAnyRecord, 0, false, false, unchanged, {"acc one"}},
        {"an empty find text replaces nothing", "", kReplaceInAnyRecord, 2, true, false, unchanged, {"acc one"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        TwoPages project;
        CurveSelection selection;
        // Selects curve 1 of the folder, with its folder entry, and curve 0 of the accelerogram
        // without one; the expected "ACC east" staying unchanged shows that curves are matched by
        // record id and curve index, not by record alone.
        if (c.bSelect)
            selection = {{CurveRef{project.pFolder->nId, 1}, CurveFolder{project.pFolder->nId, QString()}},
                         {CurveRef{project.pAccel->nId, 0}, std::nullopt}};
        const ReplaceNamesParams params{QString::fromUtf8(c.szFind), QStringLiteral("X"), c.nRecordType, c.nScope,
                                        c.bCaseInsensitive};

        replaceNames(project.doc.pFirstRecord, project.pages, params, selection);

        EXPECT_EQ(project.currentNames(), c.current);
        EXPECT_EQ(project.otherNames(), c.other);
    }
}

TEST(CurveNameReplacement, AllPagesRenamesTheCurrentPageOnceWhenItsEntryIsStored)
{
    TwoPages project;
    // Stores the current page into the page list too, so an all-pages pass could reach the same
    // records twice.
    project.pages.storeCurrentPage(project.doc, nullptr);
    ASSERT_TRUE(project.pages.isCurrentPageStored());

    replaceNames(project.doc.pFirstRecord, project.pages,
                 ReplaceNamesParams{QStringLiteral("up"), QStringLiteral("up up"), kReplaceInAnyRecord,
                                    ReplaceNamesParams::kAllPages, false},
                 {});

    // Applied twice, "up" to "up up" would give "acc up up up up"; one pass gives "acc up up".
    EXPECT_EQ(project.pAccel->curveName(0), QStringLiteral("acc up up"));
}

TEST(CurveNameReplacement, TwoReplacementsInARowChainTheirTexts)
{
    TwoPages project;
    // The second find text "WEST" matches, in any case, only the "west" written by the first call,
    // so the two calls must run in order on the same names.
    for (const auto& [szFind, szReplace] : {std::pair{"east", "west"}, std::pair{"WEST", "south"}}) {
        replaceNames(project.doc.pFirstRecord, project.pages,
                     ReplaceNamesParams{QString::fromUtf8(szFind), QString::fromUtf8(szReplace), kReplaceInAnyRecord,
                                        ReplaceNamesParams::kActivePage, true},
                     {});
    }
    EXPECT_EQ(project.pFolder->curveName(0), QStringLiteral("ACC south"));
}

} // namespace
