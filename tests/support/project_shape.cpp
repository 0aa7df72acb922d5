#include "project_shape.h"

#include "core/page_list.h"
#include "core/page_state.h"
#include "core/tremor_doc.h"
#include "test_records.h"

#include <algorithm>

namespace testsupport {

ProjectShape projectShapeOf(const CTremorDoc& doc, const CPageList& pages)
{
    ProjectShape shape;
    shape.nActivePage = pages.activePage();
    for (int i = 0; i < std::max(1, pages.count()); ++i) {
        const CPageState* pState = pages.pageState(i);
        shape.pages.push_back(i == pages.activePage() || pState == nullptr ? chainShape(doc.pFirstRecord)
                                                                           : chainShape(pState->firstRecord()));
    }
    return shape;
}

std::string describe(const ProjectShape& shape)
{
    std::string strText = "active page " + std::to_string(shape.nActivePage + 1);
    for (const auto& page : shape.pages) {
        strText += " [";
        for (const std::vector<int>& record : page) {
            strText += " (";
            for (std::size_t i = 0; i < record.size(); ++i)
                strText += (i == 0 ? "" : " ") + std::to_string(record[i]);
            strText += ")";
        }
        strText += " ]";
    }
    return strText;
}

} // namespace testsupport
