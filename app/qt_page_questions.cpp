/*
 * Implements the page commands' questions with modal dialogs over a guarded parent window; a
 * rejected dialog gives nullopt.
 */
#include "app/qt_page_questions.h"

#include "dialogs/page_property_form.h"
#include "dialogs/select_page_dialog.h"

CQtPageQuestions::CQtPageQuestions(QWidget* pParent) : pParentWindow(pParent) {}

std::optional<int> CQtPageQuestions::choosePage(bool bCopy, const std::vector<std::pair<int, QString>>& pages)
{
    CSelectPageDialog dialog(bCopy, pParentWindow);
    for (const auto& [nPage, strTitle] : pages)
        dialog.addPage(nPage, strTitle);
    // A negative selected page means nothing was picked, so it is handled like Cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedPage() < 0)
        return std::nullopt;
    return dialog.selectedPage();
}

std::optional<CPageTitles> CQtPageQuestions::editPageTitles(const CPageTitles& titles)
{
    CPagePropertyForm form(titles, pParentWindow);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.pageTitles();
}
