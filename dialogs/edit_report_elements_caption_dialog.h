#pragma once
// "Report items captions...": the caption texts the report puts with every picture and table,
// the two page-break switches, and, through the all-pages titles dialog, every page's graphic
// title, table title and description. It works on copies; the caller takes the results back
// only after OK. The project is marked modified as soon as the page titles are applied there,
// even when this dialog is then cancelled.
#include "core/page_titles.h"
#include "core/page_titles_entry.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

class CEditReportElementsCaptionDialog : public QDialog {
    Q_OBJECT
public:
    explicit CEditReportElementsCaptionDialog(QWidget* pParent = nullptr);

    void init(const QString& strImage, const QString& strTable, bool bEachPage, bool bEachItem);
    void addPage(int nPageIndex, const QString& strPageName, const QString& strGraphicTitle,
                 const QString& strTableTitle, const QString& strDescription);
    // Called when the page titles dialog ends with OK (the caller marks the active project
    // modified); none by default.
    void setMarkModified(std::function<void()> fnMark) { fnMarkModified = std::move(fnMark); }

    // Read after OK.
    QString imageText() const { return strImageText; }
    QString tableText() const { return strTableText; }
    bool eachPageOnNewPage() const { return bEachPageOnNewPage; }
    bool eachItemOnNewPage() const { return bEachItemOnNewPage; }
    bool pagesEdited() const { return bPagesEdited; }
    // The titles of the page of that index; empty for a page not added.
    CPageTitles pageTitlesAt(int nPageIndex) const;

    QLineEdit* imageTextEdit() const { return pImageEdit; }
    QLineEdit* tableTextEdit() const { return pTableEdit; }
    QCheckBox* eachPageBox() const { return pEachPageBox; }
    QCheckBox* eachItemBox() const { return pEachItemBox; }
    QPushButton* pageVariablesButton() const { return pPageVariables; }

    void accept() override;

private:
    void editPageVariables();

    QString strImageText;
    QString strTableText;
    bool bEachPageOnNewPage = true;
    bool bEachItemOnNewPage = false;
    std::vector<PageTitlesEntry> entries;
    bool bPagesEdited = false;
    std::function<void()> fnMarkModified;

    QLineEdit* pImageEdit = nullptr;
    QLineEdit* pTableEdit = nullptr;
    QPushButton* pPageVariables = nullptr;
    QCheckBox* pEachPageBox = nullptr;
    QCheckBox* pEachItemBox = nullptr;
};
