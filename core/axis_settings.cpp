/*
 * Converts the axis settings to and from the two project formats and carries out the range edits.
 * The binary block is a run of 9-byte value records: four per axis in the order minimum, maximum,
 * major, minor. The axes come in the order spectrum abscissa, spectrum ordinate, accelerogram
 * abscissa, accelerogram ordinate, and readBinary and binaryBlock walk that same order. The XML
 * form gives each axis an element with one child per value, holding the flag as the attribute
 * "isAuto" and the number as text. The edits on CAxisSettings all go through forKinds, which picks
 * the axis pairs of one or both plot kinds.
 */
#include "core/axis_settings.h"

#include "core/leading_number.h"

#include <QByteArray>
#include <QString>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// One flag byte followed by the eight bytes of a double.
constexpr int kValueSize = 9;
// Four values per axis make 36 bytes, so two axes make the 72 bytes of version 18 and four axes
// make the 144 of kBinaryBlockSize.
constexpr int kRangeSize = 4 * kValueSize;

void putValue(QByteArray& bytes, const CAxisValue& value)
{
    char record[kValueSize];
    record[0] = value.isAuto ? 1 : 0;
    std::uint64_t uBits = 0;
    // The double's bit pattern is copied into an integer so that its bytes can be written least
    // significant first, whatever the host's byte order; 1.0 (bits 0x3FF0000000000000) becomes six
    // zero bytes, then 0xF0 and 0x3F.
    std::memcpy(&uBits, &value.value, sizeof uBits);
    for (int i = 0; i < 8; ++i)
        record[1 + i] = static_cast<char>((uBits >> (8 * i)) & 0xFFu);
    bytes.append(record, kValueSize);
}

CAxisValue getValue(const char* pRecord)
{
    std::uint64_t uBits = 0;
    for (int i = 0; i < 8; ++i)
        uBits |= static_cast<std::uint64_t>(static_cast<unsigned char>(pRecord[1 + i])) << (8 * i);
    double dValue = 0.0;
    std::memcpy(&dValue, &uBits, sizeof dValue);
    // A value that is no finite number (the writers write none) reads as a setting the file
    // does not hold: automatic.
    if (!std::isfinite(dValue))
        return CAxisValue();
    // Any non-zero flag byte reads as automatic.
    return CAxisValue(pRecord[0] != 0, dValue);
}

// The caller has checked that the bytes hold the whole range.
void getRange(QByteArrayView bytes, int nOffset, CAxisRange& range)
{
    // This order must match the order in which binaryBlock writes the values.
    CAxisValue* values[] = {&range.minimum, &range.maximum, &range.major, &range.minor};
    for (int i = 0; i < 4; ++i)
        *values[i] = getValue(bytes.constData() + nOffset + i * kValueSize);
}

std::string doubleText(double dValue)
{
    char buffer[40];
    // std::to_chars ignores the locale, so the decimal point is always '.', and 17 significant
    // digits give back the same double when read; result.ptr marks the end because to_chars writes
    // no terminating zero.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, dValue, std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

void writeRangeXml(pugi::xml_node parent, const char* szName, const CAxisRange& range)
{
    pugi::xml_node node = parent.append_child(szName);
    // These names must match the ones readRangeXml looks for.
    const std::pair<const char*, const CAxisValue*> values[] = {
        {"minimum", &range.minimum}, {"maximum", &range.maximum}, {"major", &range.major}, {"minor", &range.minor}};
    for (const auto& [szValueName, pValue] : values) {
        pugi::xml_node valueNode = node.append_child(szValueName);
        valueNode.append_attribute("isAuto").set_value(pValue->isAuto ? "true" : "false");
        valueNode.text().set(doubleText(pValue->value).c_str());
    }
}

void readRangeXml(const pugi::xml_node& node, CAxisRange& range)
{
    const std::pair<const char*, CAxisValue*> values[] = {
        {"minimum", &range.minimum}, {"maximum", &range.maximum}, {"major", &range.major}, {"minor", &range.minor}};
    for (const auto& [szValueName, pValue] : values) {
        const pugi::xml_node valueNode = node.child(szValueName);
        // A value that is no finite number ("nan", "inf", "1e400") reads as a missing one.
        const double dValue = parseLeadingDouble(QString::fromUtf8(valueNode.text().get()));
        // A missing child or an unreadable number leaves both the value and its flag as they were,
        // so an element that holds only some of the values changes only those.
        if (!valueNode || !std::isfinite(dValue))
            continue;
        pValue->value = dValue;
        // A missing or unreadable attribute reads as false, that is, a fixed value.
        pValue->isAuto = valueNode.attribute("isAuto").as_bool(false);
    }
}

} // namespace

// The float limits widen to double exactly.
void CAxisRange::setFixedRange(float fMin, float fMax)
{
    minimum = CAxisValue(false, fMin);
    maximum = CAxisValue(false, fMax);
}

void CAxisRange::setMinimum(float fValue)
{
    minimum = CAxisValue(false, fValue);
}

void CAxisRange::setMaximum(float fValue)
{
    maximum = CAxisValue(false, fValue);
}

void CAxisRange::setAutoRange()
{
    minimum = CAxisValue(true);
    maximum = CAxisValue(true);
}

void CAxisRange::reset()
{
    *this = CAxisRange();
}

// An nKind of -1 passes both conditions and runs the operation on both kinds, spectrum first; any
// value other than -1, 0 and 1 runs it on none.
template <class Operation>
void CAxisSettings::forKinds(int nKind, Operation operation)
{
    if (nKind == 0 || nKind == -1)
        operation(spectrumAbscissa, spectrumOrdinate);
    if (nKind == 1 || nKind == -1)
        operation(accelAbscissa, accelOrdinate);
}

void CAxisSettings::setOrdinateRange(float fMin, float fMax, int nKind)
{
    forKinds(nKind, [&](CAxisRange& x, CAxisRange& y) {
        x.setAutoRange();
        y.setFixedRange(fMin, fMax);
    });
}

void CAxisSettings::setAbscissaRange(float fMin, float fMax, int nKind)
{
    forKinds(nKind, [&](CAxisRange& x, CAxisRange& y) {
        x.setFixedRange(fMin, fMax);
        y.setAutoRange();
    });
}

void CAxisSettings::setRanges(float fYMin, float fYMax, float fXMin, float fXMax, int nKind)
{
    forKinds(nKind, [&](CAxisRange& x, CAxisRange& y) {
        x.setFixedRange(fXMin, fXMax);
        y.setFixedRange(fYMin, fYMax);
    });
}

void CAxisSettings::reset(int nKind)
{
    forKinds(nKind, [](CAxisRange& x, CAxisRange& y) {
        x.reset();
        y.reset();
    });
}

// Later steps overwrite earlier ones within a kind. With both "X only" and "Y only" set,
// setOrdinateRange and then setAbscissaRange leave the abscissa fixed and the ordinate automatic.
// With bAutoScale set, the reset still decides the tick steps, because the later calls touch only
// the limits.
void CAxisSettings::convertFromOldScaling(const std::array<float, 4>& spectrumLimits,
                                          const std::array<float, 4>& accelLimits, bool bAutoScale,
                                          bool bAutoScaleOnlyX, bool bAutoScaleOnlyY)
{
    const std::pair<int, const std::array<float, 4>*> kinds[] = {{0, &spectrumLimits}, {1, &accelLimits}};
    for (const auto& [nKind, pLimits] : kinds) {
        // The limits come as the abscissa pair and then the ordinate pair, while setRanges takes
        // the ordinate pair first.
        const auto& [fXMin, fXMax, fYMin, fYMax] = *pLimits;
        if (bAutoScale)
            reset(nKind);
        else
            setRanges(fYMin, fYMax, fXMin, fXMax, nKind);
        if (bAutoScaleOnlyX)
            setOrdinateRange(fYMin, fYMax, nKind);
        if (bAutoScaleOnlyY)
            setAbscissaRange(fXMin, fXMax, nKind);
    }
}

int CAxisSettings::binaryBlockSize(int nVersion)
{
    if (nVersion < 18)
        return 0;
    // For example, version 18 gives 72 bytes and version 20 gives 144.
    return nVersion == 18 ? 2 * kRangeSize : 4 * kRangeSize;
}

bool CAxisSettings::readBinary(QByteArrayView bytes, int nVersion)
{
    const int nSize = binaryBlockSize(nVersion);
    // The size is checked before any range is written, so a short block leaves every axis
    // unchanged.
    if (nSize == 0 || bytes.size() < nSize)
        return false;
    CAxisRange* ranges[] = {&spectrumAbscissa, &spectrumOrdinate, &accelAbscissa, &accelOrdinate};
    // nSize / kRangeSize is 2 in version 18 and 4 from version 19; since the spectrum axes come
    // first in ranges, version 18 fills only those.
    for (int i = 0; i < nSize / kRangeSize; ++i)
        getRange(bytes, i * kRangeSize, *ranges[i]);
    return true;
}

QByteArray CAxisSettings::binaryBlock() const
{
    QByteArray bytes;
    // Sixteen values of kValueSize bytes each make exactly kBinaryBlockSize bytes.
    bytes.reserve(kBinaryBlockSize);
    for (const CAxisRange* pRange : {&spectrumAbscissa, &spectrumOrdinate, &accelAbscissa, &accelOrdinate})
        for (const CAxisValue* pValue : {&pRange->minimum, &pRange->maximum, &pRange->major, &pRange->minor})
            putValue(bytes, *pValue);
    return bytes;
}

bool CAxisSettings::writeXml(pugi::xml_node parent) const
{
    pugi::xml_node node = parent.append_child("axis_params");
    // These element names must match the ones readXml looks for.
    writeRangeXml(node, "absciss", spectrumAbscissa);
    writeRangeXml(node, "ordinat", spectrumOrdinate);
    writeRangeXml(node, "absciss_acc", accelAbscissa);
    writeRangeXml(node, "ordinat_acc", accelOrdinate);
    return true;
}

bool CAxisSettings::readXml(const pugi::xml_node& parent)
{
    const pugi::xml_node node = parent.child("axis_params");
    if (!node)
        return false;
    bool bResult = false;
    // Each ordinate element is read only when bResult is already true: "ordinat" needs "absciss",
    // and because bResult stays set, "ordinat_acc" is read after either abscissa element.
    if (const pugi::xml_node x = node.child("absciss")) {
        readRangeXml(x, spectrumAbscissa);
        bResult = true;
    }
    if (const pugi::xml_node y = node.child("ordinat"); y && bResult)
        readRangeXml(y, spectrumOrdinate);
    if (const pugi::xml_node x = node.child("absciss_acc")) {
        readRangeXml(x, accelAbscissa);
        bResult = true;
    }
    if (const pugi::xml_node y = node.child("ordinat_acc"); y && bResult)
        readRangeXml(y, accelOrdinate);
    return bResult;
}
