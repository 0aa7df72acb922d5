// The binary project file (.trp, and the autosave backups): parsed, opened and merged.
#include "fuzz_support.h"

#include "io/linked_point_budget.h"
#include "io/binary_project_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzProcess();
    setLinkedPointBudgetLimit(kFuzzLinkedPointBudget);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    openAndMergeProject(QByteArrayView(pData, static_cast<qsizetype>(nSize)), parseBinaryProject);
    return 0;
}
