#pragma once
// "Edit all titles value for pages": the report texts of every page in one dialog, the pages
// listed on the left, the three texts of the chosen page on the right. It edits a copy of the
// entries; the caller takes them back with entries() only after Apply.
#include "core/page_titles_entry.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

class CAllPagesTitlesEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit CAllPagesTitlesEditDialog(QWidget* pParent = nullptr);

    // Replaces the entries and lists them, the first one chosen and shown.
    void setEntries(std::vector<PageTitlesEntry> newEntries);
    // The entries with every edit kept, switching pages included; read after Apply.
    const std::vector<PageTitlesEntry>& entries() const { return vecEntries; }

    QListWidget* pageList() const { return pList; }
    QLineEdit* graphicTitleEdit() const { return pGraphicEdit; }
    QLineEdit* tableTitleEdit() const { return pTableEdit; }
    QPlainTextEdit* descriptionEdit() const { return pDescriptionEdit; }

    void accept() override;

private:
    void storeEdits(int nRow);
    void showEntry(int nRow);

    std::vector<PageTitlesEntry> vecEntries;
    QListWidget* pList = nullptr;
    QLineEdit* pGraphicEdit = nullptr;
    QLineEdit* pTableEdit = nullptr;
    QPlainTextEdit* pDescriptionEdit = nullptr;
    int nShownRow = -1;
};
