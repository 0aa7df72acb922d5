#include "accsyn/settings_file.h"

#include "accsyn/messages.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace accsyn {

namespace {

GeneratorSettings currentSettings;

// One key of the file; exactly one of the two members is set.
struct KeyEntry {
    std::string_view strSection;
    std::string_view strKey;
    double GeneratorSettings::*pReal;
    std::int32_t GeneratorSettings::*pInteger;
};

// In the order in which the keys are read (the order of their messages when several fail).
constexpr KeyEntry kKeys[] = {
    {"DEFAULT", "FMIN", &GeneratorSettings::dFmin, nullptr},
    {"DEFAULT", "TD", &GeneratorSettings::dTd, nullptr},
    {"DEFAULT", "SHAPE", &GeneratorSettings::dShape, nullptr},
    {"DEFAULT", "DT", &GeneratorSettings::dDt, nullptr},
    {"DEFAULT", "FLC", &GeneratorSettings::dFlc, nullptr},
    {"DEFAULT", "SEED", nullptr, &GeneratorSettings::nSeed},
    {"DEFAULT", "NITS", nullptr, &GeneratorSettings::nNits},
    {"ACCSYN", "TWIN", &GeneratorSettings::dTwin, nullptr},
    {"ACCSYN", "TPLS", &GeneratorSettings::dTpls, nullptr},
    {"FLTR", "XPAD", &GeneratorSettings::dXpad, nullptr},
    {"FLTR", "NROLL", nullptr, &GeneratorSettings::nNroll},
    {"ENVELOP", "TRIM", &GeneratorSettings::dTrim, nullptr},
    {"ENVELOP", "CORR", &GeneratorSettings::dCorr, nullptr},
    {"LIMITS", "MAX_FMAX", &GeneratorSettings::dMaxFmax, nullptr},
};

// The parsed lines of a file: section lines with their brackets and "KEY=VALUE" lines, with
// blanks removed and letters in upper case. Their size is counted as the original store held
// them: a section line by its length, a key line with one separator more.
struct LineStore {
    std::vector<std::string> vecLines;
    std::size_t nUsed = 0;
};

// Reads one line, keeping at most kSettingsLineLength characters of it (the rest is skipped,
// so a file without line breaks cannot make us hold it whole). False at the end of the file.
bool readLine(std::istream& in, std::string& strLine)
{
    strLine.clear();
    std::streambuf* pBuf = in.rdbuf();
    bool bAny = false;
    for (int c = pBuf->sbumpc(); c != std::char_traits<char>::eof(); c = pBuf->sbumpc()) {
        bAny = true;
        if (c == '\n')
            break;
        if (strLine.size() < kSettingsLineLength)
            strLine.push_back(static_cast<char>(c));
    }
    if (!strLine.empty() && strLine.back() == '\r') // files written on Windows
        strLine.pop_back();
    return bAny;
}

// The line without its comment and blanks, letters in upper case.
std::string normalised(std::string_view line)
{
    line = line.substr(0, line.find(';'));
    std::string result;
    result.reserve(line.size());
    for (const char c : line) {
        if (c == ' ' || c == '\t')
            continue;
        result.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return result;
}

enum class ParseStop { None, Syntax, TooLong };

// Parses the whole file into the store; stops at the first bad line and says why and where.
ParseStop parseLines(std::istream& in, LineStore& store, int& nStopLine)
{
    bool bInSection = false;
    std::string strRaw;
    for (int nLine = 1; readLine(in, strRaw); ++nLine) {
        std::string strLine = normalised(strRaw);
        if (strLine.empty())
            continue;
        std::size_t nCost = 0;
        nStopLine = nLine;
        if (strLine.front() == '[') {
            if (strLine.size() < 2 || strLine.back() != ']')
                return ParseStop::Syntax;
            if (strLine.size() == 2)
                return ParseStop::TooLong; // an empty section name
            bInSection = true;
            nCost = strLine.size();
        } else {
            const std::size_t nEquals = strLine.find('=');
            if (!bInSection || nEquals == std::string::npos || nEquals == 0
                || nEquals + 1 == strLine.size())
                return ParseStop::Syntax;
            nCost = strLine.size() + 1;
        }
        if (store.nUsed + nCost > kSettingsStoreSize)
            return ParseStop::TooLong;
        store.nUsed += nCost;
        store.vecLines.push_back(std::move(strLine));
    }
    return ParseStop::None;
}

// The value of the first line of the key in the first section of that name.
std::optional<std::string_view> findValue(const LineStore& store, std::string_view strSection,
                                          std::string_view strKey)
{
    std::size_t i = 0;
    for (; i < store.vecLines.size(); ++i) {
        const std::string_view line = store.vecLines[i];
        if (line.size() == strSection.size() + 2 && line.front() == '['
            && line.substr(1, strSection.size()) == strSection)
            break;
    }
    for (++i; i < store.vecLines.size(); ++i) {
        const std::string_view line = store.vecLines[i];
        if (line.front() == '[')
            break;
        const std::size_t nEquals = line.find('=');
        if (line.substr(0, nEquals) == strKey)
            return line.substr(nEquals + 1);
    }
    return std::nullopt;
}

// A free-form number ends at a value separator.
std::string_view numberToken(std::string_view value)
{
    value = value.substr(0, value.find_first_of(",/"));
    if (value.size() > 1 && value.front() == '+')
        value.remove_prefix(1);
    return value;
}

std::optional<double> readReal(std::string_view value)
{
    std::string token(numberToken(value));
    // A Fortran-style exponent letter (1.5D-3) reads as E; letters are already upper case.
    for (char& c : token)
        if (c == 'D')
            c = 'E';
    double dValue = 0;
    const auto res = std::from_chars(token.data(), token.data() + token.size(), dValue);
    if (res.ec != std::errc{} || res.ptr != token.data() + token.size() || !std::isfinite(dValue))
        return std::nullopt;
    return dValue;
}

std::optional<std::int32_t> readInteger(std::string_view value)
{
    const std::string_view token = numberToken(value);
    std::int32_t nValue = 0;
    const auto res = std::from_chars(token.data(), token.data() + token.size(), nValue);
    if (res.ec != std::errc{} || res.ptr != token.data() + token.size())
        return std::nullopt;
    return nValue;
}

void applyClamps(GeneratorSettings& s)
{
    if (s.dFmin < 0.1)
        s.dFmin = 0.1;
    if (s.dTd < 5.0)
        s.dTd = 5.0;
    if (s.dShape < 0.0)
        s.dShape = 0.0;
    if (s.dShape > 3.0)
        s.dShape = 3.0;
    if (!(s.dDt > 0.0) || s.dDt > 0.01)
        s.dDt = 0.01;
    if (s.dFlc < 0.05)
        s.dFlc = 0.05;
    if (s.nSeed < 0)
        s.nSeed = 0;
    if (s.nNits < 1)
        s.nNits = 1;
    if (s.dTwin < 0.0)
        s.dTwin = 0.0;
    if (s.dTpls < 0.0)
        s.dTpls = 0.0;
    if (s.dXpad < 0.0)
        s.dXpad = 0.0;
    if (s.nNroll < 1)
        s.nNroll = 1;
    if (s.nNroll > 8)
        s.nNroll = 8;
    if (s.dMaxFmax < 100.0)
        s.dMaxFmax = 100.0;
}

// Opens a regular file only: a folder of that name counts as no file.
bool openRegularFile(const std::string& strPath, std::ifstream& in)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(strPath, ec))
        return false;
    in.open(strPath, std::ios::binary);
    return in.is_open();
}

} // namespace

const GeneratorSettings& generatorSettings()
{
    return currentSettings;
}

void resetGeneratorSettings()
{
    currentSettings = GeneratorSettings{};
}

ASY_ERROR* loadGeneratorSettings(const std::string& strProgramFolder)
{
    std::ifstream in;
    std::string strFileName = kSettingsFileName;
    if (!openRegularFile(strFileName, in)) {
        if (strProgramFolder.empty())
            return nullptr;
        strFileName = strProgramFolder + '/' + kSettingsFileName;
        if (!openRegularFile(strFileName, in))
            return nullptr;
    }

    ASY_ERROR* pError = nullptr;
    LineStore store;
    int nStopLine = 0;
    switch (parseLines(in, store, nStopLine)) {
    case ParseStop::Syntax:
        pError = reportMessage(0, MessageId::SettingsSyntaxError, strFileName, integerText(nStopLine));
        break;
    case ParseStop::TooLong:
        pError = reportMessage(0, MessageId::SettingsFileTooLong, strFileName);
        break;
    case ParseStop::None:
        break;
    }
    in.close();

    for (const KeyEntry& entry : kKeys) {
        const std::optional<std::string_view> value = findValue(store, entry.strSection, entry.strKey);
        if (!value)
            continue;
        bool bRead = false;
        if (entry.pReal != nullptr) {
            if (const std::optional<double> d = readReal(*value)) {
                currentSettings.*entry.pReal = *d;
                bRead = true;
            }
        } else if (const std::optional<std::int32_t> n = readInteger(*value)) {
            currentSettings.*entry.pInteger = *n;
            bRead = true;
        }
        if (!bRead)
            pError = reportMessage(0, MessageId::SettingsBadValue, strFileName, entry.strKey);
    }

    applyClamps(currentSettings);
    return pError;
}

ASY_ERROR* loadGeneratorSettings()
{
    return loadGeneratorSettings(executableFolder());
}

std::string executableFolder()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const std::string strExe = exe.string();
    const std::size_t nSlash = strExe.find_last_of('/');
    if (nSlash == std::string::npos)
        return {};
    return nSlash == 0 ? std::string("/") : strExe.substr(0, nSlash);
}

} // namespace accsyn
