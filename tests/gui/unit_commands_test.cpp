/*
 * Tests the unit menu commands installed on the main frame. Each test starts with a fresh settings
 * singleton and a profile file inside a temporary folder. It may load kQuantities into the
 * singleton's units, then builds a frame and installs the unit commands. It then checks which
 * submenu items show and which one is checked, and what running a command, switching language or
 * opening the plot tools submenu changes. Whether the tables are loaded before or after makeFrame
 * decides what installation itself can see.
 */
#include "app/main_frame.h"
#include "app/unit_commands.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "platform/profile_store.h"

#include "unit_file_fixture.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Acceleration two units, velocity one, displacement seven (one more than a submenu holds).
const char* const kQuantities = "$UNIT_ACC m/sec2 м/сек2 1\n"
                                "$UNIT_ACC g g 0.1019\n"
                                "$UNIT_VEL m/sec м/сек 1\n"
                                "$UNIT_DSP m м 1\n"
                                "$UNIT_DSP dm дм 10\n"
                                "$UNIT_DSP cm см 100\n"
                                "$UNIT_DSP mm мм 1000\n"
                                "$UNIT_DSP km км 0.001\n"
                                "$UNIT_DSP ft фут 3.28\n"
                                "$UNIT_DSP in дюйм 39.37\n";

class UnitCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The profile store gets a file in the temporary folder, and the settings singleton is
        // reset, so units and language left by one test cannot reach the next.
        CProfileStore::setApplication(std::make_unique<CProfileStore>(folder.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance() = CSettings();
        useLanguage(kLanguageEnglish);
    }

    void TearDown() override
    {
        // The store is dropped here, before the folder member holding its file is destroyed, and
        // the interface language goes back to English because it is process-wide.
        CProfileStore::setApplication(nullptr);
        CSettings::instance() = CSettings();
        setInterfaceLanguage(kLanguageEnglish);
    }

    // Sets the stored language id and the interface strings together; tests then call UpdateGUI so
    // the frame builds its menus again.
    static void useLanguage(int nLanguage)
    {
        CSettings::instance().setLanguageId(nLanguage);
        setInterfaceLanguage(nLanguage);
    }

    // ASSERT_TRUE inside this void helper ends only the helper, so a failed load shows as a
    // failure but the calling test goes on.
    void loadUnitTables() { ASSERT_TRUE(unitfixture::loadUnits(CSettings::instance().units, folder, kQuantities)); }

    std::unique_ptr<CMainFrame> makeFrame()
    {
        // EXPECT_TRUE is used because gtest's ASSERT macros cannot appear in a function that
        // returns a value.
        auto pFrame = std::make_unique<CMainFrame>();
        EXPECT_TRUE(pFrame->create());
        installUnitCommands(*pFrame);
        return pFrame;
    }

    // The unit items of one quantity's submenu that show, with their check marks.
    static QStringList shownItems(const CMainFrame& frame, unsigned nSubmenu)
    {
        // A checked item gets a "* " prefix, so one list comparison covers both the texts and the
        // check mark; hidden actions, such as surplus unit slots, are left out.
        QStringList items;
        for (const QAction* pAction : frame.submenu(nSubmenu)->actions())
            if (pAction->isVisible())
                items.append((pAction->isChecked() ? QStringLiteral("* ") : QString()) + pAction->text());
        return items;
    }

    QTemporaryDir folder;
};

TEST_F(UnitCommandsTest, EachSubmenuNamesTheUnitsOfItsGroupAndChecksTheCurrentOne)
{
    loadUnitTables();
    auto pFrame = makeFrame();
    EXPECT_TRUE(pFrame->submenu(submenu::kUnitSystem)->menuAction()->isVisible());
    // The file spells m/sec2 but the item reads m/sec², and after loading, the first unit of each
    // quantity is current.
    EXPECT_EQ(shownItems(*pFrame, submenu::kUnitAccelerations), QStringList({"* m/sec²", "g"}));
    EXPECT_EQ(shownItems(*pFrame, submenu::kUnitVelocities), QStringList({"* m/sec"}));
    // Six items at most: the seventh displacement unit has no item.
    EXPECT_EQ(shownItems(*pFrame, submenu::kUnitDisplacements),
              QStringList({"* m", "dm", "cm", "mm", "km", "ft"}));
}

TEST_F(UnitCommandsTest, ChoosingAUnitMakesItCurrentForItsQuantityOnly)
{
    loadUnitTables();
    auto pFrame = makeFrame();
    const CUnits& units = CSettings::instance().units;

    // Command ids count up from a per-quantity base, so base + 1 is the second acceleration unit,
    // g.
    ASSERT_TRUE(pFrame->runCommand(cmd::kUnitAccelFirst + 1));
    EXPECT_EQ(units.acceleration().currentIndex(), 1);
    EXPECT_EQ(units.displacement().currentIndex(), 0);
    EXPECT_EQ(shownItems(*pFrame, submenu::kUnitAccelerations), QStringList({"m/sec²", "* g"}));

    // Base + 5 is ft, the sixth and last displacement unit that has an item.
    ASSERT_TRUE(pFrame->runCommand(cmd::kUnitDisplacementFirst + 5));
    EXPECT_EQ(units.displacement().currentIndex(), 5);
    EXPECT_EQ(units.acceleration().currentIndex(), 1);
}

TEST_F(UnitCommandsTest, WithoutUnitTablesTheUnitSystemSubmenuIsAbsent)
{
    // No tables are loaded here, so the units are empty.
    auto pFrame = makeFrame();
    EXPECT_FALSE(pFrame->submenu(submenu::kUnitSystem)->menuAction()->isVisible());
    // Still absent in the menus built anew for another language.
    useLanguage(kLanguageRussian);
    pFrame->UpdateGUI();
    EXPECT_FALSE(pFrame->submenu(submenu::kUnitSystem)->menuAction()->isVisible());
}

TEST_F(UnitCommandsTest, LanguageSwitchNamesTheUnitsAgainAndKeepsSurplusItemsHidden)
{
    loadUnitTables();
    auto pFrame = makeFrame();
    // Choosing g first shows that the check mark survives the menus being rebuilt for Russian; g
    // reads the same in both languages.
    ASSERT_TRUE(pFrame->runCommand(cmd::kUnitAccelFirst + 1));
    useLanguage(kLanguageRussian);
    pFrame->UpdateGUI();
    EXPECT_EQ(shownItems(*pFrame, submenu::kUnitAccelerations), QStringList({"м/сек²", "* g"}));
    EXPECT_EQ(shownItems(*pFrame, submenu::kUnitVelocities), QStringList({"* м/сек"}));
}

TEST_F(UnitCommandsTest, TablesLoadedAfterInstallationShowWhenPlotToolsOpens)
{
    auto pFrame = makeFrame();
    ASSERT_FALSE(pFrame->submenu(submenu::kUnitSystem)->menuAction()->isVisible());
    loadUnitTables();
    // The signal is emitted by hand, as opening the plot tools menu would, so the frame looks at
    // the units again and finds the tables loaded after installation.
    emit pFrame->submenu(submenu::kPlotTools)->aboutToShow();
    EXPECT_TRUE(pFrame->submenu(submenu::kUnitSystem)->menuAction()->isVisible());
    EXPECT_EQ(shownItems(*pFrame, submenu::kUnitAccelerations), QStringList({"* m/sec²", "g"}));
}

} // namespace
