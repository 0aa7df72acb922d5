#pragma once
// The fixture writer of the binary project tests: writes a project, or one record block, of any
// file version from 3 to 23, field by field as the file layout gives them, independently of the
// program's writer. Versions written and read by the program are then checked against the same
// description, so every version gate is one row of a table.
#include "io/binary_writer.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace projtest {

struct FixtureCurve {
    std::vector<float> y;
    std::vector<float> x;
    qint32 nActive = 1;
    float fDamping = 5.0f;
    QString strName = QStringLiteral("curve");
    QString strComment = QStringLiteral("a comment");
    float fAccelMaximum = 10.0f;
    float fFreqMaximum = 100.0f;
    float fAccelMinimum = -1.0f;
    float fFreqMinimum = 0.5f;
    qint32 nWidth = 2;
    qint32 nMarkerStyle = 3;
    qint32 nDash = 1;
    qint32 nMarkerSize = 4;
    // Written as the curve's own point count; the size of y when not given.
    std::optional<qint32> nOwnPoints;
    quint32 uLineColour = 0x000000FF;
    quint32 uBorderColour = 0x0000FF00;
    quint32 uFillColour = 0x00FF0000;
    qint32 nQuantity = 1;
    qint32 nVisible = 1;
    float fZpa = 0.25f;
    qint8 nSubType = 0;
};

struct FixtureRecord {
    // Written as N; the size of the first curve's y when not given.
    std::optional<qint32> nPoints;
    QString strSource = QStringLiteral("C:\\data\\source.dat");
    qint32 nAttributeWord = 3;
    qint64 nAttributeValue = -5;
    QString strShortName = QStringLiteral("group");
    qint32 nKind = 0;
    qint32 nLinkType = 0;
    QString strLinkPath;
    std::vector<FixtureCurve> curves;
};

inline void writeFixtureRecord(CBinaryWriter& writer, const FixtureRecord& record, int nVersion)
{
    const qint32 nPoints =
        record.nPoints ? *record.nPoints : (record.curves.empty() ? 0 : qint32(record.curves[0].y.size()));
    writer.writeInt32(nPoints);
    writer.writeInt32(static_cast<qint32>(record.curves.size()));
    writer.writeAnsiString(record.strSource);
    writer.writeInt32(record.nAttributeWord);
    if (nVersion >= 4)
        writer.writeInt64(record.nAttributeValue);
    else
        writer.writeInt32(static_cast<qint32>(record.nAttributeValue));
    writer.writeAnsiString(record.strShortName);
    if (nVersion >= 7)
        writer.writeInt32(record.nKind);
    if (nVersion >= 16) {
        writer.writeInt32(record.nLinkType);
        writer.writeAnsiString(record.strLinkPath);
    }
    const bool bValues = record.nLinkType == 0 || nVersion < 17;
    for (const FixtureCurve& curve : record.curves) {
        if (bValues) {
            writer.writeFloats(curve.y.data(), static_cast<qsizetype>(curve.y.size()));
            writer.writeFloats(curve.x.data(), static_cast<qsizetype>(curve.x.size()));
        }
        writer.writeInt32(curve.nActive);
        if (nVersion >= 5)
            writer.writeFloat(curve.fDamping);
        else
            writer.writeInt32(static_cast<qint32>(curve.fDamping));
        writer.writeAnsiString(curve.strName);
        if (nVersion >= 10)
            writer.writeAnsiString(curve.strComment);
        writer.writeFloat(curve.fAccelMaximum);
        writer.writeFloat(curve.fFreqMaximum);
        writer.writeFloat(curve.fAccelMinimum);
        writer.writeFloat(curve.fFreqMinimum);
        writer.writeInt32(curve.nWidth);
        writer.writeInt32(curve.nMarkerStyle);
        if (nVersion >= 9)
            writer.writeInt32(curve.nDash);
        writer.writeInt32(curve.nMarkerSize);
        writer.writeInt32(curve.nOwnPoints ? *curve.nOwnPoints : static_cast<qint32>(curve.y.size()));
        writer.writeUInt32(curve.uLineColour);
        writer.writeUInt32(curve.uBorderColour);
        writer.writeUInt32(curve.uFillColour);
        writer.writeInt32(curve.nQuantity);
        writer.writeInt32(curve.nVisible);
        if (nVersion >= 8)
            writer.writeFloat(curve.fZpa);
        if (nVersion >= 22)
            writer.writeSignedByte(curve.nSubType);
    }
}

inline QByteArray fixtureRecordBytes(const FixtureRecord& record, int nVersion)
{
    QByteArray bytes;
    CBinaryWriter writer(bytes);
    writeFixtureRecord(writer, record, nVersion);
    return bytes;
}

struct FixtureProject {
    // In file order: spectra ordinate maximum, frequency maximum, ordinate minimum, frequency
    // minimum, then the same four of the time series.
    std::array<float, 8> ranges = {50.0f, 60.0f, -5.0f, 0.2f, 3.0f, 40.0f, -3.0f, 0.0f};
    // Auto zoom, X only, Y only, logarithmic frequency, logarithmic ordinate.
    std::array<qint32, 5> words = {0, 0, 0, 1, 0};
    QString strAccelRu = QStringLiteral("Ускорение");
    QString strAccelEn = QStringLiteral("Acceleration");
    QString strFrequencyRu = QStringLiteral("Частота");
    QString strFrequencyEn = QStringLiteral("Frequency");
    QString strTimeRu = QStringLiteral("Время");
    QString strTimeEn = QStringLiteral("Time s");
    QString strGraphicTitle = QStringLiteral("Graphic title");
    QString strTableTitle = QStringLiteral("Table title");
    QString strDescription = QStringLiteral("Description");
    qint32 nDisplayMode = 1;
    // Left, top, width, height.
    std::array<qint32, 4> legend = {12, 34, 150, 66};
    // The axis-settings block of version 19 on (version 18 takes its first half).
    QByteArray axisSettingsBlock;
    QByteArray reportBlob = QByteArray("blob bytes");
    // The 120 bytes of the remembered ranges (version 23).
    QByteArray avdBlock;
    std::vector<FixtureRecord> records;
    // Written after the pages marker when not empty.
    QByteArray pagesBlock;
};

inline QByteArray fixtureProjectBytes(const FixtureProject& project, int nVersion)
{
    QByteArray bytes;
    CBinaryWriter writer(bytes);
    writer.writeBytes("Tremor");
    writer.writeInt32(0);
    writer.writeInt32(nVersion);
    for (int i = 0; i < 4; ++i)
        writer.writeFloat(project.ranges[static_cast<std::size_t>(i)]);
    if (nVersion >= 19)
        for (int i = 4; i < 8; ++i)
            writer.writeFloat(project.ranges[static_cast<std::size_t>(i)]);
    for (qint32 nWord : project.words)
        writer.writeInt32(nWord);
    if (nVersion >= 4) {
        writer.writeAnsiString(project.strAccelRu);
        writer.writeAnsiString(project.strAccelEn);
        if (nVersion <= 20)
            for (const char* szOld : {"old label 1", "old label 2", "old label 3", "old label 4"})
                writer.writeAnsiString(QString::fromLatin1(szOld));
        writer.writeAnsiString(project.strFrequencyRu);
        writer.writeAnsiString(project.strFrequencyEn);
        if (nVersion >= 13) {
            writer.writeAnsiString(project.strTimeRu);
            writer.writeAnsiString(project.strTimeEn);
        }
    }
    if (nVersion >= 10)
        writer.writeUtf16String(project.strGraphicTitle);
    if (nVersion >= 11) {
        writer.writeUtf16String(project.strTableTitle);
        writer.writeInt32(0); // no plot templates
    }
    if (nVersion >= 13) {
        writer.writeUtf16String(project.strDescription);
        writer.writeInt32(project.nDisplayMode);
    }
    if (nVersion >= 12)
        for (qint32 nValue : project.legend)
            writer.writeInt32(nValue);
    if (nVersion >= 18)
        writer.writeBytes(nVersion == 18 ? project.axisSettingsBlock.left(72) : project.axisSettingsBlock);
    if (nVersion >= 20) {
        writer.writeInt32(static_cast<qint32>(project.reportBlob.size()));
        writer.writeBytes(project.reportBlob);
    }
    if (nVersion >= 23)
        writer.writeBytes(project.avdBlock);
    for (const FixtureRecord& record : project.records)
        writeFixtureRecord(writer, record, nVersion);
    if (!project.pagesBlock.isEmpty()) {
        writer.writeInt32(qint32(0x80000000u));
        writer.writeBytes(project.pagesBlock);
    }
    return bytes;
}

} // namespace projtest
