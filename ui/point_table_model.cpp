/*
 * Shows a CPointEditBuffer to Qt views as a flat table with an X and a Y column. Each edit first
 * asks the buffer whether it is allowed, then wraps the buffer's change in the model's
 * notifications, so the views stay in step. reload tells views to read everything again after the
 * buffer was changed elsewhere.
 */
#include "ui/point_table_model.h"

#include "ops/point_edit_buffer.h"

CPointTableModel::CPointTableModel(CPointEditBuffer& editBuffer, QObject* pParent)
    : QAbstractTableModel(pParent), buffer(editBuffer)
{
}

int CPointTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : buffer.rowCount();
}

int CPointTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CPointTableModel::data(const QModelIndex& index, int nRole) const
{
    if (nRole != Qt::DisplayRole || !index.isValid())
        return QVariant();
    return buffer.cellText(index.row(), index.column());
}

QVariant CPointTableModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const
{
    if (nRole != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    if (nSection == 0)
        return QStringLiteral("X");
    return nSection == 1 ? QVariant(QStringLiteral("Y")) : QVariant();
}

bool CPointTableModel::deleteRows(int nFirst, int nLast)
{
    if (!buffer.canDeleteRows(nFirst, nLast))
        return false;
    // Checked first because a begin call must be followed by its end; a refused request tells the
    // views nothing.
    beginRemoveRows(QModelIndex(), nFirst, nLast);
    const bool bDone = buffer.deleteRows(nFirst, nLast);
    endRemoveRows();
    return bDone;
}

bool CPointTableModel::insertRowsAfter(int nAfterRow, int nCount)
{
    if (!buffer.canInsertRows(nAfterRow, nCount))
        return false;
    // The new rows follow nAfterRow: after row 2 with a count of 3, they are rows 3 to 5.
    beginInsertRows(QModelIndex(), nAfterRow + 1, nAfterRow + nCount);
    const bool bDone = buffer.insertRows(nAfterRow, nCount);
    endInsertRows();
    return bDone;
}

bool CPointTableModel::setCell(int nRow, int nColumn, double dShownValue)
{
    if (!buffer.setCell(nRow, nColumn, dShownValue))
        return false;
    const QModelIndex cell = index(nRow, nColumn);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
    return true;
}

void CPointTableModel::reload()
{
    // The buffer has already changed, so nothing stands between begin and end.
    beginResetModel();
    endResetModel();
}
