// VM files (Kelvar's XML spectra files): imported as spectra, then as accelerograms, each
// into an empty document, as the two commands do for a chosen file.
#include "fuzz_support.h"

#include "core/tremor_doc.h"
#include "io/import_context.h"
#include "io/vm_import.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // The spectra import may delete the file it read (the setting RemoveVMAfterLoad), so each
    // import gets the input written afresh.
    for (const bool bSpectra : {true, false}) {
        const QString strPath = writeFuzzInput(QStringLiteral("input.vm"), pData, nSize);
        if (strPath.isEmpty())
            return 0;
        FuzzImportQuestions questions;
        CTremorDoc doc;
        ImportContext context{doc, questions, {}};
        if (bSpectra)
            importSpectraVmCommand(context, strPath, false);
        else
            importAccelerogramsVmCommand(context, strPath, false);
    }
    return 0;
}
