/*
 * Implements the library's exported entry, which registers one extension for one program in the
 * current user's data folder. The UTF-16 arguments are converted to UTF-8 and checked, and an id
 * is derived from the program's file name. Two files are then written atomically: a MIME package
 * declaring application/x-<id>-<extension> with its glob, and a desktop entry for the program.
 * That entry keeps the types it already listed under this id and adds the new one. The matching
 * cache tool runs only for a file whose content changed.
 */
#include "platform/extreg/extreg.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Longer paths are refused rather than cut: a cut path would register the wrong program.
constexpr std::size_t kMaxPathUnits = 4096;
// Counted in UTF-16 units: a 32-unit extension passes, and a 33rd unit is refused.
constexpr std::size_t kMaxExtensionLength = 32;

enum class WriteResult { Unchanged, Written, Failed };

// Stops at the terminating zero. Returns false for more than nMaxUnits units, a lone low
// surrogate, or a high surrogate not followed by a low one, including one just before the
// terminator, whose partner then reads 0. A pair counts as two units toward the limit.
bool utf16ToUtf8(const char16_t* szText, std::size_t nMaxUnits, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; szText[i] != 0; ++i) {
        if (i >= nMaxUnits)
            return false;
        char32_t c = szText[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            const char32_t low = szText[i + 1];
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            // U+D83D U+DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is written below
            // as F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return true;
}

// Only ASCII letters, digits, '_', '+' and '-' pass, so the extension can go into file names, the
// glob and the type without escaping.
bool isValidExtension(std::string_view ext)
{
    if (ext.empty() || ext.size() > kMaxExtensionLength)
        return false;
    for (const char c : ext) {
        const bool bOk = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
                         || c == '+' || c == '-';
        if (!bOk)
            return false;
    }
    return true;
}

std::string lowerAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

bool hasControlCharacter(std::string_view text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // A newline or other control byte in the path would split a desktop entry line; UTF-8
        // bytes from 0x80 upward pass.
        if (u < 0x20 || u == 0x7F)
            return true;
    }
    return false;
}

std::string fileNameOf(std::string_view path)
{
    const std::size_t nSlash = path.rfind('/');
    return std::string(nSlash == std::string_view::npos ? path : path.substr(nSlash + 1));
}

// The program's id in MIME type and file names: its file name lower-cased, anything but a-z,
// 0-9 and "-" made "-" (a MIME subtype and a desktop file id accept these everywhere).
std::string programIdOf(std::string_view path)
{
    // "/opt/tools/Spectra_3" gives "spectra-3"; each byte of a non-ASCII character also becomes
    // '-'.
    std::string id = lowerAscii(fileNameOf(path));
    for (char& c : id) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            c = '-';
    }
    return id;
}

// $XDG_DATA_HOME when set and absolute (the base directory rules ignore a relative one), else
// $HOME/.local/share, else the password database's home folder.
std::string dataHome()
{
    const char* szXdg = std::getenv("XDG_DATA_HOME");
    if (szXdg != nullptr && szXdg[0] == '/')
        return szXdg;
    const char* szHome = std::getenv("HOME");
    std::string home = szHome != nullptr ? szHome : "";
    // With no absolute home at all the result is empty, and the entry then returns 0.
    if (home.empty() || home[0] != '/') {
        const passwd* pEntry = getpwuid(getuid());
        if (pEntry == nullptr || pEntry->pw_dir == nullptr || pEntry->pw_dir[0] != '/')
            return {};
        home = pEntry->pw_dir;
    }
    return home + "/.local/share";
}

// Creates each prefix of the path in turn, accepting ones that already exist. The final stat
// catches an existing non-folder at the end, for which mkdir also reports EEXIST.
bool makeFolders(const std::string& path)
{
    std::string partial;
    std::size_t nPos = 0;
    while (nPos != std::string::npos) {
        // Searching from nPos + 1 passes over the leading '/': for "/a/b" the prefixes are "/a"
        // and then "/a/b".
        nPos = path.find('/', nPos + 1);
        partial = path.substr(0, nPos);
        if (partial.empty())
            continue;
        if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// False when the file cannot be opened, a read fails, or the content exceeds 1 MiB; content then
// holds only what was read.
bool readFile(const std::string& path, std::string& content)
{
    content.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[4096];
    bool bOk = true;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            bOk = false;
        if (n <= 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
        // A registration file is a few hundred bytes; anything huge is not ours.
        if (content.size() > (1u << 20)) {
            bOk = false;
            break;
        }
    }
    close(fd);
    return bOk;
}

bool writeAll(int fd, const std::string& content)
{
    std::size_t nDone = 0;
    while (nDone < content.size()) {
        const ssize_t n = write(fd, content.data() + nDone, content.size() - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as a failure, so the loop cannot spin forever.
        if (n <= 0)
            return false;
        nDone += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes beside the final name and renames into place, so a reader never sees half a file and
// a failed write leaves the old one. A file that already holds the content is not touched.
WriteResult writeAtomically(const std::string& path, const std::string& content)
{
    std::string old;
    // A file that cannot be read, or is too large, is simply rewritten.
    if (readFile(path, old) && old == content)
        return WriteResult::Unchanged;
    std::string temp = path + ".XXXXXX";
    // mkostemp replaces the six X's with a unique suffix and creates the file exclusively with
    // mode 0600; O_CLOEXEC keeps its descriptor out of the spawned tools.
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return WriteResult::Failed;
    // fchmod widens the mode to 0644, and fsync puts the bytes on disk before the rename makes
    // them visible.
    const bool bOk = writeAll(fd, content) && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    // On any failure, including a failed close or rename, the temporary file is unlinked, so the
    // old file stays and nothing is left beside it.
    if (close(fd) != 0 || !bOk || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return WriteResult::Failed;
    }
    return WriteResult::Written;
}

std::string xmlEscaped(std::string_view text)
{
    std::string result;
    for (const char c : text) {
        switch (c) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        default: result += c;
        }
    }
    return result;
}

// The string escapes of a desktop entry value.
std::string desktopValueEscaped(std::string_view text)
{
    std::string result;
    for (const char c : text) {
        if (c == '\\')
            result += "\\\\";
        else
            result += c;
    }
    return result;
}

// One argument of an Exec key: quoted, with the characters that are special inside quotes
// escaped and "%" doubled so that it is no field code; the string escapes come on top.
std::string execArgument(std::string_view path)
{
    // Quote escapes come first, and desktopValueEscaped then doubles every backslash. So /a$b
    // becomes "/a\$b" and then "/a\\$b", and 50% becomes 50%%.
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return desktopValueEscaped(quoted);
}

// The type and extension are made only of fixed text and the characters isValidExtension and
// programIdOf allow, so only the program name needs escaping.
std::string mimePackageText(const std::string& strType, const std::string& strExtension,
                            const std::string& strProgramName)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\""
           + strType + "\">\n    <comment>" + xmlEscaped(strProgramName) + " file (." + strExtension
           + ")</comment>\n    <glob pattern=\"*." + strExtension + "\"/>\n  </mime-type>\n</mime-info>\n";
}

// The MIME types that an earlier registration of this program listed, in their order.
std::vector<std::string> registeredTypes(const std::string& strDesktopText, const std::string& strTypePrefix)
{
    // Scans each line that starts with MimeType=, splits it at ';' and keeps the types with this
    // program's prefix. Empty fields, as from ";;", and other programs' types are dropped; a
    // trailing ';' adds no entry.
    std::vector<std::string> types;
    std::size_t nLine = 0;
    while (nLine < strDesktopText.size()) {
        std::size_t nEnd = strDesktopText.find('\n', nLine);
        if (nEnd == std::string::npos)
            nEnd = strDesktopText.size();
        const std::string_view line(strDesktopText.data() + nLine, nEnd - nLine);
        constexpr std::string_view kKey = "MimeType=";
        if (line.substr(0, kKey.size()) == kKey) {
            std::string_view rest = line.substr(kKey.size());
            while (!rest.empty()) {
                const std::size_t nSemicolon = rest.find(';');
                const std::string_view type = rest.substr(0, nSemicolon);
                if (type.substr(0, strTypePrefix.size()) == strTypePrefix)
                    types.emplace_back(type);
                rest = nSemicolon == std::string_view::npos ? std::string_view() : rest.substr(nSemicolon + 1);
            }
        }
        nLine = nEnd + 1;
    }
    return types;
}

// Name and TryExec carry the path with value escapes only, while Exec takes the quoted argument
// followed by the %f field code for a single file. Each type is followed by ';'.
std::string desktopEntryText(const std::string& strProgramPath, const std::vector<std::string>& types)
{
    std::string text = "[Desktop Entry]\nType=Application\nName=" + desktopValueEscaped(fileNameOf(strProgramPath))
                       + "\nTryExec=" + desktopValueEscaped(strProgramPath) + "\nExec="
                       + execArgument(strProgramPath) + " %f\nTerminal=false\nMimeType=";
    for (const std::string& type : types)
        text += type + ";";
    text += "\n";
    return text;
}

// An executable file of that name in a folder of PATH; empty entries (the current folder) are
// passed over.
std::string findOnPath(const char* szName)
{
    const char* szPath = std::getenv("PATH");
    if (szPath == nullptr)
        return {};
    std::string_view rest(szPath);
    while (!rest.empty()) {
        const std::size_t nColon = rest.find(':');
        const std::string_view folder = rest.substr(0, nColon);
        rest = nColon == std::string_view::npos ? std::string_view() : rest.substr(nColon + 1);
        // Relative entries are passed over too, not only empty ones.
        if (folder.empty() || folder[0] != '/')
            continue;
        const std::string candidate = std::string(folder) + "/" + szName;
        struct stat info {};
        // The first regular file this process may execute wins, in PATH order.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Runs the tool, when there is one, with one folder argument and waits for it; its output is
// discarded. The folder comes from the environment, so it is handed over as an argument and
// never through a shell.
void runCacheTool(const char* szName, const std::string& strFolder)
{
    const std::string strTool = findOnPath(szName);
    if (strTool.empty())
        return;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return;
    // Standard input is inherited from the caller.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string strArg0 = strTool;
    std::string strArg1 = strFolder;
    char* argv[] = {strArg0.data(), strArg1.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, strTool.c_str(), &actions, nullptr, argv, environ) == 0) {
        int nStatus = 0;
        // Retries only after an interruption; the tool's exit status is not examined.
        while (waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) {
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace

// Returns 1 when both files now hold the wanted content. Returns 0 on invalid input or any
// failure, and nothing written before a failure is undone.
extern "C" int register_application_for_extension_utf16(const char16_t* szExtension, const char16_t* szProgramPath)
{
    if (szExtension == nullptr || szProgramPath == nullptr)
        return 0;
    std::string strExtension;
    std::string strProgram;
    if (!utf16ToUtf8(szExtension, kMaxExtensionLength, strExtension) || !isValidExtension(strExtension))
        return 0;
    // The program path must be absolute, at least two bytes long, not end in '/', and hold no
    // control character.
    if (!utf16ToUtf8(szProgramPath, kMaxPathUnits, strProgram) || strProgram.size() < 2 || strProgram[0] != '/'
        || strProgram.back() == '/' || hasControlCharacter(strProgram))
        return 0;
    strExtension = lowerAscii(strExtension);

    const std::string strDataHome = dataHome();
    if (strDataHome.empty())
        return 0;
    const std::string strMimeFolder = strDataHome + "/mime";
    const std::string strPackages = strMimeFolder + "/packages";
    const std::string strApplications = strDataHome + "/applications";
    if (!makeFolders(strPackages) || !makeFolders(strApplications))
        return 0;

    const std::string strId = programIdOf(strProgram);
    // For program id "spectra" and extension "dat", this gives the type application/x-spectra-dat,
    // the package spectra-dat.xml and the entry spectra.desktop.
    const std::string strTypePrefix = "application/x-" + strId + "-";
    const std::string strType = strTypePrefix + strExtension;

    // The package is written first; if the desktop entry then fails, the package stays and no
    // cache tool runs.
    const WriteResult mime = writeAtomically(strPackages + "/" + strId + "-" + strExtension + ".xml",
                                             mimePackageText(strType, strExtension, fileNameOf(strProgram)));
    if (mime == WriteResult::Failed)
        return 0;

    const std::string strDesktopPath = strApplications + "/" + strId + ".desktop";
    std::string strOldDesktop;
    std::vector<std::string> types;
    if (readFile(strDesktopPath, strOldDesktop))
        types = registeredTypes(strOldDesktop, strTypePrefix);
    bool bListed = false;
    for (const std::string& type : types)
        bListed = bListed || type == strType;
    // Registering dat and then spc leaves
    // MimeType=application/x-spectra-dat;application/x-spectra-spc; and repeating either adds
    // nothing.
    if (!bListed)
        types.push_back(strType);
    const WriteResult desktop = writeAtomically(strDesktopPath, desktopEntryText(strProgram, types));
    if (desktop == WriteResult::Failed)
        return 0;

    // A missing cache tool, or one that fails, does not change the result.
    if (mime == WriteResult::Written)
        runCacheTool("update-mime-database", strMimeFolder);
    if (desktop == WriteResult::Written)
        runCacheTool("update-desktop-database", strApplications);
    return 1;
}
