#pragma once
// One page's report texts as the report-items captions dialog hands them to the all-pages
// titles dialog and takes them back: the page index (kept for the caller), the page's title
// as shown in the list, and the three texts being edited.
#include <QString>

struct PageTitlesEntry {
    int pageIndex = 0;
    QString pageTitle;
    QString graphicTitle;
    QString tableTitle;
    QString description;

    friend bool operator==(const PageTitlesEntry&, const PageTitlesEntry&) = default;
};
