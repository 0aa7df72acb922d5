/*
 * Wraps Qt's own file dialog with an optional check box appended under its file list, and maps the
 * chosen name filter to a 1-based index. Construction and each filter change run onFilterSelected.
 * It sets the default suffix for that index and enables the box only for its tied type, unticking
 * it otherwise. done records the box's state before the dialog closes, so checkState can be read
 * after exec.
 */
#include "dialogs/file_dialog_ex.h"

#include "commands/document_file_dialogs.h"
#include "core/string_resources.h"
#include "ui/qt_name_filters.h"

#include <QCheckBox>
#include <QGridLayout>

CFileDialogEx::CFileDialogEx(bool bOpenDialog, const QString& strFileName, bool bMultiSelect,
                             const QString& strFilterText, QWidget* pParent, unsigned nCheckTextId,
                             int nCheckFilter)
    : QFileDialog(pParent), uCheckTextId(nCheckTextId), nCheckFilterIndex(nCheckFilter)
{
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(bOpenDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(bOpenDialog ? (bMultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile)
                            : QFileDialog::AnyFile);
    vecFilters = qtNameFilters(strFilterText);
    if (!vecFilters.isEmpty())
        setNameFilters(vecFilters);
    if (!strFileName.isEmpty())
        selectFile(strFileName);
    if (uCheckTextId != 0) {
        pCheckButton = new QCheckBox(loadString(uCheckTextId), this);
        pCheckButton->setObjectName(QStringLiteral("checkButton"));
        // Appended as a new row spanning every column of the dialog's grid. A layout of another
        // kind gets the box at its end.
        if (auto* pGrid = qobject_cast<QGridLayout*>(layout()))
            pGrid->addWidget(pCheckButton, pGrid->rowCount(), 0, 1, pGrid->columnCount());
        else if (layout() != nullptr)
            layout()->addWidget(pCheckButton);
    }
    connect(this, &QFileDialog::filterSelected, this, &CFileDialogEx::onFilterSelected);
    onFilterSelected(selectedNameFilter());
}

int CFileDialogEx::filterIndex() const
{
    const qsizetype n = vecFilters.indexOf(selectedNameFilter());
    // A filter not found in the list counts as type 1, for instance when no filter was set.
    return n < 0 ? 1 : static_cast<int>(n) + 1;
}

int CFileDialogEx::checkState() const
{
    if (nCheckFilterIndex < 0)
        return nCheckValue;
    // An untied box reports its ticked state alone. A box tied to type 2 reports 0 when type 3 was
    // chosen.
    return filterIndex() == nCheckFilterIndex ? nCheckValue : 0;
}

void CFileDialogEx::setDefaultSuffixes(const QStringList& suffixes)
{
    vecDefaultSuffixes = suffixes;
    onFilterSelected(selectedNameFilter());
}

void CFileDialogEx::onFilterSelected(const QString&)
{
    const int nIndex = filterIndex();
    // An index beyond the suffix list keeps the previous default suffix: with two suffixes and
    // type 3 chosen, whatever suffix was set before stays.
    if (nIndex - 1 < vecDefaultSuffixes.size())
        setDefaultSuffix(vecDefaultSuffixes[nIndex - 1]);
    if (pCheckButton == nullptr)
        return;
    const bool bCounts = nCheckFilterIndex < 0 || nIndex == nCheckFilterIndex;
    pCheckButton->setEnabled(bCounts);
    // Unticked when its type is left, so choosing the type again starts with the box unticked.
    if (!bCounts)
        pCheckButton->setChecked(false);
}

void CFileDialogEx::done(int nResult)
{
    // Read before the base class ends the dialog, so the state survives for checkState.
    nCheckValue = pCheckButton != nullptr && pCheckButton->isChecked() ? 1 : 0;
    QFileDialog::done(nResult);
}
