/*
 * Checks that a page's state survives the binary and XML project forms: writePageState and
 * writePageStateXml produce the data, readPageState and readPageStateXml rebuild a CPageState from
 * it, and the tests compare the fields and the record chain. Helpers build a fully set page, name
 * its records, serialize it, and lay out the bytes of older file versions field by field. Binary
 * tests also cut or overwrite the bytes. They check that a read stays inside the data, keeps only
 * whole fields and records, and prints nothing, leaving the report to its caller. Every read is
 * given a CLinkedPointBudget, and pages that hold records are wrapped in OwnedPage so their chains
 * are freed.
 */
#include "io/page_state_format.h"
#include "io/linked_point_budget.h"

#include "core/page_state.h"
#include "core/record.h"
#include "core/settings.h"
#include "io/binary_reader.h"
#include "io/binary_writer.h"
#include "io/record_block.h"
#include "support/console_capture.h"
#include "support/test_records.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::makeRecord;

// Builds a record of the given kind whose first curve name and short name both carry strName, so
// tests can identify records by name after a round trip.
CRecord* namedRecord(const QString& strName, int nKind = CRecord::kSpectra)
{
    CRecord* pRecord = makeRecord(nKind, {{{1, 2, 4}, {3, 4, 5}}});
    pRecord->curveNames[0] = strName;
    pRecord->strShortName = strName;
    return pRecord;
}

// Walks the page's singly linked record chain from firstRecord through pNext and collects each
// record's first curve name in chain order; an empty page gives an empty vector.
std::vector<QString> curveNamesOf(const CPageState& page)
{
    std::vector<QString> names;
    for (const CRecord* p = page.firstRecord(); p != nullptr; p = p->pNext)
        names.push_back(p->curveNames[0]);
    return names;
}

// Frees the records of a page when the test ends.
struct OwnedPage {
    CPageState page;
    ~OwnedPage() { page.clearRecords(); }
};

// A page with every field set, Cyrillic texts included.
void fillPage(CPageState& page)
{
    // Each value here is chosen to differ from a default-constructed page, which the cut test
    // asserts field by field before relying on it.
    page.bModified = 1;
    page.strProjectPath = QStringLiteral("/home/u/project.trp");
    page.fAxisRanges = {0.1f, 100.0f, 0.0f, 2.5f, 0.0f, 40.0f, -0.75f, 0.75f};
    page.nLogAxes = {1, 0, 0, 1};
    page.strAccelCaption = QStringLiteral("Ускорение, g");
    page.strFreqCaption = QStringLiteral("Частота, Гц");
    page.strTimeCaption = QStringLiteral("Time, s");
    page.axisSettingsValue.setRanges(0, 2.5f, 0.1f, 100, 0);
    page.axisSettingsValue.accelOrdinate.major = CAxisValue(false, 0.25);
    // A nonzero plot kind, because older versions and the XML form read the kind as 0 when it is
    // absent.
    page.nShowType = CPageState::kShowTimeSeries;
    page.rcLegend = WindowRect{12, 34, 212, 134};
    page.pageTitlesValue = CPageTitles(QStringLiteral("Рисунок 1"), QStringLiteral("Таблица 1"),
                                       QStringLiteral("Описание\nв две строки"));
    page.bLegendVisible = false;
    // The opposite of the setting, because a form that lacks this flag takes the setting's value;
    // this way a flag that was read can be told from one left at its default.
    page.bShowZpa = !CSettings::instance().zpaInLegend();
}

QByteArray binaryOf(const CPageState& page)
{
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
    // returning void; on failure the bytes written so far are still returned.
    QByteArray bytes;
    CBinaryWriter writer(bytes);
    EXPECT_TRUE(writePageState(writer, page));
    return bytes;
}

TEST(PageStateFormat, BinaryRoundTripKeepsEveryFieldButTheProjectPath)
{
    CLinkedPointBudget budget;
    OwnedPage written;
    fillPage(written.page);
    written.page.strProjectPath = QStringLiteral("/p/ab.trp"); // 9 units, written as 9 bytes
    written.page.appendRecord(namedRecord(QStringLiteral("Спектр 1")));
    written.page.appendRecord(namedRecord(QStringLiteral("A2"), CRecord::kAccelerograms));
    const QByteArray bytes = binaryOf(written.page);

    CBinaryReader reader(bytes);
    OwnedPage read;
    ASSERT_TRUE(readPageState(reader, 0, kProjectFileVersion, read.page, budget));
    // atEnd proves the reader consumed exactly the written bytes, including the list-end marker
    // after the two records.
    EXPECT_TRUE(reader.atEnd());

    EXPECT_EQ(read.page.strProjectPath, QStringLiteral("/p/ab")) << "9 bytes hold four units and the low byte of a fifth";
    // The path is copied over before comparing, because it is the one field expected to differ;
    // sameStateAs then covers every other field.
    read.page.strProjectPath = written.page.strProjectPath;
    EXPECT_TRUE(read.page.sameStateAs(written.page));
    EXPECT_EQ(curveNamesOf(read.page), (std::vector<QString>{QStringLiteral("Спектр 1"), QStringLiteral("A2")}));
}

TEST(PageStateFormat, ProjectPathKeepsItsFirstHalf)
{
    CLinkedPointBudget budget;
    struct Case {
        const char* szPath;
        QString strExpected;
    };
    // Worked cases: 10 units are written as 10 bytes, which hold five whole UTF-16 units; 11 bytes
    // hold five units plus the low byte of a sixth, which reads back as '5'; an empty path reads
    // back as a null QString.
    const Case cases[] = {
        {"0123456789", QStringLiteral("01234")},
        {"0123456789A", QStringLiteral("01234") + QChar(u'5')},
        {"", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szPath);
        CPageState page;
        page.strProjectPath = QString::fromLatin1(c.szPath);
        const QByteArray bytes = binaryOf(page);
        CBinaryReader reader(bytes);
        qint32 nModified = 0;
        qint32 nLength = 0;
        // The first two int32s are the modified flag and the path length, and the length counts
        // UTF-16 units, not the bytes that follow.
        ASSERT_TRUE(reader.readInt32(nModified) && reader.readInt32(nLength));
        EXPECT_EQ(nLength, page.strProjectPath.size());
        // A second reader starts again at offset zero, because the first one has already consumed
        // the leading fields.
        CBinaryReader again(bytes);
        CPageState read;
        ASSERT_TRUE(readPageState(again, 0, kProjectFileVersion, read, budget));
        EXPECT_EQ(read.strProjectPath, c.strExpected);
    }
}

// What a page of a file of version nVersion holds, written field by field as that version
// laid it out, ending with the list-end marker.
QByteArray oldPageBytes(int nVersion, const CPageState& page)
{
    QByteArray bytes;
    CBinaryWriter writer(bytes);
    writer.writeInt32(page.bModified);
    // A path length of 0, so no path bytes follow.
    writer.writeInt32(0); // no project path
    // Versions 19 and later store eight ranges; versions 6 to 18 store only four, and earlier
    // versions store none.
    if (nVersion >= 19)
        writer.writeFloats(page.fAxisRanges.data(), 8);
    else if (nVersion >= 6)
        writer.writeFloats(page.fAxisRanges.data(), 4);
    if (nVersion >= 6)
        for (int nFlag : page.nLogAxes)
            writer.writeInt32(nFlag);
    if (nVersion >= 10) {
        writer.writeInt32(page.nShowType);
        writer.writeUtf16String(page.pageTitlesValue.strGraphicTitle);
        writer.writeUtf16String(page.strAccelCaption);
        // Versions up to 20 carry two more captions between the ordinate and frequency captions;
        // the reader must step over them for the frequency caption to land in the right field.
        if (nVersion <= 20) {
            writer.writeUtf16String(u"Velocity");
            writer.writeUtf16String(u"Displacement");
        }
        writer.writeUtf16String(page.strFreqCaption);
        writer.writeUtf16String(page.strTimeCaption);
    }
    if (nVersion >= 11)
        writer.writeUtf16String(page.pageTitlesValue.strTableTitle);
    if (nVersion >= 13)
        writer.writeUtf16String(page.pageTitlesValue.strDescription);
    if (nVersion >= 12) {
        // The legend is stored as left, top, width and height, with the last two taken from the
        // corners: for the filled page 212-12 gives 200 and 134-34 gives 100.
        writer.writeInt32(page.rcLegend.nLeft);
        writer.writeInt32(page.rcLegend.nTop);
        writer.writeInt32(page.rcLegend.nRight - page.rcLegend.nLeft);
        writer.writeInt32(page.rcLegend.nBottom - page.rcLegend.nTop);
    }
    if (nVersion >= 15) {
        writer.writeByte(page.bLegendVisible ? 1 : 0);
        writer.writeByte(page.bShowZpa ? 1 : 0);
    }
    // Only the prefix of the axis-settings block that this version's size allows is written; it
    // ends the page's fields.
    writer.writeBytes(QByteArrayView(page.axisSettingsValue.binaryBlock()).first(CAxisSettings::binaryBlockSize(nVersion)));
    // The list-end marker right after the fields means the page carries no records.
    writer.writeInt32(kPagesMarker);
    return bytes;
}

TEST(PageStateFormat, EveryVersionReadsTheFieldsItHolds)
{
    CLinkedPointBudget budget;
    CPageState full;
    fillPage(full);
    // Cleared because oldPageBytes always writes a zero path length.
    full.strProjectPath.clear();
    const CPageState defaults;
    // Each version from the oldest to the current one gets its own layout and its own
    // expectations.
    for (int nVersion = kOldestProjectFileVersion; nVersion <= kProjectFileVersion; ++nVersion) {
        SCOPED_TRACE(nVersion);
        const QByteArray bytes = oldPageBytes(nVersion, full);
        CBinaryReader reader(bytes);
        CPageState read;
        ASSERT_TRUE(readPageState(reader, 0, nVersion, read, budget));
        EXPECT_TRUE(reader.atEnd()) << "the list-end marker is consumed";

        // Versions 6 to 18 fill the four time-series slots with copies of the four spectrum
        // ranges; older versions leave all eight at their defaults.
        std::array<float, 8> expectedRanges = defaults.fAxisRanges;
        if (nVersion >= 19)
            expectedRanges = full.fAxisRanges;
        else if (nVersion >= 6)
            expectedRanges = {full.fAxisRanges[0], full.fAxisRanges[1], full.fAxisRanges[2], full.fAxisRanges[3],
                              full.fAxisRanges[0], full.fAxisRanges[1], full.fAxisRanges[2], full.fAxisRanges[3]};
        // Compared as bit patterns, so NaN and signed zeros must match exactly instead of by the
        // rules of ==.
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read.fAxisRanges[i]), std::bit_cast<std::uint32_t>(expectedRanges[i]))
                << "range " << i;
        EXPECT_EQ(read.nLogAxes, nVersion >= 6 ? full.nLogAxes : (std::array<int, 4>{0, 0, 0, 0}));
        EXPECT_EQ(read.nShowType, nVersion >= 10 ? full.nShowType : 0);
        EXPECT_EQ(read.strAccelCaption, nVersion >= 10 ? full.strAccelCaption : QString());
        EXPECT_EQ(read.strFreqCaption, nVersion >= 10 ? full.strFreqCaption : QString());
        EXPECT_EQ(read.strTimeCaption, nVersion >= 10 ? full.strTimeCaption : QString());
        EXPECT_EQ(read.pageTitlesValue.strGraphicTitle, nVersion >= 10 ? full.pageTitlesValue.strGraphicTitle : QString());
        EXPECT_EQ(read.pageTitlesValue.strTableTitle, nVersion >= 11 ? full.pageTitlesValue.strTableTitle : QString());
        EXPECT_EQ(read.pageTitlesValue.strDescription, nVersion >= 13 ? full.pageTitlesValue.strDescription : QString());
        EXPECT_EQ(read.rcLegend, nVersion >= 12 ? full.rcLegend : WindowRect());
        // Before version 15 the legend reads as shown, and the ZPA flag takes the setting's value.
        EXPECT_EQ(read.bLegendVisible, nVersion >= 15 ? full.bLegendVisible : true);
        EXPECT_EQ(read.bShowZpa, nVersion >= 15 ? full.bShowZpa : CSettings::instance().zpaInLegend());
        CAxisSettings expectedAxes;
        if (nVersion >= 19)
            expectedAxes = full.axisSettingsValue;
        else if (nVersion == 18) {
            expectedAxes.spectrumAbscissa = full.axisSettingsValue.spectrumAbscissa;
            expectedAxes.spectrumOrdinate = full.axisSettingsValue.spectrumOrdinate;
        }
        EXPECT_EQ(read.axisSettingsValue, expectedAxes);
    }
}

TEST(PageStateFormat, TruncatedPageNeverReadsPastTheBytes)
{
    CLinkedPointBudget budget;
    OwnedPage written;
    fillPage(written.page);
    written.page.appendRecord(namedRecord(QStringLiteral("R1")));
    written.page.appendRecord(namedRecord(QStringLiteral("R2")));
    const QByteArray bytes = binaryOf(written.page);
    // The lengths at which a page ends between its parts: after its fields, after R1.
    std::vector<qsizetype> wholeParts;
    {
        // bare copies the page's fields but shares its record chain. The chain is cut after R1
        // only for the second measurement and then rejoined, and bare is detached from it before
        // it goes out of scope. The two sizes, with no records and with R1 only, are the cuts at
        // which a read may succeed.
        CPageState bare = written.page;
        bare.pFirstRecord = nullptr;
        wholeParts.push_back(binaryOf(bare).size());
        bare.pFirstRecord = written.page.pFirstRecord;
        CRecord* pSecond = std::exchange(bare.pFirstRecord->pNext, nullptr);
        wholeParts.push_back(binaryOf(bare).size());
        bare.pFirstRecord->pNext = pSecond;
        bare.pFirstRecord = nullptr;
    }
    testsupport::ConsoleCapture console;
    // Every strict prefix is tried, so R2, the last record, is never whole and at most one record
    // can be read.
    for (qsizetype nSize = 0; nSize < bytes.size(); ++nSize) {
        SCOPED_TRACE(nSize);
        const QByteArray cut = bytes.first(nSize);
        CBinaryReader reader(cut);
        OwnedPage read;
        const bool bRead = readPageState(reader, 0, kProjectFileVersion, read.page, budget);
        EXPECT_EQ(bRead, std::find(wholeParts.begin(), wholeParts.end(), nSize) != wholeParts.end())
            << "a cut inside the fields or inside a record fails the page";
        EXPECT_LE(read.page.recordCount(), 1);
    }
    // The capture must stay empty: readPageState prints nothing on a cut and leaves the message to
    // its caller.
    EXPECT_TRUE(console.taken().empty()) << "the caller reports the damage";
}

// A page cut anywhere holds, field by field in file order, what was written up to the cut and
// its defaults after it, never a field read in part; its records are those written whole before
// the cut; and the reader tells a cut from damage in place.
TEST(PageStateFormat, APageCutShortKeepsTheFieldsAndRecordsReadWholeBeforeTheCut)
{
    CLinkedPointBudget budget;
    OwnedPage written;
    fillPage(written.page);
    written.page.appendRecord(namedRecord(QStringLiteral("R1")));
    written.page.appendRecord(namedRecord(QStringLiteral("R2")));
    const QByteArray bytes = binaryOf(written.page);
    const CPageState defaults;
    using SameField = bool (*)(const CPageState&, const CPageState&);
    struct PageField {
        const char* szName;
        SameField same;
    };
    // In file order; the project path is informative and kept only by halves.
    const PageField fields[] = {
        {"modified", [](const CPageState& a, const CPageState& b) { return a.bModified == b.bModified; }},
        {"ranges", [](const CPageState& a, const CPageState& b) { return a.fAxisRanges == b.fAxisRanges; }},
        {"logarithmic axes", [](const CPageState& a, const CPageState& b) { return a.nLogAxes == b.nLogAxes; }},
        {"plot kind", [](const CPageState& a, const CPageState& b) { return a.nShowType == b.nShowType; }},
        {"graphic title",
         [](const CPageState& a, const CPageState& b) {
             return a.pageTitlesValue.strGraphicTitle == b.pageTitlesValue.strGraphicTitle;
         }},
        {"ordinate caption", [](const CPageState& a, const CPageState& b) { return a.strAccelCaption == b.strAccelCaption; }},
        {"frequency caption", [](const CPageState& a, const CPageState& b) { return a.strFreqCaption == b.strFreqCaption; }},
        {"time caption", [](const CPageState& a, const CPageState& b) { return a.strTimeCaption == b.strTimeCaption; }},
        {"table title",
         [](const CPageState& a, const CPageState& b) {
             return a.pageTitlesValue.strTableTitle == b.pageTitlesValue.strTableTitle;
         }},
        {"description",
         [](const CPageState& a, const CPageState& b) {
             return a.pageTitlesValue.strDescription == b.pageTitlesValue.strDescription;
         }},
        {"legend", [](const CPageState& a, const CPageState& b) { return a.rcLegend == b.rcLegend; }},
        {"legend shown", [](const CPageState& a, const CPageState& b) { return a.bLegendVisible == b.bLegendVisible; }},
        {"ZPA shown", [](const CPageState& a, const CPageState& b) { return a.bShowZpa == b.bShowZpa; }},
        {"axis settings",
         [](const CPageState& a, const CPageState& b) { return a.axisSettingsValue == b.axisSettingsValue; }},
    };
    // Every field of the written page must differ from its default, or a field that was read could
    // not be told from one left at its default.
    for (const PageField& field : fields) {
        ASSERT_FALSE(field.same(written.page, defaults)) << field.szName << " must differ from its default";
    }
    testsupport::ConsoleCapture console;
    for (qsizetype nSize = 0; nSize < bytes.size(); ++nSize) {
        SCOPED_TRACE(nSize);
        const QByteArray cut = bytes.first(nSize);
        CBinaryReader reader(cut);
        OwnedPage read;

        const bool bRead = readPageState(reader, 0, kProjectFileVersion, read.page, budget);

        // A failed read must report that the data ran out, not that a value was bad, since only
        // the length was changed.
        if (!bRead) {
            EXPECT_EQ(reader.error(), BinaryReadError::Truncated);
        }
        // Tracks the first field left at its default. Once one is found, every later field must
        // also be default, and no field may hold anything but the written value or the default.
        const char* szFirstDefault = nullptr;
        for (const PageField& field : fields) {
            if (field.same(read.page, written.page)) {
                EXPECT_EQ(szFirstDefault, nullptr) << field.szName << " read after " << szFirstDefault << " was not";
            } else {
                EXPECT_TRUE(field.same(read.page, defaults)) << field.szName << " read in part";
                if (szFirstDefault == nullptr)
                    szFirstDefault = field.szName;
            }
        }
        const std::vector<QString> names = curveNamesOf(read.page);
        const std::vector<QString> writtenNames = curveNamesOf(written.page);
        // Each cut is shorter than the data, so the read page always holds fewer records than were
        // written.
        ASSERT_LT(names.size(), writtenNames.size()) << "the last record is never whole";
        EXPECT_TRUE(std::equal(names.begin(), names.end(), writtenNames.begin()))
            << "only records written whole before the cut";
        // Records follow all the fields, so any record that was read means every field was read
        // whole.
        if (!names.empty()) {
            EXPECT_EQ(szFirstDefault, nullptr) << "records before all the fields";
        }
    }
    EXPECT_TRUE(console.taken().empty()) << "the caller reports the damage";
}

TEST(PageStateFormat, DamagedLengthsFailThePage)
{
    CLinkedPointBudget budget;
    struct Case {
        const char* szName;
        qsizetype nOffset; // of the int32 to overwrite
        qint32 nValue;
    };
    // Offsets in a version-23 page with an empty project path: modified 0, path 4, ranges 8,
    // flags 40, show type 56, graphic title 60.
    const Case cases[] = {
        {"project path longer than the bytes", 4, 1 << 20},
        {"negative project path", 4, -7},
        {"title longer than its cap", 60, kMaxPageTextUnits + 1},
        {"title longer than the bytes", 60, 5000},
    };
    // A default page has an empty path, which gives the offsets listed above: eight floats from 8
    // to 40, then four flags from 40 to 56.
    CPageState page;
    const QByteArray bytes = binaryOf(page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        QByteArray damaged = bytes;
        // Writes the value least significant byte first into the four bytes at the case's offset.
        for (int i = 0; i < 4; ++i)
            damaged[c.nOffset + i] = static_cast<char>((static_cast<quint32>(c.nValue) >> (8 * i)) & 0xFF);
        CBinaryReader reader(damaged);
        CPageState read;
        const bool bRead = readPageState(reader, 0, kProjectFileVersion, read, budget);
        // A negative path length is an empty path; the rest of the bytes then no longer fit.
        if (c.nValue == -7)
            EXPECT_TRUE(bRead);
        else
            EXPECT_FALSE(bRead);
        // Whatever the outcome, the reader's position must not pass the end of the damaged bytes.
        EXPECT_LE(reader.position(), damaged.size());
    }
}

std::string xmlOf(const pugi::xml_document& document)
{
    // format_raw writes no indentation or newlines, so tests can search for exact runs of
    // elements.
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    return out.str();
}

TEST(PageStateFormat, XmlRoundTripKeepsEveryField)
{
    CLinkedPointBudget budget;
    OwnedPage written;
    fillPage(written.page);
    written.page.appendRecord(namedRecord(QStringLiteral("Спектр")));
    written.page.appendRecord(namedRecord(QStringLiteral("Accel"), CRecord::kAccelerograms));
    pugi::xml_document document;
    pugi::xml_node pageNode = document.append_child("page");
    ASSERT_TRUE(writePageStateXml(pageNode, written.page));
    const std::string text = xmlOf(document);
    // 0.1f is printed with nine significant digits, 0.100000001, which lets the float read back
    // bit for bit; each maximum is written before its minimum.
    EXPECT_NE(text.find("<restore_state><modify>true</modify><project_name>/home/u/project.trp</project_name>"
                        "<accel_maximum>2.5</accel_maximum><accel_minimum>0</accel_minimum>"
                        "<freq_maximum>100</freq_maximum><freq_minimum>0.100000001</freq_minimum>"),
              std::string::npos)
        << text;
    // Width 200 and height 100 come from the rectangle 12, 34, 212, 134 that fillPage sets.
    EXPECT_NE(text.find("<legend><left>12</left><top>34</top><width>200</width><height>100</height>"
                        "<visible>false</visible>"),
              std::string::npos);
    EXPECT_NE(text.find("</legend><axis_params>"), std::string::npos);

    OwnedPage read;
    // The last argument names the page; the bad-record test shows this name appearing in the
    // warning.
    readPageStateXml(pageNode, read.page, budget, QStringLiteral("P"));
    EXPECT_TRUE(read.page.sameStateAs(written.page));
    EXPECT_EQ(curveNamesOf(read.page), (std::vector<QString>{QStringLiteral("Спектр"), QStringLiteral("Accel")}));
}

TEST(PageStateFormat, XmlMissingElementsReadAsTheirDefaults)
{
    CLinkedPointBudget budget;
    const bool bZpaSetting = CSettings::instance().zpaInLegend();
    struct Case {
        const char* szName;
        const char* szXml;
        float fFreqMinimum;
        float fFreqMinimumAccel;
        int nLogXSpectra;
        int nLogYAccel;
        bool bVisible;
        bool bShowZpa;
    };
    // kUnsetRange marks a limit that was never captured; a page with no restore_state keeps it in
    // every slot.
    const float fUnset = CPageState::kUnsetRange;
    // In the second case freq_minimum_accel is missing and takes freq_minimum's 0.5. The third
    // shows that an element with no text reads as 0 for a limit and as false for a switch.
    const Case cases[] = {
        {"nothing at all: limits unset, switches linear", "<page/>", fUnset, fUnset, 0, 0, true, bZpaSetting},
        {"time-series limits copy the spectra",
         "<page><restore_state><freq_minimum>0.5</freq_minimum><freq_axis_logarithmic>true</freq_axis_logarithmic>"
         "</restore_state></page>",
         0.5f, 0.5f, 1, 0, true, bZpaSetting},
        {"limit without text is 0, flags read as written",
         "<page><restore_state><freq_minimum/><freq_minimum_accel>3</freq_minimum_accel>"
         "<accel_axis_logarithmic_accel>true</accel_axis_logarithmic_accel></restore_state>"
         "<legend><visible/><show_zpa>true</show_zpa></legend></page>",
         0.0f, 3.0f, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.szXml));
        CPageState read;
        readPageStateXml(document.child("page"), read, budget);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.fAxisRanges[CPageState::kFMinimum]),
                  std::bit_cast<std::uint32_t>(c.fFreqMinimum));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.fAxisRanges[CPageState::kFMinimumAccel]),
                  std::bit_cast<std::uint32_t>(c.fFreqMinimumAccel));
        EXPECT_EQ(read.nLogAxes[CPageState::kLogXSpectra], c.nLogXSpectra);
        EXPECT_EQ(read.nLogAxes[CPageState::kLogYAccel], c.nLogYAccel);
        EXPECT_EQ(read.bLegendVisible, c.bVisible);
        EXPECT_EQ(read.bShowZpa, c.bShowZpa);
        EXPECT_EQ(read.axisSettingsValue, CAxisSettings()) << "no axis_params: fully automatic";
        EXPECT_EQ(read.nShowType, 0);
    }
}

// A page's range that is no finite number is never held (nor written again): it reads as the
// page without it reads, unset (a missing time-series limit of the XML form takes its spectrum
// twin), so that entering the page keeps it out of the document.
TEST(PageStateFormat, ARangeThatIsNoFiniteNumberReadsAsAMissingOneInBothForms)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float fUnset = CPageState::kUnsetRange;
    struct BinaryRangeCase {
        const char* szName;
        int nRange;
        float fStored;
    };
    // Each case stores one non-finite value in a single slot of a fully set page; on reading, only
    // that slot becomes unset.
    const BinaryRangeCase binaryCases[] = {
        {"binary: nan", CPageState::kFMaximum, std::numeric_limits<float>::quiet_NaN()},
        {"binary: minus infinity", CPageState::kAMinimumAccel, -kInf},
        {"binary: infinity", CPageState::kAMaximum, kInf},
    };
    for (const BinaryRangeCase& c : binaryCases) {
        SCOPED_TRACE(c.szName);
        CLinkedPointBudget budget;
        CPageState written;
        fillPage(written);
        std::array<float, 8> expected = written.fAxisRanges;
        written.fAxisRanges[static_cast<std::size_t>(c.nRange)] = c.fStored;
        expected[static_cast<std::size_t>(c.nRange)] = fUnset;
        const QByteArray bytes = binaryOf(written);
        CBinaryReader reader(bytes);
        CPageState read;

        ASSERT_TRUE(readPageState(reader, 0, kProjectFileVersion, read, budget));

        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read.fAxisRanges[i]), std::bit_cast<std::uint32_t>(expected[i])) << i;
    }
    struct XmlRangeCase {
        const char* szName;
        const char* szXml;
        float fFreqMinimum;
        float fFreqMinimumAccel;
    };
    // NaN leaves its slot unset, an infinite time-series limit falls back to its spectrum value,
    // and -1e39 overflows float and counts as missing. -FLT_MAX, the last finite value, is kept.
    const XmlRangeCase xmlCases[] = {
        {"xml: nan stays unset", "<freq_minimum>nan</freq_minimum><freq_minimum_accel>3</freq_minimum_accel>", fUnset,
         3.0f},
        {"xml: an infinite time-series limit takes its spectrum twin",
         "<freq_minimum>0.5</freq_minimum><freq_minimum_accel>inf</freq_minimum_accel>", 0.5f, 0.5f},
        {"xml: beyond the float range, and no time-series limit", "<freq_minimum>-1e39</freq_minimum>", fUnset, fUnset},
        {"xml: both", "<freq_minimum>-inf</freq_minimum><freq_minimum_accel>nan</freq_minimum_accel>", fUnset, fUnset},
        {"xml boundary: the largest float is kept", "<freq_minimum>-3.40282347e+38</freq_minimum>", -FLT_MAX, -FLT_MAX},
    };
    for (const XmlRangeCase& c : xmlCases) {
        SCOPED_TRACE(c.szName);
        CLinkedPointBudget budget;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(
            (std::string("<page><restore_state>") + c.szXml + "</restore_state></page>").c_str()));
        CPageState read;
        // Starts true so the test can see readPageStateXml clear it: non-finite limits are treated
        // as missing, not as damage.
        bool bDamaged = true;

        readPageStateXml(document.child("page"), read, budget, QStringLiteral("P"), &bDamaged);

        EXPECT_FALSE(bDamaged);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.fAxisRanges[CPageState::kFMinimum]),
                  std::bit_cast<std::uint32_t>(c.fFreqMinimum));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.fAxisRanges[CPageState::kFMinimumAccel]),
                  std::bit_cast<std::uint32_t>(c.fFreqMinimumAccel));
    }
}

TEST(PageStateFormat, XmlWritesEverySwitchAndTrueOnlyForALogarithmicOne)
{
    CLinkedPointBudget budget;
    CPageState written;
    // The slot values are the unset marker, 1, 2 and 0; only 1 is written as true, so the unset
    // marker and 2 are both written as false.
    written.nLogAxes = {CPageState::kUnsetLogAxis, 1, 2, 0};
    pugi::xml_document document;
    pugi::xml_node pageNode = document.append_child("page");
    ASSERT_TRUE(writePageStateXml(pageNode, written));
    EXPECT_NE(xmlOf(document).find("<freq_axis_logarithmic>false</freq_axis_logarithmic>"
                                   "<accel_axis_logarithmic>true</accel_axis_logarithmic>"
                                   "<freq_axis_logarithmic_accel>false</freq_axis_logarithmic_accel>"
                                   "<accel_axis_logarithmic_accel>false</accel_axis_logarithmic_accel>"),
              std::string::npos)
        << xmlOf(document);
    CPageState read;
    readPageStateXml(pageNode, read, budget);
    EXPECT_EQ(read.nLogAxes, (std::array<int, 4>{0, 1, 0, 0})) << "a switch never captured comes back linear";
    EXPECT_TRUE(CPageState::isUnsetRange(read.fAxisRanges[CPageState::kFMinimum]))
        << "the unset marker is written as a number and read back, so the page still restores no ranges";
}

TEST(PageStateFormat, XmlBadRecordIsSkippedAndTheNextOnesLoad)
{
    CLinkedPointBudget budget;
    OwnedPage written;
    written.page.appendRecord(namedRecord(QStringLiteral("First")));
    written.page.appendRecord(namedRecord(QStringLiteral("Third")));
    pugi::xml_document document;
    pugi::xml_node pageNode = document.append_child("page");
    ASSERT_TRUE(writePageStateXml(pageNode, written.page));
    // A "set" holding neither spectra nor accelerograms, between the two good ones.
    pugi::xml_node bad = pageNode.insert_child_after("set", pageNode.child("set"));
    bad.append_attribute("name") = "broken";

    testsupport::ConsoleCapture console;
    OwnedPage read;
    // The page name must appear in the single warning that the skipped set produces.
    readPageStateXml(pageNode, read.page, budget, QStringLiteral("Страница 2"));

    EXPECT_EQ(curveNamesOf(read.page), (std::vector<QString>{QStringLiteral("First"), QStringLiteral("Third")}));
    const std::vector<std::string> lines = console.taken();
    // Exactly one line: the bad set alone warns, and both good sets around it load.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("WARNING:"), std::string::npos);
    EXPECT_NE(lines[0].find("Страница 2"), std::string::npos);
}

} // namespace
