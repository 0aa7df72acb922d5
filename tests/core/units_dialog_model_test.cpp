/*
 * Tests CUnitsDialogModel against a small unit table. Before each test the fixture writes
 * kUnitFile into a temporary directory and loads it into a CUnits. Each test builds a model on
 * that table with a language index and a signal type, then checks which units it offers, whether
 * it can be confirmed, and what accept() stores. Static helpers are checked on their own: unit
 * counts and names per quantity kind, and the amount the dialog shrinks for the buttons it hides.
 */
#include "core/units.h"
#include "core/units_dialog_model.h"

#include "support/unit_tables_scope.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Acceleration has seven units (more than the dialog's five buttons), velocity two and
// displacement three.
const char* const kUnitFile = "$UNIT_ACC m/sec2 м/сек2 1\n"
                              "$UNIT_ACC g g 0.1019\n"
                              "$UNIT_ACC cm/sec2 см/сек2 100\n"
                              "$UNIT_ACC mm/sec2 мм/сек2 1000\n"
                              "$UNIT_ACC ft/sec2 фут/сек2 3.28\n"
                              "$UNIT_ACC in/sec2 дюйм/сек2 39.37\n"
                              "$UNIT_ACC gal гал 100\n"
                              "$UNIT_VEL m/sec м/сек 1\n"
                              "$UNIT_VEL cm/sec см/сек 100\n"
                              "$UNIT_DSP m м 1\n"
                              "$UNIT_DSP cm см 100\n"
                              "$UNIT_DSP mm мм 1000\n"
                              "$UNIT_FRQ Hz Гц 1\n"
                              "$UNIT_PRD sec сек 1\n"
                              "$UNIT_TME sec сек 1\n";

// Each test gets a fresh directory and table. An ASSERT failing in SetUp stops the test before its
// body runs, so no test works on a half-loaded table.
class UnitsDialogModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tempDir.isValid());
        ASSERT_TRUE(testsupport::loadUnitFile(units, tempDir, QString::fromUtf8(kUnitFile)));
    }

    QTemporaryDir tempDir;
    CUnits units;
};

TEST_F(UnitsDialogModelTest, OffersTheUnitsOfTheChosenSignalTypeUpToFive)
{
    struct Case {
        const char* szName;
        int nType;
        int nLanguage;
        QStringList expected;
    };
    // Type 0 is acceleration, 1 velocity and 2 displacement. Language 1 gives the English names
    // and 0 the Russian ones. The file's sec2 comes back as sec², so the expected names differ
    // from the file's text.
    const Case cases[] = {
        {"acceleration, seven units: the first five", 0, 1,
         {"m/sec²", "g", "cm/sec²", "mm/sec²", "ft/sec²"}},
        {"velocity in English", 1, 1, {"m/sec", "cm/sec"}},
        {"velocity in Russian", 1, 0, {"м/сек", "см/сек"}},
        {"displacement, three units", 2, 1, {"m", "cm", "mm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CUnitsDialogModel model(units, c.nLanguage);
        model.setSignalType(c.nType);
        EXPECT_EQ(model.signalType(), c.nType);
        EXPECT_EQ(model.offeredCount(), c.expected.size());
        EXPECT_EQ(model.offeredNames(), c.expected);
        EXPECT_TRUE(model.canAccept());
    }
}

TEST_F(UnitsDialogModelTest, SignalTypeOutsideTheListIsIgnored)
{
    CUnitsDialogModel model(units, 1);
    // Type 2 is set first so that each ignored value can be seen to leave it in place.
    model.setSignalType(2);
    for (int nType : {-1, 3, 100}) {
        SCOPED_TRACE(nType);
        model.setSignalType(nType);
        EXPECT_EQ(model.signalType(), 2);
    }
}

TEST_F(UnitsDialogModelTest, OkStoresTheSignalTypeAndTheCheckedUnit)
{
    CUnitsDialogModel model(units, 1);
    EXPECT_FALSE(model.isAnswered());
    EXPECT_EQ(model.chosenSignalType(), -1);
    EXPECT_EQ(model.chosenUnit(), -1);

    model.setSignalType(2);
    // Unit 2 of displacement is mm, the third of the three offered; accept() returns true and
    // records both indices.
    ASSERT_TRUE(model.accept(2));
    EXPECT_TRUE(model.isAnswered());
    EXPECT_EQ(model.chosenSignalType(), 2);
    EXPECT_EQ(model.chosenUnit(), 2);
}

TEST_F(UnitsDialogModelTest, OkWithAUnitThatIsNotOfferedIsRefused)
{
    struct Case {
        const char* szName;
        int nType;
        int nUnit;
    };
    // Index 5 would be in/sec2, the sixth of the seven acceleration units and past the five
    // offered. Velocity has units 0 and 1 only.
    const Case cases[] = {
        {"no button checked", 0, -1},
        {"sixth acceleration unit has no button", 0, 5},
        {"third velocity unit does not exist", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CUnitsDialogModel model(units, 1);
        model.setSignalType(c.nType);
        EXPECT_FALSE(model.accept(c.nUnit));
        EXPECT_FALSE(model.isAnswered());
        // A refused accept leaves the chosen unit at its initial -1, as before any call.
        EXPECT_EQ(model.chosenUnit(), -1);
    }
}

// Unit 0 of an empty group has the factor 0: taking it would turn every imported value into a
// zero, so the dialog must not end with it.
TEST(UnitsDialogModelEmptyGroupTest, EmptyGroupCannotBeConfirmed)
{
    // A default-constructed table has loaded nothing, so every group is empty and no unit can be
    // offered.
    const CUnits empty;
    for (int nType = 0; nType < CUnitsDialogModel::kSignalTypeCount; ++nType) {
        SCOPED_TRACE(nType);
        CUnitsDialogModel model(empty, 1);
        model.setSignalType(nType);
        EXPECT_EQ(model.offeredCount(), 0);
        EXPECT_TRUE(model.offeredNames().isEmpty());
        EXPECT_FALSE(model.canAccept());
        EXPECT_FALSE(model.accept(0));
        EXPECT_FALSE(model.isAnswered());
    }
}

TEST_F(UnitsDialogModelTest, UnitCountAndNamesOfEachQuantityKind)
{
    struct Case {
        int nKind;
        int nCount;
    };
    // Counts cover the whole group, not capped at five as the offered units are. Kinds -1 and 3
    // give none.
    const Case cases[] = {{0, 7}, {1, 2}, {2, 3}, {-1, 0}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKind);
        EXPECT_EQ(CUnitsDialogModel::unitCountOf(units, c.nKind), c.nCount);
        EXPECT_EQ(CUnitsDialogModel::unitNamesOf(units, c.nKind, 0).size(), c.nCount);
    }
    // Language 0 gives the Russian name, and index 6 reaches past the five offered units.
    EXPECT_EQ(CUnitsDialogModel::unitNamesOf(units, 0, 0).at(6), QStringLiteral("гал"));
}

TEST(UnitsDialogModelLayoutTest, ShrinksByOnePointTwoButtonHeightsPerHiddenButton)
{
    struct Case {
        const char* szName;
        int nOffered;
        int nButtonHeight;
        int nShrink;
    };
    // The shrink is the number of hidden buttons times 1.2 button heights, truncated, with the
    // offered count clamped to 0..5. Three offered hide two, so 2 × 24 = 48 at height 20. One
    // offered at height 17 hides four, so 4 × 20.4 = 81.6, truncated to 81. None offered at 20
    // gives 5 × 24 = 120.
    const Case cases[] = {
        {"five buttons keep the template size", 5, 20, 0},
        {"three buttons: two rows", 3, 20, 48},
        {"fraction truncated: 2 x 25.2", 3, 21, 50},
        {"one button", 1, 17, 81},
        {"no button", 0, 20, 120},
        {"more than five offered counts as five", 7, 20, 0},
        {"negative counts as none", -2, 20, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(CUnitsDialogModel::shrinkAmount(c.nOffered, c.nButtonHeight), c.nShrink);
    }
}

} // namespace
