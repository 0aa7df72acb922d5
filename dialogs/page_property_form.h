#pragma once
// "Page property": the three report texts of the current page (graphic title, table title,
// description), with buttons that copy the graphic title into the table title and back.
#include "core/page_titles.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CPagePropertyForm : public QDialog {
    Q_OBJECT
public:
    CPagePropertyForm(const CPageTitles& titles, QWidget* pParent = nullptr);

    // The texts as last taken from the fields: by OK or by a copy button. After Cancel without
    // a copy button these are the texts the dialog started with.
    CPageTitles pageTitles() const { return CPageTitles(strGraphicTitle, strTableTitle, strDescription); }

    QLineEdit* graphicTitleEdit() const { return pGraphicEdit; }
    QLineEdit* tableTitleEdit() const { return pTableEdit; }
    QPlainTextEdit* descriptionEdit() const { return pDescriptionEdit; }
    QPushButton* copyDownButton() const { return pCopyDown; }
    QPushButton* copyUpButton() const { return pCopyUp; }

    void accept() override;

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    void fieldsToStrings();
    void stringsToFields();

    QString strGraphicTitle;
    QString strTableTitle;
    QString strDescription;
    QLineEdit* pGraphicEdit = nullptr;
    QLineEdit* pTableEdit = nullptr;
    QPlainTextEdit* pDescriptionEdit = nullptr;
    QPushButton* pCopyDown = nullptr;
    QPushButton* pCopyUp = nullptr;
};
