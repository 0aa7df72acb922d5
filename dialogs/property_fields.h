#pragma once
// The controls the spectrum and the time-series properties dialogs share: the data-type list,
// the read-only "Description" group, the comment and link rows, and the link's enabling.
#include <QString>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// "Acceleration", "Velocity", "Displacement" in the interface language, none selected.
QComboBox* quantityList(QWidget* pParent);
// Selects entry nIndex; -1 (or any other index outside the list) selects none.
void selectQuantity(QComboBox* pList, int nIndex);

// A read-only multi-line text field; bFixedPitch for columns that must line up.
QPlainTextEdit* readOnlyText(QWidget* pParent, bool bFixedPitch);
// The frame "  Description  " around the field.
QGroupBox* descriptionGroup(QWidget* pParent, QPlainTextEdit* pText);

struct CommentAndLinkRows {
    QLineEdit* pComment = nullptr;
    QLineEdit* pLink = nullptr;
    QLabel* pLinkLabel = nullptr;
};
// "Description:" and "Link to file:" with their fields, appended to the grid (label in column 0,
// field across the nColumns - 1 columns after it).
CommentAndLinkRows addCommentAndLinkRows(QGridLayout* pGrid, QWidget* pParent, int nColumns);
// Shows the path; the field and its label are enabled exactly when bHasLink.
void showLink(const CommentAndLinkRows& rows, const QString& strPath, bool bHasLink);
