#pragma once
// Converting the links of the records chosen in the project tree between absolute paths and
// paths relative to the project's folder. A path counts as absolute as isAbsoluteLinkPath
// says (this system's absolute paths and the Windows drive-letter and network forms); folders
// split at "\" and "/" alike (io/link_paths.h).
#include "core/tree_item_ref.h"
#include "ops/op_result.h"

#include <QString>

#include <optional>
#include <vector>

class CRecord;

// "ERROR: Convertation link: %s - failed.", one per link that could not be converted.
constexpr unsigned kStrLinkConversionFailed = 61406;

// The enabled state of "Absolute Path" (bToAbsolute) and "Relative Path": nullopt for an empty
// selection (the state is left as it is); otherwise true when the record of some selected curve
// item has a link (a path and a link type above 0) not yet in the wanted form.
std::optional<bool> chosenLinksConvertible(const CRecord* pFirst, const TreeItemList& selected, bool bToAbsolute);

struct LinkConversion {
    // The links that could not be converted, in the order met.
    std::vector<QString> failed;
    // One kStrLinkConversionFailed per failed link, for the Messages pane.
    std::vector<OpMessage> messages;
    // The project is modified unless a conversion failed and none succeeded.
    bool bModified = false;
};

// Converts the link of the record of each selected curve item (folder items are passed by),
// once per record: to absolute against the folder of strProjectPath, or relative to it. A link
// that cannot be converted (another drive, no project folder) keeps its path and is reported.
// An empty selection changes nothing.
LinkConversion convertChosenRecordLinks(CRecord* pFirst, const QString& strProjectPath, const TreeItemList& selected,
                                        bool bToAbsolute);
