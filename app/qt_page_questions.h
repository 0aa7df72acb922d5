#pragma once
// The page dialogs as the page commands ask them: the page picker (CSelectPageDialog) and the
// page property form (CPagePropertyForm), modal over one parent window.
#include "commands/page_commands.h"

#include <QPointer>
#include <QWidget>

class CQtPageQuestions : public PageQuestions {
public:
    explicit CQtPageQuestions(QWidget* pParent);

    std::optional<int> choosePage(bool bCopy, const std::vector<std::pair<int, QString>>& pages) override;
    std::optional<CPageTitles> editPageTitles(const CPageTitles& titles) override;

private:
    QPointer<QWidget> pParentWindow;
};
