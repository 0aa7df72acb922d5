/*
 * Tests CProfileStore, an INI-file settings store. It reads and writes integers and text per
 * section and key, writes to disk on sync, and can be installed as one process-wide application
 * store. Every test opens its file inside the fixture's temporary folder. TearDown clears the
 * application store, so a store installed by one test cannot reach the next.
 */
#include "platform/profile_store.h"

#include "platform/regular_file.h"
#include "support/test_files.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline namespace profile_store_test
{
// Every store here is opened on a file of a temporary folder, never on the user's profile.
class ProfileStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(tempDir.isValid()); }
    // Setting the application store to null also writes out whatever the store holds, as a later
    // test shows.
    void TearDown() override { CProfileStore::setApplication(nullptr); }

    // Writes raw bytes to profile.ini and returns its path. Each call truncates the file, so a
    // test works with one profile at a time.
    QString writeProfile(const QByteArray& text)
    {
        const QString strPath = tempDir.filePath(QStringLiteral("profile.ini"));
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return strPath;
    }

    QTemporaryDir tempDir;
};
} // namespace

TEST_F(ProfileStoreTest, IntegerRead)
{
    const CProfileStore store(writeProfile("[Settings]\nPlain=12\nBlanks=\" 7 \"\nPlus=+5\nMinus=-3\n"
                                           "Word=abc\nTail=4x\nHuge=99999999999\nEmpty=\n"));
    struct Case
    {
        const char* szKey;
        int nExpected;
    };
    // The quoted " 7 " reads as 7, and a leading + or - is accepted. A word, a number with
    // trailing letters, a value beyond int range (99999999999 > 2147483647), an empty value and a
    // missing key all give the default -1.
    const Case cases[] = {{"Plain", 12}, {"Blanks", 7},  {"Plus", 5},   {"Minus", -3},  {"Word", -1},
                          {"Tail", -1},  {"Huge", -1},   {"Empty", -1}, {"Missing", -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szKey);
        EXPECT_EQ(store.readInt(QStringLiteral("Settings"), QLatin1String(c.szKey), -1), c.nExpected);
    }
    // A section that is not in the file gives the default, here 8.
    EXPECT_EQ(store.readInt(QStringLiteral("Other"), QStringLiteral("Plain"), 8), 8);
}

TEST_F(ProfileStoreTest, TextRead)
{
    // List holds unquoted commas yet must read back as one string, "Quoted" must lose its quotes,
    // and an empty value must stay empty.
    const CProfileStore store(writeProfile("[Settings]\nList=12,0,Times New Roman\nQuoted=\"a,b\"\nEmpty=\n"));
    EXPECT_EQ(store.readString(QStringLiteral("Settings"), QStringLiteral("List"), QString()),
              QStringLiteral("12,0,Times New Roman"));
    EXPECT_EQ(store.readString(QStringLiteral("Settings"), QStringLiteral("Quoted"), QString()), QStringLiteral("a,b"));
    // A key that is present with an empty value returns the empty text, not the default; contains
    // is true for it.
    EXPECT_EQ(store.readString(QStringLiteral("Settings"), QStringLiteral("Empty"), QStringLiteral("d")), QString());
    EXPECT_EQ(store.readString(QStringLiteral("Settings"), QStringLiteral("Missing"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_TRUE(store.contains(QStringLiteral("Settings"), QStringLiteral("Empty")));
    EXPECT_FALSE(store.contains(QStringLiteral("Settings"), QStringLiteral("Missing")));
}

TEST_F(ProfileStoreTest, WrittenValuesReadBackFromTheFile)
{
    // The sub folder does not exist yet, and writing must still succeed.
    const QString strPath = tempDir.filePath(QStringLiteral("sub/written.ini"));
    // Each text holds something that INI encoding could alter: a comma, QSettings' "@Variant("
    // prefix, Cyrillic with ';', '=' and quotes, outer blanks, and backslashes. Each must read
    // back exactly.
    const QStringList texts = {QStringLiteral("12,0,0,Arial"), QStringLiteral("@Variant(x)"),
                               QStringLiteral("Ускорение; = \"quoted\""), QStringLiteral(" blanks "),
                               QStringLiteral("C:\\Users\\report.rtf")};
    {
        CProfileStore store(strPath);
        store.writeInt(QStringLiteral("Settings"), QStringLiteral("Number"), -42);
        for (qsizetype i = 0; i < texts.size(); ++i)
            store.writeString(QStringLiteral("Settings"), QStringLiteral("Text%1").arg(i), texts[i]);
        // The same key under another section is stored on its own.
        store.writeInt(QStringLiteral("AccelFiltrate"), QStringLiteral("Number"), 9);
        store.writeInt(QStringLiteral("Settings"), QStringLiteral("Removed"), 1);
        // A key removed before sync must be absent once the file is reopened.
        store.remove(QStringLiteral("Settings"), QStringLiteral("Removed"));
        ASSERT_TRUE(store.sync());
    }
    // The writer above has been destroyed, so these reads come only from the file on disk.
    const CProfileStore store(strPath);
    EXPECT_EQ(store.readInt(QStringLiteral("Settings"), QStringLiteral("Number"), 0), -42);
    EXPECT_EQ(store.readInt(QStringLiteral("AccelFiltrate"), QStringLiteral("Number"), 0), 9);
    EXPECT_FALSE(store.contains(QStringLiteral("Settings"), QStringLiteral("Removed")));
    for (qsizetype i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE(texts[i].toStdString());
        EXPECT_EQ(store.readString(QStringLiteral("Settings"), QStringLiteral("Text%1").arg(i), QString()), texts[i]);
    }
}

TEST_F(ProfileStoreTest, SyncReportsAFileThatCannotBeWritten)
{
    // The folder itself stands where the file should be.
    CProfileStore store(tempDir.path());
    store.writeInt(QStringLiteral("Settings"), QStringLiteral("Number"), 1);
    // sync returns false when the file cannot be written.
    EXPECT_FALSE(store.sync());
}

// A FIFO in the profile's place would hold the start of the program for ever.
TEST_F(ProfileStoreTest, AProfileThatIsNoFileIsNeitherReadNorWritten)
{
    // For every kind of entry that is not a regular file, reads give the defaults, a write is not
    // kept, sync fails, and the path is neither changed nor replaced by a file.
    for (const testsupport::NotAFile kind : testsupport::kAllNotAFiles) {
        SCOPED_TRACE(testsupport::notAFileName(kind));
        const QString strPath = testsupport::makeNotAFile(tempDir, QStringLiteral("p%1.ini").arg(static_cast<int>(kind)), kind);
        CProfileStore store(strPath);

        EXPECT_EQ(store.readInt(QStringLiteral("Settings"), QStringLiteral("Number"), 7), 7);
        EXPECT_EQ(store.readString(QStringLiteral("Settings"), QStringLiteral("Text"), QStringLiteral("d")), QStringLiteral("d"));
        store.writeInt(QStringLiteral("Settings"), QStringLiteral("Number"), 1);
        EXPECT_FALSE(store.contains(QStringLiteral("Settings"), QStringLiteral("Number")));
        EXPECT_FALSE(store.sync());
        EXPECT_EQ(store.filePath(), strPath);
        EXPECT_EQ(pathKindOf(strPath), PathKind::Other);
    }
}

TEST_F(ProfileStoreTest, ApplicationProfileIsInstalledAndRemoved)
{
    EXPECT_EQ(CProfileStore::application(), nullptr);
    auto pStore = std::make_unique<CProfileStore>(tempDir.filePath(QStringLiteral("app.ini")));
    CProfileStore* pRaw = pStore.get();
    // The application slot takes ownership; pRaw is kept only for the comparison.
    CProfileStore::setApplication(std::move(pStore));
    EXPECT_EQ(CProfileStore::application(), pRaw);
    CProfileStore::application()->writeInt(QStringLiteral("Settings"), QStringLiteral("Kept"), 3);
    // Removing it writes what it holds.
    CProfileStore::setApplication(nullptr);
    EXPECT_EQ(CProfileStore::application(), nullptr);
    const CProfileStore reopened(tempDir.filePath(QStringLiteral("app.ini")));
    EXPECT_EQ(reopened.readInt(QStringLiteral("Settings"), QStringLiteral("Kept"), 0), 3);
}

TEST_F(ProfileStoreTest, UserProfileIsTheOrganisationsIniFile)
{
    // The user scope is moved into the temporary folder first, so the real profile is not read.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tempDir.path());
    const std::unique_ptr<CProfileStore> pStore = CProfileStore::openUserProfile();
    // The profile path is the user-scope INI folder, then the organisation folder, then the
    // application file name.
    EXPECT_EQ(pStore->filePath(), tempDir.filePath(QStringLiteral("Orbel/Tremor-QS.ini")));
}
