/*
 * Keeps a header or footer table of a report template: a fixed grid of cells up to kMaxRows by
 * kMaxColumns and a visible size within it. readXml() reads the table's element from a parsed
 * document, and appendXml() writes it back in the same form. load() and append() wrap them around
 * loadTemplateDocument() and saveTemplateDocument(). Cells outside the visible size keep their
 * text but read as empty through cellValue().
 */
#include "platform/repgen/header_footer_table.h"

#include "platform/repgen/template_document.h"

#include <algorithm>

namespace {

// Only HFT_Header and HFT_Footer have an element; any other type makes the callers return false.
const char* elementName(HFT_Type nType)
{
    switch (nType) {
    case HFT_Header:
        return "report_header";
    case HFT_Footer:
        return "report_footer";
    default:
        return nullptr;
    }
}

} // namespace

bool CHeaderFooterTable::initialize(HFT_Type nTypeNew, const wchar_t* pszFile)
{
    if (elementName(nTypeNew) == nullptr)
        return false;
    nType = nTypeNew;
    cells = {};
    // The default is one row of three cells.
    sizeCells = RP_Size(3, 1);
    if (nType == HFT_Header)
        cells[0] = { L"$Organization", L"$Project", L"$Object" };
    else
        cells[0] = { L"$DocumentNo", L"$Date", L"$PageNo / $PageCount" };
    // Without a file the defaults stand; with one, a failed load leaves the defaults in place and
    // returns false.
    return pszFile == nullptr || load(nType, pszFile);
}

bool CHeaderFooterTable::load(HFT_Type nTypeWanted, const std::wstring& strFile)
{
    pugi::xml_document document;
    return elementName(nTypeWanted) != nullptr && detail::loadTemplateDocument(strFile, document)
        && readXml(nTypeWanted, document);
}

bool CHeaderFooterTable::append(const std::wstring& strFile) const
{
    pugi::xml_document document;
    // The save runs only when loading the document and writing the element both succeeded.
    return detail::loadTemplateDocument(strFile, document) && appendXml(document)
        && detail::saveTemplateDocument(document, strFile);
}

bool CHeaderFooterTable::readXml(HFT_Type nTypeWanted, const pugi::xml_node& document)
{
    const char* pszName = elementName(nTypeWanted);
    if (pszName == nullptr)
        return false;
    const pugi::xml_node element = detail::lastTopLevelElement(document, pszName);
    if (!element)
        return false;
    // The size and every cell's place as the writer writes them; anything else is damage, and
    // then the table stays as it was.
    int nColumns = 0;
    int nRows = 0;
    // The size and each cell's place must be whole numbers in range with no other attribute; a
    // size may be 0, while a place stops one below the maximum.
    if (!detail::hasOnlyAttributes(element, {"columns", "rows"}) ||
        !detail::wholeInt(element.attribute("columns").value(), nColumns) ||
        !detail::wholeInt(element.attribute("rows").value(), nRows) || nColumns < 0 || nColumns > kMaxColumns ||
        nRows < 0 || nRows > kMaxRows)
        return false;
    // Cells are read into a copy and taken over only at the end, so any failure leaves nType,
    // cells and size untouched.
    decltype(cells) read;
    // Only children named "cell" are visited; other child elements are passed over.
    for (const pugi::xml_node& cell : element.children("cell")) {
        int nRow = -1;
        int nColumn = -1;
        if (!detail::hasOnlyAttributes(cell, {"row", "column"}) || !detail::wholeInt(cell.attribute("row").value(), nRow) ||
            !detail::wholeInt(cell.attribute("column").value(), nColumn) || nRow < 0 || nRow >= kMaxRows ||
            nColumn < 0 || nColumn >= kMaxColumns)
            return false;
        // A cell beyond the declared size is still kept as hidden text, and a second cell at the
        // same place overwrites the first.
        read[static_cast<size_t>(nRow)][static_cast<size_t>(nColumn)] = detail::wideText(cell);
    }
    nType = nTypeWanted;
    cells = read;
    updateSize(RP_Size(nColumns, nRows));
    return true;
}

bool CHeaderFooterTable::appendXml(pugi::xml_node document) const
{
    const char* pszName = elementName(nType);
    if (pszName == nullptr)
        return false;
    pugi::xml_node element = detail::replaceTopLevelElement(document, pszName);
    element.append_attribute("columns").set_value(sizeCells.nColumns);
    element.append_attribute("rows").set_value(sizeCells.nRows);
    // Hidden cells are written too, so a table shrunk and saved grows back with its texts.
    for (int nRow = 0; nRow < kMaxRows; ++nRow) {
        for (int nColumn = 0; nColumn < kMaxColumns; ++nColumn) {
            const std::wstring& strValue = cells[static_cast<size_t>(nRow)][static_cast<size_t>(nColumn)];
            // Empty cells are left out; reading back gives them the empty text of the fresh copy.
            if (strValue.empty())
                continue;
            pugi::xml_node cell = element.append_child("cell");
            cell.append_attribute("row").set_value(nRow);
            cell.append_attribute("column").set_value(nColumn);
            detail::setWideText(cell, strValue);
        }
    }
    return true;
}

void CHeaderFooterTable::updateSize(const RP_Size& size)
{
    // A negative count becomes 0, and one above the maximum becomes the maximum.
    sizeCells = RP_Size(std::clamp(size.nColumns, 0, kMaxColumns), std::clamp(size.nRows, 0, kMaxRows));
}

std::wstring CHeaderFooterTable::cellValue(int nRow, int nColumn) const
{
    // Outside the visible size the text is empty, even when a hidden cell holds one.
    if (!isInSize(nRow, nColumn))
        return {};
    return cells[static_cast<size_t>(nRow)][static_cast<size_t>(nColumn)];
}

void CHeaderFooterTable::setCellValue(int nRow, int nColumn, const std::wstring& strValue)
{
    // Writes outside the visible size are ignored.
    if (isInSize(nRow, nColumn))
        cells[static_cast<size_t>(nRow)][static_cast<size_t>(nColumn)] = strValue;
}

bool CHeaderFooterTable::isInSize(int nRow, int nColumn) const
{
    return nRow >= 0 && nRow < sizeCells.nRows && nColumn >= 0 && nColumn < sizeCells.nColumns;
}
