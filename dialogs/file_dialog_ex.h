#pragma once
// The file dialog with one extra check box under the file list ("Add As Link" of the import
// commands). Qt's own dialog is used, not the desktop's, so that the box can be placed in it.
// The box may be tied to one entry of the file-type list: it then only counts, and is only
// enabled, while that type is chosen. After the dialog has closed, checkState tells whether
// the box was ticked.
#include <QFileDialog>
#include <QStringList>

class QCheckBox;

class CFileDialogEx : public QFileDialog {
    Q_OBJECT
public:
    // strFilterText: a filter of the string tables ("text|patterns|...||"). nCheckTextId: the
    // string id of the box's text, 0 for a dialog without a box. nCheckFilterIndex: the
    // 1-based file type the box is tied to, or -1 for every type.
    CFileDialogEx(bool bOpenDialog, const QString& strFileName, bool bMultiSelect, const QString& strFilterText,
                  QWidget* pParent, unsigned nCheckTextId, int nCheckFilterIndex);

    // 1 when the box was ticked as the dialog closed and, for a tied box, its type was chosen;
    // otherwise 0.
    int checkState() const;
    // The 1-based index of the chosen file type.
    int filterIndex() const;
    // Per file type, in filter order, the suffix a save dialog appends to a name typed without
    // one (so its overwrite question names the real file).
    void setDefaultSuffixes(const QStringList& suffixes);
    // Null for a dialog without a box.
    QCheckBox* checkBox() const { return pCheckButton; }

    void done(int nResult) override;

private:
    void onFilterSelected(const QString& strFilter);

    QCheckBox* pCheckButton = nullptr;
    int nCheckValue = 0;
    unsigned uCheckTextId = 0;
    int nCheckFilterIndex = -1;
    QStringList vecFilters;
    QStringList vecDefaultSuffixes;
};
