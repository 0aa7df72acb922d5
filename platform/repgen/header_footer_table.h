#pragma once
// The header or footer table a report repeats on every page: up to kMaxColumns x kMaxRows
// text cells, which may hold report variables.
#include <pugixml.hpp>

#include <array>
#include <string>

enum HFT_Type { HFT_Undefined = 0, HFT_Header = 1, HFT_Footer = 2 };

// A table size: columns, then rows.
struct RP_Size {
    RP_Size() = default;
    RP_Size(int nColumns, int nRows) : nColumns(nColumns), nRows(nRows) {}
    bool operator==(const RP_Size&) const = default;

    int nColumns = 0;
    int nRows = 0;
};

class CHeaderFooterTable {
public:
    static constexpr int kMaxColumns = 5;
    static constexpr int kMaxRows = 4;

    // An empty table of no type; initialize gives it its type and default cells.
    CHeaderFooterTable() = default;
    CHeaderFooterTable(const CHeaderFooterTable&) = default;
    CHeaderFooterTable& operator=(const CHeaderFooterTable&) = default;
    virtual ~CHeaderFooterTable() = default;

    // Sets the type and its default table (one row of three cells of variables: organisation,
    // project, object for the header; document number, date, "page / pages" for the footer),
    // then, when pszFile is given, loads it. The result is load's, true without a file; false
    // for a type other than header or footer.
    bool initialize(HFT_Type nType, const wchar_t* pszFile);
    // Reads the table of type nType (<report_header> or <report_footer>) from the file and
    // takes that type. False, with nothing changed, for another type, a file that is not XML
    // or one without that element.
    bool load(HFT_Type nType, const std::wstring& strFile);
    // Adds the table as its element to a template file started by CReportVariables::save,
    // replacing an element of the same type; false when the file cannot be read as XML or
    // written (it then stays as it was) or the table has no type.
    bool append(const std::wstring& strFile) const;
    // The same on a document in memory.
    bool readXml(HFT_Type nType, const pugi::xml_node& document);
    bool appendXml(pugi::xml_node document) const;

    HFT_Type type() const { return nType; }
    RP_Size size() const { return sizeCells; }
    // Clamps to 0..kMaxColumns columns and 0..kMaxRows rows. Cells outside a smaller size are
    // kept, hidden, and show again when the table grows.
    void updateSize(const RP_Size& size);
    // Empty outside the current size.
    std::wstring cellValue(int nRow, int nColumn) const;
    // Ignored outside the current size.
    void setCellValue(int nRow, int nColumn, const std::wstring& strValue);

private:
    bool isInSize(int nRow, int nColumn) const;

    HFT_Type nType = HFT_Undefined;
    RP_Size sizeCells;
    std::array<std::array<std::wstring, kMaxColumns>, kMaxRows> cells;
};
