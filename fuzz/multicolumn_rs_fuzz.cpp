// Multicolumn RS spectrum files through "Import spectrum...".
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

// Set-up for the whole process, run once before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // Every input goes to the spectrum import as a kMulticolumnRs file; the driver returns 0
    // whatever the import does.
    importSpectrumInput(ImportQuestions::kMulticolumnRs, pData, nSize);
    return 0;
}
