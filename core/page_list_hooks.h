#pragma once
// The page list of a project as the document's project commands need it. The pages
// themselves (one CPageState per tab, the index of the current page) live with the main
// frame; the current page's records are the document's chain.
class PageListHooks {
public:
    virtual ~PageListHooks() = default;

    // Number of pages of the project (at least 1 while the frame exists).
    virtual int pageCount() const = 0;
    // Stores the current page and makes a new, empty page after the last one current; the
    // document then holds the new page. Used before a project is added to the open one.
    virtual void appendNewPage() = 0;
};
