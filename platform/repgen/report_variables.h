#pragma once
// The report variables and the picture and table captions of a report.
//
// The set of variables is fixed, in this order:
//   system     $Program (from initialize), $Version, $ReportId (from refresh), $Date
//              ("dd.mm.yyyy") and $Time ("hh:mm"), local time of the last refresh or of the
//              construction;
//   numbering  $FigureNo, $TableNo: start at 0 and count up by one each time the token is
//              replaced, so the first figure of a report is 1; reset by resetNumericVariables
//              and by refresh. $PageNo, $PageCount: kept as tokens for the report program,
//              which knows the pages;
//   common     $Organization, $Project, $Object, $Author, $Checker, $Approver, $DocumentNo,
//              empty until the user fills them.
#include "platform/repgen/report_variable_item.h"
#include "platform/repgen/string_helper.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

class CReportVariables {
public:
    CReportVariables();
    CReportVariables(const CReportVariables&) = default;
    CReportVariables& operator=(const CReportVariables&) = default;
    virtual ~CReportVariables() = default;

    // Sets $Program, then, when pszFile is given, loads it (a missing or foreign file leaves
    // the defaults). The result is load's, true without a file.
    bool initialize(const std::wstring& strProgram, const wchar_t* pszFile);
    // Sets $ReportId and $Version, stamps $Date and $Time with the current local time and
    // resets the numbering.
    void refresh(const std::wstring& strIdentification, const std::wstring& strVersion);

    // Reads the captions and the common variables' values from the file's <report_variables>
    // element (a common variable it does not list becomes empty, a caption it does not have
    // stays); system and numbering values are the program's and are not read. False, with
    // nothing changed, when the file is not XML or has no such element.
    bool load(const std::wstring& strFile);
    // Starts a template file holding only the <report_variables> element (every variable with
    // its type and value, so the report program can substitute the system ones too). The
    // previous file stays when the new one cannot be written (false).
    bool save(const std::wstring& strFile) const;
    // The same on a document in memory: writing replaces an existing <report_variables>.
    bool readXml(const pugi::xml_node& document);
    void writeXml(pugi::xml_node document) const;

    const std::wstring& imageCaption() const { return strImageCaption; }
    const std::wstring& tableCaption() const { return strTableCaption; }
    void updateImageCaption(const std::wstring& str) { strImageCaption = str; }
    void updateTableCaption(const std::wstring& str) { strTableCaption = str; }

    // The text with every "$name" token (a "$" and the longest run of ASCII letters, digits
    // and "_" after it) of a known variable replaced by its value; unknown tokens, $PageNo and
    // $PageCount stay as written. Each $FigureNo or $TableNo replaced counts its variable up
    // first.
    CStringHelper replaceValiablesHisValue(const std::wstring& strText);

    int variablesCount() const { return static_cast<int>(vecItems.size()); }
    // The index of the variable named strName ("$Project"), -1 when there is none.
    int indexOfName(const std::wstring& strName) const;
    // An item of type RVI_Invalid for an index outside 0..variablesCount()-1.
    CReportVariableItem variableOfIndex(int nIndex) const;
    // Sets the value of a common variable; false (nothing changed) for another type or an
    // index out of range.
    bool updateOfIndex(int nIndex, const std::wstring& strValue);
    void resetNumericVariables();

private:
    CReportVariableItem* find(const std::wstring& strName);
    void setValue(const wchar_t* pszName, const std::wstring& strValue);
    void stampDateAndTime();

    std::vector<CReportVariableItem> vecItems;
    std::wstring strImageCaption;
    std::wstring strTableCaption;
};
