#pragma once
// The curve record: a named set of curves of one kind (0 response spectra, 1 accelerograms)
// from one source. Its curves live in parallel per-curve arrays of nCurveCount elements, so an
// attribute of curve i is one element (rec.pDamping[i], rec.ppX[i][j]). Records form singly
// linked chains through pNext; whoever holds a chain deletes its records.
//
// Every record carries a process-unique id (nId), never stored in files and never reused, by
// which tree items, selections and windows find it again (see CurveRef).
#include "core/color.h"

#include <QString>

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <vector>

class CRecord {
public:
    // Record kinds.
    static constexpr int kSpectra = 0;
    static constexpr int kAccelerograms = 1;

    CRecord();
    explicit CRecord(int nKindOfRecord);
    ~CRecord();

    // No copy of its own: code that duplicates a record makes a new one of the same kind,
    // copies the record's own fields and appends the curves (appendCurveFrom).
    CRecord(const CRecord&) = delete;
    CRecord& operator=(const CRecord&) = delete;

    // Back to the constructed state: no curves, both counts -1, source and short name "None",
    // nImportFormat -1, pNext null. nKind, nUnitIndex, tSourceTime, strLinkFile, nLinkType,
    // bLinkLoadFailed and the id keep their values. A caller clearing a record inside a chain re-links pNext itself.
    void clear();

    // Sizes the record for nColumnCount - 1 curves of nPointCount points each (column 0 of a
    // table is the shared abscissa column). Does nothing for a column count of 1 or less.
    // Point buffers and the values left to the creator (colours, ranges) are zero-filled; every
    // curve gets damping -1, nPointCount points in use, hidden, active, the settings' default
    // pen width, marker style 0, dash 0, marker size 3, ZPA -FLT_MAX, quantity 0, sub-type 0,
    // an empty name and comment. Out of memory or a negative point count leaves the record
    // cleared (nCurveCount -1); no exception leaves it.
    void allocate(int nPointCount, int nColumnCount);

    // The blank of a text field is an empty text; that of a point array, nPointCount zeros.
    struct BlankText {};
    struct BlankPoints {};

    // Calls visit(pValues, blank) for every per-curve array, pValues its pointer to member
    // (std::vector<T> CRecord::*), blank the value a curve takes where its source holds none:
    // a T, or one of the tags above (allocate then gives every point in use and the settings'
    // pen width). This is the one list of the per-curve fields: the services below walk it, and
    // every file format checks its length (curveFieldCount), so a field added here is copied,
    // erased and cleared with the others and cannot be missed by a format.
    template <typename Visit>
    static constexpr void forEachCurveField(Visit&& visit)
    {
        visit(&CRecord::curveNames, BlankText{});
        visit(&CRecord::curveComments, BlankText{});
        visit(&CRecord::pDamping, -1.0f);
        visit(&CRecord::pVisible, 0);
        visit(&CRecord::pActive, 1);
        visit(&CRecord::ppX, BlankPoints{});
        visit(&CRecord::ppY, BlankPoints{});
        visit(&CRecord::pNumPoints, 0);
        visit(&CRecord::pLineColor, COLORREF{0});
        visit(&CRecord::pLineWidth, 1);
        visit(&CRecord::pMarkerStyle, 0);
        visit(&CRecord::pLineDash, 0);
        visit(&CRecord::pMarkerBackground, COLORREF{0});
        visit(&CRecord::pMarkerBorder, COLORREF{0});
        visit(&CRecord::pMarkerSize, 3); // pixels
        visit(&CRecord::pZpa, -FLT_MAX);
        visit(&CRecord::pQuantity, 0);
        visit(&CRecord::pFreqMinimum, 0.0f);
        visit(&CRecord::pFreqMaximum, 0.0f);
        visit(&CRecord::pAccelMinimum, 0.0f);
        visit(&CRecord::pAccelMaximum, 0.0f);
        visit(&CRecord::pSubType, 0);
    }

    static constexpr int curveFieldCount()
    {
        int nCount = 0;
        forEachCurveField([&nCount](auto, auto) { ++nCount; });
        return nCount;
    }

    // Every per-curve array to nCurves curves (0 or more): curves beyond the old end are blank,
    // curves beyond the new end go. nCurveCount becomes nCurves; nPointCount sizes the points
    // of the blank curves.
    void resizeCurves(int nCurves);
    // Gives the point arrays of every curve at least nPointCount points, zeros where a curve
    // held fewer (a project reader sizes its records this way once the whole file is read).
    void padPointsToCount();

    // Appends curve nCurve of source with every per-curve field and counts it in nCurveCount.
    // A field the source holds no element of for that curve gets its blank; false then (the
    // curve is appended all the same).
    bool appendCurveFrom(const CRecord& source, int nCurve);

    // Erases curve nCurve from every per-curve array that holds it and counts it off
    // nCurveCount; the later curves move down one place. False, changing nothing, for an index
    // outside 0 .. nCurveCount - 1.
    bool eraseCurve(int nCurve);

    // The curves, from the first, that every per-curve array holds: at most nCurveCount, 0 for
    // an empty record. Names and comments are not counted against it: curveName and
    // curveComment stand an empty text in for a missing one.
    int completeCurveCount() const;

    // Name or comment of curve i; an empty string for an index out of range.
    QString curveName(int i) const;
    QString curveComment(int i) const;
    // Throws std::out_of_range("Invalid index of comments vector") for an index out of range.
    void setCurveComment(int i, const QString& strText);
    // Case-sensitive.
    bool hasCurveName(const QString& strName) const;
    // The ZPA of spectrum curve nCurve. An unset (negative) ZPA is first replaced in the record
    // by the curve's last ordinate, so the record keeps it from then on; a curve without points
    // keeps it unset and gives 0. 0 for an accelerogram record or an index outside
    // 0 .. nCurveCount - 1.
    float zpa(int nCurve);

    // Process-unique, assigned at construction, from 1 up.
    const std::uint64_t nId;

    std::vector<QString> curveNames;
    std::vector<QString> curveComments;
    QString strSourceFile;
    QString strShortName;
    // Last modification of the source file, seconds since 1970.
    std::int64_t tSourceTime = 0;
    // Capacity of every point buffer; -1 for an empty record.
    int nPointCount = -1;
    // -1 for an empty record.
    int nCurveCount = -1;

    // Per curve. Damping in percent (5.0 is 5 %), -1 when not set.
    std::vector<float> pDamping;
    // 1 when shown in the tree and plot; a curve counts as shown only when visible and active.
    std::vector<int> pVisible;
    std::vector<int> pActive;
    // Abscissae (Hz for spectra, s for accelerograms) and ordinates (in the base unit of the
    // curve's quantity), nPointCount floats each; only the first pNumPoints[i] are meaningful.
    std::vector<std::vector<float>> ppX;
    std::vector<std::vector<float>> ppY;
    std::vector<int> pNumPoints;
    std::vector<COLORREF> pLineColor;
    std::vector<int> pLineWidth;
    std::vector<int> pMarkerStyle;
    std::vector<int> pLineDash;
    std::vector<COLORREF> pMarkerBackground;
    std::vector<COLORREF> pMarkerBorder;
    std::vector<int> pMarkerSize;
    // Zero-period acceleration; negative means not set (readers then take the last ordinate).
    std::vector<float> pZpa;
    // 0 acceleration, 1 velocity, 2 displacement.
    std::vector<int> pQuantity;
    // Abscissa and ordinate range of the curve rounded to a 1-2-5 step.
    std::vector<float> pFreqMinimum;
    std::vector<float> pFreqMaximum;
    std::vector<float> pAccelMinimum;
    std::vector<float> pAccelMaximum;

    // Next record of the chain, not owned; null at its end.
    CRecord* pNext = nullptr;

    // Spectrum text format chosen at import: 1 Normal DAT, 2 Multicolumn RS, 3 Varnik RS,
    // 4 Korund; -1 for every other origin. Kept and stored, never interpreted.
    int nImportFormat = -1;
    // Linked source file, absolute or relative to the project folder.
    QString strLinkFile;
    // 0 no link, 1 DAT spectrum file, 2 Single Acceleration file, 3 Time - Acceleration file.
    int nLinkType = 0;
    // The last reload from links found the linked file but could not read it (the record kept
    // what it held); cleared by a reload that reads it and when the link is edited. A project
    // stores no values of linked records, so a save names such a record. Not stored.
    bool bLinkLoadFailed = false;
    // Per curve: 1 for a curve made by the cut-off operation, else 0.
    std::vector<int> pSubType;
    int nKind = kSpectra;
    // Index of the ordinates' unit in the unit group of their quantity.
    int nUnitIndex = 0;

    // Records constructed and not yet destroyed in the process, for leak checks.
    static std::ptrdiff_t liveCount();

private:
    std::vector<float> blankValue(BlankPoints) const;
    void resizeField(std::vector<std::vector<float>>& points, std::size_t nCurves, BlankPoints) const;
    template <typename T, typename Blank>
    static void resizeField(std::vector<T>& values, std::size_t nCurves, Blank blank)
    {
        values.resize(nCurves, blankValue(blank));
    }
    static QString blankValue(BlankText) { return QString(); }
    template <typename T>
    static T blankValue(T value)
    {
        return value;
    }
};

// A curve name that no curve of the chain starting at pFirst carries: the name itself when it
// is free, else the first free one of "name(1)", "name(2)", ... Case-sensitive.
QString makeUniqueCurveName(const QString& strName, const CRecord* pFirst);
// The same over the chain from pFirst followed by the chain from pMore (records made by an
// operation that have not joined the first chain yet).
QString makeUniqueCurveName(const QString& strName, const CRecord* pFirst, const CRecord* pMore);

// The first record of the chain, in chain order, with a curve of exactly this name
// (case-sensitive), and that curve's lowest index in nCurveIndex; null and -1 when none has it.
CRecord* findCurveByName(const QString& strName, CRecord* pFirst, int& nCurveIndex);
const CRecord* findCurveByName(const QString& strName, const CRecord* pFirst, int& nCurveIndex);

// The record of the chain with this id; null when it is not in the chain.
CRecord* findRecordById(CRecord* pFirst, std::uint64_t nId);
const CRecord* findRecordById(const CRecord* pFirst, std::uint64_t nId);

// Whether two records hold the same: kind, counts, names, source, import format, link, unit and
// every element of every per-curve field (forEachCurveField), values compared exactly. The id and
// the mark of a failed link reload, which no file holds, are not compared.
bool sameRecordContent(const CRecord& a, const CRecord& b);
// The same for two chains, record by record; two empty chains hold the same.
bool sameRecordChains(const CRecord* pA, const CRecord* pB);

// Deletes every record of the chain starting at pFirst.
void deleteRecordChain(CRecord* pFirst);

// Links pAdded, with the records that follow it, after the last record of the chain starting
// at pFirst; an empty chain (pFirst null) starts with pAdded.
void appendRecordChain(CRecord*& pFirst, CRecord* pAdded);

// The last record of the chain starting at pFirst; null for an empty chain.
[[nodiscard]] CRecord* lastRecordOfChain(CRecord* pFirst);
[[nodiscard]] const CRecord* lastRecordOfChain(const CRecord* pFirst);
