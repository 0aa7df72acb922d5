#pragma once
// What a damaged project file may not change unnoticed: the pages, the active page, the
// records of each page, their kinds and links, the curves of each record and the points of each
// curve. Values are not part of it: a changed value in a well-formed place cannot be told from
// a real one.
#include <string>
#include <vector>

class CPageList;
class CPlotTemplate;
class CTremorDoc;

namespace testsupport {

struct ProjectShape {
    int nActivePage = 0;
    // Per page, per record: chainShape's kind, link type, curve count and point counts.
    std::vector<std::vector<std::vector<int>>> pages;

    bool operator==(const ProjectShape&) const = default;
};

// The shape of the open project: the document's chain stands for the active page.
ProjectShape projectShapeOf(const CTremorDoc& doc, const CPageList& pages);

// The shape as text for a failure message: "active page 1 [ (0 0 2 3 2) ... ]".
std::string describe(const ProjectShape& shape);

// What no project may hold however it was read, as text for a failure message (empty when there
// is none): a curve, on any page, or an item of the process-wide plot templates whose line width
// or marker size lies outside what the line setting dialog offers, and a plot template axis
// limit that is no finite number.
std::string styleValuesOutOfRangeIn(const CTremorDoc& doc, const CPageList& pages);

// The axis limits of the process-wide plot templates that read 0 while the template at the same
// place in saved holds another number there, as text for a failure message (empty when there is
// none): a limit the reader put in the place of what the file held. For a sample whose limits
// are not 0, no changed byte or digit gives 0, so an open without a word never shows one.
std::string plotTemplateLimitsReadAsZero(const std::vector<CPlotTemplate>& saved);

} // namespace testsupport
