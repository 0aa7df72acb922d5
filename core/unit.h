#pragma once
// One engineering unit of a quantity: its names in both languages and how many of it make
// one base unit of its group. A value held in base units is shown in this unit by multiplying
// it by dFactor and brought back by dividing by it; the base unit has the factor 1.
#include <QString>

class CUnit
{
public:
    CUnit() = default;
    CUnit(QString strRussian, QString strEnglish, double dFactorIn)
        : strRussianName(std::move(strRussian)), strEnglishName(std::move(strEnglish)), dFactor(dFactorIn)
    {
    }
    CUnit(const CUnit&) = default;
    CUnit(CUnit&&) = default;
    CUnit& operator=(const CUnit&) = default;
    CUnit& operator=(CUnit&&) = default;
    virtual ~CUnit() = default;

    QString strRussianName = QStringLiteral("Не задано!");
    QString strEnglishName = QStringLiteral("Undefined");
    double dFactor = 1.0;
};
