#pragma once
// The three report texts of a page: the title of its picture, the title of its table and a
// longer description. The document holds the current page's, every page state its own.
#include <QString>

#include <utility>

class CPageTitles {
public:
    CPageTitles() = default;
    CPageTitles(QString strGraphic, QString strTable, QString strDescriptionText)
        : strGraphicTitle(std::move(strGraphic)), strTableTitle(std::move(strTable)),
          strDescription(std::move(strDescriptionText))
    {
    }
    CPageTitles(const CPageTitles&) = default;
    CPageTitles& operator=(const CPageTitles&) = default;
    virtual ~CPageTitles() = default;

    QString graphicTitle() const { return strGraphicTitle; }
    QString tableTitle() const { return strTableTitle; }
    QString description() const { return strDescription; }

    friend bool operator==(const CPageTitles& a, const CPageTitles& b)
    {
        return a.strGraphicTitle == b.strGraphicTitle && a.strTableTitle == b.strTableTitle &&
               a.strDescription == b.strDescription;
    }

    QString strGraphicTitle;
    QString strTableTitle;
    QString strDescription;
};
