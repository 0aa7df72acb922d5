/*
 * Tests for the CSpectrumCalcProfiles singleton, which reads bracketed sections of key=value lines
 * into profiles. find returns the profile with a given name, or a default profile with an empty
 * name, algorithm 1, pfrac 20 and −1 for nsmax and nmmax. The instance is shared by every test, so
 * tests that load a real file end by loading an absent path to leave the list empty again.
 * algorithmIdFromName maps algorithm texts to ids and is tested alone.
 */
#include "ops/spectrum_calc_profiles.h"

#include "ops_test_support.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace {

// −1 in a field is what a profile holds when the file gives no such key.
struct Expected {
    const char* szName;
    int nAlgorithm, nPfrac, nNsmax, nNmmax;
};

void expectProfile(const CSpectrumCalcProfile& profile, const Expected& expected)
{
    SCOPED_TRACE(expected.szName);
    EXPECT_EQ(profile.name(), QString::fromUtf8(expected.szName));
    EXPECT_EQ(profile.algorithm(), expected.nAlgorithm);
    EXPECT_EQ(profile.pfrac(), expected.nPfrac);
    EXPECT_EQ(profile.nsmax(), expected.nNsmax);
    EXPECT_EQ(profile.nmmax(), expected.nNmmax);
}

TEST(SpectrumCalcProfiles, AlgorithmNamesAreComparedWithoutRegardToCase)
{
    struct Case {
        const char* szText;
        int nId;
    };
    // Only the three exact names match, in any case; a longer name, a shorter one and the empty
    // text all give 0.
    const Case cases[] = {{"SP_PSA", 1}, {"sp_sa", 2}, {"Sp_Psa_Z", 3}, {"SP_PSAX", 0}, {"", 0}, {"PSA", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        EXPECT_EQ(algorithmIdFromName(QString::fromUtf8(c.szText)), c.nId);
    }
}

// A missing file counts as a successful load that yields no profiles.
TEST(SpectrumCalcProfiles, WithoutAFileEveryLookUpGivesTheDefaultProfile)
{
    QTemporaryDir dir;
    CSpectrumCalcProfiles& profiles = CSpectrumCalcProfiles::instance();
    EXPECT_TRUE(profiles.loadFrom(dir.filePath(QStringLiteral("absent.ini"))));
    EXPECT_TRUE(profiles.profiles().empty());
    expectProfile(profiles.find(QStringLiteral("base")), {"", 1, 20, -1, -1});
}

// A FIFO in the file's place would hold the first spectrum calculation for ever.
TEST(SpectrumCalcProfiles, AFileThatIsNoFileGivesTheDefaultProfile)
{
    QTemporaryDir dir;
    CSpectrumCalcProfiles& profiles = CSpectrumCalcProfiles::instance();
    // Each kind of non-regular file the support code can make is tried in turn.
    for (const testsupport::NotAFile kind : testsupport::kAllNotAFiles) {
        SCOPED_TRACE(testsupport::notAFileName(kind));
        EXPECT_TRUE(profiles.loadFrom(testsupport::makeNotAFile(dir, QStringLiteral("o%1.ini").arg(static_cast<int>(kind)), kind)));
        EXPECT_TRUE(profiles.profiles().empty());
        expectProfile(profiles.find(QStringLiteral("base")), {"", 1, 20, -1, -1});
    }
}

TEST(SpectrumCalcProfiles, SectionsBecomeProfilesInFileOrder)
{
    // [skipped] has no algorithm key and makes no profile, while [odd] with an unknown algorithm
    // does. CRLF line ends, upper-case keys and a quoted number are all read.
    const opstest::ProfileFileScope file(
        "; comment line\n"
        "[base]\n"
        "algorithm = sp_psa_z\n"
        "\n"
        "[skipped]\n"
        "pfrac=10\nnsmax=2\nnmmax=3\n"
        "[odd]\r\n"
        "ALGORITHM=SP_PSAX\r\n"
        "Pfrac=\"12\"\r\n"
        "nsmax=abc\r\n"
        "[base]\n"
        "algorithm=SP_SA\npfrac=5\n"
        "[varnik]\n"
        "algorithm=SP_SA\npfrac=40\nnsmax=8\nnmmax=2\n");
    const std::vector<CSpectrumCalcProfile> list = CSpectrumCalcProfiles::instance().profiles();
    ASSERT_EQ(list.size(), 4u);
    // Keys absent from a file section read as −1, not as the default profile's values.
    expectProfile(list[0], {"base", 3, -1, -1, -1});
    // An unknown algorithm still makes a profile; a key without a number reads as 0.
    expectProfile(list[1], {"odd", 0, 12, 0, -1});
    expectProfile(list[2], {"base", 2, 5, -1, -1});
    expectProfile(list[3], {"varnik", 2, 40, 8, 2});
    // The first of two sections of one name is found; names are case-sensitive.
    expectProfile(CSpectrumCalcProfiles::instance().find(QStringLiteral("base")), {"base", 3, -1, -1, -1});
    expectProfile(CSpectrumCalcProfiles::instance().find(QStringLiteral("Base")), {"", 1, 20, -1, -1});
}

TEST(SpectrumCalcProfiles, ReloadingReplacesEveryProfile)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("oscresp.ini"));
    const auto write = [&strPath](const QByteArray& baText) {
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(baText);
    };
    CSpectrumCalcProfiles& profiles = CSpectrumCalcProfiles::instance();
    write("[one]\nalgorithm=SP_PSA\n[two]\nalgorithm=SP_SA\n");
    profiles.loadFrom(strPath);
    EXPECT_EQ(profiles.profiles().size(), 2u);
    write("[three]\nalgorithm=SP_PSA_Z\n");
    profiles.loadFrom(strPath);
    ASSERT_EQ(profiles.profiles().size(), 1u);
    EXPECT_EQ(profiles.find(QStringLiteral("one")).name(), QString());
    expectProfile(profiles.find(QStringLiteral("three")), {"three", 3, -1, -1, -1});
    // Leaves the shared instance empty for the tests that follow.
    profiles.loadFrom(dir.filePath(QStringLiteral("absent.ini")));
}

TEST(SpectrumCalcProfiles, DeliveredFileHoldsBaseAndVarnik)
{
    CSpectrumCalcProfiles& profiles = CSpectrumCalcProfiles::instance();
    profiles.loadFrom(QStringLiteral(TREMOR_SOURCE_DIR "/res/oscresp.ini"));
    expectProfile(profiles.find(QStringLiteral("base")), {"base", 1, 20, -1, -1});
    // Both delivered sections hold the same values, algorithm 1 and pfrac 20.
    expectProfile(profiles.find(QStringLiteral("varnik")), {"varnik", 1, 20, -1, -1});
    QTemporaryDir dir;
    profiles.loadFrom(dir.filePath(QStringLiteral("absent.ini")));
}

} // namespace
