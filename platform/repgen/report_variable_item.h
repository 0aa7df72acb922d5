#pragma once
#include <string>

// The kind of a report variable: common variables are the user's to fill, system variables
// are set by the program, numbering variables count figures, tables and pages.
enum RVI_Type { RVI_Invalid = 0, RVI_Common = 1, RVI_System = 2, RVI_Numbering = 3 };

// One report variable: its name as written in texts (with the leading "$"), its value and type.
class CReportVariableItem {
public:
    CReportVariableItem() = default;
    CReportVariableItem(std::wstring strName, std::wstring strValue, RVI_Type nType)
        : strName(std::move(strName)), strValue(std::move(strValue)), nType(nType)
    {
    }

    const std::wstring& name() const { return strName; }
    const std::wstring& value() const { return strValue; }
    RVI_Type type() const { return nType; }
    void setValue(std::wstring str) { strValue = std::move(str); }

private:
    std::wstring strName;
    std::wstring strValue;
    RVI_Type nType = RVI_Invalid;
};
