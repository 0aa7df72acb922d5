#pragma once
// Plot Template > Delete...: the templates of the list by name, in list order, several
// selectable. "Remove selected" removes the chosen ones, "Remove All" empties the list, Cancel
// changes nothing; the list is changed by the time the dialog closes.
#include <QDialog>

#include <vector>

class CPlotTemplateList;
class QListWidget;
class QPushButton;

class CPlotTemplateRemoveForm : public QDialog {
    Q_OBJECT
public:
    // Works on list (the process-wide list unless another is given), which must outlive it.
    explicit CPlotTemplateRemoveForm(QWidget* pParent = nullptr);
    CPlotTemplateRemoveForm(CPlotTemplateList& list, QWidget* pParent = nullptr);

    // Removes the templates at the given positions, highest first so that the positions of
    // the others stay valid; positions outside the list and repeated ones are skipped.
    static void removePositions(CPlotTemplateList& list, std::vector<int> positions);

    // "Remove selected".
    void accept() override;
    // "Remove All".
    void removeAll();

    QListWidget* templateList() const { return pList; }
    QPushButton* removeAllButton() const { return pRemoveAll; }

private:
    CPlotTemplateList& templates;
    QListWidget* pList = nullptr;
    QPushButton* pRemoveAll = nullptr;
};
