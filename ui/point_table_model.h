#pragma once
// The rows of the point table: columns "X" and "Y" of the point editor's working copy
// (CPointEditBuffer), in the units the plot shows. A virtual list: a cell's text is formatted only when the view asks for
// it, so a curve of a million points opens at once.
#include <QAbstractTableModel>

class CPointEditBuffer;

class CPointTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The buffer must outlive the model.
    explicit CPointTableModel(CPointEditBuffer& buffer, QObject* pParent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation, int nRole) const override;

    // The buffer's changes, told to the views; false when the buffer refused them.
    bool deleteRows(int nFirst, int nLast);
    bool insertRowsAfter(int nAfterRow, int nCount);
    // dShownValue in the column's shown unit (CPointEditBuffer::setCell).
    bool setCell(int nRow, int nColumn, double dShownValue);
    // The buffer was given another record: every row anew.
    void reload();

private:
    CPointEditBuffer& buffer;
};
