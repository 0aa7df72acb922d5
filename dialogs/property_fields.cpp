/*
 * Builds the controls that several properties dialogs share. Each function creates its widgets
 * with the given parent and returns them to the caller, which places them. quantityList fixes the
 * order of the three quantities, so an index means the same entry in selectQuantity.
 * addCommentAndLinkRows appends two rows under whatever the grid already holds, and showLink later
 * fills and enables the link row it returned.
 */
#include "dialogs/property_fields.h"

#include "core/string_resources.h"
#include "ops/record_properties_strings.h"
#include "plot/plot_view_strings.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

QComboBox* quantityList(QWidget* pParent)
{
    auto* pList = new QComboBox(pParent);
    for (unsigned nId : {kStrQuantityAcceleration, kStrQuantityVelocity, kStrQuantityDisplacement})
        pList->addItem(loadString(nId));
    // The list starts blank, so a record without a known quantity shows nothing until
    // selectQuantity picks an entry.
    pList->setCurrentIndex(-1);
    return pList;
}

void selectQuantity(QComboBox* pList, int nIndex)
{
    // For example, with three entries an index of 3 or -2 becomes -1, which leaves the list blank.
    pList->setCurrentIndex(nIndex >= 0 && nIndex < pList->count() ? nIndex : -1);
}

QPlainTextEdit* readOnlyText(QWidget* pParent, bool bFixedPitch)
{
    auto* pText = new QPlainTextEdit(pParent);
    pText->setReadOnly(true);
    // Without wrapping, each line stays whole, so columns in a fixed-pitch font keep lining up.
    pText->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (bFixedPitch)
        pText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return pText;
}

QGroupBox* descriptionGroup(QWidget* pParent, QPlainTextEdit* pText)
{
    auto* pGroup = new QGroupBox(loadString(kStrDescriptionGroup), pParent);
    auto* pLayout = new QVBoxLayout(pGroup);
    pLayout->addWidget(pText);
    return pGroup;
}

CommentAndLinkRows addCommentAndLinkRows(QGridLayout* pGrid, QWidget* pParent, int nColumns)
{
    CommentAndLinkRows rows;
    rows.pComment = new QLineEdit(pParent);
    rows.pLink = new QLineEdit(pParent);
    rows.pLinkLabel = new QLabel(loadString(kStrLinkFileLabel), pParent);
    const int nRow = pGrid->rowCount();
    pGrid->addWidget(new QLabel(loadString(kStrCommentLabel), pParent), nRow, 0);
    // With nColumns = 3, the field spans columns 1 and 2.
    pGrid->addWidget(rows.pComment, nRow, 1, 1, nColumns - 1);
    pGrid->addWidget(rows.pLinkLabel, nRow + 1, 0);
    pGrid->addWidget(rows.pLink, nRow + 1, 1, 1, nColumns - 1);
    return rows;
}

void showLink(const CommentAndLinkRows& rows, const QString& strPath, bool bHasLink)
{
    rows.pLink->setText(strPath);
    rows.pLink->setEnabled(bHasLink);
    rows.pLinkLabel->setEnabled(bHasLink);
}
