/*
 * Tests CAVDScaleService, which keeps an axis minimum/maximum pair for each of three quantities on
 * each of two plot kinds, and the validity rule of AxisMinMax. Pairs are stored with
 * setRange(pair, quantity, kind) and read with range(quantity, kind). The whole table is written
 * as a fixed-size binary block and read back according to a file version, or written under and
 * read from an XML element of a project node. Reading in either form unsets any axis that is not
 * valid, and the XML reader's result depends on which slots of the element are present.
 */
#include "core/avd_scale_service.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

namespace {

// A service of its own per test: the process-wide instance is shared with other tests.
class AvdScaleServiceTest : public ::testing::Test {
protected:
    CAVDScaleService service;

    // Writes the current table into an in-memory buffer; a failing write is flagged inside the
    // helper, but the bytes gathered are still returned.
    QByteArray binaryBlock() const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(service.write(buffer));
        return bytes;
    }

    // The bytes are copied because QBuffer needs a modifiable array; nVersion goes straight to
    // read, where 23 reads the block and 22, as a later test shows, reads nothing.
    static bool readBlock(CAVDScaleService& target, const QByteArray& bytes, int nVersion)
    {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return target.read(buffer, nVersion);
    }

    std::string xmlText() const
    {
        pugi::xml_document document;
        pugi::xml_node project = document.append_child("project");
        EXPECT_TRUE(service.writeXml(project));
        std::ostringstream out;
        // format_raw saves without indentation or line breaks, so the expected element sequence
        // can be found as one unbroken substring.
        document.save(out, "", pugi::format_raw);
        return out.str();
    }
};

TEST(AxisMinMax, IsValidOnlyForARisingRangeWiderThanFloatEpsilon)
{
    struct Case {
        const char* szName;
        AxisMinMax axis;
        bool bValid;
    };
    // Only a minimum below the maximum by more than FLT_EPSILON is valid: the default pair, equal
    // ends, reversed ends and a width of 1e-8 all fail.
    const Case cases[] = {
        {"unset", AxisMinMax(), false},
        {"rising", AxisMinMax(0.0f, 1.0f, false), true},
        {"equal ends", AxisMinMax(1.0f, 1.0f, false), false},
        {"reversed", AxisMinMax(10.0f, 1.0f, false), false},
        {"narrower than epsilon", AxisMinMax(0.0f, 1.0e-8f, false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(c.axis.isValid(), c.bValid);
    }
}

TEST_F(AvdScaleServiceTest, StartsWithSixUnsetPairs)
{
    // Kinds 0 and 1 times quantities 0 to 2 make the six pairs, each equal to a default pair whose
    // minimum starts at FLT_MAX.
    for (int nKind = 0; nKind < 2; ++nKind)
        for (int nQuantity = 0; nQuantity < 3; ++nQuantity)
            EXPECT_EQ(service.range(nQuantity, nKind), AxisMinMaxPair());
    EXPECT_EQ(AxisMinMaxPair().axisX.minimum, FLT_MAX);
}

TEST_F(AvdScaleServiceTest, IgnoresPlotKindOrQuantityOutsideTheTable)
{
    const AxisMinMaxPair pair{AxisMinMax(1, 2, true), AxisMinMax(3, 4, false)};
    // Quantity 3, kind 2 and quantity -1 fall outside the table, so these calls change nothing;
    // range() with such an index also answers with a default pair.
    service.setRange(pair, 3, 0);
    service.setRange(pair, 0, 2);
    service.setRange(pair, -1, 0);
    for (int nKind = 0; nKind < 2; ++nKind)
        for (int nQuantity = 0; nQuantity < 3; ++nQuantity)
            EXPECT_EQ(service.range(nQuantity, nKind), AxisMinMaxPair());
    service.setRange(pair, 1, 1);
    EXPECT_EQ(service.range(1, 1), pair);
    EXPECT_EQ(service.range(3, 1), AxisMinMaxPair());
    EXPECT_EQ(service.range(1, 2), AxisMinMaxPair());
}

TEST_F(AvdScaleServiceTest, WritesTheBinaryBlockByteForByte)
{
    // Slot 1 is quantity 0 of kind 0; each axis takes 10 bytes, so slot 1's ordinate begins at
    // offset 10 and slot 2 at offset 20.
    service.setRange({AxisMinMax(1.0f, 2.0f, true), AxisMinMax(1.0f, 1.0f, false)}, 0, 0);
    const QByteArray bytes = binaryBlock();
    ASSERT_EQ(bytes.size(), CAVDScaleService::kBinaryBlockSize);
    // Slot 1, abscissa: 1.0f = 0x3F800000 and 2.0f = 0x40000000, little-endian, log, valid.
    const unsigned char expectedX[10] = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(bytes.constData(), expectedX, 10), 0);
    // Slot 1, ordinate: equal ends are written with valid byte 0.
    const unsigned char expectedY[10] = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(bytes.constData() + 10, expectedY, 10), 0);
    // Slot 2 is unset: FLT_MAX = 0x7F7FFFFF in both, flags 0.
    const unsigned char unset[10] = {0xFF, 0xFF, 0x7F, 0x7F, 0xFF, 0xFF, 0x7F, 0x7F, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(bytes.constData() + 20, unset, 10), 0);
}

TEST_F(AvdScaleServiceTest, BinaryRoundTripRestoresValidAxesAndUnsetsInvalidOnes)
{
    const AxisMinMaxPair valid{AxisMinMax(0.5f, 50.0f, true), AxisMinMax(-2.0f, 3.0f, false)};
    service.setRange(valid, 2, 1);
    // Only this pair's abscissa is reversed; its ordinate [0, 1] is valid, so invalid values are
    // found and reset per axis, not per pair.
    service.setRange({AxisMinMax(10.0f, 1.0f, true), AxisMinMax(0.0f, 1.0f, false)}, 1, 0);
    const QByteArray bytes = binaryBlock();

    CAVDScaleService restored;
    EXPECT_TRUE(readBlock(restored, bytes, 23));
    EXPECT_EQ(restored.range(2, 1), valid);
    // A reversed axis comes back unset, log flag and all.
    EXPECT_EQ(restored.range(1, 0).axisX, AxisMinMax());
    EXPECT_EQ(restored.range(1, 0).axisY, AxisMinMax(0.0f, 1.0f, false));
}

TEST_F(AvdScaleServiceTest, OldFilesHaveNoBlockAndResetEveryPair)
{
    service.setRange({AxisMinMax(1, 2, false), AxisMinMax(3, 4, false)}, 0, 0);
    const QByteArray bytes = binaryBlock();

    CAVDScaleService restored;
    restored.setRange({AxisMinMax(5, 6, false), AxisMinMax(7, 8, false)}, 1, 1);
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // Version 22 reports success without moving the buffer position, and every pair, including the
    // one set beforehand at (1, 1), returns to its default.
    EXPECT_TRUE(restored.read(buffer, 22));
    EXPECT_EQ(buffer.pos(), 0) << "nothing may be read from a version 22 file";
    EXPECT_EQ(restored.range(1, 1), AxisMinMaxPair());
    EXPECT_EQ(restored.range(0, 0), AxisMinMaxPair());
}

TEST_F(AvdScaleServiceTest, AFileEndingInsideTheBlockUnsetsTheAxesItCutOff)
{
    const AxisMinMaxPair pair{AxisMinMax(1, 2, false), AxisMinMax(3, 4, false)};
    // Quantities 0 to 2 of kind 0 fill slots 1 to 3 with the same valid pair.
    for (int nQuantity = 0; nQuantity < 3; ++nQuantity)
        service.setRange(pair, nQuantity, 0);
    // 25 bytes: the first pair whole, the second one's abscissa cut before its flags.
    const QByteArray bytes = binaryBlock().left(25);

    CAVDScaleService restored;
    // A short block still reads with success: the first pair comes back whole, while the cut
    // abscissa, the second pair's missing ordinate and the third pair all read as default.
    EXPECT_TRUE(readBlock(restored, bytes, 23));
    EXPECT_EQ(restored.range(0, 0), pair);
    EXPECT_EQ(restored.range(1, 0), AxisMinMaxPair());
    EXPECT_EQ(restored.range(2, 0), AxisMinMaxPair());
}

TEST_F(AvdScaleServiceTest, WritesTheXmlElementWithNineSignificantDigits)
{
    // 0.1f has no exact float form, so nine significant digits write it as 0.100000001, while 2.5,
    // 1 and 100 print short; the unset velocity slot that follows writes FLT_MAX.
    service.setRange({AxisMinMax(0.1f, 2.5f, true), AxisMinMax(1.0f, 100.0f, false)}, 0, 0);
    const std::string text = xmlText();
    EXPECT_NE(text.find("<project><AVD_scale_servive><accel_min_max_spectr>"
                        "<axis_x is_log=\"true\"><minimum>0.100000001</minimum><maximum>2.5</maximum></axis_x>"
                        "<axis_y is_log=\"false\"><minimum>1</minimum><maximum>100</maximum></axis_y>"
                        "</accel_min_max_spectr><veloc_min_max_spectr>"
                        "<axis_x is_log=\"false\"><minimum>3.40282347e+38</minimum>"),
              std::string::npos)
        << text;
    // The remaining four slot elements are only checked for presence, not for order or contents.
    for (const char* szSlot : {"displ_min_max_spectr", "accel_min_max_accel", "veloc_min_max_accel",
                               "displ_min_max_accel"})
        EXPECT_NE(text.find(szSlot), std::string::npos) << szSlot;
}

TEST_F(AvdScaleServiceTest, XmlRoundTripRestoresEveryPair)
{
    // Each slot gets distinct valid values, a log abscissa on kind 1 and a log ordinate on
    // quantity 2; exact equality after the round trip shows the written text restores these floats
    // bit for bit.
    for (int nKind = 0; nKind < 2; ++nKind)
        for (int nQuantity = 0; nQuantity < 3; ++nQuantity)
            service.setRange({AxisMinMax(nQuantity, 10.0f + nKind, nKind == 1),
                              AxisMinMax(-1.5f, 1e-3f * (nQuantity + 1), nQuantity == 2)},
                             nQuantity, nKind);
    pugi::xml_document document;
    pugi::xml_node project = document.append_child("project");
    service.writeXml(project);

    CAVDScaleService restored;
    EXPECT_TRUE(restored.readXml(project));
    for (int nKind = 0; nKind < 2; ++nKind)
        for (int nQuantity = 0; nQuantity < 3; ++nQuantity)
            EXPECT_EQ(restored.range(nQuantity, nKind), service.range(nQuantity, nKind));
}

TEST_F(AvdScaleServiceTest, XmlReadingFollowsWhatThePartsOfTheElementHold)
{
    // Both slots under test hold this pair before each read, so a slot the reader skips can be
    // recognised.
    const AxisMinMaxPair before{AxisMinMax(7, 8, false), AxisMinMax(9, 10, false)};
    struct Case {
        const char* szName;
        const char* szXml;
        bool bResult;
        AxisMinMaxPair accelSpectrum; // slot 1 afterwards
        AxisMinMaxPair velocSpectrum; // slot 2 afterwards
    };
    const auto slot = [](const char* szName, const char* szBody) {
        return std::string("<") + szName + ">" + szBody + "</" + szName + ">";
    };
    // is_log='yes' reads as true, an axis without is_log as linear, and a minimum of abc as 0,
    // which gives the pair named read below.
    const std::string axes = "<axis_x is_log='yes'><minimum>1</minimum><maximum>2</maximum></axis_x>"
                             "<axis_y><minimum>abc</minimum><maximum>4</maximum></axis_y>";
    const AxisMinMaxPair read{AxisMinMax(1, 2, true), AxisMinMax(0, 4, false)};
    const std::string others = slot("displ_min_max_spectr", axes.c_str()) + slot("accel_min_max_accel", axes.c_str()) +
                               slot("veloc_min_max_accel", axes.c_str()) + slot("displ_min_max_accel", axes.c_str());
    const std::string noVelocity = "<project><AVD_scale_servive>" + slot("accel_min_max_spectr", axes.c_str()) +
                                   others + "</AVD_scale_servive></project>";
    const std::string noFirst = "<project><AVD_scale_servive>" + slot("veloc_min_max_spectr", axes.c_str()) +
                                others + "</AVD_scale_servive></project>";
    const std::string firstWithoutX = "<project><AVD_scale_servive>" +
                                      slot("accel_min_max_spectr", "<axis_y/>") +
                                      slot("veloc_min_max_spectr", axes.c_str()) + "</AVD_scale_servive></project>";
    // A missing velocity slot is tolerated and keeps its pair. A missing first slot, or a first
    // slot without axis_x, fails the read before any slot changes, even a velocity slot that is
    // present.
    const Case cases[] = {
        {"element missing", "<project/>", false, before, before},
        {"velocity slot missing keeps its pair", noVelocity.c_str(), true, read, before},
        {"first slot missing reads nothing", noFirst.c_str(), false, before, before},
        {"first slot without axis_x stops", firstWithoutX.c_str(), false, before, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CAVDScaleService target;
        target.setRange(before, 0, 0);
        target.setRange(before, 1, 0);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.szXml));
        EXPECT_EQ(target.readXml(document.child("project")), c.bResult);
        EXPECT_EQ(target.range(0, 0), c.accelSpectrum);
        EXPECT_EQ(target.range(1, 0), c.velocSpectrum);
    }
}

TEST_F(AvdScaleServiceTest, AxisWithoutIsLogReadsLinear)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<project><AVD_scale_servive><accel_min_max_spectr>"
                                     "<axis_x><minimum>1</minimum><maximum>2</maximum></axis_x>"
                                     "</accel_min_max_spectr></AVD_scale_servive></project>"));
    service.setRange({AxisMinMax(1, 2, true), AxisMinMax(5, 6, true)}, 0, 0);
    // This axis_x has no is_log, so the log flag set just before drops to false.
    EXPECT_TRUE(service.readXml(document.child("project")));
    EXPECT_FALSE(service.range(0, 0).axisX.isLog);
    // A missing axis_y leaves the ordinate as it was.
    EXPECT_EQ(service.range(0, 0).axisY, AxisMinMax(5, 6, true));
}

// An axis remembered with a bound that is no finite number reads unset in both forms, so that
// entering its plot never takes it into the document's ranges (an infinite pair would pass as
// valid); the other axis of the pair is read as it stands.
TEST_F(AvdScaleServiceTest, AnAxisWithABoundThatIsNoFiniteNumberReadsUnset)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct AvdBoundCase {
        const char* szName;
        float fMinimum;
        float fMaximum;
        const char* szMinimum;
        const char* szMaximum;
        AxisMinMax expected;
    };
    const AvdBoundCase cases[] = {
        {"both infinite", -kInf, kInf, "-inf", "inf", AxisMinMax()},
        {"a nan minimum", std::numeric_limits<float>::quiet_NaN(), 2.0f, "nan", "2", AxisMinMax()},
        {"an infinite maximum", 1.0f, kInf, "1", "1e39", AxisMinMax()},
        {"boundary: the largest floats", -FLT_MAX, FLT_MAX, "-3.40282347e+38", "3.40282347e+38",
         AxisMinMax(-FLT_MAX, FLT_MAX, true)},
    };
    const AxisMinMax ordinate(0.5f, 4.0f, false);
    for (const AvdBoundCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Slot (1, 1) is the one the XML below names veloc_min_max_accel; each case's bounds go on
        // a log abscissa beside a valid linear ordinate.
        service.setRange({AxisMinMax(c.fMinimum, c.fMaximum, true), ordinate}, 1, 1);
        CAVDScaleService fromBinary;

        // The block is written from the service as just set and read into a fresh service on each
        // pass.
        EXPECT_TRUE(readBlock(fromBinary, binaryBlock(), 23));

        EXPECT_EQ(fromBinary.range(1, 1).axisX, c.expected) << "binary";
        EXPECT_EQ(fromBinary.range(1, 1).axisY, ordinate) << "binary";

        pugi::xml_document document;
        // The spectra acceleration slot leads the element because the reader fails without a first
        // slot; its plain [1, 2] axis lets the read go on to the slot under test.
        const std::string strXml = std::string("<project><AVD_scale_servive><accel_min_max_spectr><axis_x>"
                                               "<minimum>1</minimum><maximum>2</maximum></axis_x></accel_min_max_spectr>"
                                               "<veloc_min_max_accel><axis_x is_log='true'><minimum>") +
                                   c.szMinimum + "</minimum><maximum>" + c.szMaximum +
                                   "</maximum></axis_x><axis_y><minimum>0.5</minimum><maximum>4</maximum></axis_y>"
                                   "</veloc_min_max_accel></AVD_scale_servive></project>";
        ASSERT_TRUE(document.load_string(strXml.c_str()));
        CAVDScaleService fromXml;

        // Text such as inf, nan or 1e39, which overflows a float, still lets readXml succeed: only
        // that axis reads unset, while ±FLT_MAX is kept with its log flag.
        EXPECT_TRUE(fromXml.readXml(document.child("project")));

        EXPECT_EQ(fromXml.range(1, 1).axisX, c.expected) << "xml";
        EXPECT_EQ(fromXml.range(1, 1).axisY, ordinate) << "xml";
    }
}

} // namespace
