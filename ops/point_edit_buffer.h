#pragma once
// The working copy of one curve's points that the point editor changes: single values, rows
// deleted and rows of (0, 0) inserted, the check that the abscissae do not decrease, writing the
// copy into the record (Apply, Save) and putting back exactly what the record held when the
// copy was taken (Cancel). No widget: the editor's table asks it for the texts of the rows it
// shows, so a curve of a million points costs no row objects.
#include <QString>

#include <cstddef>
#include <vector>

class CRecord;

class CPointEditBuffer {
public:
    // Takes curve nCurve of the record into the working copy and keeps what the record holds
    // for Cancel. Null or a curve index outside 0 .. nCurveCount - 1 does nothing (false).
    // The record must outlive the buffer's use of it.
    bool setRecord(CRecord* pRecord, int nCurve);
    CRecord* record() const { return pRecord; }
    int curve() const { return nCurve; }
    bool hasRecord() const { return pRecord != nullptr; }

    // The units the table shows and takes: a shown value is the held one times the column's
    // factor (shown_unit_factors.h). A factor that is not a finite number above 0 counts as 1,
    // the factor of both columns until this is called.
    void setShownFactors(double dXFactor, double dYFactor);
    double shownFactor(int nColumn) const { return nColumn == 0 ? dShownXFactor : dShownYFactor; }
    // The largest magnitude a cell of the column takes in its shown unit: held as a float, the
    // value must stay within ±FLT_MAX.
    float shownLimit(int nColumn) const;

    int rowCount() const { return static_cast<int>(vecX.size()); }
    // The working copy as the record holds it, in base units.
    float x(int nRow) const { return vecX[static_cast<std::size_t>(nRow)]; }
    float y(int nRow) const { return vecY[static_cast<std::size_t>(nRow)]; }
    // Column 0 the abscissa, column 1 the ordinate, in the shown units, written "%.6g"; an empty
    // text for a cell outside the table.
    QString cellText(int nRow, int nColumn) const;
    // One cell of the working copy from a value in the column's shown unit; false, storing
    // nothing, for a cell outside the table.
    bool setCell(int nRow, int nColumn, double dShownValue);

    // Removes rows nFirst .. nLast (both included); the rows behind move up. Nothing (false)
    // without a record or when the range is empty or reaches outside the rows.
    bool deleteRows(int nFirst, int nLast);
    // Inserts nCount rows of (0, 0) behind row nAfterRow (-1: at the top). Nothing (false)
    // without a record, on an empty table, for nCount below 1 or nAfterRow outside
    // -1 .. rowCount() - 1.
    bool insertRows(int nAfterRow, int nCount);
    // Whether deleteRows and insertRows would change anything.
    bool canDeleteRows(int nFirst, int nLast) const;
    bool canInsertRows(int nAfterRow, int nCount) const;

    // The first row whose abscissa is below that of the row before it (equal neighbours pass);
    // -1 when the abscissae never decrease.
    int firstDecreasingRow() const;

    // Writes the working copy into the record's curve: the curve's point count becomes the
    // number of rows; the record's point buffers grow (every curve padded with zeros) when the
    // rows outnumber them, and are never shrunk. Nothing without a record.
    void writeBack();
    // Puts back the curve's points, its point count, the record's point count and the size of
    // every curve's point buffers as they were when the record was set, also after writeBack.
    // The working copy is not changed.
    void restore();

private:
    CRecord* pRecord = nullptr;
    int nCurve = -1;
    double dShownXFactor = 1.0;
    double dShownYFactor = 1.0;
    std::vector<float> vecX;
    std::vector<float> vecY;

    // What the record held when it was set.
    std::vector<float> vecOpenX;
    std::vector<float> vecOpenY;
    int nOpenCurvePoints = 0;
    int nOpenRecordPoints = -1;
    std::vector<std::size_t> vecOpenBufferSizes;
};
