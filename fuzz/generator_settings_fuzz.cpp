// The generator's settings file ACCSYN.INI. The generator reads it from the current directory
// first, so each input is read with the fuzz folder as the current directory.
#include "fuzz_support.h"

#include "accsyn/settings_file.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (writeFuzzInput(QLatin1String(accsyn::kSettingsFileName), pData, nSize).isEmpty())
        return 0;
    std::error_code ec;
    const std::filesystem::path previous = std::filesystem::current_path(ec);
    std::filesystem::current_path(fuzzFolderPath().toStdString(), ec);
    if (ec)
        return 0;
    accsyn::resetGeneratorSettings();
    (void)accsyn::loadGeneratorSettings(std::string());
    std::filesystem::current_path(previous, ec);
    return 0;
}
