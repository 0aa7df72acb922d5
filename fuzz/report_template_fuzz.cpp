// Report template files (.rptx, the variables backup file, the project's blob).
#include "fuzz_support.h"

#include "core/plot_template_list.h"
#include "io/report_template_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const QString strPath = writeFuzzInput(QStringLiteral("input.rptx"), pData, nSize);
    if (strPath.isEmpty())
        return 0;
    ReportTemplate target;
    CPlotTemplateList plotTemplates;
    (void)loadReportTemplateFile(strPath, target, plotTemplates);
    // What was read is written again, as the form does after a preview.
    (void)reportTemplateBytes(target, &plotTemplates);
    return 0;
}
