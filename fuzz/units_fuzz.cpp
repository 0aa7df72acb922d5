// The unit file (tremor_qs.ini beside the program).
#include "fuzz_support.h"

#include "core/units.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // The input is written under the unit file's own name, since load reads a path.
    const QString strPath = writeFuzzInput(QStringLiteral("tremor_qs.ini"), pData, nSize);
    if (strPath.isEmpty())
        return 0;
    CUnits units;
    if (units.load(strPath)) {
        // Stepping runs only on units that loaded, once for each kind from 0 to 2.
        for (int nKind = 0; nKind < 3; ++nKind)
            units.stepUnit(false, nKind);
    }
    return 0;
}
