/*
 * Finds and converts the links of the records behind the selected tree items. The enabled-state
 * query and the conversion both filter items through convertibleRecordOf, so they look at the same
 * records. Each record is handed once to convertRecordLinks, and the links it returns as failed
 * are gathered with one message apiece.
 */
#include "ops/link_conversion.h"

#include "core/record.h"
#include "io/document_services.h"
#include "io/link_paths.h"

#include <cstdint>
#include <set>

namespace {

bool hasLink(const CRecord& record)
{
    // An empty path, or a link type of 0 or below, counts as no link.
    return !record.strLinkFile.isEmpty() && record.nLinkType >= 1;
}

bool needsConversion(const QString& strLink, bool bToAbsolute)
{
    // A link needs converting only when its current form differs from the wanted one.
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

LinkConversion convertChosenRecordLinks(CRecord* pFirst, const QString& strProjectPath, const TreeItemList& selected,
                                        bool bToAbsolute)
{
    LinkConversion conversion;
    if (selected.empty())
        return conversion;
    bool bConverted = false;
    const auto accept = [bToAbsolute](const QString& strLink) { return needsConversion(strLink, bToAbsolute); };
    // A record with several selected curves is converted, or reported, once.
    std::set<std::uint64_t> visited;
    for (const TreeItemRef& item : selected) {
        CRecord* pRecord = convertibleRecordOf(pFirst, item, bToAbsolute);
        // The set is keyed by record id, so a second selected curve of the same record is skipped.
        if (pRecord == nullptr || !visited.insert(pRecord->nId).second)
            continue;
        // The record itself is accepted, so the conversion stops after it.
        const std::vector<QString> failedHere = convertRecordLinks(strProjectPath, pRecord, bToAbsolute, accept, true);
        // A record that returns no failed links counts as converted.
        if (failedHere.empty())
            bConverted = true;
        for (const QString& strLink : failedHere) {
            conversion.failed.push_back(strLink);
            conversion.messages.push_back(OpMessage{kStrLinkConversionFailed, {strLink}});
        }
    }
    // If one record converts and another fails, the project is modified; if every record fails, it
    // is not. A selection with no convertible record leaves failed empty and so also counts as
    // modified.
    conversion.bModified = conversion.failed.empty() || bConverted;
    return conversion;
}
