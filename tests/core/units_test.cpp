/*
 * Tests how CUnits reads a unit file into six CUnitGroup tables, one per quantity. $UNIT_ lines
 * add a unit with English name, Russian name and factor, and $AXIS_ lines give axis names. Most
 * tests write acceleration lines followed by five valid groups, so only the acceleration group
 * varies. Each test then checks the loaded names and factors, the lines reported as skipped, and
 * the loads that must fail. Later tests cover the current-unit index and stepping, index errors,
 * copies, the delivered file and damaged variants of it.
 */
#include "core/index_error.h"
#include "core/units.h"

#include "support/damage_sweep.h"
#include "support/number_compare.h"
#include "support/test_files.h"
#include "support/unit_tables_scope.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using testsupport::isNear;

// Factors read from the unit file: the same value, to rounding.
constexpr double kUnitFactorTolerance = 1e-12;

// Members of an inline namespace are also members of the enclosing one, so the tests reach these
// helpers without qualification.
inline namespace units_test
{
// The five groups other than acceleration, each valid.
const char* const kOtherGroups = "$AXIS_VEL Velocity Скорость\n"
                                 "$UNIT_VEL m/sec м/сек 1\n"
                                 "$AXIS_DSP Displacement Перемещение\n"
                                 "$UNIT_DSP m м 1\n"
                                 "$UNIT_DSP mm мм 1000\n"
                                 "$UNIT_FRQ Hz Гц 1\n"
                                 "$UNIT_PRD sec сек 1\n"
                                 "$UNIT_TME sec сек 1\n";

// One expected unit: the name for language 1, the name for language 0 and the factor.
struct Unit
{
    const char* szEnglish;
    const char* szRussian;
    double dFactor;
};

// The six groups in the order of the file's reading.
std::array<const CUnitGroup*, 6> sixGroups(const CUnits& units)
{
    return {&units.acceleration(), &units.displacement(), &units.velocity(),
            &units.frequency(),    &units.period(),       &units.time()};
}

} // namespace

// Outside the anonymous namespace: the tests derive from it, and a unity batch would otherwise
// give each test a base of internal linkage.
class UnitsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(tempDir.isValid()); }

    QString writeUnitFile(const QString& strText) { return testsupport::writeUnitFile(tempDir, strText); }

    // The acceleration lines come first and the five valid groups follow. A case that leaves
    // acceleration with a base unit therefore loads all six groups.
    QString accelerationFile(const QString& strAccelerationLines)
    {
        return writeUnitFile(strAccelerationLines + QString::fromUtf8(kOtherGroups));
    }

    static void expectUnits(const CUnitGroup& group, const std::vector<Unit>& expected)
    {
        // A fatal assertion here returns from the helper only. It stops the loop before it indexes
        // expected past its end, but the calling test goes on.
        ASSERT_EQ(group.count(), static_cast<int>(expected.size()));
        for (int i = 0; i < group.count(); ++i)
        {
            SCOPED_TRACE(i);
            const Unit& unit = expected[static_cast<std::size_t>(i)];
            EXPECT_EQ(group.unitName(i, 1), QString::fromUtf8(unit.szEnglish));
            EXPECT_EQ(group.unitName(i, 0), QString::fromUtf8(unit.szRussian));
            EXPECT_TRUE(isNear(group.factorAt(i), unit.dFactor, kUnitFactorTolerance, kUnitFactorTolerance));
        }
    }

    QTemporaryDir tempDir;
};

TEST_F(UnitsTest, GroupGrammar)
{
    struct Case
    {
        const char* szName;
        const char* szLines;
        std::vector<Unit> expected;
    };
    // The loader puts the factor-1 unit at index 0. When several have factor 1, the last one read
    // wins: a, b, c with factors 1, 2, 1 load as c, a, b. Quoted names lose their quotes, sec2
    // turns into sec², and a field containing a tag marks the line as a unit line.
    const Case cases[] = {
        {"base unit moves first, the rest keep file order",
         "$UNIT_ACC cm/s cm 100\n$UNIT_ACC m/s m 1\n$UNIT_ACC dm/s dm 0.1\n",
         {{"m/s", "m", 1}, {"cm/s", "cm", 100}, {"dm/s", "dm", 0.1}}},
        {"of two base units the later one is the base",
         "$UNIT_ACC a а 1\n$UNIT_ACC b б 2\n$UNIT_ACC c ц 1\n",
         {{"c", "ц", 1}, {"a", "а", 1}, {"b", "б", 2}}},
        {"a single unit needs no factor 1", "$UNIT_ACC g g 9.81\n", {{"g", "g", 9.81}}},
        {"a semicolon before the tag makes a comment",
         ";$UNIT_ACC g g 9.81\n$UNIT_ACC m м 1\n", {{"m", "м", 1}}},
        {"a semicolon after the factor is ignored with what follows",
         "$UNIT_ACC g g 9.81 ; word\n", {{"g", "g", 9.81}}},
        {"quotes are stripped and sec2 becomes sec²", "$UNIT_ACC `m/sec2' 'м/сек2` 1\n",
         {{"m/sec²", "м/сек²", 1}}},
        {"tabs and CR LF line ends", "$UNIT_ACC\tm/s\tм/с\t1\r\n$UNIT_ACC\tg\tg\t0.1019\r\n",
         {{"m/s", "м/с", 1}, {"g", "g", 0.1019}}},
        {"a tag inside a longer field still marks the line", "x$UNIT_ACCEL m м 1\n", {{"m", "м", 1}}},
        {"blank lines, comments and a commented-out tag", "\n  \t\n; note\n  ; $UNIT_ACC g g 9.81\n$UNIT_ACC m м 1\n",
         {{"m", "м", 1}}},
        {"factors in the C library's forms", "$UNIT_ACC m м 1e0\n$UNIT_ACC um мкм 1e+06\n$UNIT_ACC km км 1E-3\n"
         "$UNIT_ACC hm гм .01\n$UNIT_ACC dm дм 10.\n$UNIT_ACC cm см +100\n",
         {{"m", "м", 1}, {"um", "мкм", 1e6}, {"km", "км", 1e-3}, {"hm", "гм", 0.01}, {"dm", "дм", 10}, {"cm", "см", 100}}},
        {"a comment right after the factor", "$UNIT_ACC m м 1;base\n$UNIT_ACC g g 0.101937;\n",
         {{"m", "м", 1}, {"g", "g", 0.101937}}},
        {"comments that quote or bracket the tags",
         "; \"$UNIT_ACC\" lines give units, '$AXIS_ACC' the axis name ($UNIT_VEL, [$AXIS_VEL] and `$UNIT_DSP` alike)\n"
         "$UNIT_ACC m м 1\n",
         {{"m", "м", 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        CUnits units;
        ASSERT_TRUE(units.load(accelerationFile(QString::fromUtf8(c.szLines))));
        EXPECT_TRUE(units.isLoaded());
        // The streamed message is built only when the expectation fails, that is when the list is
        // non-empty, so front() always has an element.
        EXPECT_TRUE(units.skippedLines().empty()) << "line " << units.skippedLines().front().nLine;
        expectUnits(units.acceleration(), c.expected);
        // A fresh load sets the current unit to the base unit at index 0.
        EXPECT_EQ(units.acceleration().currentIndex(), 0);
    }
}

// Quoted axis names lose their quotes as unit names do, and a commented axis line is not read.
TEST_F(UnitsTest, AxisLines)
{
    CUnits units;
    ASSERT_TRUE(units.load(accelerationFile(QString::fromUtf8("$AXIS_ACC Acc Уск\n"
                                                              "$AXIS_ACC 'Acceleration' `Ускорение`\n"
                                                              "; $AXIS_ACC Comment Комментарий\n"
                                                              "$UNIT_ACC m/sec2 м/сек2 1\n"))));
    // The second axis line replaces the first.
    EXPECT_EQ(units.acceleration().englishAxisName(), QStringLiteral("Acceleration"));
    EXPECT_EQ(units.acceleration().russianAxisName(), QStringLiteral("Ускорение"));
    // The title joins the axis name and the name of unit 0, the only unit here, with a comma. A
    // language other than 0, such as -1, gives the English title.
    EXPECT_EQ(units.acceleration().axisTitle(1), QStringLiteral("Acceleration, m/sec²"));
    EXPECT_EQ(units.acceleration().axisTitle(0), QStringLiteral("Ускорение, м/сек²"));
    EXPECT_EQ(units.acceleration().axisTitle(-1), QStringLiteral("Acceleration, m/sec²"));
    // A group without an axis line keeps its default names.
    EXPECT_EQ(units.frequency().englishAxisName(), QStringLiteral("Undefined"));
    EXPECT_EQ(units.frequency().russianAxisName(), QStringLiteral("Не задано!"));
}

// The numbers of the lines the last load skipped.
static std::vector<int> skippedLineNumbers(const CUnits& units)
{
    std::vector<int> vecNumbers;
    for (const CUnits::SkippedLine& line : units.skippedLines())
        vecNumbers.push_back(line.nLine);
    return vecNumbers;
}

TEST_F(UnitsTest, LineTheGrammarSkipsIsSkippedAndNamedAndTheRestLoads)
{
    struct SkippedLineCase
    {
        const char* szName;
        const char* szLines;
        int nLine;
    };
    // Each case holds exactly one bad line next to a valid m line. The load still succeeds and
    // names the bad line by its 1-based number. A tag glued to a word inside a comment gets the
    // line reported, while a comment that starts with a tag or quotes or brackets it is read
    // silently.
    const SkippedLineCase cases[] = {
        {"a section header first", "[Units]\n$UNIT_ACC m м 1\n", 1},
        {"a comment of another kind", "$UNIT_ACC m м 1\n# comment\n", 2},
        {"a title line", "Tremor units file v1\n$UNIT_ACC m м 1\n", 1},
        {"a factor of 0", "$UNIT_ACC m м 1\n$UNIT_ACC g g 0\n", 2},
        {"a field missing", "$UNIT_ACC m м 1\n$UNIT_ACC g g\n", 2},
        {"an axis line of two fields", "$AXIS_ACC Acc\n$UNIT_ACC m м 1\n", 1},
        {"a decimal comma is no factor", "$UNIT_ACC m м 1\n$UNIT_ACC x x 1,5\n", 2},
        {"a letter inside the factor", "$UNIT_ACC m м 1\n$UNIT_ACC cm см 1x0\n", 2},
        {"a factor that is no number", "$UNIT_ACC word слово abc\n$UNIT_ACC m м 1\n", 1},
        {"a negative factor", "$UNIT_ACC neg мин -1\n$UNIT_ACC m м 1\n", 1},
        {"an infinite factor", "$UNIT_ACC inf беск inf\n$UNIT_ACC m м 1\n", 1},
        {"a factor that is not a number", "$UNIT_ACC nan нч nan\n$UNIT_ACC m м 1\n", 1},
        {"an empty name", "$UNIT_ACC '' пусто 2\n$UNIT_ACC m м 1\n", 1},
        {"a damaged tag", "$UNIT_ACC m м 1\n$UNIT_AXC cm см 100\n", 2},
        {"a tag that lost its first character", "$UNIT_ACC m м 1\nxUNIT_ACC cm см 100\n", 2},
        {"a line end lost into a comment", "; acceleration x$AXIS_ACC Acceleration Ускорение\n$UNIT_ACC m м 1\n", 1},
    };
    for (const SkippedLineCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        CUnits units;

        const bool bLoaded = units.load(accelerationFile(QString::fromUtf8(c.szLines)));

        EXPECT_TRUE(bLoaded);
        EXPECT_TRUE(units.isLoaded());
        EXPECT_EQ(skippedLineNumbers(units), std::vector<int>{c.nLine});
        ASSERT_EQ(units.skippedLines().size(), 1u);
        EXPECT_EQ(units.skippedLines().front().strText,
                  QString::fromUtf8(c.szLines).split(u'\n').at(c.nLine - 1));
        // The skipped line added nothing, and the other groups loaded as well.
        expectUnits(units.acceleration(), {{"m", "м", 1}});
        EXPECT_EQ(units.velocity().count(), 1);
        EXPECT_EQ(units.time().count(), 1);
    }
}

TEST_F(UnitsTest, SkippedLinesThatLeaveAGroupWithoutAUnitFailTheLoadAndAreNamed)
{
    CUnits units;

    // Both lines are skipped, the section header and the factor with a decimal comma. Acceleration
    // is left without a unit, so the load fails, yet both lines are still reported.
    const bool bLoaded = units.load(accelerationFile(QStringLiteral("[Units]\n$UNIT_ACC m m 1,0\n")));

    EXPECT_FALSE(bLoaded);
    EXPECT_FALSE(units.isLoaded());
    EXPECT_EQ(skippedLineNumbers(units), (std::vector<int>{1, 2}));
    EXPECT_EQ(units.acceleration().count(), 0);
}

// The delivered file cut at every length and with every byte changed either loads with the
// same groups (as many units each, axis names given), or names the lines it skipped, or fails:
// a damaged line never silently drops a unit or a name.
TEST_F(UnitsTest, DeliveredFileCutOrChangedLoadsTheSameOrNamesTheLinesItSkippedOrFails)
{
    QFile delivered(QStringLiteral(TREMOR_SOURCE_DIR "/res/tremor_qs.ini"));
    ASSERT_TRUE(delivered.open(QIODevice::ReadOnly));
    const QByteArray whole = delivered.readAll();
    // Reduces a table to three numbers per group: its unit count, whether the English axis name
    // differs from the default, and whether the Russian one does.
    auto shapeOf = [](const CUnits& units) {
        std::vector<int> shape;
        for (const CUnitGroup* pGroup : sixGroups(units))
        {
            shape.push_back(pGroup->count());
            shape.push_back(pGroup->englishAxisName() == QStringLiteral("Undefined") ? 0 : 1);
            shape.push_back(pGroup->russianAxisName() == QStringLiteral("Не задано!") ? 0 : 1);
        }
        return shape;
    };
    const QString strPath = tempDir.filePath(QStringLiteral("tremor_qs.ini"));
    // Every variant is written to the same path and loaded from there. EXPECT rather than ASSERT
    // is used because the lambda must return a value.
    auto loadBytes = [&](const QByteArray& bytes, CUnits& units) {
        QFile::remove(strPath);
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        return units.load(strPath);
    };
    CUnits wholeUnits;
    ASSERT_TRUE(loadBytes(whole, wholeUnits));
    const std::vector<int> wholeShape = shapeOf(wholeUnits);

    // A variant passes when it fails to load, reports a skipped line, or gives the same shape as
    // the whole file. The test wants no damaged variant outside those three outcomes.
    const int nUnsafe = testsupport::countUnsafeDamage(whole, {testsupport::toLetter, testsupport::otherCase},
                                                       [&](const QByteArray& bytes) {
                                                           CUnits units;
                                                           return !loadBytes(bytes, units) || !units.skippedLines().empty() ||
                                                                  shapeOf(units) == wholeShape;
                                                       });
    EXPECT_EQ(nUnsafe, 0);
}

TEST_F(UnitsTest, GroupWithoutBaseUnitFailsTheLoad)
{
    CUnits units;
    // No unit has factor 1, so the group has no base unit.
    EXPECT_FALSE(units.load(accelerationFile(QStringLiteral("$UNIT_ACC a a 2\n$UNIT_ACC b b 3\n"))));
    EXPECT_FALSE(units.isLoaded());
    EXPECT_EQ(units.acceleration().count(), 0);
    // Groups after the failing one are not read.
    EXPECT_EQ(units.velocity().count(), 0);
    EXPECT_EQ(units.displacement().englishAxisName(), QStringLiteral("Undefined"));
}

TEST_F(UnitsTest, LaterGroupWithoutUnitsFailsTheLoad)
{
    CUnits units;
    // The file gives acceleration and displacement but no velocity lines. Velocity, the third
    // group read, is empty and the load fails there.
    EXPECT_FALSE(units.load(writeUnitFile(QStringLiteral("$UNIT_ACC m m 1\n$UNIT_DSP m m 1\n"))));
    EXPECT_FALSE(units.isLoaded());
    // Read in the order acceleration, displacement, velocity: the first two keep their units.
    EXPECT_EQ(units.acceleration().count(), 1);
    EXPECT_EQ(units.displacement().count(), 1);
    EXPECT_EQ(units.velocity().count(), 0);
}

TEST_F(UnitsTest, MissingFileFailsTheLoad)
{
    CUnits units;
    EXPECT_FALSE(units.load(tempDir.filePath(QStringLiteral("absent.ini"))));
    EXPECT_FALSE(units.isLoaded());
}

// A FIFO in the file's place would hold the start of the program for ever.
TEST_F(UnitsTest, AnythingButARegularFileFailsTheLoad)
{
    for (const testsupport::NotAFile kind : testsupport::kAllNotAFiles) {
        SCOPED_TRACE(testsupport::notAFileName(kind));
        CUnits units;
        // Each kind gets its own file name from its enum value, so the kinds do not collide in the
        // shared directory.
        EXPECT_FALSE(units.load(testsupport::makeNotAFile(tempDir, QStringLiteral("u%1.ini").arg(static_cast<int>(kind)), kind)));
        EXPECT_FALSE(units.isLoaded());
    }
}

TEST_F(UnitsTest, SecondLoadReplacesTheFirst)
{
    CUnits units;
    const QString strPath = accelerationFile(QStringLiteral("$UNIT_ACC m m 1\n$UNIT_ACC cm cm 100\n"));
    ASSERT_TRUE(units.load(strPath));
    // Unit 1 of kind 0 is made current, and the reload must reset it to 0.
    units.setCurrentUnit(1, 0);
    ASSERT_TRUE(units.load(strPath));
    EXPECT_EQ(units.acceleration().count(), 2);
    EXPECT_EQ(units.acceleration().currentIndex(), 0);
}

TEST_F(UnitsTest, CurrentUnitAndIndexErrors)
{
    CUnits units;
    ASSERT_TRUE(units.load(accelerationFile(
        QStringLiteral("$UNIT_ACC m m 1\n$UNIT_ACC cm cm 100\n$UNIT_ACC mm mm 1000\n$UNIT_ACC g g 0.102\n"))));
    CUnitGroup& acceleration = units.acceleration();

    // step(true) moves forward and wraps from 3 to 0; step(false) wraps back from 0 to 3.
    acceleration.setCurrentIndex(3);
    acceleration.step(true);
    EXPECT_EQ(acceleration.currentIndex(), 0);
    acceleration.step(false);
    EXPECT_EQ(acceleration.currentIndex(), 3);
    // stepUnit has the opposite sense: true moves back, here from 3 to 2. The next three false
    // steps go 2 to 3, 3 to 0 and 0 to 1.
    units.stepUnit(true, 0); // backward
    EXPECT_EQ(acceleration.currentIndex(), 2);
    units.stepUnit(false, 0);
    units.stepUnit(false, 0);
    units.stepUnit(false, 0);
    EXPECT_EQ(acceleration.currentIndex(), 1);
    // Index 1 is cm with factor 100, so factor(0) returns the current unit's factor.
    EXPECT_TRUE(isNear(units.factor(0), 100, kUnitFactorTolerance, kUnitFactorTolerance));

    try
    {
        acceleration.setCurrentIndex(4);
        FAIL() << "no index error";
    }
    catch (const std::exception& error)
    {
        EXPECT_STREQ(error.what(), "Index out iof range.");
    }
    // The failed setCurrentIndex left the current index where it was.
    EXPECT_EQ(acceleration.currentIndex(), 1);
    EXPECT_THROW(acceleration.setCurrentIndex(-1), CIndexError);
    EXPECT_THROW((void)acceleration.factorAt(4), CIndexError);
    EXPECT_THROW(units.setCurrentUnit(9, 0), CIndexError);
    // unitName returns an empty string for an index outside the group, where setCurrentIndex and
    // factorAt throw CIndexError.
    EXPECT_EQ(acceleration.unitName(-1, 1), QString());
    EXPECT_EQ(acceleration.unitName(4, 0), QString());
}

TEST_F(UnitsTest, QuantityKinds)
{
    CUnits units;
    ASSERT_TRUE(units.load(
        writeUnitFile(QStringLiteral("$UNIT_ACC m m 1\n$UNIT_ACC cm cm 100\n$UNIT_VEL m m 1\n$UNIT_VEL mm mm 1000\n"
                                     "$UNIT_DSP m m 1\n$UNIT_DSP in in 39.37\n$UNIT_FRQ Hz Hz 1\n$UNIT_PRD s s 1\n"
                                     "$UNIT_TME s s 1\n"))));
    // setCurrentUnit takes the unit index, then the kind. Kinds 0, 1 and 2 are acceleration,
    // velocity and displacement; each is moved to its second unit.
    units.setCurrentUnit(1, 0);
    units.setCurrentUnit(1, 1);
    units.setCurrentUnit(1, 2);
    EXPECT_TRUE(isNear(units.factor(0), 100, kUnitFactorTolerance, kUnitFactorTolerance));
    EXPECT_TRUE(isNear(units.factor(1), 1000, kUnitFactorTolerance, kUnitFactorTolerance));
    EXPECT_TRUE(isNear(units.factor(2), 39.37, kUnitFactorTolerance, kUnitFactorTolerance));
    // Kinds outside 0..2 have no factor and give 0.
    EXPECT_EQ(units.factor(3), 0.0);
    EXPECT_EQ(units.factor(-1), 0.0);
    // With kind 3 neither call throws, even with unit 5, unlike setCurrentUnit(9, 0) above. The
    // time group's index stays at 0.
    units.stepUnit(true, 3);
    units.setCurrentUnit(5, 3);
    EXPECT_EQ(units.time().currentIndex(), 0);
}

TEST_F(UnitsTest, BaseUnitName)
{
    CUnits units;
    ASSERT_TRUE(units.load(accelerationFile(QString::fromUtf8("$UNIT_ACC g g 9.81\n"))));
    // The only acceleration unit has factor 9.81. It loads, but no unit counts as the base, so the
    // base name is empty.
    EXPECT_EQ(units.acceleration().baseUnitName(1), QString());
    EXPECT_EQ(units.displacement().baseUnitName(1), QStringLiteral("m"));
    EXPECT_EQ(units.displacement().baseUnitName(0), QStringLiteral("м"));
}

TEST_F(UnitsTest, EmptyGroupHasNothingToStepTo)
{
    const CUnits empty;
    // A copy of an empty table behaves like the original: stepping finds no unit to move to, and
    // the factor is 0.
    CUnits units = empty;
    units.stepUnit(false, 0);
    EXPECT_EQ(units.acceleration().currentIndex(), 0);
    EXPECT_EQ(units.factor(0), 0.0);
}

TEST_F(UnitsTest, CopiesAreIndependent)
{
    CUnits units;
    ASSERT_TRUE(units.load(accelerationFile(QStringLiteral("$UNIT_ACC m m 1\n$UNIT_ACC cm cm 100\n"))));
    CUnits copy = units;
    copy.setCurrentUnit(1, 0);
    EXPECT_EQ(units.acceleration().currentIndex(), 0);
    EXPECT_TRUE(copy.isLoaded());
}

TEST_F(UnitsTest, DeliveredFileHoldsSixGroups)
{
    CUnits units;
    ASSERT_TRUE(units.load(QStringLiteral(TREMOR_SOURCE_DIR "/res/tremor_qs.ini")));
    ASSERT_TRUE(units.isLoaded());
    EXPECT_TRUE(units.skippedLines().empty()) << "every line is read";
    const CUnitGroup* groups[] = {&units.acceleration(), &units.velocity(), &units.displacement(),
                                  &units.frequency(), &units.period(), &units.time()};
    for (const CUnitGroup* pGroup : groups)
    {
        SCOPED_TRACE(pGroup->englishAxisName().toStdString());
        ASSERT_GE(pGroup->count(), 1);
        // The base unit sits at index 0 with a factor of exactly 1.
        EXPECT_EQ(pGroup->factorAt(0), 1.0);
        EXPECT_NE(pGroup->englishAxisName(), QStringLiteral("Undefined"));
        EXPECT_NE(pGroup->russianAxisName(), QStringLiteral("Не задано!"));
        for (int i = 0; i < pGroup->count(); ++i)
        {
            EXPECT_FALSE(pGroup->unitName(i, 0).isEmpty());
            EXPECT_FALSE(pGroup->unitName(i, 1).isEmpty());
        }
    }
    // The unit dialog offers five places per quantity.
    for (const CUnitGroup* pGroup : {groups[0], groups[1], groups[2]})
        EXPECT_LE(pGroup->count(), 5);
    // The names the program shows without unit tables are the base units' names.
    EXPECT_EQ(units.acceleration().baseUnitName(1), QStringLiteral("m/sec²"));
    EXPECT_EQ(units.acceleration().baseUnitName(0), QStringLiteral("м/сек²"));
    EXPECT_EQ(units.velocity().baseUnitName(0), QStringLiteral("м/сек"));
    EXPECT_EQ(units.displacement().baseUnitName(1), QStringLiteral("m"));
    EXPECT_EQ(units.acceleration().axisTitle(0), QStringLiteral("Ускорение, м/сек²"));
    EXPECT_EQ(units.frequency().axisTitle(1), QStringLiteral("Frequency, Hz"));
}

// Every name, factor and axis name of the six groups, as text.
QString unitTablesText(const CUnits& units)
{
    QString strText;
    for (const CUnitGroup* pGroup : sixGroups(units))
    {
        strText += pGroup->englishAxisName() + u'|' + pGroup->russianAxisName();
        for (int i = 0; i < pGroup->count(); ++i)
            strText += u'|' + pGroup->unitName(i, 1) + u'|' + pGroup->unitName(i, 0) + u'|' +
                       QString::number(pGroup->factorAt(i), 'g', 17);
        strText += u'\n';
    }
    return strText;
}

// The delivered file saved with CR LF line ends, and in the layout of its earlier version (the
// time group last), reads the same tables.
TEST_F(UnitsTest, DeliveredFileWithOtherLineEndsOrGroupOrderReadsTheSameTables)
{
    QFile delivered(QStringLiteral(TREMOR_SOURCE_DIR "/res/tremor_qs.ini"));
    ASSERT_TRUE(delivered.open(QIODevice::ReadOnly));
    const QByteArray whole = delivered.readAll();
    CUnits wholeUnits;
    ASSERT_TRUE(wholeUnits.load(QStringLiteral(TREMOR_SOURCE_DIR "/res/tremor_qs.ini")));

    QByteArray crlf = whole;
    crlf.replace("\n", "\r\n");
    // The variant moves the text from the time section's comment up to the frequency section's
    // comment to the end of the file. The check below makes sure both markers exist and the time
    // section comes first.
    const qsizetype nTime = whole.indexOf("; Time\n");
    const qsizetype nFrequency = whole.indexOf("; Frequency\n");
    ASSERT_TRUE(nTime > 0 && nFrequency > nTime);
    // With the file as A + T + F (T starting at nTime, F at nFrequency), this builds A + F +
    // newline + T. The newline starts the moved section on a fresh line even if F does not end
    // with one.
    const QByteArray timeLast = whole.left(nTime) + whole.mid(nFrequency) + "\n" + whole.mid(nTime, nFrequency - nTime);
    for (const QByteArray& bytes : {crlf, timeLast})
    {
        const QString strPath = tempDir.filePath(QStringLiteral("variant.ini"));
        QFile::remove(strPath);
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        CUnits units;
        EXPECT_TRUE(units.load(strPath));
        EXPECT_TRUE(units.skippedLines().empty());
        EXPECT_EQ(unitTablesText(units), unitTablesText(wholeUnits));
    }
}

TEST_F(UnitsTest, EmptyPathReadsTheFileBesideTheProgram)
{
    // The build puts the delivered file beside every executable, this test program included.
    if (!QFile::exists(CUnits::defaultFilePath()))
        GTEST_SKIP() << "no tremor_qs.ini beside the test program: " << CUnits::defaultFilePath().toStdString();
    CUnits units;
    // An empty path reads the file at defaultFilePath(); the test is skipped when that file is
    // absent.
    EXPECT_TRUE(units.load(QString()));
    EXPECT_TRUE(units.isLoaded());
}
