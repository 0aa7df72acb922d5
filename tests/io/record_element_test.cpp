/*
 * Tests the XML form of a record, the "set" element. writeRecordXml appends a set holding a kind
 * element (spectrums or accels), its sources and one element per curve. readRecordXml parses a set
 * back into a CRecord, charges a CLinkedPointBudget, returns false to refuse a damaged set and can
 * list what the format does not have. Most tests either save a record made by makeRecord to text
 * and read it again, or parse hand-written XML and check the fields, the refusal or the joined
 * notes. readRecordListXml is tested on a page of several sets, where an unreadable set is skipped
 * and warnings go to the console.
 */
#include "project_file_test_support.h"

#include "io/record_element.h"
#include "io/accelerogram_record.h"
#include "io/linked_point_budget.h"
#include "io/xml_value_text.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

using namespace projtest;
using testsupport::recordCount;

// Helpers shared by every test below: building and parsing documents, reading a set back and
// making time series.
inline namespace record_element_test {

// pugixml gives an empty string, not a null pointer, for a node without text, so comparisons on an
// absent element fail cleanly rather than crash.
std::string textOf(const pugi::xml_node& node)
{
    return node.text().get();
}

// The line break and tabs the writer puts before each line of data, so expected texts can be
// assembled from the nesting depth. For example, breakOf(5) is a newline followed by five tabs.
std::string breakOf(int nTabs)
{
    return "\n" + std::string(static_cast<std::size_t>(nTabs), '\t');
}

// Each call gets a fresh budget, so the points charged by one read never count against another. A
// refused read is recorded as a test failure, but the empty record is still returned so the
// caller's checks can run.
std::unique_ptr<CRecord> readBack(const pugi::xml_node& set)
{
    CLinkedPointBudget budget;
    auto pRecord = std::make_unique<CRecord>();
    EXPECT_TRUE(readRecordXml(set, *pRecord, budget));
    return pRecord;
}

// A record written and read again through a document of its own.
std::unique_ptr<CRecord> roundTrip(const CRecord& record)
{
    // The fresh document holds exactly one set at its root, so reread.child("set") below finds the
    // one just written.
    pugi::xml_document document;
    writeRecordXml(document, record, false);
    std::ostringstream text;
    // Saving to text and loading again sends every number and name through its printed form. A
    // format that loses digits or breaks escaping shows up here, not just in the in-memory tree.
    document.save(text, "\t");
    pugi::xml_document reread;
    EXPECT_TRUE(reread.load_string(text.str().c_str()));
    // The second parse must succeed for the read to mean anything. A failed load leaves
    // child("set") null, and readBack then reports the refused read.
    return readBack(reread.child("set"));
}

// Returns the root element of the parsed text, which is the set or page the caller hands to the
// reader. A parse error is flagged, and the null node that follows makes the later read fail too.
pugi::xml_node parse(pugi::xml_document& document, const char* szXml)
{
    EXPECT_TRUE(document.load_string(szXml));
    return document.first_child();
}

// nCount times from 0 to fLast at an even step, each rounded from double.
std::vector<float> evenTimesUpTo(float fLast, int nCount)
{
    // Each time is computed in double as fLast × i / (nCount − 1) and only then narrowed, so the
    // last one is exactly fLast. For example, fLast 1 and nCount 5 give 0, 0.25, 0.5, 0.75 and 1.
    std::vector<float> times;
    for (int i = 0; i < nCount; ++i)
        times.push_back(static_cast<float>(static_cast<double>(fLast) * i / (nCount - 1)));
    return times;
}

// The fixture adds nothing of its own: every test uses ProjectFileTest as it stands.
class RecordElementTest : public ProjectFileTest {};

} // namespace

// A set's name attribute depends on its curve count. With one curve it is the fixed text
// "It_is_not_folder"; with three it is the record's own name.
TEST_F(RecordElementTest, SetIsNamedByItsShortNameOnlyWithSeveralCurves)
{
    std::unique_ptr<CRecord> pSingle(makeRecord(CRecord::kSpectra, 1, 3, 1, QStringLiteral("single")));
    std::unique_ptr<CRecord> pFolder(makeRecord(CRecord::kSpectra, 3, 3, 1, QStringLiteral("folder")));
    pugi::xml_document document;

    // Both sets are appended to the same document in writing order, which is why first_child and
    // last_child below pick the single-curve and the three-curve set.
    writeRecordXml(document, *pSingle, false);
    writeRecordXml(document, *pFolder, false);

    EXPECT_STREQ(document.first_child().attribute("name").value(), "It_is_not_folder");
    EXPECT_STREQ(document.last_child().attribute("name").value(), "folder");
}

// pugixml keeps attributes and children in the order they were added. Comparing whole name vectors
// therefore pins the writer's order as well as its set of names, for both curve kinds.
TEST_F(RecordElementTest, CurveElementsHoldTheirPartsInOrder)
{
    struct Case {
        int nKind;
        const char* szCurve;
        std::vector<std::string> attributes;
    };
    const Case cases[] = {
        {CRecord::kSpectra, "spectrum", {"name", "damp", "color", "width", "dash", "num_points", "sub_type"}},
        {CRecord::kAccelerograms,
         "accel",
         {"name", "time_step", "num_points", "rise", "decay", "cutoff", "num_iter", "random_seed", "color", "width",
          "dash", "sub_type"}},
    };
    // Each kind has its own curve element name and attribute list. Only accelerograms carry the
    // time step, envelope and iteration attributes, and only spectra carry damp.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szCurve);
        std::unique_ptr<CRecord> pRecord(makeRecord(c.nKind, 1, 4, 1, QStringLiteral("r")));
        pugi::xml_document document;

        writeRecordXml(document, *pRecord, false);

        // The set's first child is the kind element: spectrums for spectra, accels for
        // accelerograms.
        const pugi::xml_node kind = document.child("set").first_child();
        EXPECT_STREQ(kind.name(), c.nKind == CRecord::kSpectra ? "spectrums" : "accels");
        std::vector<std::string> sources;
        for (const pugi::xml_node& child : kind.child("sources").children())
            sources.emplace_back(child.name());
        // Both kinds write the same three sources, in this order, even when the record has no
        // link.
        EXPECT_EQ(sources, (std::vector<std::string>{"file_name", "short_name", "link_file"}));
        const pugi::xml_node curve = kind.child(c.szCurve);
        std::vector<std::string> attributes, children;
        for (const pugi::xml_attribute& attribute : curve.attributes())
            attributes.emplace_back(attribute.name());
        for (const pugi::xml_node& child : curve.children())
            children.emplace_back(child.name());
        EXPECT_EQ(attributes, c.attributes);
        // The six child elements are the same for both kinds and in the same order, closing with
        // data.
        EXPECT_EQ(children, (std::vector<std::string>{"page_comment", "marker", "states", "region", "ZPA", "data"}));
        // The colour text is compared verbatim. This pins the '#' followed by eight upper-case hex
        // digits that the writer produces.
        EXPECT_STREQ(curve.child("marker").child("background").text().get(), "#003264C8");
    }
}

// Spectrum data is written as x y pairs, six pairs to a line. Each line opens with a break and
// nTabs tabs, and the text ends with a break one tab shallower, so the closing tag lines up with
// its element.
TEST_F(RecordElementTest, SpectrumDataIsSixPairsALineThenTheClosing)
{
    std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kSpectra, 1, 7, 1, QStringLiteral("seven")));
    // Frequencies 1 to 7 and ordinate 0.5 print in few digits. Seven points then give one full
    // line of six pairs and a second line holding only "7 0.5 ".
    for (int j = 0; j < 7; ++j) {
        pRecord->ppX[0][static_cast<std::size_t>(j)] = static_cast<float>(j + 1);
        pRecord->ppY[0][static_cast<std::size_t>(j)] = 0.5f;
    }
    // The same record is written at top level and inside a page, to show that the indentation
    // follows where the set stands.
    for (bool bInsidePage : {false, true}) {
        SCOPED_TRACE(bInsidePage);
        pugi::xml_document document;

        writeRecordXml(document, *pRecord, bInsidePage);

        // Inside a page the writer indents data two tabs deeper: 7 instead of 5, with the closing
        // break at 6 instead of 4.
        const int nTabs = bInsidePage ? 7 : 5;
        const std::string strExpected = breakOf(nTabs) + "1 0.5 2 0.5 3 0.5 4 0.5 5 0.5 6 0.5 " + breakOf(nTabs) +
                                        "7 0.5 " + breakOf(nTabs - 1);
        EXPECT_EQ(textOf(document.child("set").child("spectrums").child("spectrum").child("data")), strExpected);
    }
}

// Accelerogram data holds values only, with sixteen decimals each and a break after every sixth.
// With exactly six values the break after the sixth is still written, followed by the closing
// break.
TEST_F(RecordElementTest, AccelerogramDataBreaksAfterEverySixthValue)
{
    std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kAccelerograms, 1, 6, 1, QStringLiteral("six")));
    // The values 0, 0.25, …, 1.25 are exact in binary. Their sixteen-decimal text is therefore all
    // zeros after the last significant digit, and the expected string can be written out by hand.
    for (int j = 0; j < 6; ++j)
        pRecord->ppY[0][static_cast<std::size_t>(j)] = 0.25f * static_cast<float>(j);
    pugi::xml_document document;

    writeRecordXml(document, *pRecord, false);

    const pugi::xml_node accel = document.child("set").child("accels").child("accel");
    const std::string strExpected = breakOf(5) +
                                    "0.0000000000000000 0.2500000000000000 0.5000000000000000 0.7500000000000000 "
                                    "1.0000000000000000 1.2500000000000000 " +
                                    breakOf(5) + breakOf(4);
    EXPECT_EQ(textOf(accel.child("data")), strExpected);
    // The step is written as the float nearest 0.01, printed to nine significant digits.
    EXPECT_STREQ(accel.attribute("time_step").value(), "0.00999999978");
    // Regular times from 0 are rebuilt from the step: no second data element.
    EXPECT_FALSE(accel.child("data").next_sibling("data"));
}

TEST_F(RecordElementTest, SmallOrdinatesKeepEveryDigit)
{
    // A displacement history of a weak record in m: sixteen decimals hold 3.3333333e-12 as
    // 0.0000000000033333 and 7e-20 as 0.
    for (int nKind : {CRecord::kSpectra, CRecord::kAccelerograms}) {
        SCOPED_TRACE(nKind);
        std::unique_ptr<CRecord> pRecord(makeRecord(nKind, 1, 3, 1, QStringLiteral("displacement")));
        // These ordinates lie nine to twenty orders of magnitude below one, so every digit a float
        // holds must pass through the sixteen-decimal text. Kept::Xml tells expectSameRecord which
        // fields the XML form carries.
        pRecord->ppY[0] = {1.2345678e-9f, 3.3333333e-12f, -7.0e-20f};

        std::unique_ptr<CRecord> pRead = roundTrip(*pRecord);

        expectSameRecord(*pRead, *pRecord, Kept::Xml);
    }
}

// No step counted from zero reproduces these times. The writer must store them, and they must read
// back bit for bit, including the edge cases where the mean step itself overflows float.
TEST_F(RecordElementTest, IrregularAndShiftedTimesComeBackExactly)
{
    struct Case {
        const char* szName;
        std::vector<float> times;
    };
    const Case cases[] = {
        {"irregular", {0.0f, 0.01f, 0.03f, 0.04f, 0.07f}},
        {"regular from 2 s", {2.0f, 2.01f, 2.02f, 2.03f, 2.04f}},
        {"one point", {0.0f}},
        // The mean step in single precision times 11 lies beyond the largest float: the step
        // cannot give these times back.
        {"regular up to the largest float", evenTimesUpTo(FLT_MAX, 12)},
        // The steps and their mean are no finite floats.
        {"spanning more than the float range", {-3e38f, 0.0f, 3e38f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // makeRecord sizes the curve to the case's point count, and the times are then replaced
        // wholesale. This covers even the single-point case, where there is no step at all.
        const int nPoints = static_cast<int>(c.times.size());
        std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kAccelerograms, 1, nPoints, 1, QStringLiteral("a")));
        pRecord->ppX[0] = c.times;

        std::unique_ptr<CRecord> pRead = roundTrip(*pRecord);

        // ASSERT rather than EXPECT stops the case before indexing ppX with a count the read did
        // not produce.
        ASSERT_EQ(pRead->nCurveCount, 1);
        ASSERT_EQ(pRead->pNumPoints[0], nPoints);
        for (std::size_t j = 0; j < c.times.size(); ++j)
            EXPECT_EQ(pRead->ppX[0][j], c.times[j]);
    }
}

// A record's times come back as it holds them, every one. Where a step gives them back the set
// holds the step alone: a float step as every earlier version wrote it, or, where no float does
// (times i × 0.01 s in double precision, as a TH file gives them), the step in double precision
// in more than nine digits. Otherwise the times themselves: steps that vary within 2 %, which a
// step of 0.98 of the longest once passed as even and lost (200 steps of 0.01009 s and 200 of
// 0.00991 s came back at 0.00999999978 s each: 2.018 s at 2.0 s), or one time off by two floats.
TEST_F(RecordElementTest, TimesComeBackAsTheRecordHoldsThemWithTheStepAloneWhereAStepGivesThemBack)
{
    struct KeptTimesCase {
        const char* szName;
        std::vector<float> times;
        const char* szStep; // the time_step written; nullptr: the times are written
    };
    // 401 times built in double and narrowed: 200 steps of 0.01009 s reach 2.018 s, then 200 of
    // 0.00991 s reach 4.0 s. The mean step is 0.01 s, and a single step would put time 200 at 2.0
    // s, 18 ms early.
    std::vector<float> drift;
    for (int i = 0; i <= 400; ++i)
        drift.push_back(static_cast<float>(i <= 200 ? i * 0.01009 : 200 * 0.01009 + (i - 200) * 0.00991));
    // Products formed in float, 0.01f × i, as a single-precision writer forms them. Multiplying
    // the float step 0.01f by i rebuilds each one exactly, so only the step is expected.
    std::vector<float> floatSteps;
    for (int i = 0; i < 4000; ++i)
        floatSteps.push_back(0.01f * static_cast<float>(i));
    // Even double-precision times with one entry moved up by two floats toward 100. No step
    // rebuilds that entry, so the times must be written.
    std::vector<float> nudged = evenTimes(4000, 0.01);
    nudged[1234] = std::nextafter(std::nextafter(nudged[1234], 100.0f), 100.0f);
    // i / 256 is exact in float and double alike, so the short step text "0.00390625" rebuilds
    // every time.
    std::vector<float> atRate;
    for (int i = 0; i < 2000; ++i)
        atRate.push_back(static_cast<float>(i / 256.0));
    // A step needing double precision is written as seventeen significant digits in exponent form.
    // More than nine digits is what tells the reader to use double precision.
    const KeptTimesCase cases[] = {
        {"steps of 0.01009 s and 0.00991 s", drift, nullptr},
        {"times i × 0.01f in single precision", floatSteps, "0.00999999978"},
        {"times i × 1/256 s", atRate, "0.00390625"},
        {"times i × 0.01 s in double precision", evenTimes(4000, 0.01), "1.0000000000000000e-02"},
        {"times i × 0.005 s in double precision", evenTimes(20000, 0.005), "5.0000000000000001e-03"},
        {"one time two floats off", nudged, nullptr},
        {"boundary: two times", {0.0f, 0.01f}, "0.00999999978"},
    };
    for (const KeptTimesCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const int nPoints = static_cast<int>(c.times.size());
        std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kAccelerograms, 1, nPoints, 1, QStringLiteral("a")));
        pRecord->ppX[0] = c.times;
        pugi::xml_document document;
        // Written into a separate document because roundTrip returns only the read record. The
        // element is needed here to see whether a step or a second data element was chosen.
        writeRecordXml(document, *pRecord, false);
        const pugi::xml_node accel = document.child("set").child("accels").child("accel");

        std::unique_ptr<CRecord> pRead = roundTrip(*pRecord);

        // With a step, no second data element may follow the values. Without one, the times must
        // be present as the second data element.
        if (c.szStep != nullptr) {
            EXPECT_STREQ(accel.attribute("time_step").value(), c.szStep);
            EXPECT_FALSE(accel.child("data").next_sibling("data"));
        } else {
            EXPECT_TRUE(accel.child("data").next_sibling("data"));
        }
        ASSERT_EQ(pRead->pNumPoints[0], nPoints);
        for (std::size_t j = 0; j < c.times.size(); ++j)
            ASSERT_EQ(pRead->ppX[0][j], c.times[j]) << j;
    }
}

// A step of at most nine significant digits is a float step, as every earlier version wrote it
// and read it: a file written before reads as it did. More digits give a double step.
TEST_F(RecordElementTest, AStepOfMoreThanNineDigitsIsReadInDoublePrecision)
{
    struct StepTextCase {
        const char* szStep;
        double dStep;
    };
    // Significant digits are counted from the first non-zero digit. "0.0100000000" has nine and is
    // read as a float step; "0.01000000000" has ten and is read as a double step. "0.0039062500"
    // has eight and reads as a float, but 1/256 is exact in both precisions.
    const StepTextCase cases[] = {
        {"0.00999999978", static_cast<double>(0.00999999978f)},
        {"0.01", static_cast<double>(0.01f)},
        {"0.0100000000", static_cast<double>(0.01f)}, // nine digits after the first one
        {"0.01000000000", 0.01},
        {"1.0000000000000000e-02", 0.01},
        {"5.0000000000000001e-03", 0.005},
        {"0.0039062500", 0.00390625},
    };
    for (const StepTextCase& c : cases) {
        SCOPED_TRACE(c.szStep);
        std::string strData;
        // 4000 values with no second data element: the times are rebuilt from the step. The count
        // is large enough for the later times from a float step and from a double step to differ.
        for (int j = 0; j < 4000; ++j)
            strData += "1 ";
        const std::string strSet = std::string("<set><accels><accel name='a' time_step='") + c.szStep +
                                   "' num_points='4000'><data>" + strData + "</data></accel></accels></set>";
        pugi::xml_document document;
        std::unique_ptr<CRecord> pRead = readBack(parse(document, strSet.c_str()));
        ASSERT_EQ(pRead->pNumPoints[0], 4000);
        // The expected times come from evenTimes with the step in the precision the case's text
        // should select. A step read in the wrong precision fails somewhere along the 4000 times.
        EXPECT_EQ(pRead->ppX[0], evenTimes(4000, c.dStep));
    }
}

TEST_F(RecordElementTest, RoundTripKeepsEverythingTheElementHolds)
{
    for (int nKind : {CRecord::kSpectra, CRecord::kAccelerograms}) {
        SCOPED_TRACE(nKind);
        // Cyrillic, guillemets, the XML specials < & > " and a line break in a comment exercise
        // escaping and UTF-8 on the way out and back in.
        std::unique_ptr<CRecord> pRecord(makeRecord(nKind, 3, 40, 3, QStringLiteral("Группа «А»")));
        pRecord->curveNames[0] = QStringLiteral("Спектр <&> \"1\"");
        pRecord->curveComments[2] = QStringLiteral("Комментарий\nв две строки");
        // Only spectra carry a damping. An accelerogram's damping is held at 0 so the comparison
        // does not depend on a value its element never writes.
        pRecord->pDamping[0] = nKind == CRecord::kSpectra ? 2.37f : 0.0f;

        std::unique_ptr<CRecord> pRead = roundTrip(*pRecord);

        expectSameRecord(*pRead, *pRecord, Kept::Xml);
    }
}

// A linked record writes no data: its values live in the linked file. The point count, names and
// link therefore have to come back from attributes and sources alone.
TEST_F(RecordElementTest, LinkedRecordWritesNoDataAndReadsItsCounts)
{
    std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kAccelerograms, 1, 30, 3, QStringLiteral("linked")));
    pRecord->nLinkType = 3;
    // The link path keeps its backslashes as written. The reader returns the text unchanged; it
    // does not resolve it as a path.
    pRecord->strLinkFile = QStringLiteral("..\\data\\a.txt");
    pugi::xml_document document;

    writeRecordXml(document, *pRecord, false);
    std::unique_ptr<CRecord> pRead = readBack(document.child("set"));

    const pugi::xml_node accels = document.child("set").child("accels");
    EXPECT_FALSE(accels.child("accel").child("data"));
    // The link type is written as an attribute of link_file, as decimal text.
    EXPECT_STREQ(accels.child("sources").child("link_file").attribute("type").value(), "3");
    EXPECT_EQ(pRead->nLinkType, 3);
    EXPECT_EQ(pRead->strLinkFile, pRecord->strLinkFile);
    // With no data to count, the point count can come only from num_points.
    EXPECT_EQ(pRead->pNumPoints[0], 30);
    EXPECT_EQ(pRead->curveNames[0], pRecord->curveNames[0]);
    EXPECT_EQ(pRead->pDamping[0], 0.0f);
    // No unit attribute is written here, and the index reads back as 0.
    EXPECT_FALSE(accels.child("sources").child("link_file").attribute("unit"));
    EXPECT_EQ(pRead->nUnitIndex, 0);
}

// The values of a linked record are read again in the unit it was imported in: the element
// keeps that unit beside the link; an unlinked record's values are stored in the base unit.
TEST_F(RecordElementTest, ALinkedRecordKeepsTheUnitItWasImportedIn)
{
    // Unit index 2 is set in both cases. Only the linked record (type 1) writes it beside the link
    // and gets it back; the unlinked one (type 0) reads 0.
    for (const int nLinkType : {1, 0}) {
        SCOPED_TRACE(nLinkType);
        std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kSpectra, 1, 4, 2, QStringLiteral("unit")));
        pRecord->nLinkType = nLinkType;
        pRecord->strLinkFile = nLinkType != 0 ? QStringLiteral("./a.dat") : QString();
        pRecord->nUnitIndex = 2;

        const std::unique_ptr<CRecord> pRead = roundTrip(*pRecord);

        EXPECT_EQ(pRead->nUnitIndex, nLinkType != 0 ? 2 : 0);
    }
}

TEST_F(RecordElementTest, ReadingFollowsTheElementsRules)
{
    struct Case {
        const char* szName;
        const char* szXml;
        void (*check)(const CRecord&);
    };
    // Each case pairs a hand-written set with checks on the record it must produce. The lambdas
    // have no captures, so they convert to plain function pointers.
    const Case cases[] = {
        {"damp is a fraction",
         "<set><spectrums><spectrum name='s' damp='0.05' num_points='1'><data>1 2</data></spectrum></spectrums></set>",
         [](const CRecord& r) {
             // damp is a fraction and the record holds a percent: 0.05 × 100 = 5.
             EXPECT_EQ(r.pDamping[0], 5.0f);
             EXPECT_EQ(r.curveNames[0], QStringLiteral("s"));
         }},
        {"each curve its own point count",
         "<set><spectrums><spectrum name='a' num_points='10'><data>1 1 2 2</data></spectrum>"
         "<spectrum name='b' num_points='12'><data>1 1 2 2 3 3</data></spectrum></spectrums></set>",
         [](const CRecord& r) {
             // A spectrum's count comes from the pairs in its data, not from num_points: two pairs
             // read 2 although num_points says 10. nPointCount is the largest count over the
             // curves, here 3.
             EXPECT_EQ(r.pNumPoints[0], 2);
             EXPECT_EQ(r.pNumPoints[1], 3);
             EXPECT_EQ(r.nPointCount, 3);
         }},
        {"quantity by its exact name",
         "<set><spectrums><spectrum><states><type>Velocity</type></states></spectrum>"
         "<spectrum><states><type>Accelerogram</type></states></spectrum>"
         "<spectrum><states><type>Displacement</type></states></spectrum></spectrums></set>",
         [](const CRecord& r) {
             // A quantity is matched by exact name: Velocity reads 1, Accelerogram 0 and
             // Displacement 2.
             EXPECT_EQ(r.pQuantity[0], 1);
             EXPECT_EQ(r.pQuantity[1], 0);
             EXPECT_EQ(r.pQuantity[2], 2);
         }},
        {"numbers with signs, exponents and line breaks between them",
         "<set><spectrums><spectrum name='s' width='2' num_points='2'><data>+1 -2e1\n\t3 4E-2</data>"
         "<ZPA>1e-99</ZPA></spectrum></spectrums></set>",
         [](const CRecord& r) {
             // The data text holds four numbers, so two pairs. Leading '+', exponents in either
             // case and a tab-and-newline separator all read as blanks between numbers.
             ASSERT_EQ(r.pNumPoints[0], 2);
             EXPECT_EQ(r.pLineWidth[0], 2);
             EXPECT_EQ(r.ppY[0][0], -20.0f);
             EXPECT_EQ(r.ppY[0][1], 0.04f);
             // 1e-99 lies below the smallest float and reads as 0 rather than refusing the record.
             EXPECT_EQ(r.pZpa[0], 0.0f);
         }},
        {"missing parts give zeros, a missing width and marker size the smallest the program uses",
         "<set><accels><accel/></accels></set>",
         [](const CRecord& r) {
             // The kind comes from the kind element alone, even with an empty curve.
             EXPECT_EQ(r.nKind, CRecord::kAccelerograms);
             EXPECT_EQ(r.pVisible[0], 0);
             EXPECT_EQ(r.pActive[0], 0);
             EXPECT_EQ(r.pLineWidth[0], 1);
             EXPECT_EQ(r.pMarkerSize[0], 1);
             EXPECT_EQ(r.pLineColor[0], 0u);
             // A missing ZPA takes -FLT_MAX, the value used to mark an unset ZPA.
             EXPECT_EQ(r.pZpa[0], -FLT_MAX);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        pugi::xml_document document;
        const pugi::xml_node set = parse(document, c.szXml);

        std::unique_ptr<CRecord> pRead = readBack(set);

        c.check(*pRead);
    }
}

// A spectrum is read into ascending frequency order. Points sharing a frequency keep their stored
// order, so the sort is stable. The ZPA text is -FLT_MAX, the unset marker.
TEST_F(RecordElementTest, SpectrumStoredOutOfOrderReadsAsTheSameCurveInAscendingOrder)
{
    using Points = std::vector<std::pair<float, float>>;
    // Each curve's ZPA is unset, as the writer marks it.
    struct StoredOrderCase {
        const char* szName;
        const char* szXml;
        Points expected;
    };
    const StoredOrderCase cases[] = {
        {"from high to low",
         "<set><spectrums><spectrum name='s' num_points='4'><ZPA>-3.40282347e+38</ZPA><data>50 0.3 20 0.5 10 0.9 1 0.2</data></spectrum>"
         "</spectrums></set>",
         {{1, 0.2f}, {10, 0.9f}, {20, 0.5f}, {50, 0.3f}}},
        {"two points at one frequency keep their order",
         "<set><spectrums><spectrum name='s' num_points='4'><ZPA>-3.40282347e+38</ZPA><data>4 3 2 2 2 5 1 1</data></spectrum></spectrums></set>",
         {{1, 1}, {2, 2}, {2, 5}, {4, 3}}},
        {"shorter curve of several: its own points in order",
         "<set><spectrums><spectrum name='a' num_points='4'><data>1 1 2 2 3 3 4 4</data></spectrum>"
         "<spectrum name='s' num_points='3'><ZPA>-3.40282347e+38</ZPA><data>4 3 2 2 1 1</data></spectrum></spectrums></set>",
         {{1, 1}, {2, 2}, {4, 3}}},
    };
    for (const StoredOrderCase& c : cases) {
        SCOPED_TRACE(c.szName);
        pugi::xml_document document;

        std::unique_ptr<CRecord> pRead = readBack(parse(document, c.szXml));

        // The last curve is the one under test. In the several-curves case the first curve is
        // longer, and curvePoints takes only the last curve's own three points.
        const int nLast = pRead->nCurveCount - 1;
        EXPECT_EQ(testsupport::curvePoints(*pRead, nLast), c.expected);
        // An unset ZPA resolves to the ordinate at the highest frequency. In the first case that
        // is 0.3 at 50.
        EXPECT_EQ(pRead->zpa(nLast), c.expected.back().second) << "an unset ZPA is the value at the highest frequency";
    }
}

TEST_F(RecordElementTest, DamagedCurveRefusesTheRecord)
{
    // Each a curve whose values cannot be read: read, it would come back emptied, cut short
    // or with a value the file does not hold.
    struct DamagedCurveCase {
        const char* szName;
        const char* szXml;
    };
    // Every case breaks one rule: a character inside or beside a number, an odd count of spectrum
    // values, too few values or times, an unknown link type, or a value that is not finite in
    // float. For instance, step 1e38 over 5 points puts the last time at 4e38, beyond FLT_MAX at
    // about 3.4e38, and step 1e-320 rounds every time to 0.
    const DamagedCurveCase cases[] = {
        {"a letter in place of a blank in the data",
         "<set><spectrums><spectrum name='s' num_points='2'><data>1 2x3 4</data></spectrum></spectrums></set>"},
        {"an odd number of spectrum values",
         "<set><spectrums><spectrum name='s' damp='0.05'><data>1 2 3</data></spectrum></spectrums></set>"},
        {"a letter inside a number",
         "<set><spectrums><spectrum name='s'><data>1 2,5 3 4</data></spectrum></spectrums></set>"},
        {"a letter inside a number with blanks around it",
         "<set><spectrums><spectrum name='s'><ZPA> 0.x5 </ZPA><data>1 2</data></spectrum></spectrums></set>"},
        {"accelerogram data short of num_points",
         "<set><accels><accel name='a' time_step='0.5' num_points='9'><data>1 2 3</data></accel></accels></set>"},
        {"num_points with a letter",
         "<set><accels><accel name='a' time_step='0.5' num_points='3x'><data>1 2 3</data></accel></accels></set>"},
        {"a step that is no number",
         "<set><accels><accel name='a' time_step='0.x' num_points='3'><data>1 2 3</data></accel></accels></set>"},
        {"fewer times than the values and no step",
         "<set><accels><accel name='a' num_points='3'><data>1 2 3</data><data>0 1</data></accel></accels></set>"},
        {"times that are no numbers and no step",
         "<set><accels><accel name='a' num_points='3'><data>1 2 3</data><data>0 x 1</data></accel></accels></set>"},
        {"a damaged width", "<set><spectrums><spectrum name='s' width='1x'><data>1 2</data></spectrum></spectrums></set>"},
        {"a link type beyond the three",
         "<set><spectrums><sources><link_file type='7'>a.dat</link_file></sources><spectrum name='s' num_points='2'/>"
         "</spectrums></set>"},
        {"a damaged region value",
         "<set><spectrums><spectrum name='s'><region><freq_maximum>3x</freq_maximum></region><data>1 2</data>"
         "</spectrum></spectrums></set>"},
        {"a link type that is no number",
         "<set><spectrums><sources><link_file type='x'/></sources><spectrum name='s'><data>1 2</data></spectrum>"
         "</spectrums></set>"},
        {"nan among the spectrum values",
         "<set><spectrums><spectrum name='s' num_points='2'><data>1 2 3 nan</data></spectrum></spectrums></set>"},
        {"an infinite frequency", "<set><spectrums><spectrum name='s'><data>inf 2</data></spectrum></spectrums></set>"},
        {"a value beyond float",
         "<set><spectrums><spectrum name='s'><data>1 2 3 1e39</data></spectrum></spectrums></set>"},
        {"an infinite accelerogram value",
         "<set><accels><accel name='a' time_step='0.5' num_points='3'><data>1 -inf 3</data></accel></accels></set>"},
        {"an infinite step",
         "<set><accels><accel name='a' time_step='inf' num_points='3'><data>1 2 3</data></accel></accels></set>"},
        {"a step whose times leave the float range (last 4e38)",
         "<set><accels><accel name='a' time_step='1e38' num_points='5'><data>1 2 3 4 5</data></accel></accels></set>"},
        {"a step whose times leave the float range (last 6e38)",
         "<set><accels><accel name='a' time_step='3e38' num_points='3'><data>1 2 3</data></accel></accels></set>"},
        {"a step in double precision whose times are all 0 in single",
         "<set><accels><accel name='a' time_step='1.0000000000000000e-320' num_points='4'><data>1 2 3 4</data>"
         "</accel></accels></set>"},
        {"a damping that is nan",
         "<set><spectrums><spectrum name='s' damp='nan'><data>1 2</data></spectrum></spectrums></set>"},
        {"a ZPA that is nan",
         "<set><spectrums><spectrum name='s'><ZPA>nan</ZPA><data>1 2</data></spectrum></spectrums></set>"},
        {"a ZPA of plus infinity",
         "<set><spectrums><spectrum name='s'><ZPA>inf</ZPA><data>1 2</data></spectrum></spectrums></set>"},
        {"an infinite region value",
         "<set><spectrums><spectrum name='s'><region><accel_maximum>inf</accel_maximum></region><data>1 2</data>"
         "</spectrum></spectrums></set>"},
    };
    // Each case gets its own budget, document and default record, so a refusal cannot be caused by
    // state left over from an earlier case.
    for (const DamagedCurveCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CLinkedPointBudget budget;
        pugi::xml_document document;
        CRecord record;

        // Only the return value is checked. What the record holds after a refused read is not
        // relied on.
        EXPECT_FALSE(readRecordXml(parse(document, c.szXml), record, budget));
    }
}

// The damping is held in percent as a float: a damp whose percent no float holds would be an
// infinite damping, and is damage as a point beyond the float range is, in a linked record too.
TEST_F(RecordElementTest, ADampWhosePercentIsNoFiniteFloatRefusesTheRecord)
{
    struct DampCase {
        const char* szName;
        const char* szDamp;
        bool bLinked;
        bool bRead;
        float fDamping;
    };
    // The percent is the fraction × 100 and must be a finite float. 3.40282347e+36 gives exactly
    // FLT_MAX, but 3.5e36 gives 3.5e38, beyond it, and is refused even though 3.5e36 itself fits
    // in a float.
    const DampCase cases[] = {
        {"the writer's 5 %", "0.0500000007", false, true, 5.0f},
        {"boundary: the writer's text of the largest float percent", "3.40282347e+36", false, true, FLT_MAX},
        {"boundary: the same, negative", "-3.40282347e+36", false, true, -FLT_MAX},
        {"boundary: a linked record's largest", "3.40282347e+36", true, true, FLT_MAX},
        {"1e39", "1e39", false, false, 0.0f},
        {"-1e39", "-1e39", false, false, 0.0f},
        {"1e300", "1e300", false, false, 0.0f},
        {"a fraction a float holds, its percent not", "3.5e36", false, false, 0.0f},
        {"beyond the double range", "1e400", false, false, 0.0f},
        {"inf", "inf", false, false, 0.0f},
        {"nan", "nan", false, false, 0.0f},
        {"1e39 in a linked record", "1e39", true, false, 0.0f},
    };
    for (const DampCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // A linked case drops the data and adds a link_file source, so the damp check is shown to
        // apply without any values.
        const std::string strXml =
            std::string("<set><spectrums>") +
            (c.bLinked ? "<sources><link_file type='1'>a.dat</link_file></sources>" : "") +
            "<spectrum name='s' num_points='1' damp='" + c.szDamp + "'>" + (c.bLinked ? "" : "<data>1 2</data>") +
            "</spectrum></spectrums></set>";
        CLinkedPointBudget budget;
        pugi::xml_document document;
        CRecord record;

        // ASSERT stops a case whose read result is wrong before it checks a damping that was never
        // meant to be read.
        ASSERT_EQ(readRecordXml(parse(document, strXml.c_str()), record, budget), c.bRead);

        if (c.bRead) {
            EXPECT_EQ(record.pDamping[0], c.fDamping);
        }
    }
}

TEST_F(RecordElementTest, EveryDampingAFloatHoldsComesBack)
{
    // The damping is written as a fraction and multiplied by 100 again on reading. The fraction's
    // text must carry enough digits for every float percent to come back exactly: FLT_MAX, the
    // float just below it, FLT_MIN (the smallest normal float) and the negatives.
    for (const float fDamping : {5.0f, 0.1f, -1.0f, FLT_MAX, -FLT_MAX, std::nextafter(FLT_MAX, 0.0f), FLT_MIN}) {
        SCOPED_TRACE(fDamping);
        std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kSpectra, 1, 3, 1, QStringLiteral("damp")));
        pRecord->pDamping[0] = fDamping;

        std::unique_ptr<CRecord> pRead = roundTrip(*pRecord);

        ASSERT_EQ(pRead->nCurveCount, 1);
        EXPECT_EQ(pRead->pDamping[0], fDamping);
    }
}

TEST_F(RecordElementTest, AnUnsetZpaIsWrittenAsTheMarkerAndMinusInfinityReadsAsUnset)
{
    // Files written while an unset ZPA read in g overflowed hold "-inf": they read whole.
    for (const char* szZpa : {"-inf", "-Infinity", "-1e39", "-3.40282347e+38"}) {
        SCOPED_TRACE(szZpa);
        const std::string strXml = std::string("<set><spectrums><spectrum name='s' num_points='1'><ZPA>") + szZpa +
                                   "</ZPA><data>1 2</data></spectrum></spectrums></set>";
        pugi::xml_document document;
        std::unique_ptr<CRecord> pRead = readBack(parse(document, strXml.c_str()));
        EXPECT_EQ(pRead->pZpa[0], -FLT_MAX);
    }
    // No writer writes a ZPA that is not finite: the marker stands for it.
    for (const float fZpa : {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kSpectra, 1, 3, 1, QStringLiteral("zpa")));
        pRecord->pZpa[0] = fZpa;
        pugi::xml_document document;
        writeRecordXml(document, *pRecord, false);
        // The XPath "//ZPA" finds the ZPA element wherever it stands below the document.
        const std::string strZpa = textOf(document.select_node("//ZPA").node());
        // The text must equal the writer's own float text for -FLT_MAX, so any ZPA that is not
        // finite, whether minus infinity or NaN, is written as the marker.
        EXPECT_EQ(strZpa, xmltext::floatText(-FLT_MAX));
        // The marker written in place of the value reads back as the marker itself.
        EXPECT_EQ(roundTrip(*pRecord)->pZpa[0], -FLT_MAX);
    }
}

// Another writer, or a hand edit, may give a set what the format does not have: the set is read
// as the format reads it, and each such item is named for the WARNING line.
TEST_F(RecordElementTest, WhatTheFormatDoesNotHaveIsReadAsTheFormatReadsItAndNamed)
{
    // szNote is the expected notes joined with "; ". Notes about a curve begin "curve N:", counted
    // from 1; notes about the set, the kind element or a source carry no prefix.
    struct UnexpectedPartCase {
        const char* szName;
        const char* szXml;
        const char* szNote;
        void (*check)(const CRecord&);
    };
    // Each case reads successfully and is noted. Widths are clamped to 1–15 and marker sizes to
    // 1–50. A damaged colour reads 0, while a colour in another form is parsed. A switch reads by
    // its first letter, 't' for true and 'n' for false. Surplus values or times are cut to
    // num_points, and unreadable times fall back to the step.
    const UnexpectedPartCase cases[] = {
        {"a quantity the format does not have reads as acceleration",
         "<set><spectrums><spectrum name='s'><states><type>Acceleration</type></states><data>1 2</data></spectrum>"
         "</spectrums></set>",
         "curve 1: type=\"Acceleration\" (read as Accelerogram)",
         [](const CRecord& r) { EXPECT_EQ(r.pQuantity[0], 0); }},
        {"an attribute the reader does not expect",
         "<set><spectrums><spectrum name='s' unit='m/sec2' damp='0.05'><data>1 2</data></spectrum></spectrums></set>",
         "curve 1: the attribute unit=\"m/sec2\" of \"spectrum\" (not read)",
         [](const CRecord& r) {
             EXPECT_EQ(r.curveNames[0], QStringLiteral("s"));
             EXPECT_EQ(r.pDamping[0], 5.0f);
             EXPECT_EQ(r.nUnitIndex, 0);
         }},
        {"an attribute of the set",
         "<set name='x' origin='other'><spectrums><spectrum name='s'><data>1 2</data></spectrum></spectrums></set>",
         "the attribute origin=\"other\" of \"set\" (not read)",
         [](const CRecord& r) { EXPECT_EQ(r.pNumPoints[0], 1); }},
        {"more accelerogram values than num_points: the first n",
         "<set><accels><accel name='a' time_step='0.5' num_points='4'><data>1 2 3 4 5 6</data></accel></accels></set>",
         "curve 1: 6 values in \"data\" where num_points is 4 (the first 4 read)",
         [](const CRecord& r) {
             ASSERT_EQ(r.pNumPoints[0], 4);
             EXPECT_EQ(r.ppY[0], (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
             // The time of the fourth value comes from the step: 3 × 0.5 = 1.5.
             EXPECT_EQ(r.ppX[0][3], 1.5f);
         }},
        {"data in a linked record is not read",
         "<set><spectrums><sources><link_file type='1'>a.txt</link_file></sources>"
         "<spectrum name='s' damp='0.02' num_points='3'><data>1 2</data></spectrum></spectrums></set>",
         "curve 1: \"data\" in a linked record (not read: its values come from the linked file)",
         [](const CRecord& r) {
             EXPECT_EQ(r.nLinkType, 1);
             EXPECT_EQ(r.pNumPoints[0], 3);
             EXPECT_EQ(r.curveNames[0], QStringLiteral("s"));
             EXPECT_EQ(r.pDamping[0], 2.0f);
         }},
        {"a pen and a marker two billion pixels wide are brought into what the program uses",
         "<set><spectrums><spectrum name='s' width='2000000000'><marker><style>3</style><size>2000000000</size>"
         "</marker><data>1 2</data></spectrum></spectrums></set>",
         "curve 1: line width 2000000000 (outside 1 to 15, read as 15); "
         "curve 1: marker size 2000000000 (outside 1 to 50, read as 50)",
         [](const CRecord& r) {
             EXPECT_EQ(r.pLineWidth[0], 15);
             EXPECT_EQ(r.pMarkerSize[0], 50);
             EXPECT_EQ(r.pMarkerStyle[0], 3);
         }},
        {"a negative width and a marker size of 0 are brought to the smallest",
         "<set><accels><accel name='a' time_step='0.5' num_points='1' width='-5'><marker><size>0</size></marker>"
         "<data>1</data></accel></accels></set>",
         "curve 1: line width -5 (outside 1 to 15, read as 1); curve 1: marker size 0 (outside 1 to 50, read as 1)",
         [](const CRecord& r) {
             EXPECT_EQ(r.pLineWidth[0], 1);
             EXPECT_EQ(r.pMarkerSize[0], 1);
         }},
        {"another writer's unit of a linked record's file",
         "<set><spectrums><sources><link_file type='1' unit='m/sec2'>a.txt</link_file></sources>"
         "<spectrum name='s' num_points='3'/></spectrums></set>",
         "unit=\"m/sec2\" (read as 0)",
         [](const CRecord& r) {
             EXPECT_EQ(r.nLinkType, 1);
             EXPECT_EQ(r.nUnitIndex, 0);
         }},
        {"a colour the format does not have reads 0",
         "<set><spectrums><spectrum name='s' color='red'><marker><background>#0000FF</background></marker>"
         "<data>1 2</data></spectrum><spectrum name='t'><marker><border_color>#00x000FF</border_color></marker>"
         "<data>1 2</data></spectrum></spectrums></set>",
         "curve 1: color=\"red\" (read as #00000000); curve 2: border_color=\"#00x000FF\" (read as #00000000)",
         [](const CRecord& r) {
             EXPECT_EQ(r.pLineColor[0], 0u);
             // The six-digit background "#0000FF" reads as 0xFF without any note. Only the word
             // "red" and the border text with an 'x' among its digits are named.
             EXPECT_EQ(r.pMarkerBackground[0], 0xFFu);
             EXPECT_EQ(r.pMarkerBorder[1], 0u);
         }},
        {"a colour of another form reads as the program reads colours",
         "<set><spectrums><spectrum name='s' color='#0x000000FF'><marker><background>#000000FF;</background>"
         "<border_color> # 000000FF </border_color></marker><data>1 2</data></spectrum></spectrums></set>",
         "curve 1: color=\"#0x000000FF\" (read as #000000FF); curve 1: background=\"#000000FF;\" (read as "
         "#000000FF); curve 1: border_color=\" # 000000FF \" (read as #000000FF)",
         [](const CRecord& r) {
             EXPECT_EQ(r.pLineColor[0], 0xFFu);
             EXPECT_EQ(r.pMarkerBackground[0], 0xFFu);
             EXPECT_EQ(r.pMarkerBorder[0], 0xFFu);
         }},
        {"more values and more times than num_points: the first n of each",
         "<set><accels><accel name='a' num_points='4'><data>1 2 3 4 5 6</data><data>0 0.5 1 1.5 2 2.5</data>"
         "</accel></accels></set>",
         "curve 1: 6 values in \"data\" where num_points is 4 (the first 4 read); curve 1: 6 times in the second "
         "\"data\" where num_points is 4 (the first 4 read)",
         [](const CRecord& r) {
             ASSERT_EQ(r.pNumPoints[0], 4);
             EXPECT_EQ(r.ppY[0], (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
             EXPECT_EQ(r.ppX[0], (std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f}));
         }},
        {"more irregular times than num_points: the first n",
         "<set><accels><accel name='a' time_step='0.1' num_points='3'><data>1 2 3</data><data>0 0.1 0.3 0.4</data>"
         "</accel></accels></set>",
         "curve 1: 4 times in the second \"data\" where num_points is 3 (the first 3 read)",
         [](const CRecord& r) {
             ASSERT_EQ(r.pNumPoints[0], 3);
             // With a step present, surplus irregular times are cut to the first three and still
             // kept. They are not replaced by multiples of the step.
             EXPECT_EQ(r.ppX[0], (std::vector<float>{0.0f, 0.1f, 0.3f}));
         }},
        {"fewer times than num_points: the times from the step",
         "<set><accels><accel name='a' time_step='0.5' num_points='3'><data>1 2 3</data><data>0 1</data></accel>"
         "</accels></set>",
         "curve 1: the second \"data\" does not hold 3 times that can be read (not read: the times are multiples of "
         "time_step)",
         [](const CRecord& r) {
             ASSERT_EQ(r.pNumPoints[0], 3);
             EXPECT_EQ(r.ppY[0], (std::vector<float>{1.0f, 2.0f, 3.0f}));
             // Two times cannot cover three values. With a step present, the times become 0, 0.5
             // and 1.0, the first three multiples of 0.5, and the values are kept.
             EXPECT_EQ(r.ppX[0], (std::vector<float>{0.0f, 0.5f, 1.0f}));
         }},
        {"times that are no numbers: the times from the step",
         "<set><accels><accel name='a' time_step='0.5' num_points='3'><data>1 2 3</data><data>0 0.x 1</data></accel>"
         "</accels></set>",
         "curve 1: the second \"data\" does not hold 3 times that can be read (not read: the times are multiples of "
         "time_step)",
         [](const CRecord& r) {
             ASSERT_EQ(r.pNumPoints[0], 3);
             EXPECT_EQ(r.ppX[0], (std::vector<float>{0.0f, 0.5f, 1.0f}));
         }},
        {"an attribute of the kind element",
         "<set><spectrums unit='g'><spectrum name='s'><data>1 2</data></spectrum></spectrums></set>",
         "the attribute unit=\"g\" of \"spectrums\" (not read)",
         [](const CRecord& r) { EXPECT_EQ(r.pNumPoints[0], 1); }},
        {"an attribute of the accelerograms' kind element",
         "<set><accels origin='x'><accel name='a' time_step='0.5' num_points='2'><data>1 2</data></accel></accels></set>",
         "the attribute origin=\"x\" of \"accels\" (not read)",
         [](const CRecord& r) { EXPECT_EQ(r.pNumPoints[0], 2); }},
        {"attributes of the ZPA and the data",
         "<set><spectrums><spectrum name='s'><ZPA unit='g'>0.5</ZPA><data unit='g'>1 2</data></spectrum></spectrums>"
         "</set>",
         "curve 1: the attribute unit=\"g\" of \"ZPA\" (not read); curve 1: the attribute unit=\"g\" of \"data\" "
         "(not read)",
         [](const CRecord& r) {
             EXPECT_EQ(r.pZpa[0], 0.5f);
             EXPECT_EQ(r.ppY[0][0], 2.0f);
         }},
        {"an element the format does not have in a curve",
         "<set><spectrums><spectrum name='s'><unit>g</unit><data>1 2</data></spectrum></spectrums></set>",
         "curve 1: the element \"unit\" in \"spectrum\" (not read)",
         [](const CRecord& r) { EXPECT_EQ(r.pNumPoints[0], 1); }},
        {"an element the format does not have in a marker, text beside the states",
         "<set><spectrums><spectrum name='s'><marker><size>2</size><shadow>1</shadow></marker>"
         "<states>on<visible>true</visible></states><data>1 2</data></spectrum></spectrums></set>",
         "curve 1: the element \"shadow\" in \"marker\" (not read); curve 1: the text \"on\" in \"states\" (not "
         "read)",
         [](const CRecord& r) {
             EXPECT_EQ(r.pMarkerSize[0], 2);
             EXPECT_EQ(r.pVisible[0], 1);
         }},
        {"a second data of a spectrum",
         "<set><spectrums><spectrum name='s'><data>1 2</data><data>3 4</data></spectrum></spectrums></set>",
         "curve 1: the element \"data\" in \"spectrum\" (not read)",
         [](const CRecord& r) {
             ASSERT_EQ(r.pNumPoints[0], 1);
             EXPECT_EQ(r.ppY[0][0], 2.0f);
         }},
        {"a third data of an accelerogram",
         "<set><accels><accel name='a' num_points='2'><data>1 2</data><data>0 1</data><data>5 6</data></accel>"
         "</accels></set>",
         "curve 1: the element \"data\" in \"accel\" (not read)",
         [](const CRecord& r) { EXPECT_EQ(r.ppX[0], (std::vector<float>{0.0f, 1.0f})); }},
        {"an element of the other kind without curves, a second set of sources",
         "<set><spectrums><sources><file_name>a</file_name></sources><sources><file_name>b</file_name></sources>"
         "<spectrum name='s'><data>1 2</data></spectrum></spectrums><accels><sources/></accels></set>",
         "the element \"sources\" in \"spectrums\" (not read); the element \"accels\" in \"set\" (not read)",
         [](const CRecord& r) { EXPECT_EQ(r.strSourceFile, QStringLiteral("a")); }},
        {"a curve of the other kind among the curves",
         "<set><accels><accel name='a' time_step='1' num_points='1'><data>1</data></accel><spectrum name='s'/>"
         "</accels></set>",
         "the element \"spectrum\" in \"accels\" (not read)",
         [](const CRecord& r) { EXPECT_EQ(r.nCurveCount, 1); }},
        {"an attribute and an element inside a source",
         "<set><spectrums><sources><file_name lang='ru'>a</file_name><link_file type='0'><b/></link_file></sources>"
         "<spectrum name='s'><data>1 2</data></spectrum></spectrums></set>",
         "the attribute lang=\"ru\" of \"file_name\" (not read); the element \"b\" in \"link_file\" (not read)",
         [](const CRecord& r) { EXPECT_EQ(r.strSourceFile, QStringLiteral("a")); }},
        {"a switch of another word reads by its first letter",
         "<set><spectrums><spectrum name='s'><states><visible>trxe</visible><active>nein</active></states>"
         "<data>1 2</data></spectrum></spectrums></set>",
         "curve 1: visible=\"trxe\" (read as true); curve 1: active=\"nein\" (read as false)",
         [](const CRecord& r) {
             EXPECT_EQ(r.pVisible[0], 1);
             EXPECT_EQ(r.pActive[0], 0);
         }},
    };
    for (const UnexpectedPartCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CLinkedPointBudget budget;
        pugi::xml_document document;
        CRecord record;
        QStringList unexpected;

        // The fourth argument collects the notes. ASSERT_TRUE shows that every case here is read,
        // not refused.
        ASSERT_TRUE(readRecordXml(parse(document, c.szXml), record, budget, &unexpected));
        // The checks look at the record after padPointsToCount, not exactly as readRecordXml left
        // it.
        record.padPointsToCount();

        // The notes are compared as one joined string, which pins their wording and their order
        // together.
        EXPECT_EQ(unexpected.join(QStringLiteral("; ")), QString::fromUtf8(c.szNote));
        c.check(record);
    }
}

// The program's own sets hold nothing the reader passes over: every element and attribute the
// writer writes is read without a note, wherever the set stands.
TEST_F(RecordElementTest, TheWritersOwnSetsReadWithoutANote)
{
    struct OwnSetCase {
        const char* szName;
        int nKind;
        std::vector<float> times;
        int nLinkType;
        bool bInsidePage;
    };
    // The cases cover both kinds, both positions (top level and inside a page), times stored or
    // rebuilt from a step, and linked records that carry a unit.
    const OwnSetCase cases[] = {
        {"spectra", CRecord::kSpectra, {}, 0, false},
        {"spectra inside a page", CRecord::kSpectra, {}, 0, true},
        {"regular accelerogram", CRecord::kAccelerograms, {}, 0, false},
        {"irregular accelerogram with its times", CRecord::kAccelerograms, {0.0f, 0.01f, 0.03f, 0.04f}, 0, true},
        {"accelerogram from 2 s with its times", CRecord::kAccelerograms, {2.0f, 2.01f, 2.02f, 2.03f}, 0, false},
        {"linked spectra with their unit", CRecord::kSpectra, {}, 1, false},
        {"linked accelerogram with its unit", CRecord::kAccelerograms, {}, 3, true},
    };
    for (const OwnSetCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Two curves of four points each. A case's times replace only the first curve's, so the
        // second keeps the times makeRecord gave it.
        std::unique_ptr<CRecord> pRecord(makeRecord(c.nKind, 2, 4, 2, QStringLiteral("own")));
        if (!c.times.empty())
            pRecord->ppX[0] = c.times;
        pRecord->nLinkType = c.nLinkType;
        pRecord->strLinkFile = c.nLinkType != 0 ? QStringLiteral("./own.dat") : QString();
        // Unit index 2 only with a link, since an unlinked record reads back 0. The comparison
        // below then holds in every case.
        pRecord->nUnitIndex = c.nLinkType != 0 ? 2 : 0;
        pugi::xml_document document;
        writeRecordXml(document, *pRecord, c.bInsidePage);
        std::ostringstream text;
        // The same save and reload as roundTrip, done by hand so the notes list can be passed to
        // the reader.
        document.save(text, "\t");
        pugi::xml_document reread;
        ASSERT_TRUE(reread.load_string(text.str().c_str()));
        CLinkedPointBudget budget;
        CRecord record;
        QStringList unexpected;

        ASSERT_TRUE(readRecordXml(reread.child("set"), record, budget, &unexpected));

        EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QStringLiteral("; ")).toStdString();
        // The unit index survives the round trip: 2 for linked records and 0 otherwise.
        EXPECT_EQ(record.nUnitIndex, pRecord->nUnitIndex);
    }
}

// Blanks around a number are layout, as a hand edit or another writer may leave them: read
// without a word. Boundary: blanks, tabs and line breaks on both sides.
TEST_F(RecordElementTest, NumbersWithBlanksAroundThemReadWithoutANote)
{
    pugi::xml_document document;
    // Blanks, tabs or line breaks stand before, after or around numbers in attributes and element
    // text. None of them makes a note, and each value still parses.
    const pugi::xml_node set = parse(document,
                                     "<set><spectrums><spectrum name='s' damp=' 0.05' width='2 ' num_points=' 1 '>"
                                     "<marker><size>\n\t\t4\n\t</size></marker>"
                                     "<region><freq_minimum> 0.5</freq_minimum></region><ZPA> 0.5</ZPA>"
                                     "<data>1 2</data></spectrum></spectrums></set>");
    CLinkedPointBudget budget;
    CRecord record;
    QStringList unexpected;

    ASSERT_TRUE(readRecordXml(set, record, budget, &unexpected));

    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(record.pZpa[0], 0.5f);
    EXPECT_EQ(record.pFreqMinimum[0], 0.5f);
    EXPECT_EQ(record.pDamping[0], 5.0f);
    EXPECT_EQ(record.pLineWidth[0], 2);
    EXPECT_EQ(record.pMarkerSize[0], 4);
}

TEST_F(RecordElementTest, SetWithBothKindsOrNeitherIsRefused)
{
    // Each set here is refused as a whole: one with both kinds, one whose kind element holds
    // sources but no curve, and an empty set.
    CLinkedPointBudget budget;
    for (const char* szXml : {"<set><spectrums><spectrum/></spectrums><accels><accel/></accels></set>",
                              "<set><spectrums><sources/></spectrums></set>", "<set/>"}) {
        SCOPED_TRACE(szXml);
        pugi::xml_document document;
        CRecord record;

        EXPECT_FALSE(readRecordXml(parse(document, szXml), record, budget));
    }
}

TEST_F(RecordElementTest, UnreadableSetIsSkippedWithAWarningAndTheRestLoad)
{
    CLinkedPointBudget budget;
    pugi::xml_document document;
    // The middle set holds both kinds and cannot be read, while the sets before and after it are
    // whole.
    const pugi::xml_node page = parse(document,
                                      "<page>"
                                      "<set><spectrums><spectrum name='a'><data>1 1</data></spectrum></spectrums></set>"
                                      "<set><spectrums><spectrum/></spectrums><accels><accel/></accels></set>"
                                      "<set><spectrums><spectrum name='c'><data>2 2</data></spectrum></spectrums></set>"
                                      "</page>");
    // The list reader builds the chain of records from a null head. The chain must be freed with
    // deleteRecordChain.
    CRecord* pFirst = nullptr;

    // The return value is the number of sets skipped. The page title is used only to name the page
    // in warnings.
    const int nSkipped = readRecordListXml(page, pFirst, budget, QStringLiteral("Страница 1"));

    EXPECT_EQ(nSkipped, 1);
    ASSERT_EQ(recordCount(pFirst), 2);
    // Chain index 1 is the second record loaded, here the third set, "c". The warning below counts
    // sets by their place in the page, so it names record 2.
    EXPECT_EQ(recordAt(pFirst, 1)->curveNames[0], QStringLiteral("c"));
    EXPECT_TRUE(console.contains("WARNING: Record 2 of the page \"Страница 1\" cannot be read")) << console.text();
    deleteRecordChain(pFirst);
}

TEST_F(RecordElementTest, ASetReadWithWhatTheFormatDoesNotHaveIsNamedInAWarningAndCounted)
{
    CLinkedPointBudget budget;
    pugi::xml_document document;
    const pugi::xml_node page = parse(document,
                                      "<page>"
                                      "<set><spectrums><spectrum name='a'><data>1 1</data></spectrum></spectrums></set>"
                                      "<set><spectrums><spectrum name='b' unit='g'><data>2 2</data></spectrum>"
                                      "</spectrums></set>"
                                      "</page>");
    CRecord* pFirst = nullptr;
    int nWithUnexpectedParts = 0;

    // The last argument counts the sets that were read but noted. Those sets still load, so
    // nothing is skipped.
    const int nSkipped = readRecordListXml(page, pFirst, budget, QStringLiteral("Page 2"), &nWithUnexpectedParts);

    EXPECT_EQ(nSkipped, 0);
    EXPECT_EQ(nWithUnexpectedParts, 1);
    ASSERT_EQ(recordCount(pFirst), 2);
    // The warning quotes the set's notes in full and says the set was read as the format reads it.
    EXPECT_TRUE(console.contains("WARNING: Record 2 of the page \"Page 2\" holds what the project format does not "
                                 "have: curve 1: the attribute unit=\"g\" of \"spectrum\" (not read). It was read "
                                 "as the format reads it."))
        << console.text();
    // A set read without notes produces no warning line at all.
    EXPECT_FALSE(console.contains("Record 1 of the page")) << console.text();
    deleteRecordChain(pFirst);
}

TEST_F(RecordElementTest, RecordOfAnUnknownKindLeavesANamedSetOnly)
{
    std::unique_ptr<CRecord> pRecord(makeRecord(CRecord::kSpectra, 2, 3, 1, QStringLiteral("odd")));
    // Kind 5 is neither spectra nor accelerograms.
    pRecord->nKind = 5;
    pugi::xml_document document;

    // With an unknown kind the writer returns false. It still appends the set and names it, here
    // with the record's own name because there are two curves, but it writes nothing inside.
    EXPECT_FALSE(writeRecordXml(document, *pRecord, false));

    EXPECT_STREQ(document.child("set").attribute("name").value(), "odd");
    EXPECT_FALSE(document.child("set").first_child());
}

// A curve whose points were all deleted in the point editor is saved with its name, comment and
// style and no data: it reads back as it was, not as a curve of no name. (Before, the reader
// returned before it took the name of a curve without values.)
TEST_F(RecordElementTest, ACurveWithoutPointsReadsBackWithItsNameAndStyle)
{
    struct EmptiedCurveXmlCase {
        const char* szName;
        int nKind;
        int nCurves;
        int nEmptied;
    };
    // An emptied curve is tried as the only curve, in the middle of three and at the end of three,
    // for both kinds.
    const EmptiedCurveXmlCase cases[] = {
        {"spectrum, the only curve", CRecord::kSpectra, 1, 0},
        {"spectrum, the middle of three", CRecord::kSpectra, 3, 1},
        {"accelerogram, the only curve", CRecord::kAccelerograms, 1, 0},
        {"accelerogram, the last of three", CRecord::kAccelerograms, 3, 2},
    };
    for (const EmptiedCurveXmlCase& c : cases) {
        SCOPED_TRACE(c.szName);
        std::unique_ptr<CRecord> pRecord(makeRecord(c.nKind, c.nCurves, 12, 5, QStringLiteral("a4")));
        // emptyCurve clears the curve's points only. Its name, comment and style must still come
        // back through the round trip.
        emptyCurve(*pRecord, c.nEmptied);

        std::unique_ptr<CRecord> pRead = roundTrip(*pRecord);

        expectSameRecord(*pRead, *pRecord, Kept::Xml);
    }
}
