/*
 * Tests the three stored forms of plot templates. The first is the binary block of a project file,
 * which writePlotTemplateBlock writes and readPlotTemplateBlock reads by file version. The second
 * is the XML form read and written under a project node. The third is the standalone template file
 * saved and loaded by path. Helpers build a template with every part set, lay the block out as an
 * older file version would, and compute what such a version keeps, so reads are compared whole
 * through operator==. The binary and XML tests cover layout, versions, cut and corrupted bytes,
 * out-of-range styles and non-finite limits. The fixture's file tests run with English messages
 * and check that a refused file leaves the caller's list as it was.
 */
#include "io/plot_template_format.h"

#include "core/string_resources.h"
#include "io/binary_reader.h"
#include "io/binary_writer.h"
#include "io/project_file_strings.h"
#include "support/damage_sweep.h"
#include "support/language_scope.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// COLORREF values hold red in the low byte. kGreen is 0xFF00 and kWhite 0xFFFFFF, which the XML
// form writes as "#0000FF00" and "#00FFFFFF", while kRed 255 becomes "#000000FF".
constexpr COLORREF kGreen = 65280;
constexpr COLORREF kWhite = 16777215;
constexpr COLORREF kRed = 255;

// The arguments run pen style, width, colour, then marker style, size, border and background. The
// pen's brace initialiser takes colour, width, style, so the order here differs from the struct's.
CPlotTemplateItem makeItem(int nPenStyle, int nWidth, COLORREF clrPen, int nMarker, int nSize, COLORREF clrBorder,
                           COLORREF clrBack, bool bComment, const QString& strComment)
{
    CPlotTemplateItem item;
    item.pen = {clrPen, nWidth, nPenStyle};
    item.marker = {nMarker, nSize, clrBorder, clrBack};
    item.bCommentEnable = bComment;
    item.strComment = strComment;
    return item;
}

// A template with every part filled, Cyrillic texts included.
std::shared_ptr<CPlotTemplate> fullTemplate(const QString& strName)
{
    auto spTemplate = std::make_shared<CPlotTemplate>();
    spTemplate->setName(strName);
    // The template is disabled so that the enable flag's off state is written and read back, since
    // a default template would only exercise its on state.
    spTemplate->setEnabled(false);
    // The first item has its comment on with Cyrillic text, and the second has its comment off and
    // empty, so both branches of the per-item comment flag are covered.
    spTemplate->items.push_back(makeItem(2, 3, kRed, 5, 4, kGreen, kWhite, true, QStringLiteral("Пол этажа 3")));
    spTemplate->items.push_back(makeItem(0, 1, 0x123456, 0, 3, 0, 0, false, QString()));
    // The description already uses CR LF. The XML reader turns line ends into CR LF, so a round
    // trip through XML compares equal only with this form.
    spTemplate->setPageTitles(CPageTitles(QStringLiteral("График"), QStringLiteral("Таблица"),
                                          QStringLiteral("Строка 1\r\nСтрока 2")));
    // The constructor arguments set logX on and logY off. The limits 0.1 and -1.25e-7 have no
    // exact float form, so a text form must keep enough digits to read back the very same float.
    CPlotTemplateAxes axes(true, false);
    axes.minX = 0.1f;
    axes.maxX = 100.0f;
    axes.minY = -1.25e-7f;
    axes.maxY = 3.0f;
    axes.captionX = QStringLiteral("Частота, Гц");
    axes.captionY = QStringLiteral("Ускорение, g");
    spTemplate->setAxes(axes);
    return spTemplate;
}

void expectSameLists(const CPlotTemplateList& actual, const CPlotTemplateList& expected)
{
    // ASSERT stops before the loop when the counts differ, so the loop never indexes past the
    // shorter list. Each template pair is then compared whole, with its index in the trace.
    ASSERT_EQ(actual.count(), expected.count());
    for (int i = 0; i < expected.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(*actual.templateAt(i), *expected.templateAt(i));
    }
}

// The bytes the current writer produces, which the tests read as file version 23.
QByteArray blockOf(const CPlotTemplateList& list)
{
    QByteArray bytes;
    CBinaryWriter writer(bytes);
    writePlotTemplateBlock(writer, list);
    return bytes;
}

// The block as a writer of file version nVersion would have laid it out: comments and titles
// from 13 on, axes from 14 on.
QByteArray blockForVersion(const CPlotTemplateList& list, int nVersion)
{
    QByteArray bytes;
    CBinaryWriter writer(bytes);
    // The layout starts with the template count, then for each template its name, its enable flag
    // as 0 or 1, its item count, and seven 32-bit values per item.
    writer.writeInt32(list.count());
    for (const auto& spTemplate : list.all()) {
        writer.writeAnsiString(spTemplate->name());
        writer.writeInt32(spTemplate->isEnabled() ? 1 : 0);
        writer.writeInt32(spTemplate->itemCount());
        for (const CPlotTemplateItem& item : spTemplate->items) {
            writer.writeInt32(item.pen.style);
            writer.writeInt32(item.pen.width);
            writer.writeUInt32(item.pen.colour);
            writer.writeInt32(item.marker.style);
            writer.writeInt32(item.marker.size);
            writer.writeUInt32(item.marker.borderColour);
            writer.writeUInt32(item.marker.backgroundColour);
            if (nVersion >= 13) {
                writer.writeInt32(item.bCommentEnable ? 1 : 0);
                // The comment text follows its flag only when the flag is set, so an item with its
                // comment off ends right after the 0.
                if (item.bCommentEnable)
                    writer.writeUtf16String(item.strComment);
            }
        }
        // Each optional part is a 0 or 1 flag followed by its fields only when the flag is 1. The
        // page titles part is three UTF-16 texts, and the axes part is two log flags, four floats
        // and two captions.
        if (nVersion >= 13) {
            writer.writeInt32(spTemplate->hasPageTitles() ? 1 : 0);
            if (spTemplate->hasPageTitles()) {
                writer.writeUtf16String(spTemplate->pageTitles().strGraphicTitle);
                writer.writeUtf16String(spTemplate->pageTitles().strTableTitle);
                writer.writeUtf16String(spTemplate->pageTitles().strDescription);
            }
        }
        if (nVersion >= 14) {
            writer.writeInt32(spTemplate->hasAxes() ? 1 : 0);
            if (spTemplate->hasAxes()) {
                const CPlotTemplateAxes axes = spTemplate->axes();
                writer.writeInt32(axes.logX ? 1 : 0);
                writer.writeInt32(axes.logY ? 1 : 0);
                writer.writeFloat(axes.minX);
                writer.writeFloat(axes.maxX);
                writer.writeFloat(axes.minY);
                writer.writeFloat(axes.maxY);
                writer.writeUtf16String(axes.captionX);
                writer.writeUtf16String(axes.captionY);
            }
        }
    }
    return bytes;
}

// What a file of nVersion keeps of a template: no comments below 13 (comment off and empty),
// no titles below 13, no axes below 14.
CPlotTemplate keptByVersion(const CPlotTemplate& source, int nVersion)
{
    // The function starts from a copy and blanks only what the version never stored. A read
    // template must then carry the defaults for those parts and nothing left over from elsewhere.
    CPlotTemplate kept = source;
    if (nVersion < 13) {
        for (CPlotTemplateItem& item : kept.items) {
            item.bCommentEnable = false;
            item.strComment.clear();
        }
        kept.bHasPageTitles = false;
        kept.pageTitlesValue = CPageTitles();
    }
    if (nVersion < 14) {
        kept.bHasAxes = false;
        kept.axesValue = CPlotTemplateAxes();
    }
    return kept;
}

std::string xmlTextOf(const CPlotTemplateList& list)
{
    // Renders the XML form as text, tab-indented, so tests can search it for exact substrings.
    pugi::xml_document document;
    writePlotTemplatesXml(document, list);
    std::ostringstream out;
    document.save(out, "\t");
    return out.str();
}

TEST(PlotTemplateBinary, WritesTheDocumentedLayoutOfOneTemplate)
{
    CPlotTemplateList list;
    auto spTemplate = std::make_shared<CPlotTemplate>();
    spTemplate->setEnabled(true);
    spTemplate->items.push_back(makeItem(0, 2, kGreen, 3, 4, 0, kWhite, false, QString()));
    ASSERT_TRUE(list.addUnique(spTemplate, QStringLiteral("A")));

    // The expected bytes are count 1, name length 1, the byte 'A', then enable 1, item count 1,
    // and the item's pen style 0, width 2, colour 65280, marker style 3, size 4, border 0 and
    // background 16777215. The comment flag, titles flag and axes flag follow, each 0.
    QByteArray expected;
    CBinaryWriter writer(expected);
    for (qint32 nValue : {1, 1})
        writer.writeInt32(nValue);
    writer.writeByte('A');
    for (qint32 nValue : {1, 1, 0, 2, 65280, 3, 4, 0, 16777215, 0, 0, 0})
        writer.writeInt32(nValue);
    // The bytes are compared as spaced hex so that a failure shows the differing byte.
    EXPECT_EQ(blockOf(list).toHex(' '), expected.toHex(' '));
}

TEST(PlotTemplateBinary, EveryFileVersionReadsWhatItsLayoutHolds)
{
    CPlotTemplateList source;
    source.append(fullTemplate(QStringLiteral("Этаж 3")));
    auto spPlain = std::make_shared<CPlotTemplate>();
    spPlain->setName(QStringLiteral("plain"));
    spPlain->items.push_back(makeItem(1, 2, 7, 6, 5, 4, 3, false, QString()));
    source.append(spPlain);

    // Versions 3 to 22 get the hand-built layout of their version, and 23 gets the current
    // writer's bytes.
    for (int nVersion = 3; nVersion <= 23; ++nVersion) {
        SCOPED_TRACE(nVersion);
        const QByteArray bytes = nVersion == 23 ? blockOf(source) : blockForVersion(source, nVersion);
        CBinaryReader reader(bytes);
        CPlotTemplateList read;
        // A template already in the list shows that reading replaces the list and does not append
        // to it.
        read.append(std::make_shared<CPlotTemplate>());
        ASSERT_TRUE(readPlotTemplateBlock(reader, nVersion, read));
        // Below version 10 the read succeeds, empties the list and consumes no byte at all.
        if (nVersion < 10) {
            EXPECT_EQ(read.count(), 0) << "the list is emptied and nothing is read";
            EXPECT_EQ(reader.position(), 0);
            continue;
        }
        // From version 10 on, the whole block must be consumed, so a reader taking too few or too
        // many fields fails here.
        EXPECT_TRUE(reader.atEnd());
        ASSERT_EQ(read.count(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(*read.templateAt(i), keptByVersion(*source.templateAt(i), nVersion));
    }
}

TEST(PlotTemplateBinary, FlagsOtherThanOneReadAsOffAndPositiveLogValuesAsOn)
{
    QByteArray bytes;
    CBinaryWriter writer(bytes);
    writer.writeInt32(1);
    writer.writeAnsiString(QStringLiteral("t"));
    writer.writeInt32(2);  // enable: only 1 is on
    writer.writeInt32(0);  // no items
    writer.writeInt32(0);  // no titles
    writer.writeInt32(1);  // axes
    writer.writeInt32(5);  // logX above 0: on
    writer.writeInt32(-1); // logY: off
    for (float fValue : {1.0f, 2.0f, 3.0f, 4.0f})
        writer.writeFloat(fValue);
    writer.writeUtf16String(QStringLiteral("x"));
    writer.writeUtf16String(QStringLiteral("y"));

    CBinaryReader reader(bytes);
    CPlotTemplateList read;
    // Version 23 expects both the titles flag and the axes flag, so the bytes hold both even with
    // no items.
    ASSERT_TRUE(readPlotTemplateBlock(reader, 23, read));
    ASSERT_EQ(read.count(), 1);
    const auto spTemplate = read.templateAt(0);
    EXPECT_FALSE(spTemplate->isEnabled());
    EXPECT_TRUE(spTemplate->hasAxes());
    EXPECT_TRUE(spTemplate->axes().logX);
    EXPECT_FALSE(spTemplate->axes().logY);
}

TEST(PlotTemplateBinary, NamesAndTextsLongerThanTheOldBuffersRoundTripInFull)
{
    CPlotTemplateList source;
    // A 5000-letter Cyrillic name and a 3000-letter comment must come back in full, so no
    // fixed-size buffer may cut them.
    auto spTemplate = fullTemplate(QString(5000, QChar(u'Ж')));
    spTemplate->items[0].strComment = QString(3000, QLatin1Char('c'));
    source.append(spTemplate);

    const QByteArray bytes = blockOf(source);
    CBinaryReader reader(bytes);
    CPlotTemplateList read;
    ASSERT_TRUE(readPlotTemplateBlock(reader, 23, read));
    expectSameLists(read, source);
}

TEST(PlotTemplateBinary, MalformedBlocksFailWithoutReadingPastTheBytes)
{
    struct Case {
        const char* szName;
        QByteArray bytes;
    };
    // Builds a block from a filler lambda, so each case lists only the values it needs.
    auto block = [](auto fill) {
        QByteArray bytes;
        CBinaryWriter writer(bytes);
        fill(writer);
        return bytes;
    };
    // The counts claim more than the bytes hold. A million templates are announced in four bytes,
    // a name of 50000 bytes is followed by eight, and 0x7FFFFFF0 items are followed by none.
    const Case cases[] = {
        {"negative template count", block([](CBinaryWriter& w) { w.writeInt32(-1); })},
        {"template count beyond the bytes", block([](CBinaryWriter& w) { w.writeInt32(1000000); })},
        {"negative name length", block([](CBinaryWriter& w) {
             w.writeInt32(1);
             w.writeInt32(-3);
         })},
        {"name length beyond the bytes", block([](CBinaryWriter& w) {
             w.writeInt32(1);
             w.writeInt32(50000);
             w.writeInt32(0);
             w.writeInt32(0);
         })},
        {"negative item count", block([](CBinaryWriter& w) {
             w.writeInt32(1);
             w.writeAnsiString(u"n");
             w.writeInt32(1);
             w.writeInt32(-1);
         })},
        {"item count beyond the bytes", block([](CBinaryWriter& w) {
             w.writeInt32(1);
             w.writeAnsiString(u"n");
             w.writeInt32(1);
             w.writeInt32(0x7FFFFFF0);
         })},
        {"comment count beyond the bytes", block([](CBinaryWriter& w) {
             w.writeInt32(1);
             w.writeAnsiString(u"n");
             w.writeInt32(1);
             w.writeInt32(1);
             for (int i = 0; i < 7; ++i)
                 w.writeInt32(0);
             // Seven zero fields fill the item's pen and marker, the 1 turns its comment on, and
             // the UTF-16 length 0x40000000 units has no bytes behind it. At two bytes a unit that
             // length is 2^31 bytes, one past the largest int32.
             w.writeInt32(1);
             w.writeInt32(0x40000000);
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CBinaryReader reader(c.bytes);
        CPlotTemplateList read;
        // Every malformed case must return false, leave the reader in its failed state, and keep
        // no partial template in the list.
        EXPECT_FALSE(readPlotTemplateBlock(reader, 23, read));
        EXPECT_TRUE(reader.failed());
        EXPECT_EQ(read.count(), 0);
    }
}

TEST(PlotTemplateBinary, ABlockCutAnywhereFailsAndKeepsOnlyTheTemplatesReadWhole)
{
    CPlotTemplateList source;
    source.append(fullTemplate(QStringLiteral("first")));
    source.append(fullTemplate(QStringLiteral("second")));
    const QByteArray bytes = blockOf(source);
    CPlotTemplateList firstOnly;
    firstOnly.append(source.templateAt(0));
    // The first template's bytes in the two-template block end where a one-template block ends,
    // since both start with a four-byte count. A cut at or beyond nFirstEnds therefore holds the
    // first template whole.
    const qsizetype nFirstEnds = blockOf(firstOnly).size();

    // Every prefix, from empty to one byte short of the whole, must fail. Those that hold the
    // first template whole keep it, and the partly read second template is dropped.
    for (qsizetype nCut = 0; nCut < bytes.size(); ++nCut) {
        SCOPED_TRACE(nCut);
        const QByteArray cut = bytes.left(nCut);
        CBinaryReader reader(cut);
        CPlotTemplateList read;
        ASSERT_FALSE(readPlotTemplateBlock(reader, 23, read));
        EXPECT_EQ(read.count(), nCut >= nFirstEnds ? 1 : 0);
    }
}

TEST(PlotTemplateBinary, ACorruptedByteAnywhereNeverReadsPastTheBlock)
{
    CPlotTemplateList source;
    source.append(fullTemplate(QStringLiteral("first")));
    source.append(fullTemplate(QStringLiteral("second")));
    const QByteArray bytes = blockOf(source);

    for (qsizetype nAt = 0; nAt < bytes.size(); ++nAt) {
        // All ones, the largest positive byte and the smallest negative byte are tried. Wherever
        // one of them lands in a count or length, it can make the value huge or negative.
        for (char cValue : {'\xFF', '\x7F', '\x80'}) {
            SCOPED_TRACE(testing::Message() << "byte " << nAt << " = " << int(cValue));
            QByteArray corrupted = bytes;
            corrupted[nAt] = cValue;
            CBinaryReader reader(corrupted);
            CPlotTemplateList read;
            const bool bRead = readPlotTemplateBlock(reader, 23, read);
            // A changed colour or flag can still make a valid block, so success is allowed. The
            // result must agree with the reader's failed state, the position must stay within the
            // bytes, and at most two templates may appear.
            EXPECT_EQ(bRead, !reader.failed());
            EXPECT_LE(reader.position(), corrupted.size());
            EXPECT_LE(read.count(), 2);
        }
    }
}

// The line setting dialog offers widths of 1 to 15 and marker sizes of 1 to 50: a stored value
// outside them is brought to the nearest and the template named in a WARNING line, never held
// as it stands (a pen two billion pixels wide paints the whole plot).
TEST(PlotTemplateBinary, LineWidthAndMarkerSizeOutsideWhatTheProgramUsesAreBroughtIntoRangeWithAWarning)
{
    // English is held as the interface language so that the warning text can be compared exactly.
    const testsupport::InterfaceLanguageScope english(kLanguageEnglish);
    struct TemplateStyleCase {
        const char* szName;
        int nWidth;
        int nSize;
        int nWidthRead;
        int nSizeRead;
        const char* szWarning;
    };
    // 15 and 50 are the top of each range and read unchanged with no warning. 2000000000 is
    // brought down to 15 and 50, while -5 and 0 are brought up to 1.
    const TemplateStyleCase cases[] = {
        {"in range", 15, 50, 15, 50, ""},
        {"two billion", 2000000000, 2000000000, 15, 50,
         "WARNING: The plot template \"Этаж\" holds values outside what the program uses: item 2: line width "
         "2000000000 (outside 1 to 15, read as 15); item 2: marker size 2000000000 (outside 1 to 50, read as 50). "
         "They were read as noted.\n"},
        {"negative width, marker size 0", -5, 0, 1, 1,
         "WARNING: The plot template \"Этаж\" holds values outside what the program uses: item 2: line width -5 "
         "(outside 1 to 15, read as 1); item 2: marker size 0 (outside 1 to 50, read as 1). They were read as "
         "noted.\n"},
    };
    for (const TemplateStyleCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CPlotTemplateList source;
        auto spTemplate = fullTemplate(QStringLiteral("Этаж"));
        // Only the second item is changed, and the warning calls it "item 2", so item numbers in
        // warnings count from 1.
        spTemplate->items[1].pen.width = c.nWidth;
        spTemplate->items[1].marker.size = c.nSize;
        source.append(spTemplate);
        const QByteArray bytes = blockOf(source);
        CBinaryReader reader(bytes);
        CPlotTemplateList read;
        QStringList warnings;

        ASSERT_TRUE(readPlotTemplateBlock(reader, 23, read, &warnings));

        ASSERT_EQ(read.count(), 1);
        EXPECT_EQ(read.templateAt(0)->items[1].pen.width, c.nWidthRead);
        EXPECT_EQ(read.templateAt(0)->items[1].marker.size, c.nSizeRead);
        // The first item, left in range, must read back untouched next to the clamped one.
        EXPECT_EQ(read.templateAt(0)->items[0], spTemplate->items[0]);
        // The warnings are joined so that the empty string stands for none, and a warning line
        // ends in a newline.
        EXPECT_EQ(warnings.join(QString()).toStdString(), c.szWarning);
    }
}

// Axes with a limit that is no finite number would give the plot half a range or none when the
// template is applied: the template reads as one without axes (its axes flag off, its axes the
// empty template's, so that applying it leaves the plot's axes alone), a WARNING line says so,
// the rest of the template and the templates after it are read, and nothing that is no number
// is written again.
TEST(PlotTemplateBinary, AxesWithALimitThatIsNoFiniteNumberReadAsATemplateWithoutAxesAndAreNamed)
{
    const testsupport::InterfaceLanguageScope english(kLanguageEnglish);
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct BinaryTemplateLimitCase {
        const char* szName;
        // A pointer to member picks which of the four limits is spoiled, so one loop covers each
        // limit.
        float CPlotTemplateAxes::*pLimit;
        float fLimit;
        int nWidth;
        const char* szWarning;
    };
    const char* const szAxesLeftOut = "WARNING: The plot template \"axes\" holds values outside what the program uses: "
                                      "axis limits that are no finite number (read without axes). They were read as "
                                      "noted.\n";
    // The largest float is finite, so it must read back unchanged with no warning. Width 20 adds a
    // pen clamp, and the one warning line lists it before the axis limits.
    const BinaryTemplateLimitCase cases[] = {
        {"an infinite maximum y", &CPlotTemplateAxes::maxY, kInf, 3, szAxesLeftOut},
        {"a NaN minimum x", &CPlotTemplateAxes::minX, kNaN, 3, szAxesLeftOut},
        {"a minus infinite minimum y", &CPlotTemplateAxes::minY, -kInf, 3, szAxesLeftOut},
        {"an infinite maximum x", &CPlotTemplateAxes::maxX, kInf, 3, szAxesLeftOut},
        {"the largest float, which is a number", &CPlotTemplateAxes::maxY, std::numeric_limits<float>::max(), 3, ""},
        {"a pen out of range as well", &CPlotTemplateAxes::maxY, kInf, 20,
         "WARNING: The plot template \"axes\" holds values outside what the program uses: item 1: line width 20 "
         "(outside 1 to 15, read as 15); axis limits that are no finite number (read without axes). They were read "
         "as noted.\n"},
    };
    for (const BinaryTemplateLimitCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CPlotTemplateList source;
        auto spTemplate = fullTemplate(QStringLiteral("axes"));
        spTemplate->items[0].pen.width = c.nWidth;
        CPlotTemplateAxes axes = spTemplate->axes();
        axes.*c.pLimit = c.fLimit;
        spTemplate->setAxes(axes);
        source.append(spTemplate);
        // A sound template after the damaged one checks that reading goes on past it.
        source.append(fullTemplate(QStringLiteral("after")));
        const QByteArray bytes = blockOf(source);
        CBinaryReader reader(bytes);
        CPlotTemplateList read;
        QStringList warnings;

        ASSERT_TRUE(readPlotTemplateBlock(reader, 23, read, &warnings));

        ASSERT_EQ(read.count(), 2);
        const CPlotTemplate& first = *read.templateAt(0);
        EXPECT_EQ(warnings.join(QString()).toStdString(), c.szWarning);
        // An empty expected warning means no damage, and the template must equal what was written.
        if (*c.szWarning == '\0') {
            EXPECT_EQ(first, *spTemplate);
            continue;
        }
        EXPECT_FALSE(first.hasAxes());
        EXPECT_EQ(first.axes(), CPlotTemplateAxes());
        EXPECT_EQ(first.items[1], spTemplate->items[1]);
        EXPECT_EQ(first.pageTitles(), spTemplate->pageTitles());
        EXPECT_EQ(*read.templateAt(1), *fullTemplate(QStringLiteral("after")));
        // Written again, the template is one without axes: it reads back as it was read.
        const QByteArray again = blockOf(read);
        CBinaryReader rereader(again);
        CPlotTemplateList reread;
        QStringList rereadWarnings;
        ASSERT_TRUE(readPlotTemplateBlock(rereader, 23, reread, &rereadWarnings));
        expectSameLists(reread, read);
        // The rewritten block holds no non-finite limit, so reading it again gives no warning.
        EXPECT_TRUE(rereadWarnings.isEmpty());
    }
}

// The same in the XML form: a width or size outside the range is brought into range, axes in
// force with a limit written "nan", "inf" or beyond the float range are left out; each template
// is named in a WARNING line and the list is taken for damaged (a project then opens as damaged,
// a template file is refused), the first damage named by its kind. The limits of axes not in
// force are never held, and are no damage.
TEST(PlotTemplateXml, StyleValuesOutsideTheRangeAndAxisLimitsThatAreNoFiniteNumberAreDamageNamedInAWarning)
{
    const testsupport::InterfaceLanguageScope english(kLanguageEnglish);
    // The "wide" template has both values at 2000000000 in item 1, width -5 in item 2, and limits
    // "nan", "1e39" (beyond the float maximum of about 3.4e38) and "-inf". "narrow" has only an
    // "inf" limit. "off" holds non-finite limits in axes that are not in force.
    const char* szXml = R"(<project><templates>
        <template name="wide" enable="true">
          <items>
            <item><pen style="2" width="2000000000" color="#000000FF"/><marker style="3" size="2000000000"/></item>
            <item><pen style="0" width="-5" color="#000000FF"/><marker style="1" size="50"/></item>
          </items>
          <axises_description enable="true">
            <minimum_x>nan</minimum_x><maximum_x>1e39</maximum_x><minimum_y>-inf</minimum_y><maximum_y>2</maximum_y>
          </axises_description>
        </template>
        <template name="narrow" enable="true">
          <items><item><pen style="0" width="15" color="#000000FF"/><marker style="3" size="1"/></item></items>
          <axises_description enable="true"><minimum_y>-3</minimum_y><maximum_y>inf</maximum_y></axises_description>
        </template>
        <template name="off" enable="true">
          <axises_description enable="false"><minimum_x>nan</minimum_x><maximum_y>inf</maximum_y></axises_description>
        </template>
      </templates></project>)";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(szXml));
    CPlotTemplateList read;
    QStringList warnings;
    // firstDamage starts at another value so that the check below sees it overwritten by the
    // reader.
    TemplateDamage firstDamage = TemplateDamage::Unreadable;

    // False marks the list as damaged, yet all three templates are still read and repaired as far
    // as the checks below show.
    EXPECT_FALSE(readPlotTemplatesXml(document.child("project"), read, nullptr, &warnings, &firstDamage));

    // The style clamp in "wide" comes before its axes, so it is the first damage named.
    EXPECT_EQ(firstDamage, TemplateDamage::StyleOutOfRange);
    ASSERT_EQ(read.count(), 3);
    const CPlotTemplate& wide = *read.templateAt(0);
    ASSERT_EQ(wide.itemCount(), 2);
    EXPECT_EQ(wide.items[0].pen.width, 15);
    EXPECT_EQ(wide.items[0].marker.size, 50);
    EXPECT_EQ(wide.items[1].pen.width, 1);
    EXPECT_EQ(wide.items[1].marker.size, 50);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(read.templateAt(i)->hasAxes());
        EXPECT_EQ(read.templateAt(i)->axes(), CPlotTemplateAxes());
    }
    // There are two warnings, for "wide" and "narrow". "off" gets none, because limits of axes not
    // in force are not held.
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_EQ(warnings[0].toStdString(),
              "WARNING: The plot template \"wide\" holds values outside what the program uses: item 1: line width "
              "2000000000 (outside 1 to 15, read as 15); item 1: marker size 2000000000 (outside 1 to 50, read as 50); "
              "item 2: line width -5 (outside 1 to 15, read as 1); axis limits that are no finite number (read without "
              "axes). They were read as noted.\n");
    EXPECT_EQ(warnings[1].toStdString(),
              "WARNING: The plot template \"narrow\" holds values outside what the program uses: axis limits that are "
              "no finite number (read without axes). They were read as noted.\n");

    // A limit that is no finite number alone is damage of its own kind; in axes not in force it
    // is none.
    pugi::xml_node templatesElement = document.child("project").child("templates");
    // With "wide" removed, "narrow" comes first, and its only damage is the axis limit. The list
    // is read again into the same object, and its count drops from 3 to 2, so each read replaces
    // the list.
    templatesElement.remove_child(templatesElement.first_child());
    warnings.clear();
    EXPECT_FALSE(readPlotTemplatesXml(document.child("project"), read, nullptr, &warnings, &firstDamage));
    EXPECT_EQ(firstDamage, TemplateDamage::AxisLimitNotFinite);
    ASSERT_EQ(read.count(), 2);
    // A width of 15 is at the top of the range and is no damage.
    EXPECT_EQ(read.templateAt(0)->items[0].pen.width, 15);
    EXPECT_EQ(warnings.size(), 1);

    templatesElement.remove_child(templatesElement.first_child());
    warnings.clear();
    // Only "off" is left. The read succeeds with no warning, and its axes stay at the defaults.
    EXPECT_TRUE(readPlotTemplatesXml(document.child("project"), read, nullptr, &warnings, &firstDamage));
    ASSERT_EQ(read.count(), 1);
    EXPECT_FALSE(read.templateAt(0)->hasAxes());
    EXPECT_EQ(read.templateAt(0)->axes(), CPlotTemplateAxes());
    EXPECT_TRUE(warnings.isEmpty());
}

TEST(PlotTemplateXml, RoundTripKeepsEveryPartOfEveryTemplate)
{
    CPlotTemplateList source;
    source.append(fullTemplate(QStringLiteral("Этаж 3")));
    // A default template goes second, so that empty names and missing parts also round trip.
    source.append(std::make_shared<CPlotTemplate>());

    pugi::xml_document document;
    pugi::xml_node project = document.append_child("project");
    // A sibling element already under the project node checks that the writer adds the templates
    // element after what is there.
    project.append_child("before");
    writePlotTemplatesXml(project, source);
    EXPECT_STREQ(project.last_child().name(), "templates");

    std::ostringstream out;
    // Saving to text and parsing it again makes the round trip include pugixml's escaping and
    // parsing.
    document.save(out, "\t");
    pugi::xml_document reread;
    ASSERT_TRUE(reread.load_string(out.str().c_str()));
    CPlotTemplateList read;
    readPlotTemplatesXml(reread.child("project"), read);
    expectSameLists(read, source);
}

TEST(PlotTemplateXml, WritesColoursNumbersAndFlagsInTheirTextForms)
{
    CPlotTemplateList list;
    list.append(fullTemplate(QStringLiteral("t")));
    const std::string strXml = xmlTextOf(list);
    // Colours are written as "#" and eight upper-case hex digits, flags as true or false, and a
    // whole float such as 100 with no decimals.
    for (const char* szExpected : {
             "<template name=\"t\" enable=\"false\">",
             "<pen style=\"2\" width=\"3\" color=\"#000000FF\" />",
             "<marker style=\"5\" size=\"4\" border_color=\"#0000FF00\" background_color=\"#00FFFFFF\" />",
             "<comment enable=\"false\">",
             "<description_of_page enable=\"true\">",
             "<axises_description enable=\"true\">",
             "<logarithmic_x>true</logarithmic_x>",
             "<logarithmic_y>false</logarithmic_y>",
             "<maximum_x>100</maximum_x>",
         }) {
        EXPECT_NE(strXml.find(szExpected), std::string::npos) << szExpected << "\n" << strXml;
    }
    // Limits as the C library's "%.9g" prints them.
    for (float fValue : {0.1f, -1.25e-7f}) {
        char szText[64];
        // A float is promoted to double for printf, so the cast only makes that explicit. For
        // example, 0.1f prints as "0.100000001" with nine significant digits.
        std::snprintf(szText, sizeof szText, "%.9g", static_cast<double>(fValue));
        EXPECT_NE(strXml.find(std::string(">") + szText + "</"), std::string::npos) << szText;
    }
}

TEST(PlotTemplateXml, ReadsPartsByTheirFlagsAndMissingValuesAsZeroOrTheNearestInRange)
{
    // Switches are given as "yes", "1" and "Y". The first item has no width and its comment is off
    // but holds text. The page titles are off but hold texts. "1,5" is a decimal comma the writer
    // never writes.
    const char* szXml = R"(<project><templates>
        <template name="x" enable="yes">
          <items>
            <item><pen style="1" color="#00000010"/><marker size="6"/><comment enable="false"><text>abc</text></comment></item>
            <item><comment enable="1"><text>kept</text></comment></item>
          </items>
          <description_of_page enable="false">
            <page_comment_graphic>g</page_comment_graphic><page_description>d</page_description>
          </description_of_page>
          <axises_description enable="true">
            <logarithmic_x>Y</logarithmic_x><minimum_x>1,5</minimum_x><maximum_x>2.5e1</maximum_x>
            <caption_y>Ordinate</caption_y>
          </axises_description>
        </template>
        <template/>
      </templates></project>)";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(szXml));
    CPlotTemplateList read;
    // The read reports damage yet still reads both templates. minimum_x keeps the 1 before the
    // comma, as the expected axes below show.
    EXPECT_FALSE(readPlotTemplatesXml(document.child("project"), read)) << "1,5 is no number the writer writes";
    ASSERT_EQ(read.count(), 2);

    const CPlotTemplate& first = *read.templateAt(0);
    EXPECT_EQ(first.name(), QStringLiteral("x"));
    EXPECT_TRUE(first.isEnabled());
    ASSERT_EQ(first.itemCount(), 2);
    EXPECT_EQ(first.itemRef(0), makeItem(1, 1, 0x10, 0, 6, 0, 0, false, QString()))
        << "a missing width reads as the thinnest pen, and a disabled comment stays empty";
    EXPECT_EQ(first.itemRef(1), makeItem(0, 1, 0, 0, 1, 0, 0, true, QStringLiteral("kept")))
        << "a missing marker size reads as the smallest marker";
    // With the titles flag off, the texts in the element are dropped, and the titles are the
    // defaults.
    EXPECT_FALSE(first.hasPageTitles());
    EXPECT_EQ(first.pageTitles(), CPageTitles());
    ASSERT_TRUE(first.hasAxes());
    // Expected: logY false, minimum y, maximum y and caption x absent, so they keep the defaults.
    // 2.5e1 reads as 25.
    CPlotTemplateAxes expectedAxes(true, false);
    expectedAxes.minX = 1.0f;
    expectedAxes.maxX = 25.0f;
    expectedAxes.captionY = QStringLiteral("Ordinate");
    EXPECT_EQ(first.axes(), expectedAxes);

    const CPlotTemplate& second = *read.templateAt(1);
    // An empty template element reads as a nameless, disabled template with no items and no axes.
    EXPECT_TRUE(second.name().isEmpty());
    EXPECT_FALSE(second.isEnabled());
    EXPECT_EQ(second.itemCount(), 0);
    EXPECT_FALSE(second.hasAxes());
}

TEST(PlotTemplateXml, DescriptionLinesEndWithCarriageReturnAndLineFeedAfterReading)
{
    const char* szXml = "<p><templates><template><description_of_page enable=\"true\">"
                        "<page_description>one\ntwo\r\nthree</page_description>"
                        "</description_of_page></template></templates></p>";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(szXml));
    CPlotTemplateList read;
    readPlotTemplatesXml(document.child("p"), read);
    ASSERT_EQ(read.count(), 1);
    // A bare LF becomes CR LF, and an existing CR LF is not doubled.
    EXPECT_EQ(read.templateAt(0)->pageTitles().description(), QStringLiteral("one\r\ntwo\r\nthree"));
}

TEST(PlotTemplateXml, MissingTemplatesElementEmptiesTheList)
{
    pugi::xml_document document;
    pugi::xml_node project = document.append_child("project");
    CPlotTemplateList list;
    list.append(std::make_shared<CPlotTemplate>());
    // With no templates element, the list is emptied, not left holding its old template.
    readPlotTemplatesXml(project, list);
    EXPECT_EQ(list.count(), 0);
}

TEST(PlotTemplateFileTexts, EveryMessageExistsInBothLanguages)
{
    // The message ids for template file errors must each have an English and a Russian text that
    // differ and hold a %1, where the file tests find the path.
    for (unsigned nId : {kStrTemplateFileNotOpened, kStrTemplateFileNotXml, kStrTemplateFileWrongRoot,
                         kStrTemplateFileNotWritten, kStrTemplateFileValueUnreadable,
                         kStrTemplateFileStyleOutOfRange, kStrTemplateFileAxisLimitNotFinite}) {
        SCOPED_TRACE(nId);
        const QString strEnglish = loadString(nId, kLanguageEnglish);
        const QString strRussian = loadString(nId, kLanguageRussian);
        EXPECT_TRUE(strEnglish.contains(QStringLiteral("%1")));
        EXPECT_TRUE(strRussian.contains(QStringLiteral("%1")));
        EXPECT_NE(strEnglish, strRussian);
    }
}

class PlotTemplateFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The language in use is saved and English set, so that message parts can be matched.
        // TearDown puts the saved language back.
        previousLanguage = interfaceLanguage();
        setInterfaceLanguage(kLanguageEnglish);
        // current holds one template named "current", so a refused load can be seen to leave it in
        // place.
        current.append(fullTemplate(QStringLiteral("current")));
    }
    void TearDown() override { setInterfaceLanguage(previousLanguage); }

    QString pathOf(const char* szName) const { return folder.filePath(QString::fromLatin1(szName)); }

    // An ASSERT in a void helper returns from the helper only, so the test goes on after a failed
    // open.
    void writeFile(const QString& strPath, const QByteArray& bytes) const
    {
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder;
    int previousLanguage = kLanguageEnglish;
    CPlotTemplateList current;
};

TEST_F(PlotTemplateFileTest, SavedFileHasTheTemplatesRootAndReadsBackTheSameList)
{
    CPlotTemplateList source;
    source.append(fullTemplate(QStringLiteral("один")));
    // Two templates share one name, and the file must keep both.
    source.append(fullTemplate(QStringLiteral("один")));
    const QString strPath = pathOf("layout.trpt");
    ASSERT_TRUE(savePlotTemplateFile(strPath, source));

    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file begins with the XML declaration, then the templates root, with tab indentation and
    // the name as raw UTF-8.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\"?>\n<templates>\n\t<template name=\"один\""))
        << bytes.left(80).constData();

    QString strError;
    // A successful load replaces current's one template with the two from the file.
    ASSERT_TRUE(loadPlotTemplateFile(strPath, current, &strError)) << strError.toStdString();
    EXPECT_EQ(current.count(), 2) << "two templates of one name are both kept";
    expectSameLists(current, source);
}

TEST_F(PlotTemplateFileTest, AFileThatIsNotATemplateFileLeavesTheListAndSaysWhy)
{
    struct Case {
        const char* szName;
        QByteArray bytes; // empty: no file at all
        const char* szMessagePart;
    };
    // Each case states the damage and a part of the expected message. Empty bytes mean no file is
    // written. The byte given is where the element holding the bad value begins its name: 12
    // follows "<templates><", and 58 is the pen element after the item's opening tags.
    const Case cases[] = {
        {"missing file", QByteArray(), "cannot be opened"},
        {"not well-formed", "<templates><template name=\"a\"></templates>", "not a well-formed XML document"},
        {"empty file", " ", "not a well-formed XML document"},
        {"project root", "<project><templates><template name=\"a\"/></templates></project>",
         "its root element is not \"templates\""},
        // Damage the parser cannot see: a value that cannot be read, at its element.
        {"a damaged attribute name", "<templates><template nxme=\"a\" enable=\"true\"/></templates>",
         "holds a value that cannot be read (at byte 12)"},
        {"a letter in a number",
         "<templates><template name=\"a\" enable=\"true\"><items><item><pen style=\"0\" width=\"5O\"/></item></items>"
         "</template></templates>",
         "holds a value that cannot be read (at byte 58)"},
        {"a switch neither true nor false", "<templates><template name=\"a\" enable=\"trxe\"/></templates>",
         "holds a value that cannot be read"},
        {"a name that is no UTF-8", "<templates><template name=\"Spe\xFF\xFEtra\" enable=\"true\"/></templates>",
         "holds a value that cannot be read (at byte 12)"},
        {"a letter O in a number with blanks around it",
         "<templates><template name=\"a\" enable=\"true\"><items><item><pen style=\"0\" width=\" 1O0 \"/></item>"
         "</items></template></templates>",
         "holds a value that cannot be read"},
        {"colour digits that stop at another character",
         "<templates><template name=\"a\" enable=\"true\"><items><item><pen color=\"#0000FG00\"/></item></items>"
         "</template></templates>",
         "holds a value that cannot be read"},
        {"a switch of on, which its first letter would read as off",
         "<templates><template name=\"a\" enable=\"on\"/></templates>", "holds a value that cannot be read"},
        {"a sign turned into a line end",
         "<templates><template name=\"a\" enable=\"true\"><axises_description enable=\"true\">"
         "<minimum_y>\r1.5</minimum_y></axises_description></template></templates>",
         "holds a value that cannot be read"},
        {"a comment that is no UTF-8",
         "<templates><template name=\"a\"><items><item><comment enable=\"true\"><text>\xD0</text></comment></item></items>"
         "</template></templates>",
         "holds a value that cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const QString strPath = pathOf(c.szName);
        // An empty case writes nothing, so the path names a file that does not exist.
        if (!c.bytes.isEmpty())
            writeFile(strPath, c.bytes);
        QString strError;
        // Every case must fail with a message that names both its cause and the path, leaving
        // current's single template untouched.
        EXPECT_FALSE(loadPlotTemplateFile(strPath, current, &strError));
        EXPECT_TRUE(strError.contains(QString::fromUtf8(c.szMessagePart))) << strError.toStdString();
        EXPECT_TRUE(strError.contains(strPath));
        ASSERT_EQ(current.count(), 1);
        EXPECT_EQ(current.templateAt(0)->name(), QStringLiteral("current"));
    }
}

// A template file whose item holds a pen or marker two billion pixels wide, or a negative width:
// refused as damage at the element, the list kept, as for any other damaged value of the file.
TEST_F(PlotTemplateFileTest, ALineWidthOrMarkerSizeOutsideWhatTheProgramUsesRefusesTheFileAndSaysSo)
{
    struct TemplateFileStyleCase {
        const char* szName;
        const char* szItem;
        const char* szMessagePart;
    };
    // The marker in the third case starts at byte 103, just after the 45-byte in-range pen that
    // follows byte 57. In the last case, the unreadable style "x" is reported ahead of the width
    // that comes after it.
    const TemplateFileStyleCase cases[] = {
        {"both two billion",
         R"(<pen style="2" width="2000000000" color="#000000FF"/>)"
         R"(<marker style="3" size="2000000000" border_color="#00000000" background_color="#00000000"/>)",
         "holds a line width or marker size outside what the program uses (at byte 58; widths are 1 to 15, marker "
         "sizes 1 to 50)"},
        {"a negative width", R"(<pen style="0" width="-5" color="#000000FF"/>)",
         "holds a line width or marker size outside what the program uses (at byte 58"},
        {"a marker size of 51", R"(<pen style="0" width="15" color="#000000FF"/><marker style="1" size="51"/>)",
         "holds a line width or marker size outside what the program uses (at byte 103"},
        {"a value that cannot be read before one outside the range",
         R"(<pen style="x" width="2000000000" color="#000000FF"/>)", "holds a value that cannot be read (at byte 58)"},
    };
    for (const TemplateFileStyleCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const QString strPath = pathOf("wide.trpt");
        QFile::remove(strPath);
        writeFile(strPath, QByteArray("<templates><template name=\"a\" enable=\"true\"><items><item>") + c.szItem +
                               "</item></items></template></templates>");
        QString strError;

        // An out-of-range style refuses a template file as a whole, where the project XML read
        // above only clamps it.
        EXPECT_FALSE(loadPlotTemplateFile(strPath, current, &strError));

        EXPECT_TRUE(strError.contains(QString::fromUtf8(c.szMessagePart))) << strError.toStdString();
        ASSERT_EQ(current.count(), 1);
        EXPECT_EQ(current.templateAt(0)->name(), QStringLiteral("current"));
    }
}

// A template file whose axes in force hold a limit that is no finite number: refused as damage
// at that limit, the list kept, as for any other value the file's templates cannot hold as it
// stands (a file is taken whole or not at all). Limits of axes not in force are never held.
TEST_F(PlotTemplateFileTest, AnAxisLimitThatIsNoFiniteNumberRefusesTheFileAndSaysSo)
{
    struct TemplateFileLimitCase {
        const char* szName;
        const char* szAxes;
        const char* szMessagePart; // null: the file loads
    };
    // Byte 79 is where maximum_y begins its name after the 44-byte template tag and the 34-byte
    // axes tag. 1e39 lies beyond the float range, so it counts as no finite number. The unreadable
    // "1O" comes first and is the cause named. In the last case, axes not in force let the file
    // load.
    const TemplateFileLimitCase cases[] = {
        {"an infinite maximum y", R"(<axises_description enable="true"><maximum_y>inf</maximum_y></axises_description>)",
         "holds an axis limit that is no finite number (at byte 79). The plot templates are left unchanged."},
        {"a NaN minimum x", R"(<axises_description enable="true"><minimum_x>nan</minimum_x></axises_description>)",
         "holds an axis limit that is no finite number (at byte"},
        {"a minus infinite minimum y",
         R"(<axises_description enable="true"><minimum_y>-inf</minimum_y></axises_description>)",
         "holds an axis limit that is no finite number"},
        {"a maximum x beyond the float range",
         R"(<axises_description enable="true"><maximum_x>1e39</maximum_x></axises_description>)",
         "holds an axis limit that is no finite number"},
        {"a value that cannot be read before it",
         R"(<axises_description enable="true"><minimum_x>1O</minimum_x><maximum_x>inf</maximum_x></axises_description>)",
         "holds a value that cannot be read"},
        {"axes not in force", R"(<axises_description enable="false"><maximum_y>inf</maximum_y></axises_description>)",
         nullptr},
    };
    for (const TemplateFileLimitCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const QString strPath = pathOf("limits.trpt");
        QFile::remove(strPath);
        writeFile(strPath, QByteArray("<templates><template name=\"a\" enable=\"true\">") + c.szAxes +
                               "</template></templates>");
        QString strError;

        const bool bLoaded = loadPlotTemplateFile(strPath, current, &strError);

        ASSERT_EQ(bLoaded, c.szMessagePart == nullptr) << strError.toStdString();
        if (bLoaded) {
            ASSERT_EQ(current.count(), 1);
            EXPECT_FALSE(current.templateAt(0)->hasAxes());
            EXPECT_EQ(current.templateAt(0)->axes(), CPlotTemplateAxes());
            // A successful load replaced current, so the fixture's "current" template is put back
            // for the next case.
            current.clear();
            current.append(fullTemplate(QStringLiteral("current")));
            continue;
        }
        EXPECT_TRUE(strError.contains(QString::fromUtf8(c.szMessagePart))) << strError.toStdString();
        EXPECT_TRUE(strError.contains(strPath));
        ASSERT_EQ(current.count(), 1);
        EXPECT_EQ(current.templateAt(0)->name(), QStringLiteral("current"));
    }
}

// Everything of a list but its texts, which a changed letter changes without a trace.
std::vector<float> templateListShape(const CPlotTemplateList& list)
{
    // The shape is the template count, then for each template its three flags, item count, each
    // item's eight non-text fields and the axes' log flags and limits, all as floats so one vector
    // compares them. Colours up to 0xFFFFFF, which is 16777215 and below 2^24, are exact in a
    // float.
    std::vector<float> shape{static_cast<float>(list.count())};
    for (int i = 0; i < list.count(); ++i) {
        const CPlotTemplate& read = *list.templateAt(i);
        shape.insert(shape.end(), {read.bEnable ? 1.0f : 0.0f, read.bHasPageTitles ? 1.0f : 0.0f,
                                   read.bHasAxes ? 1.0f : 0.0f, static_cast<float>(read.items.size())});
        for (const CPlotTemplateItem& item : read.items)
            shape.insert(shape.end(), {static_cast<float>(item.pen.style), static_cast<float>(item.pen.width),
                                       static_cast<float>(item.pen.colour), static_cast<float>(item.marker.style),
                                       static_cast<float>(item.marker.size), static_cast<float>(item.marker.borderColour),
                                       static_cast<float>(item.marker.backgroundColour),
                                       item.bCommentEnable ? 1.0f : 0.0f});
        const CPlotTemplateAxes& axes = read.axesValue;
        shape.insert(shape.end(), {axes.logX ? 1.0f : 0.0f, axes.logY ? 1.0f : 0.0f, axes.minX, axes.maxX, axes.minY,
                                   axes.maxY});
    }
    return shape;
}

// A template file cut at every length, and with each byte changed to a letter or to the byte
// of the other letter case, loads the same list (texts aside) or is refused with the list kept.
TEST_F(PlotTemplateFileTest, EveryCutAndChangedByteLoadsTheSameOrIsRefused)
{
    CPlotTemplateList source;
    source.append(fullTemplate(QStringLiteral("один")));
    const QString strPath = pathOf("sweep.trpt");
    ASSERT_TRUE(savePlotTemplateFile(strPath, source));
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    const std::vector<float> wholeShape = templateListShape(source);

    // toLetter and otherCase are the two kinds of byte change. The check passes when a damaged
    // copy loads to the original's shape, or is refused with the "kept" template still alone in
    // the list. nUnsafe must be zero, so every damaged copy passes.
    const int nUnsafe =
        testsupport::countUnsafeDamage(whole, {testsupport::toLetter, testsupport::otherCase}, [&](const QByteArray& bytes) {
            QFile::remove(strPath);
            writeFile(strPath, bytes);
            CPlotTemplateList list;
            // Each copy is loaded into a list holding one "kept" template, so a refusal can be
            // seen to leave it.
            list.append(fullTemplate(QStringLiteral("kept")));
            if (loadPlotTemplateFile(strPath, list))
                return templateListShape(list) == wholeShape;
            return list.count() == 1 && list.templateAt(0)->name() == QStringLiteral("kept");
        });
    EXPECT_EQ(nUnsafe, 0);
}

// A file of the documented form from another writer: byte-order mark, an encoding in the
// declaration, CR LF line ends, comments, attributes in another order, a CDATA text, parts of a
// template left out and floats in the other forms of "%.9g". It loads whole.
TEST_F(PlotTemplateFileTest, AnotherWritersFileOfTheDocumentedFormLoadsWhole)
{
    QByteArray bytes = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!-- written by hand -->\n"
                       "<templates>\n"
                       "  <template enable=\"true\" name=\"A\">\n"
                       "    <items>\n"
                       "      <item>\n"
                       "        <pen color=\"#0000FF00\" width=\"2\" style=\"0\"/>\n"
                       "        <marker background_color=\"#00FFFFFF\" border_color=\"#00000000\" size=\"4\" style=\"3\"/>\n"
                       "        <comment enable=\"true\"><text><![CDATA[a < b]]></text></comment>\n"
                       "      </item>\n"
                       "      <item><pen style=\"1\" width=\"1\" color=\"#000000ff\"/></item>\n"
                       "    </items>\n"
                       "    <!-- the page titles are left out -->\n"
                       "    <axises_description enable=\"true\">\n"
                       "      <logarithmic_x>true</logarithmic_x>\n"
                       "      <logarithmic_y>false</logarithmic_y>\n"
                       "      <minimum_x>1e-05</minimum_x>\n"
                       "      <maximum_x>2.5E+03</maximum_x>\n"
                       "      <minimum_y>-0</minimum_y>\n"
                       "      <maximum_y>3.4E+38</maximum_y>\n"
                       "    </axises_description>\n"
                       "  </template>\n"
                       "  <template name=\"B\" enable=\"false\"/>\n"
                       "</templates>\n";
    // Every line end, including the one after the declaration, is turned into CR LF after the text
    // is built.
    bytes.replace("\n", "\r\n");
    const QString strPath = pathOf("other_writer.trpt");
    writeFile(strPath, bytes);

    QString strError;
    ASSERT_TRUE(loadPlotTemplateFile(strPath, current, &strError)) << strError.toStdString();
    ASSERT_EQ(current.count(), 2);
    const CPlotTemplate& first = *current.templateAt(0);
    EXPECT_EQ(first.name(), QStringLiteral("A"));
    EXPECT_TRUE(first.isEnabled());
    ASSERT_EQ(first.itemCount(), 2);
    // The CDATA text keeps its "<" as written.
    EXPECT_EQ(first.itemRef(0), makeItem(0, 2, kGreen, 3, 4, 0, kWhite, true, QStringLiteral("a < b")));
    // The colour "#000000ff" in lower case reads as kRed. The missing marker reads as style 0,
    // size 1 and zero colours, and the missing comment reads as off.
    EXPECT_EQ(first.itemRef(1), makeItem(1, 1, kRed, 0, 1, 0, 0, false, QString()));
    EXPECT_FALSE(first.hasPageTitles());
    ASSERT_TRUE(first.hasAxes());
    EXPECT_EQ(first.axes().minX, 1e-05f);
    EXPECT_EQ(first.axes().maxX, 2500.0f);
    // "-0" reads as negative zero, which compares equal to 0.0f.
    EXPECT_EQ(first.axes().minY, 0.0f);
    // 3.4E+38 lies just below the largest float, so it is finite and read as it is.
    EXPECT_EQ(first.axes().maxY, 3.4e38f);
    EXPECT_EQ(current.templateAt(1)->name(), QStringLiteral("B"));
}

// The program's own file in the other forms the format allows: another encoding the parser
// detects, the other words of a switch, colours in lower case, parts and attributes in another
// order, texts as CDATA, a comment and a processing instruction. Each loads the same list.
TEST_F(PlotTemplateFileTest, TheSameTemplatesInTheOtherFormsOfTheFormatLoadWhole)
{
    CPlotTemplateList source;
    source.append(fullTemplate(QStringLiteral("Спектры")));
    const QString strWritten = pathOf("written.trpt");
    ASSERT_TRUE(savePlotTemplateFile(strWritten, source));
    QFile file(strWritten);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();

    const QString strUtf16 = QString::fromUtf8(whole);
    // The FF FE byte-order mark stands for little-endian UTF-16. The code units are appended in
    // the host's byte order, which matches that mark on a little-endian host.
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(strUtf16.utf16()), strUtf16.size() * 2);
    QByteArray switches = whole;
    switches.replace("enable=\"true\"", "enable=\"Yes\"").replace("enable=\"false\"", "enable=\"0\"");
    switches.replace("<logarithmic_x>true<", "<logarithmic_x>T<").replace("<logarithmic_y>false<", "<logarithmic_y>n<");
    QByteArray lowerColours = whole;
    lowerColours.replace("#0000FF00", "#0000ff00").replace("#00FFFFFF", "#00ffffff");
    // The offsets of the items and axes elements, with the end of the axes element, let the axes
    // be moved before the items. The ASSERT ensures all three were found and in order.
    const qsizetype nItems = whole.indexOf("\t\t<items>");
    const qsizetype nAxes = whole.indexOf("\t\t<axises_description");
    const qsizetype nAxesEnd = whole.indexOf("</axises_description>\n") + qsizetype(std::strlen("</axises_description>\n"));
    ASSERT_TRUE(nItems > 0 && nAxes > nItems && nAxesEnd > nAxes);
    QByteArray reordered = whole.left(nItems) + whole.mid(nAxes, nAxesEnd - nAxes) + whole.mid(nItems, nAxes - nItems) +
                           whole.mid(nAxesEnd);
    // The template's attributes are also swapped, so both element and attribute order change.
    reordered.replace("<template name=\"Спектры\" enable=\"false\">", "<template enable=\"false\" name=\"Спектры\">");
    QByteArray cdata = whole;
    cdata.replace("<caption_x>Частота, Гц</caption_x>", "<caption_x><![CDATA[Частота, Гц]]></caption_x>");
    QByteArray commented = whole;
    commented.replace("<items>", "<!-- the curves --><?editor keep?>\n<items>");
    QByteArray blankedNumbers = whole;
    // Blanks, tabs and line ends are put around numbers inside elements and attributes, and must
    // be ignored.
    blankedNumbers.replace("<maximum_x>100<", "<maximum_x> 100 <").replace("width=\"3\"", "width=\" 3 \"");
    blankedNumbers.replace("<minimum_y>", "<minimum_y>\n\t\t\t\t").replace("</minimum_y>", "\n\t\t\t</minimum_y>");
    blankedNumbers.replace("<maximum_y>3<", "<maximum_y>3\t<");
    QByteArray switchWords = whole;
    switchWords.replace("<template name=\"Спектры\" enable=\"false\">", "<template name=\"Спектры\" enable=\"off\">");
    switchWords.replace("<logarithmic_x>true<", "<logarithmic_x> true <").replace("<logarithmic_y>false<", "<logarithmic_y>OFF<");
    switchWords.replace("<comment enable=\"true\">", "<comment enable=\" yes \">");
    QByteArray colourForms = whole;
    // Colours are given with "0x" or "0X", blanks, and six digits in place of eight. "#123456"
    // must read as the second item's 0x123456 pen colour.
    colourForms.replace("\"#000000FF\"", "\"#0x000000FF\"").replace("\"#0000FF00\"", "\"# 0X0000FF00\"");
    colourForms.replace("\"#00FFFFFF\"", "\" #FFFFFF \"").replace("\"#00123456\"", "\"#123456\"");
    const struct FormCase {
        const char* szName;
        QByteArray bytes;
    } cases[] = {
        {"UTF-16 with a byte-order mark", utf16},
        {"switches in the other words of a boolean", switches},
        {"colours in lower case", lowerColours},
        {"parts and attributes in another order", reordered},
        {"a text as CDATA", cdata},
        {"a comment and a processing instruction", commented},
        {"numbers with blanks around them and on a line of their own", blankedNumbers},
        {"switches with blanks around them and written off", switchWords},
        {"colours with 0x, blanks and fewer digits", colourForms},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each variant must differ from the saved bytes, so a replace that matched nothing cannot
        // pass by testing the original.
        ASSERT_NE(c.bytes, whole);
        const QString strPath = pathOf("variant.trpt");
        QFile::remove(strPath);
        writeFile(strPath, c.bytes);
        CPlotTemplateList list;
        QString strError;

        ASSERT_TRUE(loadPlotTemplateFile(strPath, list, &strError)) << strError.toStdString();

        expectSameLists(list, source);
    }
}

TEST_F(PlotTemplateFileTest, AnEmptyTemplatesRootIsAnEmptyList)
{
    const QString strPath = pathOf("empty.trpt");
    writeFile(strPath, "<?xml version=\"1.0\"?>\n<templates/>\n");
    // A templates root with no children loads successfully and leaves an empty list.
    EXPECT_TRUE(loadPlotTemplateFile(strPath, current));
    EXPECT_EQ(current.count(), 0);
}

TEST_F(PlotTemplateFileTest, ASaveThatCannotBeWrittenFailsAndSaysSo)
{
    const QString strFolderInTheWay = pathOf("folder.trpt");
    ASSERT_TRUE(QDir().mkdir(strFolderInTheWay));
    // The first path is an existing folder, and the second lies in a folder that does not exist.
    // Both saves must fail with "cannot be written".
    for (const QString& strPath : {strFolderInTheWay, pathOf("no such folder/a.trpt")}) {
        SCOPED_TRACE(strPath.toStdString());
        QString strError;
        EXPECT_FALSE(savePlotTemplateFile(strPath, current, &strError));
        EXPECT_TRUE(strError.contains(QStringLiteral("cannot be written"))) << strError.toStdString();
    }
    // The failed save must leave the folder at the path in place.
    EXPECT_TRUE(QFileInfo(strFolderInTheWay).isDir());
}

} // namespace
