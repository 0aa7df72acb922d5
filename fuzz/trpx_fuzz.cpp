// The XML project file (.trpx): parsed, opened and merged.
#include "fuzz_support.h"

#include "io/linked_point_budget.h"
#include "io/xml_project_file.h"

#include <cstddef>
#include <cstdint>

namespace {

// Fits parseXmlProject to the two-argument parser that openAndMergeProject takes, giving every
// input the same file name, fuzz.trpx.
ProjectReadResult parseXml(QByteArrayView bytes, CProjectContent& content)
{
    return parseXmlProject(bytes, content, QStringLiteral("fuzz.trpx"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzProcess();
    // Caps the linked points a parse may produce at the fuzz budget, as the binary project driver
    // does.
    setLinkedPointBudgetLimit(kFuzzLinkedPointBudget);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // The input is parsed from memory; no file is written.
    openAndMergeProject(QByteArrayView(pData, static_cast<qsizetype>(nSize)), parseXml);
    return 0;
}
