/*
 * Keeps six remembered axis pairs, indexed by plot kind and plotted quantity, and moves them to
 * and from a project file. range and setRange map the two indices to a slot. read and write pack
 * every slot into a fixed block of little-endian floats and flag bytes. readXml and writeXml use
 * one element per slot, with the bounds as locale-independent text.
 */
#include "core/avd_scale_service.h"

#include <QByteArray>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// XML element names of the six slots, in slot order (spectrum a/v/d, then time history a/v/d).
constexpr const char* kSlotElements[] = {
    "accel_min_max_spectr", "veloc_min_max_spectr", "displ_min_max_spectr",
    "accel_min_max_accel",  "veloc_min_max_accel",  "displ_min_max_accel",
};

// Each axis record holds the minimum at offset 0, the maximum at 4, the log byte at 8 and the
// valid byte at 9; twelve records fill the 120-byte block.
constexpr int kAxisRecordSize = 10;

// Byte by byte, lowest first, so the block is little-endian whatever the host's byte order.
void putFloatLe(char* pOut, float fValue)
{
    std::uint32_t uBits = 0;
    std::memcpy(&uBits, &fValue, sizeof uBits);
    for (int i = 0; i < 4; ++i)
        pOut[i] = static_cast<char>((uBits >> (8 * i)) & 0xFFu);
}

float getFloatLe(const char* pIn)
{
    std::uint32_t uBits = 0;
    for (int i = 0; i < 4; ++i)
        uBits |= static_cast<std::uint32_t>(static_cast<unsigned char>(pIn[i])) << (8 * i);
    float fValue = 0.0f;
    std::memcpy(&fValue, &uBits, sizeof fValue);
    return fValue;
}

// "%.9g" of a float, independent of the user's locale.
std::string floatText(float fValue)
{
    char buffer[32];
    // Nine significant digits read back to the same float; to_chars ignores the locale, so the
    // decimal separator is a point.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, fValue,
                                      std::chars_format::general, 9);
    return std::string(buffer, result.ptr);
}

// The leading number of a text as the C library's text-to-float conversion reads it: blanks in
// front skipped, the rest after the number ignored, 0 when there is no number.
float leadingFloat(const char* szText)
{
    while (*szText == ' ' || *szText == '\t' || *szText == '\n' || *szText == '\r')
        ++szText;
    // std::from_chars takes no leading plus sign, unlike the C conversion, so it is skipped here.
    if (*szText == '+')
        ++szText;
    float fValue = 0.0f;
    const char* pEnd = szText + std::strlen(szText);
    const auto result = std::from_chars(szText, pEnd, fValue);
    // Text such as 1e39 lies beyond float: it is read as a double and narrowed instead of giving
    // 0.
    if (result.ec == std::errc::result_out_of_range) {
        double dValue = 0.0;
        std::from_chars(szText, pEnd, dValue);
        return static_cast<float>(dValue);
    }
    return result.ec == std::errc() ? fValue : 0.0f;
}

// An axis remembered with a bound that is no finite number (the writers write none) is not
// remembered: it reads unset, as an axis whose valid byte is off, so that entering its plot
// never takes it into the document's ranges.
void dropAxisNotFinite(AxisMinMax& axis)
{
    if (!std::isfinite(axis.minimum) || !std::isfinite(axis.maximum))
        axis.setUnset();
}

void writeAxisXml(pugi::xml_node parent, const char* szName, const AxisMinMax& axis)
{
    pugi::xml_node node = parent.append_child(szName);
    node.append_child("minimum").text().set(floatText(axis.minimum).c_str());
    node.append_child("maximum").text().set(floatText(axis.maximum).c_str());
    node.append_attribute("is_log").set_value(axis.isLog ? "true" : "false");
}

void readAxisXml(const pugi::xml_node& node, AxisMinMax& axis)
{
    // A missing minimum or maximum element leaves that bound as the axis already held it.
    if (const pugi::xml_node minimum = node.child("minimum"))
        axis.minimum = leadingFloat(minimum.text().get());
    if (const pugi::xml_node maximum = node.child("maximum"))
        axis.maximum = leadingFloat(maximum.text().get());
    axis.isLog = node.attribute("is_log").as_bool(false);
    dropAxisNotFinite(axis);
}

bool readPairXml(const pugi::xml_node& node, AxisMinMaxPair& pair)
{
    bool bResult = false;
    if (const pugi::xml_node axisX = node.child("axis_x")) {
        readAxisXml(axisX, pair.axisX);
        bResult = true;
    }
    const pugi::xml_node axisY = node.child("axis_y");
    // The ordinate is read only together with an abscissa; a missing axis_y keeps the ordinate as
    // it was.
    if (axisY && bResult)
        readAxisXml(axisY, pair.axisY);
    return bResult;
}

} // namespace

// Both bounds are equal, so isValid is false and write marks the axis not valid.
AxisMinMax::AxisMinMax() : minimum(FLT_MAX), maximum(FLT_MAX) {}

AxisMinMax::AxisMinMax(float fMinimum, float fMaximum, bool bLog)
    : minimum(fMinimum), maximum(fMaximum), isLog(bLog)
{
}

bool AxisMinMax::isValid() const
{
    // For 1 and the next float above it, the difference is exactly FLT_EPSILON, so the range is
    // refused; 0 to 10 passes, 10 to 0 fails the second test.
    const float fDifference = std::fabs(minimum - maximum);
    return fDifference > FLT_EPSILON && maximum > minimum;
}

void AxisMinMax::setUnset()
{
    *this = AxisMinMax();
}

CAVDScaleService& CAVDScaleService::instance()
{
    static CAVDScaleService service;
    return service;
}

int CAVDScaleService::slotOf(int nQuantity, int nPlotKind)
{
    if (nPlotKind < 0 || nPlotKind > 1 || nQuantity < 0 || nQuantity > 2)
        return -1;
    // Velocity in a time-history plot: 1 * 3 + 1 = 4, the veloc_min_max_accel element.
    return nPlotKind * 3 + nQuantity;
}

AxisMinMaxPair CAVDScaleService::range(int nQuantity, int nPlotKind) const
{
    const int nSlot = slotOf(nQuantity, nPlotKind);
    return nSlot < 0 ? AxisMinMaxPair() : pairs[static_cast<std::size_t>(nSlot)];
}

void CAVDScaleService::setRange(const AxisMinMaxPair& pair, int nQuantity, int nPlotKind)
{
    const int nSlot = slotOf(nQuantity, nPlotKind);
    if (nSlot >= 0)
        pairs[static_cast<std::size_t>(nSlot)] = pair;
}

void CAVDScaleService::reset()
{
    pairs.fill(AxisMinMaxPair());
}

bool CAVDScaleService::read(QIODevice& file, int nFileVersion)
{
    // Reset first, so a file without the block, or with only part of it, leaves every axis it does
    // not supply unset.
    reset();
    if (nFileVersion < kFirstVersionWithBlock)
        return true;

    // Whatever the file still holds of the block; missing bytes count as 0.
    QByteArray block = file.read(kBinaryBlockSize);
    const qsizetype nRead = block.size();
    // Padding keeps every index below in bounds; nRead still tells which bytes the file really
    // gave.
    block.resize(kBinaryBlockSize, '\0');

    for (int nSlot = 0; nSlot < kSlotCount; ++nSlot) {
        for (int nAxis = 0; nAxis < 2; ++nAxis) {
            // For slot 2's ordinate: (2 * 2 + 1) * 10 = 50, so bytes 50 to 59.
            const int nOffset = (nSlot * 2 + nAxis) * kAxisRecordSize;
            AxisMinMax& axis = nAxis == 0 ? pairs[nSlot].axisX : pairs[nSlot].axisY;
            const auto uLog = static_cast<unsigned char>(block[nOffset + 8]);
            const auto uValid = static_cast<unsigned char>(block[nOffset + 9]);
            // With 55 bytes read, the record at 50 needs 60 and is left unset; a valid byte of 127
            // or less also unsets the axis.
            if (nOffset + kAxisRecordSize > nRead || uValid <= 127) {
                axis.setUnset();
                continue;
            }
            axis.minimum = getFloatLe(block.constData() + nOffset);
            axis.maximum = getFloatLe(block.constData() + nOffset + 4);
            // Any byte above 127 means log, though write only produces 0xFF or 0x00.
            axis.isLog = uLog > 127;
            dropAxisNotFinite(axis);
        }
    }
    return true;
}

bool CAVDScaleService::write(QIODevice& file) const
{
    QByteArray block(kBinaryBlockSize, '\0');
    for (int nSlot = 0; nSlot < kSlotCount; ++nSlot) {
        for (int nAxis = 0; nAxis < 2; ++nAxis) {
            const int nOffset = (nSlot * 2 + nAxis) * kAxisRecordSize;
            const AxisMinMax& axis = nAxis == 0 ? pairs[nSlot].axisX : pairs[nSlot].axisY;
            putFloatLe(block.data() + nOffset, axis.minimum);
            putFloatLe(block.data() + nOffset + 4, axis.maximum);
            block[nOffset + 8] = static_cast<char>(axis.isLog ? 0xFF : 0x00);
            // An unset axis still writes its FLT_MAX bounds, but with a valid byte of 0, so it
            // reads back unset.
            block[nOffset + 9] = static_cast<char>(axis.isValid() ? 0xFF : 0x00);
        }
    }
    file.write(block);
    return true;
}

bool CAVDScaleService::readXml(const pugi::xml_node& project)
{
    const pugi::xml_node service = project.child("AVD_scale_servive");
    if (!service)
        return false;

    bool bResult = false;
    for (int nSlot = 0; nSlot < kSlotCount; ++nSlot) {
        const pugi::xml_node slot = service.child(kSlotElements[nSlot]);
        if (!slot)
            continue;
        // A missing slot 0, or a slot without axis_x, leaves bResult false, and no later slot is
        // read. A later slot that is simply missing is skipped with bResult kept. Slots not read
        // keep their pairs, since readXml does not reset.
        if (nSlot == 0 || bResult)
            bResult = readPairXml(slot, pairs[static_cast<std::size_t>(nSlot)]);
    }
    return bResult;
}

bool CAVDScaleService::writeXml(pugi::xml_node& project) const
{
    // Every slot is written, set or not; an unset axis goes out as its FLT_MAX bounds in nine
    // digits and reads back equal to an unset axis.
    pugi::xml_node service = project.append_child("AVD_scale_servive");
    for (int nSlot = 0; nSlot < kSlotCount; ++nSlot) {
        pugi::xml_node slot = service.append_child(kSlotElements[nSlot]);
        writeAxisXml(slot, "axis_x", pairs[static_cast<std::size_t>(nSlot)].axisX);
        writeAxisXml(slot, "axis_y", pairs[static_cast<std::size_t>(nSlot)].axisY);
    }
    return true;
}
