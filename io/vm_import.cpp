#include "io/vm_import.h"

#include "core/curve_colors.h"
#include "core/curve_style_limits.h"
#include "core/record.h"
#include "core/record_units.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "io/accel_import_strings.h"
#include "io/accelerogram_record.h"
#include "io/coincident_frequency_method.h"
#include "io/curve_style_read.h"
#include "io/held_added_lines.h"
#include "io/import_context.h"
#include "io/import_questions.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "io/spectrum_text_import.h"
#include "io/vm_format.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

// One spectrum or spec element as the reader collects it.
struct VmSpectrumEntry {
    QString strName;
    std::string strColorName;
    // As written: a width beyond the range of int is kept, to be named.
    long long nPenWidth = 0;
    int nDash = 0;
    // Percent: the attribute damp (a fraction) times 100.
    double dDampingPercent = 0.0;
    // The attribute as written, when the number it starts with gives a percent no float holds:
    // the spectrum is not imported (no record holds an infinite damping). Empty otherwise.
    QString strDampingBeyondFloat;
    QString strAccUnitName;
    QString strFrqUnitName;
    double dAccUnitFactor = 0.0;
    double dFrqUnitFactor = 0.0;
    std::vector<std::pair<double, double>> points;
    // The point text held an item that is not a number; a last value without its pair.
    bool bPointsDamaged = false;
    bool bUnpairedValue = false;
};

// The records of one import whose units the file does not name, and the summary so far.
struct VmImportState {
    RecordGroup unitsToDefine;
    VmImportSummary summary;
    // A spectrum whose unit is still to be asked may yet be refused by it: its line "Spectrum
    // %s added in the project." waits until the units are settled, and so does every later one,
    // to keep their order.
    CHeldAddedLines heldAddedLines;
    bool bAddedLinesWait = false;
};

// The attributes each element of the format has. A name outside its element's list is a name
// that damage changed (the value it named is then missing): it is reported, not passed over.
constexpr std::string_view kVmProjectAttributes[] = {"xmlns", "version"};
constexpr std::string_view kVmSetAttributes[] = {"name"};
constexpr std::string_view kVmSpectrumAttributes[] = {"name",        "damp",        "color",       "width",      "dash",
                                                      "UnitAccName", "UnitAccFact", "UnitFrqName", "UnitFrqFact"};
constexpr std::string_view kVmSpecAttributes[] = {"name",        "damp",        "colour",      "width",      "dash",
                                                  "UnitAccName", "UnitAccFact", "UnitFrqName", "UnitFrqFact"};
constexpr std::string_view kVmAccelAttributes[] = {
    "name",        "time_step",   "num_points",  "rise",       "decay",      "cutoff",
    "num_iter",    "random_seed", "UnitAccName", "UnitAccFact", "UnitFrqName", "UnitFrqFact"};
// Attributes that hold a number; one whose value is no number reads as 0 or as the number
// its text starts with, and is reported.
constexpr std::string_view kVmNumberAttributes[] = {"damp",      "width",      "dash",        "UnitAccFact",
                                                    "UnitFrqFact", "time_step", "num_points"};

// Writes a WARNING for each attribute of the element that its list does not hold, and for each
// number attribute whose value is not one number; false when there was any.
template <std::size_t N>
bool checkVmAttributes(CTremorDoc& doc, const QString& strPath, const pugi::xml_node& node,
                       const std::string_view (&known)[N])
{
    bool bSound = true;
    const QString strElement = vmText(node.name());
    const QString strName = vmText(node.attribute("name").as_string());
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        if (name.starts_with("xmlns"))
            continue;
        if (std::find(std::begin(known), std::end(known), name) == std::end(known)) {
            doc.flushMessage(formatStringId(kStrVmUnknownAttribute, strPath, strElement, strName, vmText(attribute.name())));
            bSound = false;
            continue;
        }
        // A damping beyond the float range is named where its spectrum is refused.
        if (name == "damp" && vmDampingBeyondFloat(attribute.value()))
            continue;
        double dValue = 0.0;
        if (std::find(std::begin(kVmNumberAttributes), std::end(kVmNumberAttributes), name) !=
                std::end(kVmNumberAttributes) &&
            !vmWholeDouble(attribute.value(), dValue)) {
            doc.flushMessage(formatStringId(kStrVmAttributeNotANumber, strPath, vmText(attribute.name()), strElement,
                                            strName));
            bSound = false;
        }
    }
    return bSound;
}

// The colour of a name as VM files write it: each of the fourteen names all in lower case,
// with a capital first letter or all in upper case ("MAROON" too); any other text the colour
// colorFromName gives it (which also knows the spelling "MARRON" of older files).
COLORREF vmColor(const std::string& strName)
{
    const COLORREF clrUnknown = colorFromName("");
    std::string strLower = strName;
    for (char& c : strLower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    std::string strUpper = strLower;
    for (char& c : strUpper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    std::string strCapital = strLower;
    if (!strCapital.empty() && strCapital[0] >= 'a' && strCapital[0] <= 'z')
        strCapital[0] = static_cast<char>(strCapital[0] - 'a' + 'A');
    if (strName == strLower || strName == strUpper || strName == strCapital) {
        const COLORREF clrNamed = colorFromName(strLower);
        if (clrNamed != clrUnknown)
            return clrNamed;
    }
    return colorFromName(strName);
}

void readUnitAttributes(const pugi::xml_node& node, QString& strAccName, double& dAccFactor, QString& strFrqName,
                        double& dFrqFactor)
{
    strAccName = vmText(node.attribute("UnitAccName").as_string());
    dAccFactor = vmDouble(node.attribute("UnitAccFact").as_string());
    strFrqName = vmText(node.attribute("UnitFrqName").as_string());
    dFrqFactor = vmDouble(node.attribute("UnitFrqFact").as_string());
}

VmSpectrumEntry readEntryAttributes(const pugi::xml_node& node, const char* szColorAttribute)
{
    VmSpectrumEntry entry;
    entry.strName = vmText(node.attribute("name").as_string());
    entry.strColorName = node.attribute(szColorAttribute).as_string();
    entry.nPenWidth = vmLongInt(node.attribute("width").as_string());
    entry.nDash = vmInt(node.attribute("dash").as_string());
    entry.dDampingPercent = vmDouble(node.attribute("damp").as_string()) * 100.0;
    if (!std::isfinite(static_cast<float>(entry.dDampingPercent)))
        entry.strDampingBeyondFloat = vmText(node.attribute("damp").as_string());
    readUnitAttributes(node, entry.strAccUnitName, entry.dAccUnitFactor, entry.strFrqUnitName, entry.dFrqUnitFactor);
    return entry;
}

// The attributes of the project element and of its sets.
bool checkVmSetAttributes(CTremorDoc& doc, const QString& strPath, const pugi::xml_node& project)
{
    bool bSound = checkVmAttributes(doc, strPath, project, kVmProjectAttributes);
    for (const pugi::xml_node& set : project.children("set"))
        bSound = checkVmAttributes(doc, strPath, set, kVmSetAttributes) && bSound;
    return bSound;
}

// A spectrum element of the set layout: its points are the pairs of its text. An item that
// is not a number would shift every pair after it: such an entry is marked damaged (and its
// points are not used). A last value without its pair is dropped, and marked.
VmSpectrumEntry readSpectrumElement(const pugi::xml_node& node)
{
    VmSpectrumEntry entry = readEntryAttributes(node, "color");
    const std::vector<std::string_view> tokens = vmTokens(node.first_child().value());
    entry.bUnpairedValue = tokens.size() % 2 != 0;
    entry.points.reserve(tokens.size() / 2);
    for (std::size_t i = 0; i + 1 < tokens.size() && !entry.bPointsDamaged; i += 2) {
        double dFrequency = 0.0;
        double dOrdinate = 0.0;
        entry.bPointsDamaged = !vmWholeDouble(tokens[i], dFrequency) || !vmWholeDouble(tokens[i + 1], dOrdinate);
        entry.points.emplace_back(dFrequency, dOrdinate);
    }
    return entry;
}

// A spec element of the older layout: one point per val child, each with one number in fr and
// one in acc.
VmSpectrumEntry readSpecElement(const pugi::xml_node& node)
{
    VmSpectrumEntry entry = readEntryAttributes(node, "colour");
    for (const pugi::xml_node& val : node.children("val")) {
        double dFrequency = 0.0;
        double dOrdinate = 0.0;
        if (!vmWholeDouble(val.child("fr").child_value(), dFrequency) ||
            !vmWholeDouble(val.child("acc").child_value(), dOrdinate))
            entry.bPointsDamaged = true;
        entry.points.emplace_back(dFrequency, dOrdinate);
    }
    return entry;
}

// The pen width of a spectrum that names its colour, as its curve holds it: within the widths
// the program draws (core/curve_style_limits.h). A width of 0, which is also what a missing
// width reads as, is a pen one pixel wide, as a width of 1 draws it: it reads as 1 without a
// word. Any other width outside the range is no pen a VM file holds (a pen two billion pixels
// wide paints the whole plot): it is brought to the nearest width of the range, with the note
// the reader's WARNING gives.
CurveStyleValueRead vmPenWidthRead(long long nStored)
{
    if (nStored == 0)
        return {kMinCurveLineWidth, QString()};
    return lineWidthRead(nStored);
}

// Turns the entries of one set into records, in order; a record the spectrum check refuses
// ends the set.
void addSpectrumRecords(ImportContext& context, const QString& strPath, const QString& strSetName,
                        const std::vector<VmSpectrumEntry>& entries, VmImportState& state)
{
    CTremorDoc& doc = context.doc;
    for (const VmSpectrumEntry& entry : entries) {
        if (entry.bPointsDamaged) {
            doc.flushMessage(formatStringId(kStrVmSpectrumPointsDamaged, strPath, entry.strName));
            state.summary.bComplete = false;
            continue;
        }
        if (!entry.strDampingBeyondFloat.isEmpty()) {
            doc.flushMessage(
                formatStringId(kStrVmDampingBeyondFloat, strPath, entry.strName, entry.strDampingBeyondFloat));
            state.summary.bComplete = false;
            continue;
        }
        if (entry.bUnpairedValue) {
            doc.flushMessage(formatStringId(kStrVmUnpairedValue, strPath, entry.strName));
            state.summary.bComplete = false;
        }
        const int nPoints = static_cast<int>(entry.points.size());
        std::unique_ptr<CRecord> pNew = std::make_unique<CRecord>(CRecord::kSpectra);
        CRecord* pRecord = pNew.get();
        pRecord->allocate(nPoints, 2);
        if (pRecord->nCurveCount != 1)
            throw std::bad_alloc();
        pRecord->strSourceFile = strPath;
        pRecord->strShortName = entries.size() >= 2 ? strSetName + u'-' + entry.strName : entry.strName;
        pRecord->curveNames[0] = makeUniqueCurveName(pRecord->strShortName, doc.pFirstRecord);
        for (int i = 0; i < nPoints; ++i) {
            pRecord->ppX[0][static_cast<std::size_t>(i)] = static_cast<float>(entry.points[static_cast<std::size_t>(i)].first);
            pRecord->ppY[0][static_cast<std::size_t>(i)] = static_cast<float>(entry.points[static_cast<std::size_t>(i)].second);
        }
        CTremorDoc::updateRecordRanges(pRecord);
        QString strWidthNote;
        if (entry.strColorName.empty()) {
            assignCurveColors(*pRecord, doc.pFirstRecord);
        } else {
            pRecord->pLineColor[0] = vmColor(entry.strColorName);
            const CurveStyleValueRead width = vmPenWidthRead(entry.nPenWidth);
            pRecord->pLineWidth[0] = width.nValue;
            strWidthNote = width.strNote;
            pRecord->pMarkerStyle[0] = entry.nDash;
        }
        pRecord->pDamping[0] = static_cast<float>(entry.dDampingPercent);
        if (checkSpectrumRecord(context, *pRecord) == kSpectrumRejected) {
            state.summary.bComplete = false;
            return;
        }
        if (!appendToChain(doc, pNew.release())) {
            state.summary.bComplete = false;
            continue;
        }
        doc.removeDuplicatePoints(pRecord);
        doc.fixFrequencyOrder(*pRecord);
        warnZeroValues(*pRecord);
        const NamedUnits named = setUnitsByName(*pRecord, entry.strAccUnitName, entry.dAccUnitFactor,
                                                entry.strFrqUnitName, entry.dFrqUnitFactor);
        if (named == NamedUnits::kOutOfRange) {
            discardRecordsOutOfRange(doc, {pRecord});
            state.summary.bComplete = false;
            continue;
        }
        if (named == NamedUnits::kConverted) {
            CTremorDoc::updateRecordRanges(pRecord);
        } else {
            state.unitsToDefine.push_back(pRecord);
            state.bAddedLinesWait = true;
        }
        // Said of a spectrum that is added, before it is announced.
        if (!strWidthNote.isEmpty()) {
            doc.flushMessage(formatStringId(kStrVmPenWidthOutOfRange, strPath, entry.strName, strWidthNote));
            state.summary.bComplete = false;
        }
        ++state.summary.nSpectra;
        const QString strAdded = formatStringId(kStrSpectrumAdded, pRecord->strShortName);
        if (state.bAddedLinesWait)
            state.heldAddedLines.hold(*pRecord, strAdded);
        else
            doc.flushMessage(strAdded);
    }
}

// One units question for every record whose unit the file did not name. A record whose values
// leave the float range in that unit is taken out again; returns how many were.
int defineMissingUnits(ImportContext& context, RecordGroup& records)
{
    if (records.empty())
        return 0;
    const RecordGroup refused = defineUnits(*records.front(), context.questions, &records);
    for (CRecord* pRecord : records)
        if (std::find(refused.begin(), refused.end(), pRecord) == refused.end())
            CTremorDoc::updateRecordRanges(pRecord);
    records.clear();
    discardRecordsOutOfRange(context.doc, refused);
    return static_cast<int>(refused.size());
}

// Takes the records refused by defineMissingUnits off the count of those read.
void countRefused(int nRefused, int& nRead, VmImportSummary& summary)
{
    if (nRefused == 0)
        return;
    nRead -= nRefused;
    summary.bComplete = false;
}

void removeImportedFile(CTremorDoc& doc, const QString& strPath)
{
    if (!QFile::remove(strPath))
        doc.filesToDelete.push_back(strPath);
}

} // namespace

namespace detail {

bool importVmAccelerogramsFrom(ImportContext& context, const pugi::xml_document& xml, const QString& strPath,
                               bool bFromSpectraImport, VmImportSummary& summary)
{
    CTremorDoc& doc = context.doc;
    const pugi::xml_node project = xml.child("project");
    if (!isSetLayoutVersion(project.attribute("version").as_string()))
        return false;
    // Read as part of a spectra import, the project, its sets and their accels have been
    // checked there.
    if (!bFromSpectraImport && !checkVmSetAttributes(doc, strPath, project))
        summary.bComplete = false;
    const bool bModifiedBefore = doc.IsModified();
    int nLoaded = 0;
    int nFailed = 0;
    std::vector<std::uint64_t> loadedIds;
    RecordGroup unitsToDefine;
    for (const pugi::xml_node& set : project.children("set")) {
        for (const pugi::xml_node& accel : set.child("accels").children("accel")) {
            const QString strName = vmText(accel.attribute("name").as_string());
            if (!bFromSpectraImport && !checkVmAttributes(doc, strPath, accel, kVmAccelAttributes))
                summary.bComplete = false;
            double dStep = 0.0;
            int nPoints = 0;
            const std::string_view dataText = accel.child("data").first_child().value();
            // An accelerogram without a usable step, point count or data is not imported; it is
            // counted with the failures, so the summary does not call the file wholly read.
            if (!vmWholeDouble(accel.attribute("time_step").as_string(), dStep) ||
                !vmWholeInt(accel.attribute("num_points").as_string(), nPoints) || !(dStep > 0.0) || nPoints < 1 ||
                dataText.empty()) {
                doc.flushMessage(formatStringId(kStrVmAccelNotReadable, strPath, strName));
                ++nFailed;
                summary.bComplete = false;
                continue;
            }
            // A step whose times leave the float range would make infinite times.
            if (!evenTimesFitFloat(static_cast<std::size_t>(nPoints), dStep)) {
                doc.flushMessage(formatStringId(kStrVmAccelStepBeyondFloat, strPath, dStep, nPoints, strName));
                ++nFailed;
                summary.bComplete = false;
                continue;
            }
            const std::vector<std::string_view> tokens = vmTokens(dataText);
            AccelerogramData data;
            bool bValuesRead = tokens.size() >= static_cast<std::size_t>(nPoints);
            if (bValuesRead) {
                data.values.reserve(static_cast<std::size_t>(nPoints));
                for (int j = 0; j < nPoints && bValuesRead; ++j) {
                    double dValue = 0.0;
                    bValuesRead = vmWholeDouble(tokens[static_cast<std::size_t>(j)], dValue);
                    data.values.push_back(static_cast<float>(dValue));
                }
            }
            if (!bValuesRead) {
                doc.flushMessage(formatStringId(kStrVmAccelValuesDamaged, strPath, strName, nPoints));
                ++nFailed;
                summary.bComplete = false;
                continue;
            }
            // Nor may a step too small for single precision at the times it reaches give two
            // points one time (looked at once the points are there).
            if (checkEvenTimes(data.values.size(), dStep) != EvenTimesFit::Fit) {
                doc.flushMessage(formatStringId(kStrVmAccelStepTimesRepeat, strPath, dStep, nPoints, strName));
                ++nFailed;
                summary.bComplete = false;
                continue;
            }
            data.times = evenTimes(data.values.size(), dStep);
            // A name is cut at its last backslash only (a slash may be part of a curve's name);
            // the file's path, which stands in for an empty name, at its last folder.
            const QString strShortName = !bFromSpectraImport && strName.isEmpty()
                                             ? CTremorDoc::fileNameOf(strPath)
                                             : strName.mid(strName.lastIndexOf(u'\\') + 1);
            CRecord* pRecord = makeAccelerogramRecord(doc, strPath, strShortName, data);
            CTremorDoc::updateRecordRanges(pRecord);
            assignCurveColors(*pRecord, doc.pFirstRecord);
            QString strAccName;
            QString strFrqName;
            double dAccFactor = 0.0;
            double dFrqFactor = 0.0;
            readUnitAttributes(accel, strAccName, dAccFactor, strFrqName, dFrqFactor);
            const NamedUnits named = setUnitsByName(*pRecord, strAccName, dAccFactor, strFrqName, dFrqFactor);
            if (named == NamedUnits::kOutOfRange) {
                discardRecordsOutOfRange(doc, {pRecord});
                ++nFailed;
                summary.bComplete = false;
                continue;
            }
            if (named == NamedUnits::kConverted)
                CTremorDoc::updateRecordRanges(pRecord);
            else
                unitsToDefine.push_back(pRecord);
            if (!appendToChain(doc, pRecord)) {
                ++nFailed;
                summary.bComplete = false;
                continue;
            }
            doc.allUpdate(false);
            doc.SetModifiedFlag(true);
            ++nLoaded;
            loadedIds.push_back(pRecord->nId);
        }
    }
    // The units come first: a record they would take beyond the float range is refused with a
    // line of its own, and the summary below counts it with those not loaded.
    summary.nAccelerograms += nLoaded;
    const int nRefused = defineMissingUnits(context, unitsToDefine);
    countRefused(nRefused, summary.nAccelerograms, summary);
    nLoaded -= nRefused;
    // Records added and then all refused leave the project as it was.
    if (nLoaded == 0)
        doc.SetModifiedFlag(bModifiedBefore);
    if (bFromSpectraImport) {
        // The spectra import gives no summary of its accelerograms, but one it could not read
        // is not passed over in silence.
        if (nFailed > 0)
            doc.flushMessage(formatStringId(kStrNotAllAccelsLoaded, strPath));
    } else if (nLoaded == 0) {
        // The summary goes to the Messages pane whether or not the frame has shown itself yet:
        // files named on the command line are read while the window is still hidden, and the
        // pane shows their lines when it first refreshes.
        doc.flushMessage(formatStringId(kStrFileLoadFailed, strPath));
    } else if (nFailed + nRefused == 0) {
        // Announced by a record that stayed: a command may still refuse the file's records (the
        // command line's scale factor), and then the file is not "added".
        const auto itKept = std::find_if(loadedIds.begin(), loadedIds.end(), [&doc](std::uint64_t nId) {
            return findRecordById(doc.pFirstRecord, nId) != nullptr;
        });
        if (itKept != loadedIds.end())
            announceAddedRecord(context, *findRecordById(doc.pFirstRecord, *itKept),
                                formatStringId(kStrAccelsAdded, strPath));
    } else {
        doc.flushMessage(formatStringId(kStrNotAllAccelsLoaded, strPath));
    }
    return true;
}

QString projectPathOfVmFile(const QString& strPath)
{
    if (strPath.endsWith(QLatin1String(".vm"), Qt::CaseInsensitive))
        return strPath.left(strPath.size() - 3) + QLatin1String(".trp");
    return strPath + QLatin1String(".trp");
}

} // namespace detail

VmImportSummary importVmSpectra(ImportContext& context, const QString& strPath, bool bFinish)
{
    CTremorDoc& doc = context.doc;
    CCoincidentFrequencyMethod::instance().reset();
    VmImportState state;
    pugi::xml_document xml;
    if (!loadVmDocument(doc, strPath, xml))
        state.summary.bComplete = false;
    const std::string version = vmVersion(xml);
    const pugi::xml_node project = xml.child("project");
    int nAccelsWithoutSpectra = 0;
    // Every element is checked before it is read; a damaged attribute makes the file count as
    // not wholly imported.
    auto checked = [&doc, &strPath, &state](const pugi::xml_node& node, const auto& known) {
        if (!checkVmAttributes(doc, strPath, node, known))
            state.summary.bComplete = false;
        return node;
    };
    try {
        if (isSetLayoutVersion(version)) {
            if (!checkVmSetAttributes(doc, strPath, project))
                state.summary.bComplete = false;
            for (const pugi::xml_node& set : project.children("set")) {
                const QString strSetName = vmText(set.attribute("name").as_string());
                std::vector<VmSpectrumEntry> entries;
                for (const pugi::xml_node& spectrum : set.child("spectrums").children("spectrum"))
                    entries.push_back(readSpectrumElement(checked(spectrum, kVmSpectrumAttributes)));
                addSpectrumRecords(context, strPath, strSetName, entries, state);
                for (const pugi::xml_node& accel : set.child("accels").children("accel")) {
                    const QString strAccelName = vmText(checked(accel, kVmAccelAttributes).attribute("name").as_string());
                    const pugi::xml_node calcSpectra = accel.child("calc_spectrums");
                    if (!strAccelName.isEmpty() && !calcSpectra)
                        ++nAccelsWithoutSpectra;
                    std::vector<VmSpectrumEntry> calcEntries;
                    for (const pugi::xml_node& spectrum : calcSpectra.children("spectrum"))
                        calcEntries.push_back(readSpectrumElement(checked(spectrum, kVmSpectrumAttributes)));
                    addSpectrumRecords(context, strPath, strAccelName, calcEntries, state);
                }
            }
        } else {
            // Sets of the set layout under a version this reader does not know are not read; a
            // damaged version must not make them vanish without a word.
            if (project.child("set")) {
                doc.flushMessage(formatStringId(kStrVmVersionUnknown, strPath, vmText(version.c_str())));
                state.summary.bComplete = false;
            }
            checked(project, kVmProjectAttributes);
            for (const pugi::xml_node& set : project.child("RS").children("set")) {
                const QString strSetName = vmText(checked(set, kVmSetAttributes).attribute("name").as_string());
                std::vector<VmSpectrumEntry> entries;
                for (const pugi::xml_node& specNode : set.children("spec"))
                    entries.push_back(readSpecElement(checked(specNode, kVmSpecAttributes)));
                addSpectrumRecords(context, strPath, strSetName, entries, state);
            }
        }
        countRefused(defineMissingUnits(context, state.unitsToDefine), state.summary.nSpectra, state.summary);
        state.heldAddedLines.writeKept(doc);
        if (bFinish || nAccelsWithoutSpectra >= 1)
            detail::importVmAccelerogramsFrom(context, xml, strPath, true, state.summary);
    } catch (const std::bad_alloc&) {
        state.summary.bComplete = false;
        showSevereReadError(context);
    }
    // The spectra read before exhausted memory stopped the import stay, and are announced.
    state.heldAddedLines.writeKept(doc);
    if (bFinish) {
        doc.allUpdate(true);
        doc.SetModifiedFlag(true);
    }
    if (CSettings::instance().removeVmAfterLoad() && version == "3" && state.summary.bComplete)
        removeImportedFile(doc, strPath);
    return state.summary;
}

bool importVmAccelerograms(ImportContext& context, const QString& strPath, bool bFromSpectraImport,
                           VmImportSummary* pSummary)
{
    VmImportSummary summary;
    const CRecord* pLastBefore = lastRecordOfChain(context.doc.pFirstRecord);
    pugi::xml_document xml;
    const bool bLoaded = loadVmDocument(context.doc, strPath, xml);
    if (!bLoaded)
        summary.bComplete = false;
    bool bRead = false;
    try {
        bRead = detail::importVmAccelerogramsFrom(context, xml, strPath, bFromSpectraImport, summary);
    } catch (const std::bad_alloc&) {
        summary.bComplete = false;
        showSevereReadError(context);
    }
    // A file the reader takes for another version says so when it was read for its
    // accelerograms alone: a damaged version would otherwise drop them without a word. Any other
    // file it could not take (one that cannot be opened, is no XML or is no VM file) adds
    // nothing, and says so too.
    if (!bRead && !bFromSpectraImport && lastRecordOfChain(context.doc.pFirstRecord) == pLastBefore) {
        summary.bComplete = false;
        if (xml.child("project").child("set"))
            context.doc.flushMessage(formatStringId(kStrVmVersionUnknown, strPath, vmText(vmVersion(xml).c_str())));
        context.doc.flushMessage(formatStringId(kStrFileLoadFailed, strPath));
    }
    if (pSummary != nullptr)
        *pSummary = summary;
    return bRead;
}

VmImportSummary importSpectraVmCommand(ImportContext& context, const QString& strPath, bool bHandedIn)
{
    CTremorDoc& doc = context.doc;
    if (bHandedIn)
        doc.strProjectPath = detail::projectPathOfVmFile(strPath);
    const VmImportSummary summary = importVmSpectra(context, strPath, false);
    if (doc.pMainFrame != nullptr)
        doc.allUpdate(true);
    if (bHandedIn)
        doc.SetModifiedFlag(false);
    else if (summary.nSpectra + summary.nAccelerograms > 0)
        doc.SetModifiedFlag(true);
    return summary;
}

VmImportSummary importAccelerogramsVmCommand(ImportContext& context, const QString& strPath, bool bHandedIn)
{
    CTremorDoc& doc = context.doc;
    if (bHandedIn)
        doc.strProjectPath = detail::projectPathOfVmFile(strPath);
    VmImportSummary summary;
    (void)importVmAccelerograms(context, strPath, false, &summary);
    if (bHandedIn)
        doc.SetModifiedFlag(false);
    return summary;
}
