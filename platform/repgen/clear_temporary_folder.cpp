/*
 * Deletes files in the program's private temporary folder whose names match a wildcard pattern.
 * clearTemporaryFolder() finds the folder, and clearMatchingFiles() walks its top level only,
 * skipping folders and noting any removal that fails.
 */
#include "platform/repgen/repgen.h"

#include "platform/private_temp_folder.h"
#include "platform/repgen/wide_text.h"

#include <filesystem>
#include <system_error>

namespace {

// Wildcard match of a whole name: "*" any run (also empty), "?" exactly one character.
bool matchesPattern(const std::wstring& strName, const std::wstring& strPattern)
{
    size_t n = 0;
    size_t p = 0;
    size_t nStarPattern = std::wstring::npos;
    size_t nStarName = 0;
    while (n < strName.size()) {
        // Characters are compared exactly, so the match is case-sensitive.
        if (p < strPattern.size() && (strPattern[p] == L'?' || strPattern[p] == strName[n])) {
            ++n, ++p;
        } else if (p < strPattern.size() && strPattern[p] == L'*') {
            nStarPattern = p++;
            nStarName = n;
        } else if (nStarPattern != std::wstring::npos) {
            // After a mismatch past a "*", the star takes one more name character and matching
            // resumes after it: "a*c" against "abcbc" fails at the middle "b" and succeeds with
            // the final "c".
            p = nStarPattern + 1;
            n = ++nStarName;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name.
    while (p < strPattern.size() && strPattern[p] == L'*')
        ++p;
    return p == strPattern.size();
}

} // namespace

bool clearTemporaryFolder(const std::wstring& strPattern, int nReserved)
{
    // A non-zero reserved argument is refused.
    if (nReserved != 0)
        return false;
    const std::string strFolder = privateTempFolder().toStdString();
    return !strFolder.empty() && detail::clearMatchingFiles(strFolder, strPattern);
}

namespace detail {

bool clearMatchingFiles(const std::string& strFolder, const std::wstring& strPattern)
{
    // An empty pattern, a path separator or a NUL is refused, so a pattern can only name entries
    // inside the folder.
    if (strPattern.empty() || strPattern.find_first_of(L"/\\") != std::wstring::npos
        || strPattern.find(L'\0') != std::wstring::npos)
        return false;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(fs::path(strFolder), error);
    if (error)
        return false;
    bool bAllRemoved = true;
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        if (!matchesPattern(wideFromUtf8(path.filename().string()), strPattern))
            continue;
        std::error_code statusError;
        // symlink_status() does not follow links, so a link to a folder is removed as a link while
        // a real folder is skipped.
        if (fs::is_directory(fs::symlink_status(path, statusError)))
            continue;
        std::error_code removeError;
        // remove() returns false without an error when the entry is already gone, and that does
        // not count as a failure.
        if (!fs::remove(path, removeError) && removeError)
            bAllRemoved = false;
    }
    // An error while iterating also makes the result false.
    return bAllRemoved && !error;
}

} // namespace detail
