/*
 * Checks CRecentFileList. Adding moves a path to the front, drops duplicates and empty paths, and
 * keeps at most the given count. Menu text numbers each entry with an accelerator and doubles
 * ampersands. save and load through a CProfileStore in a temporary file round-trip the list and
 * remove the keys of entries no longer held.
 */
#include "core/recent_file_list.h"

#include "platform/profile_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(RecentFileList, MostRecentFirstWithoutDuplicatesAndBounded)
{
    CRecentFileList list(3);
    // Re-adding "a" moves it to the front, the capacity of 3 drops "b", and the empty path is not
    // added.
    for (const char* szPath : {"a", "b", "c", "a", "d", ""})
        list.add(QString::fromLatin1(szPath));
    EXPECT_EQ(list.paths(), (QStringList{"d", "a", "c"}));
    EXPECT_EQ(list.menuText(0), QStringLiteral("&1 d"));
    list.add(QStringLiteral("/p/R&D.trp"));
    EXPECT_EQ(list.menuText(0), QStringLiteral("&1 /p/R&&D.trp"));
    EXPECT_TRUE(list.menuText(3).isEmpty());
}

TEST(RecentFileList, SurvivesTheProfileAndDropsRemovedEntries)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CProfileStore profile(dir.filePath(QStringLiteral("p.ini")));
    CRecentFileList list;
    list.add(QStringLiteral("/p/one.trp"));
    list.add(QStringLiteral("/p/two.trpx"));
    list.save(&profile);
    list.remove(0);
    list.save(&profile);
    CRecentFileList loaded;
    loaded.load(&profile);
    EXPECT_EQ(loaded.paths(), (QStringList{"/p/one.trp"}));
    EXPECT_FALSE(profile.contains(QStringLiteral("Recent File List"), QStringLiteral("File2")));
}

} // namespace
