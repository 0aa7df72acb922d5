// Plot template files (.trpt).
#include "fuzz_support.h"

#include "core/plot_template_list.h"
#include "io/plot_template_format.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // The loader reads a path, so the input is first written to a file named input.trpt.
    const QString strPath = writeFuzzInput(QStringLiteral("input.trpt"), pData, nSize);
    // An empty path means there is no file to load, and the input is skipped.
    if (strPath.isEmpty())
        return 0;
    // A fresh list for each input, so templates from an earlier input are not carried over.
    CPlotTemplateList list;
    QString strError;
    (void)loadPlotTemplateFile(strPath, list, &strError);
    return 0;
}
