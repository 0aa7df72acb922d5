// The profile file delivered beside the program: plain INI text (";" comments, "[name]"
// sections, "key=value" lines) whose profiles "base" and "varnik" both use SP_PSA with
// pfrac 20, nsmax -1 and nmmax -1.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

using Profiles = std::map<std::string, std::map<std::string, std::string>>;

std::string trimmed(const std::string& str)
{
    const auto nFirst = str.find_first_not_of(" \t\r");
    if (nFirst == std::string::npos)
        return {};
    return str.substr(nFirst, str.find_last_not_of(" \t\r") - nFirst + 1);
}

// Every line must be blank, a comment, a section or a key line; anything else fails.
::testing::AssertionResult readProfiles(const std::string& strPath, Profiles& profiles)
{
    std::ifstream in(strPath);
    if (!in)
        return ::testing::AssertionFailure() << "cannot open " << strPath;
    std::string strLine;
    std::string strSection;
    int nLine = 0;
    while (std::getline(in, strLine)) {
        ++nLine;
        const std::string s = trimmed(strLine);
        if (s.empty() || s[0] == ';')
            continue;
        if (s.front() == '[' && s.back() == ']') {
            strSection = s.substr(1, s.size() - 2);
            profiles[strSection];
            continue;
        }
        const auto nEq = s.find('=');
        if (nEq == std::string::npos || strSection.empty())
            return ::testing::AssertionFailure() << "line " << nLine << " is not INI: " << s;
        profiles[strSection][trimmed(s.substr(0, nEq))] = trimmed(s.substr(nEq + 1));
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(OscrespIni, DeliveredFileHoldsTheBaseAndVarnikProfiles)
{
    Profiles profiles;
    ASSERT_TRUE(readProfiles(std::string(TREMOR_SOURCE_DIR) + "/res/oscresp.ini", profiles));
    for (const char* pszName : {"base", "varnik"}) {
        SCOPED_TRACE(pszName);
        ASSERT_EQ(profiles.count(pszName), 1u);
        const auto& keys = profiles[pszName];
        const std::map<std::string, std::string> expected = {
            {"algorithm", "SP_PSA"}, {"pfrac", "20"}, {"nsmax", "-1"}, {"nmmax", "-1"}};
        EXPECT_EQ(keys, expected);
    }
}
