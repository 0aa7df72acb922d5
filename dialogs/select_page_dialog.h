#pragma once
// The page picker of "All pages...": the pages a move or copy can go to, in tab order. It
// answers with the page index itself, so that no command number has to be worked out from the
// row; OK is enabled only while a page is chosen, and a double-click on a page chooses it.
#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

class CSelectPageDialog : public QDialog {
    Q_OBJECT
public:
    // bCopy: the copy variant (the caller's business; both look alike).
    explicit CSelectPageDialog(bool bCopy = false, QWidget* pParent = nullptr);

    bool isCopy() const { return bCopy; }
    // Appends a row for page nPageIndex.
    void addPage(int nPageIndex, const QString& strTitle);
    // The page chosen; -1 while none is.
    int selectedPage() const;

    QListWidget* pageList() const { return pList; }
    QPushButton* okButton() const { return pOk; }

private:
    void updateOk();

    bool bCopy;
    std::vector<int> pageIndices;
    QListWidget* pList = nullptr;
    QPushButton* pOk = nullptr;
};
