#include "ops/link_conversion.h"

#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/document_services.h"
#include "io/link_paths.h"

#include <cstdint>
#include <set>

namespace {

bool hasLink(const CRecord& record)
{
    return !record.strLinkFile.isEmpty() && record.nLinkType >= 1;
}

bool needsConversion(const QString& strLink, bool bToAbsolute)
{
    return isAbsoluteLinkPath(strLink) != bToAbsolute;
}

// The record of a selected curve item whose link is not yet in the wanted form, or null.
CRecord* convertibleRecordOf(CRecord* pFirst, const TreeItemRef& item, bool bToAbsolute)
{
    if (item.isFolder())
        return nullptr;
    CRecord* pRecord = recordOfItem(pFirst, item);
    if (pRecord == nullptr || !hasLink(*pRecord) || !needsConversion(pRecord->strLinkFile, bToAbsolute))
        return nullptr;
    return pRecord;
}

} // namespace

std::optional<bool> chosenLinksConvertible(const CRecord* pFirst, const TreeItemList& selected, bool bToAbsolute)
{
    if (selected.empty())
        return std::nullopt;
    for (const TreeItemRef& item : selected)
        if (convertibleRecordOf(const_cast<CRecord*>(pFirst), item, bToAbsolute) != nullptr)
            return true;
    return false;
}

std::vector<QString> convertChosenRecordLinks(CTremorDoc& doc, const TreeItemList& selected, bool bToAbsolute)
{
    std::vector<QString> failed;
    if (selected.empty())
        return failed;
    bool bConverted = false;
    const auto accept = [bToAbsolute](const QString& strLink) { return needsConversion(strLink, bToAbsolute); };
    // A record with several selected curves is converted, or reported, once.
    std::set<std::uint64_t> visited;
    for (const TreeItemRef& item : selected) {
        CRecord* pRecord = convertibleRecordOf(doc.pFirstRecord, item, bToAbsolute);
        if (pRecord == nullptr || !visited.insert(pRecord->nId).second)
            continue;
        // The record itself is accepted, so the conversion stops after it.
        const std::vector<QString> failedHere =
            convertRecordLinks(doc.strProjectPath, pRecord, bToAbsolute, accept, true);
        if (failedHere.empty())
            bConverted = true;
        failed.insert(failed.end(), failedHere.begin(), failedHere.end());
    }
    if (!failed.empty())
        doc.reportFailedLinks(failed);
    if (failed.empty() || bConverted)
        doc.SetModifiedFlag(true);
    return failed;
}
