// The main of a fuzz driver in builds without libFuzzer: every file named on the command line,
// and every file of every folder named there (sorted by name), goes once through
// LLVMFuzzerTestOneInput, so that the corpus is replayed as a test. A crash or a sanitizer
// report fails the run; so does a path that cannot be read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize);

namespace {

bool replayFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An empty input still gets a valid pointer, as libFuzzer gives it.
    static const std::uint8_t kEmpty = 0;
    const auto* pData = bytes.empty() ? &kEmpty : reinterpret_cast<const std::uint8_t*>(bytes.data());
    LLVMFuzzerTestOneInput(pData, bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Absolute before the driver's set-up, which may change the current directory.
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i)
        paths.push_back(std::filesystem::absolute(argv[i]));
    LLVMFuzzerInitialize(&argc, &argv);

    int nReplayed = 0;
    bool bAllRead = true;
    for (const std::filesystem::path& path : paths) {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(path);
        }
        for (const std::filesystem::path& file : files) {
            std::printf("%s\n", file.c_str());
            std::fflush(stdout);
            bAllRead = replayFile(file) && bAllRead;
            ++nReplayed;
        }
    }
    std::printf("%d inputs replayed\n", nReplayed);
    return bAllRead && nReplayed > 0 ? 0 : 1;
}
