/*
 * Tests the unit menu commands. Each UnitMenu pairs a first command id with a quantity index, and
 * item k of a group makes unit k current for that quantity alone, repaints and ticks it. Ids past
 * the quantity's units do nothing and do not repaint.
 */
#include "commands/unit_commands.h"

#include "core/settings.h"
#include "fake_frame.h"

#include "support/unit_tables_scope.h"

#include <gtest/gtest.h>

inline namespace unit_commands_test {

constexpr unsigned kAccelFirst = 100;
constexpr unsigned kVelocityFirst = 200;
// Acceleration items start at 100, velocity at 200 and displacement at 300.
constexpr UnitMenu kMenus[] = {{kAccelFirst, 0}, {kVelocityFirst, 1}, {300, 2}};

// Unit commands over the small unit tables: accelerations m/s², cm/s², g; velocities m/s,
// cm/s; displacements m, mm.
class UnitCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tables.bLoaded);
        registerUnitCommands(frame, kMenus);
    }
    const CUnits& units() const { return CSettings::instance().units; }

    testsupport::UnitTablesScope tables;
    commandtest::FakeFrame frame;
};

} // namespace

TEST_F(UnitCommandsTest, ChoosingAUnitMakesItCurrentForItsQuantityOnlyAndRepaints)
{
    ASSERT_TRUE(frame.run(kAccelFirst + 2));
    EXPECT_EQ(units().acceleration().currentIndex(), 2);
    EXPECT_EQ(units().velocity().currentIndex(), 0);
    EXPECT_EQ(frame.nRepaints, 1);
    EXPECT_TRUE(frame.state(kAccelFirst + 2).bChecked);
    EXPECT_FALSE(frame.state(kAccelFirst).bChecked);
    EXPECT_TRUE(frame.state(kVelocityFirst).bChecked);
}

TEST_F(UnitCommandsTest, AnItemBeyondTheGroupsUnitsChangesNothing)
{
    ASSERT_TRUE(frame.run(kAccelFirst + 1));
    // Acceleration has three units and velocity two, so 103, 105 and 202 are handled but change
    // nothing.
    for (unsigned nId : {kAccelFirst + 3, kAccelFirst + 5, kVelocityFirst + 2}) {
        SCOPED_TRACE(nId);
        ASSERT_TRUE(frame.run(nId));
        EXPECT_EQ(units().acceleration().currentIndex(), 1);
        EXPECT_EQ(units().velocity().currentIndex(), 0);
    }
    EXPECT_EQ(frame.nRepaints, 1);
    // Each group owns six ids, so 106 belongs to no group.
    EXPECT_FALSE(frame.owner.handles(kAccelFirst + 6)) << "six items a quantity";
}
