/*
 * Checks the loading of the generator settings file. The tests cover where the file is looked for,
 * how sections, keys, blanks and comments are parsed, how values are read and clamped, and how
 * problems come back as an ASY_ERROR with its text. loadGeneratorSettings writes into one shared
 * settings object, read through generatorSettings(), and the message language is also global. For
 * that reason the fixture resets both before and after each test and runs each test inside a fresh
 * temporary folder. A typical test writes ACCSYN.INI text, loads it, then compares the returned
 * message and the fields.
 */
#include "accsyn/settings_file.h"

#include "accsyn/messages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using accsyn::GeneratorSettings;

inline namespace settings_file_test {

// Every test runs in a fresh empty folder as its current directory; the previous directory
// is restored and the folder removed afterwards.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept so TearDown can return to this folder before the temporary one is removed.
        previousDir = fs::current_path();
        std::string strTemplate = (fs::temp_directory_path() / "accsyn_ini_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer it is given, so the string's own buffer is
        // passed and afterwards holds the created folder's name. A null return means no folder was
        // created and ends SetUp.
        ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
        workDir = strTemplate;
        // The settings file is looked for relative to the current directory first, so each test
        // works inside its own empty folder.
        fs::current_path(workDir);
        // The settings and the language survive between tests, so each test starts from the
        // defaults and English messages.
        accsyn::resetGeneratorSettings();
        accsyn::setLanguage(0);
    }

    void TearDown() override
    {
        fs::current_path(previousDir);
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        fs::remove_all(workDir, ec);
        accsyn::resetGeneratorSettings();
        accsyn::setLanguage(0);
    }

    static void writeFile(const fs::path& path, const std::string& strText)
    {
        // Binary mode writes the text byte for byte, so the "\r\n" line ends in the tests reach
        // the parser unchanged.
        std::ofstream out(path, std::ios::binary);
        out << strText;
    }

    // Writes ACCSYN.INI in the current folder and loads it; no program folder to fall back on.
    static ASY_ERROR* load(const std::string& strText)
    {
        writeFile(accsyn::kSettingsFileName, strText);
        return accsyn::loadGeneratorSettings(std::string());
    }

    static std::string messageOf(const ASY_ERROR* pError)
    {
        // A null result becomes "(none)", so checks compare strings and a failure prints the
        // message text.
        return pError == nullptr ? std::string("(none)") : std::string(pError->text);
    }

    fs::path previousDir;
    fs::path workDir;
};

} // namespace

TEST_F(SettingsFileTest, MissingFileKeepsTheDefaults)
{
    // With no ACCSYN.INI anywhere, loading reports nothing and each field keeps its default.
    EXPECT_EQ(accsyn::loadGeneratorSettings(std::string()), nullptr);
    const GeneratorSettings& s = accsyn::generatorSettings();
    EXPECT_EQ(s.dFmin, 0.3);
    EXPECT_EQ(s.dTd, 24.0);
    EXPECT_EQ(s.dShape, 1.0);
    EXPECT_EQ(s.dDt, 0.005);
    EXPECT_EQ(s.dFlc, 0.2);
    EXPECT_EQ(s.nSeed, 0);
    EXPECT_EQ(s.nNits, 5);
    EXPECT_EQ(s.dTwin, 0.01);
    EXPECT_EQ(s.dTpls, 2.0);
    EXPECT_EQ(s.dXpad, 1.5);
    EXPECT_EQ(s.nNroll, 1);
    EXPECT_EQ(s.dTrim, 0.0);
    EXPECT_EQ(s.dCorr, 0.0);
    EXPECT_EQ(s.dMaxFmax, 100.0);
}

TEST_F(SettingsFileTest, ReadsEveryKeyWhateverTheCaseBlanksAndComments)
{
    // Exercises at once: CRLF line ends, comment and blank lines, a ';' comment after a section
    // header or a value, a tab after '=', keys and sections in any case, and a blank inside a key
    // ("T D" read as TD). Each key is read only under its own section: DEFAULT, ACCSYN, FLTR,
    // ENVELOP or LIMITS.
    const std::string strText =
        "; generator defaults\r\n"
        "\r\n"
        "  [default]   ; proposals\r\n"
        "fmin = 0.5\r\n"
        "T D=30\r\n"
        "Shape=2\r\n"
        "dt=0.002\r\n"
        "flc=0.1 ; low cut\r\n"
        "seed=4711\r\n"
        "nits=\t12\r\n"
        "[Accsyn]\r\n"
        "TWIN=0.05\r\n"
        "TPLS=1.5\r\n"
        "[fltr]\r\n"
        "XPAD=2\r\n"
        "NROLL=3\r\n"
        "[ENVELOP]\r\n"
        "TRIM=0.1\r\n"
        "CORR=1.2\r\n"
        "[LIMITS]\r\n"
        "MAX_FMAX=120\r\n";
    EXPECT_EQ(messageOf(load(strText)), "(none)");
    const GeneratorSettings& s = accsyn::generatorSettings();
    EXPECT_EQ(s.dFmin, 0.5);
    EXPECT_EQ(s.dTd, 30.0);
    EXPECT_EQ(s.dShape, 2.0);
    EXPECT_EQ(s.dDt, 0.002);
    EXPECT_EQ(s.dFlc, 0.1);
    EXPECT_EQ(s.nSeed, 4711);
    EXPECT_EQ(s.nNits, 12);
    EXPECT_EQ(s.dTwin, 0.05);
    EXPECT_EQ(s.dTpls, 1.5);
    EXPECT_EQ(s.dXpad, 2.0);
    EXPECT_EQ(s.nNroll, 3);
    EXPECT_EQ(s.dTrim, 0.1);
    EXPECT_EQ(s.dCorr, 1.2);
    EXPECT_EQ(s.dMaxFmax, 120.0);
}

TEST_F(SettingsFileTest, ClampsValuesAfterLoading)
{
    struct Case {
        const char* section;
        const char* line;
        std::function<double(const GeneratorSettings&)> get;
        double dExpected;
    };
    // The ranges as this table shows them: DT outside (0, 0.01] becomes 0.01, FMIN rises to 0.1,
    // TD to 5 and FLC to 0.05. SHAPE is held in [0, 3], NROLL in [1, 8], SEED at no less than 0,
    // NITS at no less than 1, and TWIN, TPLS and XPAD at no less than 0. MAX_FMAX rises to 100.
    // TRIM and CORR pass unchanged.
    const Case cases[] = {
        {"DEFAULT", "DT=0.02", [](auto& s) { return s.dDt; }, 0.01},
        {"DEFAULT", "DT=0", [](auto& s) { return s.dDt; }, 0.01},
        {"DEFAULT", "DT=-0.001", [](auto& s) { return s.dDt; }, 0.01},
        {"DEFAULT", "DT=0.01", [](auto& s) { return s.dDt; }, 0.01},
        {"DEFAULT", "FMIN=0.01", [](auto& s) { return s.dFmin; }, 0.1},
        {"DEFAULT", "TD=1", [](auto& s) { return s.dTd; }, 5.0},
        {"DEFAULT", "SHAPE=-1", [](auto& s) { return s.dShape; }, 0.0},
        {"DEFAULT", "SHAPE=7", [](auto& s) { return s.dShape; }, 3.0},
        {"DEFAULT", "FLC=0", [](auto& s) { return s.dFlc; }, 0.05},
        {"DEFAULT", "SEED=-5", [](auto& s) { return double(s.nSeed); }, 0.0},
        {"DEFAULT", "NITS=0", [](auto& s) { return double(s.nNits); }, 1.0},
        {"ACCSYN", "TWIN=-1", [](auto& s) { return s.dTwin; }, 0.0},
        {"ACCSYN", "TPLS=-1", [](auto& s) { return s.dTpls; }, 0.0},
        {"FLTR", "XPAD=-1", [](auto& s) { return s.dXpad; }, 0.0},
        {"FLTR", "NROLL=12", [](auto& s) { return double(s.nNroll); }, 8.0},
        {"FLTR", "NROLL=0", [](auto& s) { return double(s.nNroll); }, 1.0},
        {"ENVELOP", "TRIM=-3", [](auto& s) { return s.dTrim; }, -3.0},   // no clamp
        {"ENVELOP", "CORR=-2", [](auto& s) { return s.dCorr; }, -2.0},   // no clamp
        {"LIMITS", "MAX_FMAX=50", [](auto& s) { return s.dMaxFmax; }, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Resetting per case means the field starts at its default, so a clamp can't pass on a
        // value left over from an earlier case.
        accsyn::resetGeneratorSettings();
        // Clamping is silent: a value that is read and then clamped returns no error.
        EXPECT_EQ(load(std::string("[") + c.section + "]\n" + c.line + "\n"), nullptr);
        EXPECT_EQ(c.get(accsyn::generatorSettings()), c.dExpected);
    }
}

TEST_F(SettingsFileTest, ReadsFreeFormNumbers)
{
    struct Case {
        const char* line;
        std::function<double(const GeneratorSettings&)> get;
        double dExpected;
    };
    // Accepted forms: a Fortran D exponent, a leading sign, a leading or trailing decimal point,
    // and an e exponent. Reading stops at a comma, so "0.25,7" gives 0.25. Integers take a '+'
    // sign and reach 2147483647, the largest 32-bit value.
    const Case cases[] = {
        {"FLC=1D-1", [](auto& s) { return s.dFlc; }, 0.1},
        {"FLC=+.5", [](auto& s) { return s.dFlc; }, 0.5},
        {"FLC=2.", [](auto& s) { return s.dFlc; }, 2.0},
        {"FLC=0.25,7", [](auto& s) { return s.dFlc; }, 0.25},
        {"FLC=1.5e0", [](auto& s) { return s.dFlc; }, 1.5},
        {"NITS=+7", [](auto& s) { return double(s.nNits); }, 7.0},
        {"SEED=2147483647", [](auto& s) { return double(s.nSeed); }, 2147483647.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        accsyn::resetGeneratorSettings();
        EXPECT_EQ(messageOf(load(std::string("[DEFAULT]\n") + c.line + "\n")), "(none)");
        EXPECT_EQ(c.get(accsyn::generatorSettings()), c.dExpected);
    }
}

TEST_F(SettingsFileTest, UnreadableValueKeepsThePreviousSettingAndIsReported)
{
    struct Case {
        const char* name;
        std::int32_t nLanguage;
        std::string strText;
        std::string strMessage;
    };
    const Case cases[] = {
        {"letters", 0, "[DEFAULT]\nFMIN=abc\nTD=30\n", "ACCSYN.INI: cannot read value FMIN"},
        {"not a number", 0, "[DEFAULT]\nFMIN=nan\nTD=30\n", "ACCSYN.INI: cannot read value FMIN"},
        {"real for an integer", 0, "[DEFAULT]\nNITS=2.5\nTD=30\n",
         "ACCSYN.INI: cannot read value NITS"},
        {"integer overflow", 0, "[DEFAULT]\nSEED=99999999999\nTD=30\n",
         "ACCSYN.INI: cannot read value SEED"},
        {"the last message wins", 0, "[DEFAULT]\nFMIN=x\nTD=30\n[FLTR]\nNROLL=y\n",
         "ACCSYN.INI: cannot read value NROLL"},
        {"russian", 1, "[DEFAULT]\nFMIN=abc\nTD=30\n",
         "ACCSYN.INI: \xEE\xF8\xE8\xE1\xEA\xE0 \xEF\xF0\xE8 \xF7\xF2\xE5\xED\xE8\xE8 "
         "\xE7\xED\xE0\xF7\xE5\xED\xE8\xFF FMIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        accsyn::resetGeneratorSettings();
        // Language 1 changes only the message wording. The file name and key name stay as they
        // are.
        accsyn::setLanguage(c.nLanguage);
        const ASY_ERROR* pError = load(c.strText);
        EXPECT_EQ(messageOf(pError), c.strMessage);
        // Asserted after the text check so a null result stops the case before pError->code is
        // read.
        ASSERT_NE(pError, nullptr);
        EXPECT_EQ(pError->code, 0);
        const GeneratorSettings& s = accsyn::generatorSettings();
        EXPECT_EQ(s.dFmin, 0.3);
        EXPECT_EQ(s.nNits, 5);
        EXPECT_EQ(s.nSeed, 0);
        EXPECT_EQ(s.dTd, 30.0) << "later keys are still read";
    }
}

TEST_F(SettingsFileTest, SyntaxErrorStopsTheParseAtItsLine)
{
    struct Case {
        const char* name;
        std::string strText;
        std::string strMessage;
    };
    const Case cases[] = {
        {"key before any section", "; comment\nFMIN=0.5\n[DEFAULT]\n",
         "ACCSYN.INI: syntax error: line 2"},
        {"no equals sign", "[DEFAULT]\nTD=30\n\nFMIN 0.5\nNITS=9\n", "ACCSYN.INI: syntax error: line 4"},
        {"equals sign first", "[DEFAULT]\nTD=30\n = 0.5\nNITS=9\n", "ACCSYN.INI: syntax error: line 3"},
        {"equals sign last", "[DEFAULT]\nTD=30\nFMIN = ; nothing\nNITS=9\n",
         "ACCSYN.INI: syntax error: line 3"},
        {"open section", "[DEFAULT]\nTD=30\n[FLTR\nNITS=9\n", "ACCSYN.INI: syntax error: line 3"},
        {"text after section", "[DEFAULT]\nTD=30\n[FLTR]x\nNITS=9\n", "ACCSYN.INI: syntax error: line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        accsyn::resetGeneratorSettings();
        const ASY_ERROR* pError = load(c.strText);
        EXPECT_EQ(messageOf(pError), c.strMessage);
        const GeneratorSettings& s = accsyn::generatorSettings();
        EXPECT_EQ(s.nNits, 5) << "lines after the error are not read";
        // Only cases that start with "[DEFAULT]\nTD=30" have a key before the error. In the first
        // case the error comes on the first key line, so nothing has been applied yet.
        if (c.strText.rfind("[DEFAULT]\nTD=30", 0) == 0) {
            EXPECT_EQ(s.dTd, 30.0) << "lines before the error are applied";
        }
    }
}

TEST_F(SettingsFileTest, FileTooLongStopsTheParse)
{
    std::string strFiller;
    // "[DEFAULT]" takes 9 places and each "X=1" 4 (with its separator): 9 + 251 * 4 = 1013.
    for (int i = 0; i < 251; ++i)
        strFiller += "X = 1\n";
    struct Case {
        const char* name;
        std::string strText;
        std::string strMessage;
        double dFmin;
    };
    // Traced: 1013 places plus "FMIN=0.125" and its separator (10 + 1) is 1024, which the test
    // calls exactly full, so FMIN is applied. One more digit makes 1025 and stops the parse, so
    // FMIN keeps 0.3. In the "[ ]" case the same message appears, FMIN=0.5 before it is kept and
    // TD=30 after it is not read.
    const Case cases[] = {
        {"exactly full", "[DEFAULT]\n" + strFiller + "FMIN=0.125\n", "(none)", 0.125},
        {"one place over", "[DEFAULT]\n" + strFiller + "FMIN=0.1255\n", "ACCSYN.INI: file too long",
         0.3},
        {"empty section name", "[DEFAULT]\nFMIN=0.5\n[ ]\nTD=30\n", "ACCSYN.INI: file too long", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        accsyn::resetGeneratorSettings();
        EXPECT_EQ(messageOf(load(c.strText)), c.strMessage);
        EXPECT_EQ(accsyn::generatorSettings().dFmin, c.dFmin);
        EXPECT_EQ(accsyn::generatorSettings().dTd, 24.0);
    }
}

TEST_F(SettingsFileTest, UsesTheFirstSectionAndTheFirstKeyLine)
{
    // Only the first [DEFAULT] section is used, and within it the first FMIN line. TD under [FLTR]
    // and under the later [DEFAULT] both go unread.
    EXPECT_EQ(load("[DEFAULT]\nFMIN=0.5\nFMIN=0.7\n[FLTR]\nTD=99\n[DEFAULT]\nTD=40\n"), nullptr);
    EXPECT_EQ(accsyn::generatorSettings().dFmin, 0.5);
    EXPECT_EQ(accsyn::generatorSettings().dTd, 24.0) << "TD appears only in other sections";
}

TEST_F(SettingsFileTest, CutsLinesLongerThan256Characters)
{
    // "FMIN=0.5" is 8 characters, then 300 blanks put the "7" at index 308, past the 256-character
    // cut. FMIN therefore reads 0.5, and the next line is still parsed.
    const std::string strLine = "FMIN=0.5" + std::string(300, ' ') + "7";
    EXPECT_EQ(load("[DEFAULT]\n" + strLine + "\nTD=30\n"), nullptr);
    EXPECT_EQ(accsyn::generatorSettings().dFmin, 0.5);
    EXPECT_EQ(accsyn::generatorSettings().dTd, 30.0);
}

TEST_F(SettingsFileTest, KeyRemovedFromTheFileKeepsItsLastValue)
{
    EXPECT_EQ(load("[DEFAULT]\nFMIN=0.5\nTD=30\n"), nullptr);
    // Loading does not reset the settings first: FMIN, absent from the second file, keeps 0.5 from
    // the first load.
    EXPECT_EQ(load("[DEFAULT]\nTD=40\n"), nullptr);
    EXPECT_EQ(accsyn::generatorSettings().dFmin, 0.5);
    EXPECT_EQ(accsyn::generatorSettings().dTd, 40.0);
}

TEST_F(SettingsFileTest, FallsBackToTheProgramFolder)
{
    const fs::path programDir = workDir / "program";
    fs::create_directory(programDir);
    // The current folder has no ACCSYN.INI, so the copy in the program folder is read.
    writeFile(programDir / accsyn::kSettingsFileName, "[DEFAULT]\nFMIN=abc\nTD=33\n");

    const ASY_ERROR* pError = accsyn::loadGeneratorSettings(programDir.string());
    // TD is still applied after the unreadable FMIN, as with a file in the current folder.
    EXPECT_EQ(accsyn::generatorSettings().dTd, 33.0);
    // The message names the file that was read.
    EXPECT_EQ(messageOf(pError), (programDir / "ACCSYN.INI").string() + ": cannot read value FMIN");
}

TEST_F(SettingsFileTest, CurrentDirectoryComesFirst)
{
    const fs::path programDir = workDir / "program";
    fs::create_directory(programDir);
    writeFile(programDir / accsyn::kSettingsFileName, "[DEFAULT]\nTD=33\n");
    // Both files exist: the one in the current directory is read and the program folder's copy is
    // not.
    writeFile(accsyn::kSettingsFileName, "[DEFAULT]\nTD=44\n");
    EXPECT_EQ(accsyn::loadGeneratorSettings(programDir.string()), nullptr);
    EXPECT_EQ(accsyn::generatorSettings().dTd, 44.0);
}

TEST_F(SettingsFileTest, FolderNamedLikeTheFileIsNoFile)
{
    const fs::path programDir = workDir / "program";
    fs::create_directory(programDir);
    // A folder named ACCSYN.INI in the current directory is passed over and the program folder's
    // file is read instead.
    fs::create_directory(accsyn::kSettingsFileName);
    writeFile(programDir / accsyn::kSettingsFileName, "[DEFAULT]\nTD=33\n");
    EXPECT_EQ(accsyn::loadGeneratorSettings(programDir.string()), nullptr);
    EXPECT_EQ(accsyn::generatorSettings().dTd, 33.0);
}

TEST_F(SettingsFileTest, ProgramFolderIsTheFolderOfTheRunningExecutable)
{
    const std::string strFolder = accsyn::executableFolder();
    ASSERT_FALSE(strFolder.empty());
    // Proves the result is the folder holding the running test binary, which is named test_accsyn.
    EXPECT_TRUE(fs::exists(fs::path(strFolder) / "test_accsyn"));
}
