/*
 * Checks CAxisSettings, which holds an automatic-or-fixed minimum, maximum, major and minor value
 * for the abscissa and ordinate of two plot kinds, spectrum (kind 0) and acceleration (kind 1).
 * The tests cover the range setters, reset, conversion from older scaling switches, and the binary
 * and XML forms. The two helpers serialize a settings object so that tests can compare bytes or
 * search the XML text. Binary reading is checked against file versions that decide how many bytes
 * are read. XML reading is checked against elements that are missing, out of order or hold odd
 * values. In both forms, a value that is no finite number reads as automatic.
 */
#include "core/axis_settings.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <limits>
#include <sstream>
#include <string>

namespace {

QByteArray binaryOf(const CAxisSettings& settings)
{
    return settings.binaryBlock();
}

// Writes the settings under a fresh project root and returns the document as text; the write
// itself must succeed.
std::string xmlOf(const CAxisSettings& settings)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("project");
    EXPECT_TRUE(settings.writeXml(root));
    std::ostringstream out;
    // Raw format with no indent keeps every element on one line with nothing between them, which
    // the exact substring searches below rely on.
    document.save(out, "", pugi::format_raw);
    return out.str();
}

TEST(AxisSettings, DefaultIsFullyAutomaticInBothForms)
{
    const CAxisSettings settings;
    const QByteArray bytes = binaryOf(settings);
    ASSERT_EQ(bytes.size(), CAxisSettings::kBinaryBlockSize);
    // The default block is 16 records of 9 bytes, 144 in all, and each record holds the byte 1
    // followed by eight zero bytes.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(bytes[i * 9], 1);
        for (int k = 1; k < 9; ++k)
            EXPECT_EQ(bytes[i * 9 + k], 0);
    }
    const std::string text = xmlOf(settings);
    // Each range is written as minimum, maximum, major and minor, each with an isAuto attribute,
    // and the ordinate element directly follows the abscissa.
    EXPECT_NE(text.find("<axis_params><absciss><minimum isAuto=\"true\">0</minimum><maximum isAuto=\"true\">0</maximum>"
                        "<major isAuto=\"true\">0</major><minor isAuto=\"true\">0</minor></absciss><ordinat>"),
              std::string::npos)
        << text;
    // The acceleration kind is written as well, under its own element names.
    for (const char* szName : {"absciss_acc", "ordinat_acc"})
        EXPECT_NE(text.find(szName), std::string::npos);
}

TEST(AxisSettings, RangeOperationsSelectPlotKinds)
{
    CAxisSettings settings;
    // Kind -1 applies the range to both kinds, as the loop checks; the abscissa stays automatic.
    settings.setOrdinateRange(1, 5, -1);
    for (int nKind : {0, 1}) {
        SCOPED_TRACE(nKind);
        EXPECT_EQ(settings.ordinate(nKind).minimum, CAxisValue(false, 1));
        EXPECT_EQ(settings.ordinate(nKind).maximum, CAxisValue(false, 5));
        EXPECT_TRUE(settings.abscissa(nKind).minimum.isAuto);
    }
    // A copy taken before the calls with kinds 2 and 5 serves as the reference they must not
    // disturb.
    const CAxisSettings before = settings;
    settings.setOrdinateRange(2, 3, 2);
    settings.reset(5);
    EXPECT_EQ(settings, before) << "kind 2 and 5 change nothing";

    // Only kind 1 changes: its abscissa maximum becomes 50 and its ordinate minimum -1, while kind
    // 0 keeps the ordinate minimum 1 set earlier.
    settings.setRanges(-1, 1, 0.1f, 50, 1);
    EXPECT_EQ(settings.abscissa(1).maximum, CAxisValue(false, 50));
    EXPECT_EQ(settings.ordinate(1).minimum, CAxisValue(false, -1));
    EXPECT_EQ(settings.ordinate(0).minimum, CAxisValue(false, 1));
    // After setting the abscissa of kind 0, its ordinate maximum is automatic again, though it was
    // fixed at 5 before; the new abscissa minimum is read back through abscissaRef.
    settings.setAbscissaRange(2, 4, 0);
    EXPECT_TRUE(settings.ordinate(0).maximum.isAuto);
    EXPECT_EQ(settings.abscissaRef(0).minimum, CAxisValue(false, 2));
    // Kind -1 resets both kinds, giving back a default-constructed object.
    settings.reset(-1);
    EXPECT_EQ(settings, CAxisSettings());
}

TEST(AxisSettings, BinaryBlockFollowsTheFileVersion)
{
    CAxisSettings written;
    written.setRanges(0.5, 12.25, 1e-3f, 100, -1);
    // A fixed acceleration major step makes the acceleration part differ from the spectrum part,
    // so a skipped read would show.
    written.accelOrdinate.major = CAxisValue(false, 0.1);
    const QByteArray bytes = binaryOf(written);

    struct Case {
        int nVersion;
        bool bResult;
        int nBlockSize;
        bool bAccelRead;
    };
    // Version 17 has no block and reading fails; version 18 holds 72 bytes, the spectrum part
    // only; from version 19 on, all 144 bytes are read, acceleration included.
    const Case cases[] = {{17, false, 0, false}, {18, true, 72, false}, {19, true, 144, true}, {23, true, 144, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nVersion);
        EXPECT_EQ(CAxisSettings::binaryBlockSize(c.nVersion), c.nBlockSize);
        CAxisSettings read;
        // The marker 77 shows whether the acceleration part was read or left untouched.
        read.accelAbscissa.minimum = CAxisValue(false, 77);
        // Each version gets exactly its own block size, taken from the front of the full block.
        EXPECT_EQ(read.readBinary(QByteArrayView(bytes).first(c.nBlockSize), c.nVersion), c.bResult);
        if (c.nVersion >= 18) {
            EXPECT_EQ(read.spectrumOrdinate, written.spectrumOrdinate);
        }
        EXPECT_EQ(read.accelAbscissa.minimum, c.bAccelRead ? written.accelAbscissa.minimum : CAxisValue(false, 77));
        if (c.bAccelRead) {
            EXPECT_EQ(read, written);
        }
    }
}

TEST(AxisSettings, XmlRoundTripKeepsEveryDoubleExactly)
{
    CAxisSettings written;
    written.spectrumAbscissa.minimum = CAxisValue(false, 0.1);
    // An automatic value still keeps its number, here one third, and the comparison checks it.
    written.spectrumAbscissa.maximum = CAxisValue(true, 1.0 / 3.0);
    written.accelOrdinate.minor = CAxisValue(false, -2.5e-12);
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("project");
    // This is written into this document, apart from the one xmlOf builds, so that readXml can
    // read it back.
    written.writeXml(root);
    // Doubles are written with 17 significant digits, so 0.1 shows as 0.10000000000000001 and
    // reads back exactly.
    EXPECT_NE(xmlOf(written).find("<minimum isAuto=\"false\">0.10000000000000001</minimum>"), std::string::npos);
    CAxisSettings read;
    EXPECT_TRUE(read.readXml(root));
    EXPECT_EQ(read, written);
}

TEST(AxisSettings, XmlReadingFollowsWhatTheElementHolds)
{
    struct Case {
        const char* szName;
        const char* szXml;
        bool bResult;
        CAxisValue spectrumOrdinateMax;
        CAxisValue accelAbscissaMax;
    };
    // A missing axis_params fails. An ordinate met before any abscissa is skipped, yet the
    // acceleration abscissa after it is read, and isAuto='yes' counts as automatic. A missing
    // isAuto means fixed. An empty element reads as fixed 0. With neither abscissa element,
    // reading fails.
    const Case cases[] = {
        {"no element", "<p/>", false, CAxisValue(), CAxisValue()},
        {"ordinate skipped before any abscissa",
         "<p><axis_params><ordinat><maximum>3</maximum></ordinat>"
         "<absciss_acc><maximum isAuto='yes'>12.5</maximum></absciss_acc></axis_params></p>",
         true, CAxisValue(), CAxisValue(true, 12.5)},
        {"fixed without attribute", "<p><axis_params><absciss/><ordinat><maximum>12.5</maximum></ordinat></axis_params></p>",
         true, CAxisValue(false, 12.5), CAxisValue()},
        {"value without text", "<p><axis_params><absciss/><ordinat><maximum isAuto='false'/></ordinat></axis_params></p>",
         true, CAxisValue(false, 0), CAxisValue()},
        {"no abscissa at all", "<p><axis_params><ordinat><maximum>1</maximum></ordinat></axis_params></p>", false,
         CAxisValue(), CAxisValue()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.szXml));
        CAxisSettings read;
        // read starts at its defaults, so every value the XML does not supply stays automatic.
        EXPECT_EQ(read.readXml(document.child("p")), c.bResult);
        EXPECT_EQ(read.spectrumOrdinate.maximum, c.spectrumOrdinateMax);
        EXPECT_EQ(read.accelAbscissa.maximum, c.accelAbscissaMax);
    }
}

// A value that is no finite number is never held: it reads as a setting the file does not hold,
// automatic, in both forms; the values beside it read as written.
TEST(AxisSettings, AValueThatIsNoFiniteNumberReadsAutomatic)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct NonFiniteAxisCase {
        const char* szName;
        double dValue;
        const char* szText;
        CAxisValue expected;
    };
    // The text -1e400 is beyond the double range and parses to minus infinity, so the XML path
    // meets the same value as the binary one. DBL_MAX is the largest finite double and is kept.
    const NonFiniteAxisCase cases[] = {
        {"nan", std::numeric_limits<double>::quiet_NaN(), "nan", CAxisValue()},
        {"infinity", kInf, "inf", CAxisValue()},
        {"minus infinity", -kInf, "-1e400", CAxisValue()},
        {"boundary: the largest double is kept", DBL_MAX, "1.7976931348623157e+308", CAxisValue(false, DBL_MAX)},
    };
    for (const NonFiniteAxisCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CAxisSettings written;
        // The other values are fixed, so the checks show that they survive next to the rejected
        // one.
        written.setRanges(0.5, 12.25, 1e-3f, 100, -1);
        written.spectrumOrdinate.maximum = CAxisValue(false, c.dValue);
        written.accelAbscissa.minor = CAxisValue(false, c.dValue);
        CAxisSettings fromBinary;

        // Version 23 reads the full block, acceleration included.
        ASSERT_TRUE(fromBinary.readBinary(binaryOf(written), 23));

        EXPECT_EQ(fromBinary.spectrumOrdinate.maximum, c.expected);
        EXPECT_EQ(fromBinary.accelAbscissa.minor, c.expected);
        EXPECT_EQ(fromBinary.spectrumOrdinate.minimum, CAxisValue(false, 0.5));

        pugi::xml_document document;
        // Only the ordinate maximum carries the tested text; the minimum beside it must still read
        // as fixed 0.5.
        const std::string strXml = std::string("<p><axis_params><absciss/><ordinat><minimum isAuto='false'>0.5</minimum>"
                                               "<maximum isAuto='false'>") +
                                   c.szText + "</maximum></ordinat></axis_params></p>";
        ASSERT_TRUE(document.load_string(strXml.c_str()));
        CAxisSettings fromXml;

        EXPECT_TRUE(fromXml.readXml(document.child("p")));

        EXPECT_EQ(fromXml.spectrumOrdinate.maximum, c.expected);
        EXPECT_EQ(fromXml.spectrumOrdinate.minimum, CAxisValue(false, 0.5));
    }
}

TEST(AxisSettings, ShortBinaryBlockChangesNothing)
{
    CAxisSettings written;
    written.setRanges(1, 2, 3, 4, -1);
    const QByteArray bytes = written.binaryBlock();
    CAxisSettings read;
    // 143 and 71 bytes are each one short of the sizes for versions 19 and 18; both reads fail and
    // leave the object at its defaults.
    EXPECT_FALSE(read.readBinary(QByteArrayView(bytes).first(143), 19));
    EXPECT_FALSE(read.readBinary(QByteArrayView(bytes).first(71), 18));
    EXPECT_EQ(read, CAxisSettings());
}

TEST(AxisSettings, OlderProjectsConvertTheirScalingSwitches)
{
    // Limits per kind: {abscissa minimum, abscissa maximum, ordinate minimum, ordinate maximum}.
    const std::array<float, 4> spectrumLimits = {0.5f, 50.0f, 0.0f, 2.0f};
    const std::array<float, 4> accelLimits = {0.0f, 20.0f, -3.0f, 3.0f};
    const CAxisValue automatic;
    struct Case {
        const char* szName;
        bool bAutoScale;
        bool bOnlyX;
        bool bOnlyY;
        bool bAbscissaFixed;
        bool bOrdinateFixed;
    };
    // Automatic scaling with the X-only switch fixes the ordinate from the limits. Fixed scaling
    // with the Y-only switch fixes only the abscissa. With both switches set, the outcome is that
    // of Y-only.
    const Case cases[] = {
        {"automatic scaling", true, false, false, false, false},
        {"fixed ranges", false, false, false, true, true},
        {"automatic, X only: ordinate fixed", true, true, false, false, true},
        {"fixed, Y only: abscissa fixed", false, false, true, true, false},
        {"fixed, both switches: the last one wins", false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CAxisSettings settings;
        // A fixed major step of 5 shows whether the conversion resets the steps.
        settings.spectrumAbscissa.major = CAxisValue(false, 5);
        settings.convertFromOldScaling(spectrumLimits, accelLimits, c.bAutoScale, c.bOnlyX, c.bOnlyY);
        for (int nKind : {0, 1}) {
            SCOPED_TRACE(nKind);
            // Kind 0 takes the spectrum limits and kind 1 the acceleration limits, in the order
            // given by the comment above.
            const std::array<float, 4>& limits = nKind == 0 ? spectrumLimits : accelLimits;
            const CAxisRange x = settings.abscissa(nKind);
            const CAxisRange y = settings.ordinate(nKind);
            EXPECT_EQ(x.minimum, c.bAbscissaFixed ? CAxisValue(false, limits[0]) : automatic);
            EXPECT_EQ(x.maximum, c.bAbscissaFixed ? CAxisValue(false, limits[1]) : automatic);
            EXPECT_EQ(y.minimum, c.bOrdinateFixed ? CAxisValue(false, limits[2]) : automatic);
            EXPECT_EQ(y.maximum, c.bOrdinateFixed ? CAxisValue(false, limits[3]) : automatic);
        }
        // Only automatic scaling resets the steps; fixing ranges keeps them.
        EXPECT_EQ(settings.spectrumAbscissa.major.isAuto, c.bAutoScale);
    }
}

} // namespace
