#include "io/record_element.h"

#include "core/console_output.h"
#include "core/even_record_tally.h"
#include "core/file_helpers.h"
#include "core/frequency_order.h"
#include "core/record.h"
#include "core/record_units.h"
#include "core/round_trip_text.h"
#include "core/string_resources.h"
#include "io/accelerogram_record.h"
#include "io/curve_style_read.h"
#include "io/link_reload.h"
#include "io/linked_point_budget.h"
#include "io/project_io_strings.h"
#include "io/record_block.h"
#include "io/xml_value_text.h"

#include <QStringList>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace xmltext;

namespace {

constexpr int kValuesPerLine = 6;
// Tabs that indent the point data of a record under "project"; a record inside a page element
// stands two levels deeper.
constexpr int kDataIndent = 5;
constexpr int kPageExtraIndent = 2;

const char* const kFolderlessName = "It_is_not_folder";

const char* quantityName(int nQuantity)
{
    switch (nQuantity) {
    case 1: return "Velocity";
    case 2: return "Displacement";
    default: return "Accelerogram";
    }
}

// What a set holds that the format does not have, each item as the set's WARNING line names
// it; the items of a curve are named with its number (from 1).
class CRecordElementNotes {
public:
    void setCurve(int nCurve) { nCurrentCurve = nCurve; }
    void add(const QString& strItem)
    {
        items.append(nCurrentCurve > 0 ? loadString(kStrXmlNoteOfCurve).arg(QString::number(nCurrentCurve), strItem)
                                       : strItem);
    }
    // A value the format does not have, with what it was read as.
    void addValue(const char* szName, const char* szText, const QString& strReadAs)
    {
        add(loadString(kStrXmlNoteValue).arg(QString::fromUtf8(szName), shownText(szText), strReadAs));
    }
    const QStringList& list() const { return items; }

    // A text of the file as a note shows it: cut where it would swamp the line.
    static QString shownText(const char* szText)
    {
        constexpr qsizetype kShownCharacters = 60;
        const QString strText = QString::fromUtf8(szText);
        return strText.size() > kShownCharacters ? strText.left(kShownCharacters) + QStringLiteral("...") : strText;
    }

private:
    QStringList items;
    int nCurrentCurve = 0;
};

// The quantity a "type" text names, compared exactly as the format does; any other text reads
// 0 (acceleration) and is noted, a missing one reads 0.
int quantityOf(const char* szType, CRecordElementNotes& notes)
{
    const std::string strType(szType);
    if (strType == "Velocity")
        return 1;
    if (strType == "Displacement")
        return 2;
    if (!strType.empty() && strType != quantityName(0))
        notes.addValue("type", szType, QString::fromUtf8(quantityName(0)));
    return 0;
}

// A colour "#" and one to eight hexadecimal digits, as the writer writes them (blanks around
// it are layout). Any other text is a colour the format does not have: it reads as the
// program reads colours ("#0x000000FF" and "#000000FF;" give 255), 0 when nothing can be read
// from it, and is noted with that value; a missing or empty one reads 0.
COLORREF colourOf(const char* szName, const char* szText, CRecordElementNotes& notes)
{
    const char* p = szText;
    const char* pEnd = szText + std::strlen(szText);
    while (p < pEnd && isBlank(*p))
        ++p;
    while (pEnd > p && isBlank(*(pEnd - 1)))
        --pEnd;
    if (p == pEnd)
        return 0;
    std::uint64_t uValue = 0;
    bool bWhole = *p == '#' && pEnd - p >= 2 && pEnd - p <= 9;
    for (const char* pDigit = p + 1; bWhole && pDigit < pEnd; ++pDigit) {
        const int nDigit = hexDigit(*pDigit);
        bWhole = nDigit >= 0;
        uValue = uValue * 16 + static_cast<unsigned>(std::max(nDigit, 0));
    }
    if (bWhole)
        return static_cast<COLORREF>(uValue);
    const COLORREF clr = colorFromString(QString::fromUtf8(p, static_cast<qsizetype>(pEnd - p)));
    notes.addValue(szName, szText, colorToString(clr));
    return clr;
}

// A switch in one of the forms "true"/"false", "1"/"0", "yes"/"no", "t"/"f", "y"/"n" (any
// case, blanks around it being layout). Any other text reads as the format reads it, true
// when it begins with "1", "t", "T", "y" or "Y", and is noted; a missing one reads false.
bool switchOf(const pugi::xml_node& parent, const char* szName, CRecordElementNotes& notes)
{
    const char* szText = parent.child(szName).text().get();
    const QString strText = QString::fromUtf8(szText).trimmed();
    if (strText.isEmpty())
        return false;
    const bool bValue = switchTextValue(strText);
    if (!isSwitchWord(strText))
        notes.addValue(szName, szText, QString::fromUtf8(bValue ? "true" : "false"));
    return bValue;
}

// A child element the writer writes, and how many of it an element holds at most (0: any
// number, the curves of a kind element, each read and noted with its own number).
struct KnownRecordChild {
    const char* szName;
    int nMost;
};

// The attributes and child elements of an element of a set, as the writer writes them.
struct RecordElementRule {
    const char* szName;
    std::vector<const char*> attributes;
    std::vector<KnownRecordChild> children;
};

// Every element of a set that has attributes or child elements; any other element holds text
// alone. The reader reads these, and only these: anything else in a set is passed over and
// noted, so that the project opens as partly read and a plain Save does not drop it unseen.
const std::vector<RecordElementRule>& recordElementRules()
{
    static const std::vector<RecordElementRule> rules = {
        {"spectrums", {}, {{"sources", 1}, {"spectrum", 0}}},
        {"accels", {}, {{"sources", 1}, {"accel", 0}}},
        {"sources", {}, {{"file_name", 1}, {"short_name", 1}, {"link_file", 1}}},
        // "unit" is this program's own, the unit of a linked record's file.
        {"link_file", {"type", "unit"}, {}},
        {"spectrum",
         {"name", "damp", "color", "width", "dash", "num_points", "sub_type"},
         {{"page_comment", 1}, {"marker", 1}, {"states", 1}, {"region", 1}, {"ZPA", 1}, {"data", 1}}},
        // The second "data" holds the times of irregular steps.
        {"accel",
         {"name", "time_step", "num_points", "rise", "decay", "cutoff", "num_iter", "random_seed", "color", "width",
          "dash", "sub_type"},
         {{"page_comment", 1}, {"marker", 1}, {"states", 1}, {"region", 1}, {"ZPA", 1}, {"data", 2}}},
        {"marker", {}, {{"style", 1}, {"size", 1}, {"background", 1}, {"border_color", 1}}},
        {"states", {}, {{"visible", 1}, {"active", 1}, {"type", 1}}},
        {"region", {}, {{"accel_maximum", 1}, {"accel_minimum", 1}, {"freq_maximum", 1}, {"freq_minimum", 1}}},
    };
    return rules;
}

const RecordElementRule* recordElementRule(const char* szName)
{
    const std::vector<RecordElementRule>& rules = recordElementRules();
    const auto found = std::find_if(rules.begin(), rules.end(), [&](const RecordElementRule& rule) {
        return std::strcmp(rule.szName, szName) == 0;
    });
    return found != rules.end() ? &*found : nullptr;
}

void noteUnknownAttributes(const pugi::xml_node& element, const std::vector<const char*>& names,
                           CRecordElementNotes& notes)
{
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        if (std::none_of(names.begin(), names.end(),
                         [&](const char* szName) { return std::strcmp(szName, attribute.name()) == 0; }))
            notes.add(loadString(kStrXmlNoteAttribute)
                          .arg(QString::fromUtf8(attribute.name()), CRecordElementNotes::shownText(attribute.value()),
                               QString::fromUtf8(element.name())));
    }
}

// Notes the child node of element when it is text that is not blank: an element of child
// elements holds no text of its own.
void noteRecordText(const pugi::xml_node& child, const pugi::xml_node& element, CRecordElementNotes& notes)
{
    if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
        !QString::fromUtf8(child.value()).trimmed().isEmpty())
        notes.add(loadString(kStrXmlNoteText)
                      .arg(CRecordElementNotes::shownText(child.value()), QString::fromUtf8(element.name())));
}

void noteRecordElement(const pugi::xml_node& child, const pugi::xml_node& element, CRecordElementNotes& notes)
{
    notes.add(loadString(kStrXmlNoteElement).arg(QString::fromUtf8(child.name()), QString::fromUtf8(element.name())));
}

// Notes what the element holds beyond its rule: attributes of other names, child elements of
// other names or beyond their number, and text beside its child elements. Goes on into the
// child elements it holds one or two of, level by level.
void noteUnexpectedRecordParts(const pugi::xml_node& top, CRecordElementNotes& notes)
{
    static const RecordElementRule kTextOnly = {"", {}, {}};
    std::vector<pugi::xml_node> elements = {top};
    for (std::size_t k = 0; k < elements.size(); ++k) {
        const pugi::xml_node element = elements[k];
        const RecordElementRule* pRule = recordElementRule(element.name());
        const RecordElementRule& rule = pRule != nullptr ? *pRule : kTextOnly;
        noteUnknownAttributes(element, rule.attributes, notes);
        std::vector<int> counts(rule.children.size(), 0);
        for (const pugi::xml_node& child : element.children()) {
            // The text of an element of text alone is its value.
            if (!rule.children.empty())
                noteRecordText(child, element, notes);
            if (child.type() != pugi::node_element)
                continue;
            const auto known =
                std::find_if(rule.children.begin(), rule.children.end(), [&](const KnownRecordChild& candidate) {
                    return std::strcmp(candidate.szName, child.name()) == 0;
                });
            if (known == rule.children.end()) {
                noteRecordElement(child, element, notes);
                continue;
            }
            if (known->nMost == 0)
                continue;
            int& nCount = counts[static_cast<std::size_t>(known - rule.children.begin())];
            if (++nCount > known->nMost)
                noteRecordElement(child, element, notes);
            else
                elements.push_back(child);
        }
    }
}

// The set's own parts: its attribute, the kind element it is read by (the first spectrums or
// accels) and what that holds but its curves. Any other child of the set, an element of the
// other kind without curves among them, is not read.
void noteUnexpectedSetParts(const pugi::xml_node& setElement, const pugi::xml_node& kindElement,
                            CRecordElementNotes& notes)
{
    noteUnknownAttributes(setElement, {"name"}, notes);
    for (const pugi::xml_node& child : setElement.children()) {
        noteRecordText(child, setElement, notes);
        if (child.type() != pugi::node_element)
            continue;
        if (child == kindElement)
            noteUnexpectedRecordParts(child, notes);
        else
            noteRecordElement(child, setElement, notes);
    }
}

std::string lineBreak(int nTabs)
{
    // Built in one piece: GCC 12 at -O3 takes the concatenation of "\n" and the tabs for an
    // overlapping copy and warns.
    std::string strBreak(static_cast<std::size_t>(std::max(nTabs, 0)) + 1, '\t');
    strBreak.front() = '\n';
    return strBreak;
}

// Pairs (abscissa ordinate) six to a line, each line after a line break, then the closing.
std::string spectrumDataText(const float* pX, const float* pY, int nPoints, const std::string& strBreak,
                             const std::string& strClosing)
{
    std::string strText;
    strText.reserve(static_cast<std::size_t>(nPoints) * 32 + strClosing.size());
    for (int j = 0; j < nPoints; ++j) {
        if (j % kValuesPerLine == 0)
            strText += strBreak;
        appendFloat(strText, pX[j]);
        strText += ' ';
        appendFloat(strText, pY[j]);
        strText += ' ';
    }
    strText += strClosing;
    return strText;
}

// Values "%.16f " six to a line; a value sixteen decimals would not bring back (a displacement
// of 3.3333333e-12 m, or 7e-20 m that would be 0) in the shortest text that does.
// bBreakFirst: the accelerogram form, which opens with a line break and breaks after every
// sixth value; otherwise the form of the spectra, which breaks before each line.
std::string fixedDataText(const float* pValues, int nPoints, const std::string& strBreak,
                          const std::string& strClosing, bool bBreakFirst)
{
    std::string strText;
    strText.reserve(static_cast<std::size_t>(nPoints) * 22 + strClosing.size() + strBreak.size());
    if (bBreakFirst)
        strText += strBreak;
    for (int j = 0; j < nPoints; ++j) {
        if (!bBreakFirst && j % kValuesPerLine == 0)
            strText += strBreak;
        appendFixedOrRoundTrip(strText, pValues[j], 16);
        strText += ' ';
        if (bBreakFirst && (j + 1) % kValuesPerLine == 0)
            strText += strBreak;
    }
    strText += strClosing;
    return strText;
}

void setColour(pugi::xml_node element, const char* szName, COLORREF clr)
{
    setAttribute(element, szName, colorToString(clr));
}

void appendColour(pugi::xml_node parent, const char* szName, COLORREF clr)
{
    appendText(parent, szName, colorToString(clr));
}

int pointsOf(const CRecord& record, std::size_t i)
{
    const auto nHeld = static_cast<int>(std::min(record.ppX[i].size(), record.ppY[i].size()));
    return std::clamp(record.pNumPoints[i], 0, nHeld);
}

// writeCurve and readCurveStyle with readRecordXml store every per-curve field of CRecord. A
// field added to CRecord::forEachCurveField needs an element or attribute in both (or a note
// here why it is not stored); then count it here.
static_assert(CRecord::curveFieldCount() == 22, "a per-curve field of CRecord the XML record does not store");

// No value written is an infinity or a NaN: such a ZPA is written as the unset marker.
float writtenZpa(float fZpa)
{
    return std::isfinite(fZpa) ? fZpa : -FLT_MAX;
}

// The "time_step" of an accelerogram, from which the reader rebuilds times j × step from 0
// (evenTime). As this program always wrote it, "%.9g" of a float, it is a step in single
// precision; a text of more than nine significant digits (trailing zeros count) gives the step
// in double precision: the times i × 0.01 s of a record read from a TH file are even but for
// their rounding to single precision, yet no float step gives them all back.
constexpr int kFloatStepDigits = 9;

int significantDigitsOf(const char* szText)
{
    int nDigits = 0;
    for (const char* p = szText; p != nullptr && *p != '\0' && *p != 'e' && *p != 'E'; ++p) {
        if (*p >= '1' && *p <= '9')
            ++nDigits;
        else if (*p == '0' && nDigits > 0)
            ++nDigits;
    }
    return nDigits;
}

double readTimeStep(const pugi::xml_node& curve, CheckedValues& values)
{
    if (significantDigitsOf(curve.attribute("time_step").value()) <= kFloatStepDigits)
        return values.floatAttribute(curve, "time_step");
    return values.doubleAttribute(curve, "time_step");
}

// Whether the reader gives back every time of the curve from the step.
bool stepGivesTimes(const float* pX, int nPoints, double dStep)
{
    if (!evenTimesFitFloat(static_cast<std::size_t>(nPoints), dStep))
        return false;
    for (int j = 0; j < nPoints; ++j)
        if (evenTime(static_cast<std::size_t>(j), dStep) != pX[j])
            return false;
    return true;
}

// The step written for a curve whose times the reader is to rebuild: one that gives back every
// time as the record holds it. Such a step exists only where the times start at 0 and their
// steps are one but for the rounding to single precision (even, of meanTimeStep: the even record
// that gives every time when rounded to single precision, the question the readers of a time
// column ask with the rounding of printed decimals). The float steps come first (the text and
// the times are then those of every earlier version), the mean step that was always written
// first of all; then the even record's step in double precision. nullopt: the times are written.
struct WrittenStep {
    double dStep = 0.0;
    bool bDouble = false;
};

std::optional<WrittenStep> stepThatGivesTimes(const float* pX, int nPoints, float fMean, const EvenRecord& even)
{
    if (!even.bExplained || nPoints < 2 || pX[0] != 0.0f)
        return std::nullopt;
    const double dDuration = (static_cast<double>(pX[nPoints - 1]) - pX[0]) / (nPoints - 1);
    for (const float fStep : {fMean, static_cast<float>(dDuration)})
        if (std::isfinite(fStep) && fStep > 0.0f && stepGivesTimes(pX, nPoints, fStep))
            return WrittenStep{fStep, false};
    const auto fEven = static_cast<float>(even.dStep);
    if (stepGivesTimes(pX, nPoints, fEven))
        return WrittenStep{fEven, false};
    // In double precision the step of fewest digits among those of the even record (0.01 for
    // times i × 0.01 s), else its own (seventeen digits: the double itself).
    for (int nDigits = 1; nDigits <= 17; ++nDigits) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, even.dStep, std::chars_format::general, nDigits);
        double dStep = 0.0;
        std::from_chars(buffer, result.ptr, dStep);
        const bool bAmongTheRecords = nDigits == 17 || (dStep >= even.dStepLow && dStep <= even.dStepHigh);
        if (bAmongTheRecords && stepGivesTimes(pX, nPoints, dStep))
            return WrittenStep{dStep, true};
    }
    return std::nullopt;
}

// Seventeen significant digits, the zeros kept ("1.0000000000000000e-02"): the double itself,
// read back in double precision.
std::string doubleStepText(double dStep)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, dStep, std::chars_format::scientific, 16);
    return std::string(buffer, result.ptr);
}

void writeCurve(pugi::xml_node kindElement, const CRecord& record, int c, bool bInsidePage)
{
    const auto i = static_cast<std::size_t>(c);
    const bool bSpectra = record.nKind == CRecord::kSpectra;
    const int nPoints = pointsOf(record, i);
    const float* pX = record.ppX[i].data();
    const float* pY = record.ppY[i].data();

    pugi::xml_node curve = kindElement.append_child(bSpectra ? "spectrum" : "accel");
    setAttribute(curve, "name", record.curveName(c));
    bool bWriteTimes = false;
    if (bSpectra) {
        // The fraction in double precision: nine digits of it bring the percent float back exactly.
        setAttribute(curve, "damp", doubleText9(static_cast<double>(record.pDamping[i]) / 100.0).c_str());
    } else {
        EvenRecord even;
        float fStep = meanTimeStep(pX, nPoints, even);
        // The reader rebuilds times j × step from 0: the times themselves are written unless a
        // step gives every one of them back as the record holds it.
        const std::optional<WrittenStep> step = stepThatGivesTimes(pX, nPoints, fStep, even);
        bWriteTimes = !step;
        if (step && step->bDouble) {
            setAttribute(curve, "time_step", doubleStepText(step->dStep).c_str());
        } else {
            if (step)
                fStep = static_cast<float>(step->dStep);
            // Times that span more than the float range (from -3E+38 s to 3E+38 s, say) have a
            // mean step that is no finite float: the largest is written, with the times.
            if (!std::isfinite(fStep))
                fStep = FLT_MAX;
            setFloatAttribute(curve, "time_step", fStep);
        }
        setIntAttribute(curve, "num_points", nPoints);
        // Generation parameters of the record's origin; constants, never read.
        setAttribute(curve, "rise", "4");
        setAttribute(curve, "decay", "4");
        setAttribute(curve, "cutoff", "25");
        setAttribute(curve, "num_iter", "10");
        setAttribute(curve, "random_seed", "89");
    }
    setColour(curve, "color", record.pLineColor[i]);
    setIntAttribute(curve, "width", record.pLineWidth[i]);
    setIntAttribute(curve, "dash", record.pLineDash[i]);
    if (bSpectra)
        setIntAttribute(curve, "num_points", nPoints);
    setIntAttribute(curve, "sub_type", record.pSubType[i]);

    appendText(curve, "page_comment", record.curveComment(c));
    pugi::xml_node marker = curve.append_child("marker");
    appendInt(marker, "style", record.pMarkerStyle[i]);
    appendInt(marker, "size", record.pMarkerSize[i]);
    appendColour(marker, "background", record.pMarkerBackground[i]);
    appendColour(marker, "border_color", record.pMarkerBorder[i]);
    pugi::xml_node states = curve.append_child("states");
    appendBool(states, "visible", record.pVisible[i] != 0);
    appendBool(states, "active", record.pActive[i] != 0);
    appendText(states, "type", quantityName(record.pQuantity[i]));
    pugi::xml_node region = curve.append_child("region");
    appendFloat(region, "accel_maximum", record.pAccelMaximum[i]);
    appendFloat(region, "accel_minimum", record.pAccelMinimum[i]);
    appendFloat(region, "freq_maximum", record.pFreqMaximum[i]);
    appendFloat(region, "freq_minimum", record.pFreqMinimum[i]);
    appendFloat(curve, "ZPA", writtenZpa(record.pZpa[i]));

    if (record.nLinkType != 0)
        return;
    const int nIndent = kDataIndent + (bInsidePage ? kPageExtraIndent : 0);
    const std::string strBreak = lineBreak(nIndent);
    const std::string strClosing = lineBreak(nIndent - 1);
    if (bSpectra) {
        appendText(curve, "data", spectrumDataText(pX, pY, nPoints, strBreak, strClosing).c_str());
        return;
    }
    appendText(curve, "data", fixedDataText(pY, nPoints, strBreak, strClosing, true).c_str());
    if (bWriteTimes)
        appendText(curve, "data", fixedDataText(pX, nPoints, strBreak, strClosing, false).c_str());
}

// One curve element as read, before the record is sized.
struct CurveRead {
    QString strName;
    float fDamping = -1.0f;
    std::vector<float> x;
    std::vector<float> y;
    int nPoints = 0;
};

// The ZPA of a curve element. An unset ZPA (any negative value) read in g once overflowed to
// "-inf", which files of that time hold: a negative infinity reads as the unset marker, without
// damage; "inf" and "nan" are damage.
float readZpa(const pugi::xml_node& curve, CheckedValues& values)
{
    CheckedValues zpaValue(NumberBlanks::Layout);
    const float fZpa = zpaValue.childFloat(curve, "ZPA");
    if (zpaValue.damaged() || std::isnan(fZpa) || fZpa > FLT_MAX)
        values.markDamaged(curve.child("ZPA"));
    return fZpa < -FLT_MAX ? -FLT_MAX : fZpa;
}

// A line width or marker size: a stored one outside the range the program uses (a pen beyond
// what the line setting dialog offers paints over the plot) is brought into range and noted;
// a missing one reads as the nearest in range, as quietly as a missing value reads.
template <class Stored>
int elementStyleValueOf(const Stored& stored, int nRead, CurveStyleValueRead (*inRange)(long long),
                        CRecordElementNotes& notes)
{
    const CurveStyleValueRead read = inRange(nRead);
    if (!read.strNote.isEmpty() && !stored.empty())
        notes.add(read.strNote);
    return read.nValue;
}

void readCurveStyle(const pugi::xml_node& curve, CRecord& record, std::size_t i, CheckedValues& values,
                    CRecordElementNotes& notes)
{
    record.pLineColor[i] = colourOf("color", curve.attribute("color").value(), notes);
    record.pLineWidth[i] =
        elementStyleValueOf(curve.attribute("width"), values.intAttribute(curve, "width"), lineWidthRead, notes);
    record.pLineDash[i] = values.intAttribute(curve, "dash");
    record.pSubType[i] = values.intAttribute(curve, "sub_type");
    const pugi::xml_node comment = curve.child("page_comment");
    if (comment)
        record.curveComments[i] = QString::fromUtf8(comment.text().get());
    const pugi::xml_node marker = curve.child("marker");
    record.pMarkerStyle[i] = values.childInt(marker, "style");
    record.pMarkerSize[i] =
        elementStyleValueOf(marker.child("size").text(), values.childInt(marker, "size"), markerSizeRead, notes);
    record.pMarkerBackground[i] = colourOf("background", marker.child("background").text().get(), notes);
    record.pMarkerBorder[i] = colourOf("border_color", marker.child("border_color").text().get(), notes);
    const pugi::xml_node states = curve.child("states");
    record.pVisible[i] = switchOf(states, "visible", notes) ? 1 : 0;
    record.pActive[i] = switchOf(states, "active", notes) ? 1 : 0;
    record.pQuantity[i] = quantityOf(states.child("type").text().get(), notes);
    const pugi::xml_node region = curve.child("region");
    record.pAccelMaximum[i] = values.childFloat(region, "accel_maximum");
    record.pAccelMinimum[i] = values.childFloat(region, "accel_minimum");
    record.pFreqMaximum[i] = values.childFloat(region, "freq_maximum");
    record.pFreqMinimum[i] = values.childFloat(region, "freq_minimum");
}

// The stated point count of a curve; a negative one is damage.
int statedPoints(const pugi::xml_node& curve, CheckedValues& values)
{
    const int nPoints = values.intAttribute(curve, "num_points");
    if (nPoints >= 0)
        return nPoints;
    values.markDamaged();
    return 0;
}

// A curve whose values cannot be read (a value that is no number, an odd count of spectrum
// values, fewer accelerogram values than the stated count, no step and no times that can be
// read) marks damage. What the format reads past is noted: more accelerogram values or times
// than the stated count (the first ones are read), times that cannot be read where the step
// gives them (dropped), data in a linked record (its values come from its file).
CurveRead readSpectrumValues(const pugi::xml_node& curve, bool bLinked, CheckedValues& values,
                             CRecordElementNotes& notes)
{
    noteUnexpectedRecordParts(curve, notes);
    CurveRead read;
    const float fDamping = static_cast<float>(values.doubleAttribute(curve, "damp") * 100.0);
    // The percent is held as a float: a fraction whose percent leaves the float range ("1e39",
    // "3.5e36") would be an infinite damping, which no record holds.
    if (!std::isfinite(fDamping))
        values.markDamaged(curve);
    const int nStated = statedPoints(curve, values);
    const pugi::xml_node data = curve.child("data");
    if (bLinked) {
        if (data)
            notes.add(loadString(kStrXmlNoteLinkedData));
        read.strName = QString::fromUtf8(curve.attribute("name").value());
        read.fDamping = fDamping;
        read.nPoints = nStated;
        return read;
    }
    // The pairs give the count: the stated one is not needed (and older files differ).
    const std::vector<float> numbers = values.floatList(data);
    if (numbers.size() % 2 != 0)
        values.markDamaged();
    if (numbers.size() % 2 != 0)
        return read;
    // A curve whose points were all deleted keeps its name and damping.
    read.strName = QString::fromUtf8(curve.attribute("name").value());
    read.fDamping = fDamping;
    if (numbers.empty())
        return read;
    const std::size_t nPairs = numbers.size() / 2;
    read.x.resize(nPairs);
    read.y.resize(nPairs);
    for (std::size_t j = 0; j < nPairs; ++j) {
        read.x[j] = numbers[2 * j];
        read.y[j] = numbers[2 * j + 1];
    }
    read.nPoints = static_cast<int>(nPairs);
    return read;
}

CurveRead readAccelValues(const pugi::xml_node& curve, bool bLinked, CheckedValues& values,
                          CRecordElementNotes& notes)
{
    noteUnexpectedRecordParts(curve, notes);
    CurveRead read;
    const int nPoints = statedPoints(curve, values);
    const double dStep = readTimeStep(curve, values);
    const pugi::xml_node data = curve.child("data");
    if (bLinked) {
        if (data)
            notes.add(loadString(kStrXmlNoteLinkedData));
        read.strName = QString::fromUtf8(curve.attribute("name").value());
        read.fDamping = 0.0f;
        read.nPoints = nPoints;
        return read;
    }
    const auto n = static_cast<std::size_t>(nPoints);
    std::vector<float> numbers = values.floatList(data);
    // The times of irregular steps, in a second "data" as the writer writes them: n of them.
    // Times that cannot be read are dropped where the step gives the times instead.
    const pugi::xml_node timesData = data.next_sibling("data");
    CheckedValues timeValues(NumberBlanks::Layout, NonFiniteNumbers::Damage);
    std::vector<float> times = timeValues.floatList(timesData);
    const bool bTimesRead = timesData && !timeValues.damaged() && times.size() >= n;
    // One sample needs no step; more need a step or their times.
    const bool bHasSteps = bTimesRead || dStep > 0.0 || n <= 1;
    // Times rebuilt from the step must stay finite floats that increase: the writer writes the
    // times themselves whenever the step would not give them back.
    const bool bStepTimesFit = bTimesRead || checkEvenTimes(n, dStep) == EvenTimesFit::Fit;
    if (numbers.size() < n || !bHasSteps || !bStepTimesFit) {
        values.markDamaged();
        return read;
    }
    if (numbers.size() > n)
        notes.add(loadString(kStrXmlNoteExtraValues).arg(static_cast<qulonglong>(numbers.size())).arg(nPoints));
    // A curve whose points were all deleted keeps its name.
    read.strName = QString::fromUtf8(curve.attribute("name").value());
    read.fDamping = 0.0f;
    if (nPoints <= 0)
        return read;
    if (bTimesRead && times.size() > n)
        notes.add(loadString(kStrXmlNoteExtraTimes).arg(static_cast<qulonglong>(times.size())).arg(nPoints));
    else if (timesData && !bTimesRead)
        notes.add(loadString(kStrXmlNoteTimesUnread).arg(nPoints));
    numbers.resize(n);
    read.y = std::move(numbers);
    if (bTimesRead) {
        times.resize(n);
        read.x = std::move(times);
    } else {
        read.x = evenTimes(n, dStep);
    }
    read.nPoints = nPoints;
    return read;
}

} // namespace

bool writeRecordXml(pugi::xml_node parent, const CRecord& record, bool bInsidePage)
{
    pugi::xml_node set = parent.append_child("set");
    setAttribute(set, "name", record.nCurveCount > 1 ? record.strShortName.toUtf8().constData() : kFolderlessName);
    if (record.nKind != CRecord::kSpectra && record.nKind != CRecord::kAccelerograms)
        return false;
    pugi::xml_node kindElement = set.append_child(record.nKind == CRecord::kSpectra ? "spectrums" : "accels");
    pugi::xml_node sources = kindElement.append_child("sources");
    appendText(sources, "file_name", record.strSourceFile);
    appendText(sources, "short_name", record.strShortName);
    pugi::xml_node link = appendText(sources, "link_file", record.strLinkFile);
    setIntAttribute(link, "type", record.nLinkType);
    // The values of a linked record are read again from its file, in the unit the record was
    // imported in; readers that do not know the attribute pass it over.
    if (record.nLinkType != 0 && record.nUnitIndex > 0)
        setIntAttribute(link, "unit", record.nUnitIndex);

    const int nCurves = record.completeCurveCount();
    for (int c = 0; c < nCurves; ++c)
        writeCurve(kindElement, record, c, bInsidePage);
    return true;
}

bool readRecordXml(const pugi::xml_node& setElement, CRecord& record, CLinkedPointBudget& budget,
                   QStringList* pUnexpected)
{
    const pugi::xml_node spectra = setElement.child("spectrums");
    const pugi::xml_node accels = setElement.child("accels");
    std::vector<pugi::xml_node> spectrumCurves, accelCurves;
    for (pugi::xml_node curve : spectra.children("spectrum"))
        spectrumCurves.push_back(curve);
    for (pugi::xml_node curve : accels.children("accel"))
        accelCurves.push_back(curve);
    if (spectrumCurves.empty() == accelCurves.empty())
        return false;
    const bool bSpectra = !spectrumCurves.empty();
    const pugi::xml_node kindElement = bSpectra ? spectra : accels;
    const std::vector<pugi::xml_node>& curves = bSpectra ? spectrumCurves : accelCurves;

    CheckedValues values(NumberBlanks::Layout, NonFiniteNumbers::Damage);
    CRecordElementNotes notes;
    noteUnexpectedSetParts(setElement, kindElement, notes);
    const pugi::xml_node sources = kindElement.child("sources");
    const QString strSource = childText(sources, "file_name");
    const QString strShort = childText(sources, "short_name");
    const QString strLink = childText(sources, "link_file");
    const int nLinkType = values.intAttribute(sources.child("link_file"), "type");
    if (nLinkType < kLinkNone || nLinkType > kLinkTimeAcceleration)
        values.markDamaged(sources.child("link_file"));
    const bool bLinked = nLinkType != 0;
    // The unit of a linked record's file is this program's own attribute, an index: another
    // writer's "unit" of another form is passed over (the values are read in the base unit).
    int nLinkUnit = 0;
    if (bLinked) {
        CheckedValues unitValue(NumberBlanks::Layout);
        nLinkUnit = std::max(unitValue.intAttribute(sources.child("link_file"), "unit"), 0);
        if (unitValue.damaged()) {
            notes.addValue("unit", sources.child("link_file").attribute("unit").value(), QStringLiteral("0"));
            nLinkUnit = 0;
        }
    }

    std::vector<CurveRead> read;
    read.reserve(curves.size());
    qint64 nTotal = 0;
    int nPoints = 0;
    for (const pugi::xml_node& curve : curves) {
        notes.setCurve(static_cast<int>(read.size()) + 1);
        read.push_back(bSpectra ? readSpectrumValues(curve, bLinked, values, notes)
                                : readAccelValues(curve, bLinked, values, notes));
        nTotal += read.back().nPoints;
        nPoints = std::max(nPoints, read.back().nPoints);
    }
    if (values.damaged())
        return false;
    // A linked record holds no values to bound its size; counts beyond the cap are damage.
    if (bLinked && nTotal > kMaxLinkedRecordValues) {
        for (CurveRead& curve : read)
            curve.nPoints = 0;
        nPoints = 0;
        nTotal = 0;
    }
    // Every curve is sized to the largest: what the file does not hold (all points of a linked
    // record, the padding of shorter curves) comes out of the project's budget.
    const qint64 nSized = qint64(curves.size()) * nPoints;
    const qint64 nHeld = bLinked ? 0 : nTotal;
    if (nSized > nHeld && !budget.take(nSized - nHeld))
        return false;

    record.allocate(0, static_cast<int>(curves.size()) + 1);
    record.nPointCount = nPoints;
    record.strSourceFile = strSource;
    record.strShortName = strShort;
    record.strLinkFile = strLink;
    record.nLinkType = nLinkType;
    record.nUnitIndex = nLinkUnit;
    record.nKind = bSpectra ? CRecord::kSpectra : CRecord::kAccelerograms;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        CurveRead& curve = read[i];
        notes.setCurve(static_cast<int>(i) + 1);
        readCurveStyle(curves[i], record, i, values, notes);
        if (bSpectra)
            record.pZpa[i] = readZpa(curves[i], values);
        record.curveNames[i] = curve.strName;
        record.pDamping[i] = curve.fDamping;
        record.pNumPoints[i] = curve.nPoints;
        record.ppX[i] = std::move(curve.x);
        record.ppY[i] = std::move(curve.y);
    }
    // A damaged value anywhere in the element refuses the record: read in part, it would be
    // saved with values the file never held.
    if (values.damaged())
        return false;
    // A spectrum is held in ascending order of frequency; a file may hold one in another order
    // (older versions kept a manual spectrum in click order).
    sortSpectrumByFrequency(record);
    if (!bLinked)
        warnZeroValues(record);
    if (pUnexpected != nullptr)
        *pUnexpected = notes.list();
    return true;
}

bool writeRecordListXml(pugi::xml_node parent, const CRecord* pFirst, bool bInsidePage)
{
    bool bAllWritten = true;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        bAllWritten = writeRecordXml(parent, *p, bInsidePage) && bAllWritten;
    return bAllWritten;
}

int readRecordListXml(const pugi::xml_node& parent, CRecord*& pFirst, CLinkedPointBudget& budget,
                      const QString& strPageTitle, int* pnWithUnexpectedParts)
{
    CRecord* pLast = lastRecordOfChain(pFirst);
    int nSkipped = 0;
    int nNumber = 0;
    for (const pugi::xml_node& set : parent.children("set")) {
        ++nNumber;
        auto pRecord = std::make_unique<CRecord>();
        QStringList unexpected;
        if (!readRecordXml(set, *pRecord, budget, &unexpected)) {
            // The caller refuses the whole file; no record of it is reported.
            if (budget.exceeded())
                return nSkipped;
            ++nSkipped;
            consoleWrite(loadString(kStrXmlRecordSkipped).arg(nNumber).arg(strPageTitle));
            continue;
        }
        if (!unexpected.isEmpty()) {
            consoleWrite(loadString(kStrXmlRecordUnexpected)
                             .arg(QString::number(nNumber), strPageTitle, unexpected.join(QStringLiteral("; "))));
            if (pnWithUnexpectedParts != nullptr)
                ++*pnWithUnexpectedParts;
        }
        CRecord* pRead = pRecord.release();
        (pLast != nullptr ? pLast->pNext : pFirst) = pRead;
        pLast = pRead;
    }
    return nSkipped;
}
