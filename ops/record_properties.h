#pragma once
// What the properties dialogs of a spectrum curve, a spectra folder and an accelerogram show
// and write back: the fields filled from a record, the read-only texts (point table,
// description, summary) and the write-back after OK. The dialogs only move these fields into
// their controls and back.
//
// Unit names follow the interface language. With loaded unit tables a quantity is named by the
// base unit of its group (the unit of factor 1.0); without them by the built-in texts
// "Hz", "m/sec²", "m/sec", "m".
#include <QString>

class CRecord;
class CUnits;

// The fields of the spectrum properties dialog. pX and pY point into the record's arrays and
// stay valid while the dialog runs (it is modal).
struct SpectrumPropertyFields {
    const float* pX = nullptr;
    const float* pY = nullptr;
    int nPointCount = 0;
    // A record of several curves: only name, comment and link are edited, no points listed.
    bool bFolderMode = false;
    // Percent, 0 .. 100.
    float fDamping = 0.0f;
    // False for a curve whose damping is not given (-1): fDamping is then only offered, and the
    // curve keeps no damping after OK unless the dialog found one typed and set this true.
    bool bDampingGiven = true;
    QString strName;
    QString strDescription;
    // 0 acceleration, 1 velocity, 2 displacement; -1 none chosen.
    int nTypeIndex = -1;
    QString strComment;
    QString strLinkFile;
    bool bHasLink = false;
};

// The fields of the time-series properties dialog (nDataType as nTypeIndex above).
struct AccelerogramPropertyFields {
    QString strName;
    QString strSummary;
    int nDataType = -1;
    QString strComment;
    QString strLinkFile;
    bool bHasLink = false;
};

// A record is linked to its source file when the path is not empty and the link type above 0.
[[nodiscard]] bool recordHasLink(const CRecord& record);

// Gives a record the link path strLinkFile. Another path than the one it has clears the mark of
// a failed reload (bLinkLoadFailed): the file it names has not been tried.
void setRecordLinkFile(CRecord& record, const QString& strLinkFile);

// The unit names of the descriptions: frequency and the ordinate of quantity nQuantity (empty
// for a quantity outside 0..2).
struct PropertyUnitNames {
    QString strFrequency;
    QString strOrdinate;
};
[[nodiscard]] PropertyUnitNames propertyUnitNames(const CUnits& units, int nQuantity);
// The name of the unit quantity nQuantity (0 acceleration, 1 velocity, 2 displacement; any other
// is taken as acceleration) is shown in, in the interface language: the current unit of its
// group, whose factor shownOrdinateFactor gives; without unit tables the built-in base unit,
// as the values are then shown as held.
[[nodiscard]] QString shownOrdinateUnitName(const CUnits& units, int nQuantity);

// The read-only point listing: the point count line, then, unless in folder mode, the units
// line (only with loaded unit tables and both unit names known) and one line per point: the
// number in 7 characters, x and y with 3 decimals (more where 3 would show fewer than three
// significant digits, keptDigitsText) in 20 characters each, right-aligned. The values are those
// the record holds, in the base units the units line names.
[[nodiscard]] QString spectrumPointTable(const SpectrumPropertyFields& fields, const CUnits& units);

// An unset (negative) ZPA of a spectrum curve becomes its last ordinate; a curve without points
// keeps it. Done when the dialog opens, whether or not it is confirmed.
void fillUnsetZpa(CRecord& record, int nCurve);

// The frequency range and ZPA text of a spectrum curve (string 61284); a curve without points
// shows 0 for the range and for an unset ZPA.
[[nodiscard]] QString spectrumDescription(const CRecord& record, int nCurve, const CUnits& units);

// The dialog's fields for curve nCurve of a spectra record (a damping not given is offered as
// 2.0 %, with bDampingGiven false), and for the record as a folder (name = short name,
// comment = that of curve 0).
[[nodiscard]] SpectrumPropertyFields spectrumCurveFields(const CRecord& record, int nCurve, const CUnits& units);
[[nodiscard]] SpectrumPropertyFields spectrumFolderFields(const CRecord& record);

// After OK: the link path when the record has a link, then the curve's name, damping (only
// when bDampingGiven: an offered damping nobody typed leaves the curve without one), quantity
// and comment, or in folder mode the short name and the comment of curve 0.
void applySpectrumFields(CRecord& record, int nCurve, const SpectrumPropertyFields& fields);

// The summary of an accelerogram curve (string 61323): points, mean time step (the span from
// the first to the last time over n - 1 steps when n mean steps differ from that span by more
// than 1 s), duration (the last time), largest and smallest ordinate, with the trailing zeros
// of the seconds cut. A curve of one point has step 0; a curve without points shows 0 throughout.
[[nodiscard]] QString accelerogramSummary(const CRecord& record, int nCurve, const CUnits& units);

// The dialog's fields for curve nCurve of an accelerogram record, or for the record itself with
// nCurve -1 (its short name and, as for a spectra folder, the comment of curve 0; no summary,
// no data type). The link is left empty and disabled: the opener hands it over when the record
// has one.
[[nodiscard]] AccelerogramPropertyFields accelerogramFields(const CRecord& record, int nCurve, const CUnits& units);

// After OK: the curve's name, quantity and comment, or with nCurve -1 the record's short name
// and the comment of curve 0. The link path is the caller's.
void applyAccelerogramFields(CRecord& record, int nCurve, const AccelerogramPropertyFields& fields);
