#include "io/plot_template_format.h"
#include "io/atomic_save.h"

#include "core/file_helpers.h"
#include "core/string_resources.h"
#include "io/binary_reader.h"
#include "io/binary_writer.h"
#include "io/curve_style_read.h"
#include "io/project_file_strings.h"
#include "io/project_io_strings.h"
#include "io/xml_byte_writer.h"
#include "io/xml_value_text.h"
#include "platform/regular_file.h"

#include <QFile>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <memory>
#include <string>

namespace {

// File versions that added parts of the block.
constexpr int kFirstVersionWithBlock = 10;
constexpr int kFirstVersionWithComments = 13;
constexpr int kFirstVersionWithAxes = 14;

// Smallest stored template: name length, enable, item count.
constexpr qsizetype kMinTemplateBytes = 12;
// Smallest stored item: seven int32 of pen and marker.
constexpr qsizetype kMinItemBytes = 28;

void writeFlag(CBinaryWriter& writer, bool bFlag)
{
    writer.writeInt32(bFlag ? 1 : 0);
}

void writeItemBinary(CBinaryWriter& writer, const CPlotTemplateItem& item)
{
    writer.writeInt32(item.pen.style);
    writer.writeInt32(item.pen.width);
    writer.writeUInt32(item.pen.colour);
    writer.writeInt32(item.marker.style);
    writer.writeInt32(item.marker.size);
    writer.writeUInt32(item.marker.borderColour);
    writer.writeUInt32(item.marker.backgroundColour);
    writeFlag(writer, item.bCommentEnable);
    if (item.bCommentEnable)
        writer.writeUtf16String(item.strComment);
}

// What of a template lay outside what the program uses: the line widths and marker sizes of
// its items ("item 1: line width 2000000000 (...)" each), then axis limits that are no finite
// number.
class CTemplateStyleNotes {
public:
    // pFirstDamage, when given, is set to the kind of an XML reader's first damage when that is
    // a value the notes tell of.
    explicit CTemplateStyleNotes(TemplateDamage* pFirstDamageKind = nullptr) : pFirstDamage(pFirstDamageKind) {}
    void setItem(int nItem) { nCurrentItem = nItem; }
    // A value the notes tell of marks the damage of an XML element.
    void markDamaged(xmltext::CheckedValues& values, const pugi::xml_node& element, TemplateDamage kind)
    {
        if (!values.damaged() && pFirstDamage != nullptr)
            *pFirstDamage = kind;
        values.markDamaged(element);
    }
    // The value to hold; a stored one outside the range is noted.
    int take(const CurveStyleValueRead& read)
    {
        if (!read.strNote.isEmpty())
            notes.append(loadString(kStrNoteOfTemplateItem).arg(QString::number(nCurrentItem), read.strNote));
        return read.nValue;
    }
    // The template's axes were left out for a limit that is no finite number.
    void noteAxesLeftOut() { notes.append(loadString(kStrNoteTemplateAxisLimitNotFinite)); }
    bool isEmpty() const { return notes.isEmpty(); }
    // The WARNING line that names the template and its notes.
    QString warning(const QString& strTemplate) const
    {
        return loadString(kStrTemplateOutOfRange).arg(strTemplate, notes.join(QStringLiteral("; ")));
    }

private:
    QStringList notes;
    int nCurrentItem = 0;
    TemplateDamage* pFirstDamage = nullptr;
};

// The limits of a template's axes in the order of the XML form, with their element names.
constexpr const char* kTemplateLimitNames[] = {"minimum_x", "maximum_x", "minimum_y", "maximum_y"};

// The index (in kTemplateLimitNames) of the first limit of the axes that is no finite number
// (NaN, an infinity, or in the XML form a number beyond the float range), -1 when every one is
// finite. No template holds such a limit: applied, it would give the plot half a range or none.
int templateLimitNotFinite(const CPlotTemplateAxes& axes)
{
    const float limits[] = {axes.minX, axes.maxX, axes.minY, axes.maxY};
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(limits[i]))
            return i;
    return -1;
}

bool readItemBinary(CBinaryReader& reader, int nVersion, CPlotTemplateItem& item, CTemplateStyleNotes& notes)
{
    qint32 nPenStyle = 0, nPenWidth = 0, nMarkerStyle = 0, nMarkerSize = 0;
    quint32 uPenColour = 0, uBorder = 0, uBackground = 0;
    if (!reader.readInt32(nPenStyle) || !reader.readInt32(nPenWidth) || !reader.readUInt32(uPenColour) ||
        !reader.readInt32(nMarkerStyle) || !reader.readInt32(nMarkerSize) || !reader.readUInt32(uBorder) ||
        !reader.readUInt32(uBackground))
        return false;
    item.pen = {uPenColour, notes.take(lineWidthRead(nPenWidth)), nPenStyle};
    item.marker = {nMarkerStyle, notes.take(markerSizeRead(nMarkerSize)), uBorder, uBackground};
    if (nVersion < kFirstVersionWithComments)
        return true;
    qint32 nCommentFlag = 0;
    if (!reader.readInt32(nCommentFlag))
        return false;
    if (nCommentFlag == 1) {
        item.bCommentEnable = true;
        return reader.readUtf16String(item.strComment, kMaxPlotTemplateTextLength);
    }
    return true;
}

// "%.9g" in the "C" locale.
std::string floatText(float fValue)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, fValue, std::chars_format::general, 9);
    return std::string(buffer, result.ptr);
}

// A text of the file as a string; bytes that are no UTF-8 (the parser passes them on
// unchecked) would turn into replacement characters without a trace, and mark damage instead.
QString checkedText(const char* szText, const pugi::xml_node& node, xmltext::CheckedValues& values)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString strText = decoder(QByteArrayView(szText));
    if (decoder.hasError())
        values.markDamaged(node);
    return strText;
}

QString checkedTextOf(const pugi::xml_node& node, xmltext::CheckedValues& values)
{
    return checkedText(node.text().get(), node, values);
}

void setText(pugi::xml_node parent, const char* szName, const QString& strText)
{
    parent.append_child(szName).text().set(strText.toUtf8().constData());
}

void setBoolText(pugi::xml_node parent, const char* szName, bool bValue)
{
    parent.append_child(szName).text().set(bValue ? "true" : "false");
}

void setFloatText(pugi::xml_node parent, const char* szName, float fValue)
{
    parent.append_child(szName).text().set(floatText(fValue).c_str());
}

void setTemplateColour(pugi::xml_node element, const char* szName, COLORREF clr)
{
    element.append_attribute(szName).set_value(colorToString(clr).toLatin1().constData());
}

// A line width or marker size: one outside the range the program uses is brought into range,
// noted and, when the file holds it, damage; a missing one reads as the nearest in range,
// as quietly as any missing value reads.
int templateStyleAttribute(const pugi::xml_node& element, const char* szName, CurveStyleValueRead (*inRange)(long long),
                           xmltext::CheckedValues& values, CTemplateStyleNotes& notes)
{
    xmltext::CheckedValues value(xmltext::NumberBlanks::LayoutAround);
    const int nStored = value.intAttribute(element, szName);
    if (value.damaged()) {
        values.markDamaged(element);
        return inRange(nStored).nValue;
    }
    const CurveStyleValueRead read = inRange(nStored);
    if (read.strNote.isEmpty() || !element.attribute(szName))
        return read.nValue;
    notes.markDamaged(values, element, TemplateDamage::StyleOutOfRange);
    return notes.take(read);
}

CPlotTemplateItem readItemXml(const pugi::xml_node& itemElement, xmltext::CheckedValues& values,
                              CTemplateStyleNotes& notes)
{
    CPlotTemplateItem item;
    values.expectChildren(itemElement, {"pen", "marker", "comment"});
    const pugi::xml_node pen = itemElement.child("pen");
    values.expectAttributes(pen, {"style", "width", "color"});
    item.pen.style = values.intAttribute(pen, "style");
    item.pen.width = templateStyleAttribute(pen, "width", lineWidthRead, values, notes);
    item.pen.colour = values.colourAttribute(pen, "color");
    const pugi::xml_node marker = itemElement.child("marker");
    values.expectAttributes(marker, {"style", "size", "border_color", "background_color"});
    item.marker.style = values.intAttribute(marker, "style");
    item.marker.size = templateStyleAttribute(marker, "size", markerSizeRead, values, notes);
    item.marker.borderColour = values.colourAttribute(marker, "border_color");
    item.marker.backgroundColour = values.colourAttribute(marker, "background_color");
    const pugi::xml_node comment = itemElement.child("comment");
    values.expectAttributes(comment, {"enable"});
    values.expectChildren(comment, {"text"});
    item.bCommentEnable = values.attributeBool(comment, "enable");
    if (item.bCommentEnable)
        item.strComment = checkedTextOf(comment.child("text"), values);
    return item;
}

void setError(QString* pstrError, unsigned nId, const QString& strPath)
{
    if (pstrError != nullptr)
        *pstrError = loadString(nId).arg(strPath);
}

} // namespace

void writePlotTemplateBinary(CBinaryWriter& writer, const CPlotTemplate& plotTemplate)
{
    writer.writeAnsiString(plotTemplate.name());
    writeFlag(writer, plotTemplate.isEnabled());
    writer.writeInt32(plotTemplate.itemCount());
    for (const CPlotTemplateItem& item : plotTemplate.items)
        writeItemBinary(writer, item);
    writeFlag(writer, plotTemplate.bHasPageTitles);
    if (plotTemplate.bHasPageTitles) {
        writer.writeUtf16String(plotTemplate.pageTitlesValue.strGraphicTitle);
        writer.writeUtf16String(plotTemplate.pageTitlesValue.strTableTitle);
        writer.writeUtf16String(plotTemplate.pageTitlesValue.strDescription);
    }
    writeFlag(writer, plotTemplate.bHasAxes);
    if (plotTemplate.bHasAxes) {
        const CPlotTemplateAxes& axes = plotTemplate.axesValue;
        writeFlag(writer, axes.logX);
        writeFlag(writer, axes.logY);
        writer.writeFloat(axes.minX);
        writer.writeFloat(axes.maxX);
        writer.writeFloat(axes.minY);
        writer.writeFloat(axes.maxY);
        writer.writeUtf16String(axes.captionX);
        writer.writeUtf16String(axes.captionY);
    }
}

void writePlotTemplateBlock(CBinaryWriter& writer, const CPlotTemplateList& list)
{
    writer.writeInt32(list.count());
    for (const auto& spTemplate : list.all())
        writePlotTemplateBinary(writer, *spTemplate);
}

bool readPlotTemplateBinary(CBinaryReader& reader, int nVersion, CPlotTemplate& target, QString* pstrWarning)
{
    CPlotTemplate read;
    qint32 nEnable = 0;
    qint32 nItemCount = 0;
    if (!reader.readAnsiString(read.strName, kMaxPlotTemplateTextLength) || !reader.readInt32(nEnable) ||
        !reader.readCount(nItemCount, kMaxPlotTemplateItems, kMinItemBytes))
        return false;
    read.bEnable = nEnable == 1;
    read.items.resize(static_cast<std::size_t>(nItemCount));
    CTemplateStyleNotes notes;
    int nItem = 0;
    for (CPlotTemplateItem& item : read.items) {
        notes.setItem(++nItem);
        if (!readItemBinary(reader, nVersion, item, notes))
            return false;
    }
    if (nVersion >= kFirstVersionWithComments) {
        qint32 nTitlesFlag = 0;
        if (!reader.readInt32(nTitlesFlag))
            return false;
        if (nTitlesFlag == 1) {
            CPageTitles titles;
            if (!reader.readUtf16String(titles.strGraphicTitle, kMaxPlotTemplateTextLength) ||
                !reader.readUtf16String(titles.strTableTitle, kMaxPlotTemplateTextLength) ||
                !reader.readUtf16String(titles.strDescription, kMaxPlotTemplateTextLength))
                return false;
            read.setPageTitles(titles);
        }
    }
    if (nVersion >= kFirstVersionWithAxes) {
        qint32 nAxesFlag = 0;
        if (!reader.readInt32(nAxesFlag))
            return false;
        if (nAxesFlag == 1) {
            CPlotTemplateAxes axes;
            qint32 nLogX = 0, nLogY = 0;
            if (!reader.readInt32(nLogX) || !reader.readInt32(nLogY) || !reader.readFloat(axes.minX) ||
                !reader.readFloat(axes.maxX) || !reader.readFloat(axes.minY) || !reader.readFloat(axes.maxY) ||
                !reader.readUtf16String(axes.captionX, kMaxPlotTemplateTextLength) ||
                !reader.readUtf16String(axes.captionY, kMaxPlotTemplateTextLength))
                return false;
            axes.logX = nLogX > 0;
            axes.logY = nLogY > 0;
            // Axes with a limit that is no finite number are left out: the template reads as one
            // without axes, and applying it leaves the plot's axes as they are.
            if (templateLimitNotFinite(axes) >= 0)
                notes.noteAxesLeftOut();
            else
                read.setAxes(axes);
        }
    }
    if (pstrWarning != nullptr)
        *pstrWarning = notes.isEmpty() ? QString() : notes.warning(read.strName);
    target = std::move(read);
    return true;
}

bool readPlotTemplateBlock(CBinaryReader& reader, int nVersion, CPlotTemplateList& list, QStringList* pWarnings)
{
    list.clear();
    if (nVersion < kFirstVersionWithBlock)
        return true;
    qint32 nCount = 0;
    if (!reader.readCount(nCount, kMaxPlotTemplates, kMinTemplateBytes))
        return false;
    for (qint32 i = 0; i < nCount; ++i) {
        auto spTemplate = std::make_shared<CPlotTemplate>();
        QString strWarning;
        if (!readPlotTemplateBinary(reader, nVersion, *spTemplate, &strWarning))
            return false;
        if (!strWarning.isEmpty() && pWarnings != nullptr)
            pWarnings->append(strWarning);
        list.append(std::move(spTemplate));
    }
    return true;
}

void writePlotTemplateXml(pugi::xml_node templatesElement, const CPlotTemplate& plotTemplate)
{
    pugi::xml_node element = templatesElement.append_child("template");
    element.append_attribute("name").set_value(plotTemplate.name().toUtf8().constData());
    element.append_attribute("enable").set_value(plotTemplate.isEnabled() ? "true" : "false");

    pugi::xml_node items = element.append_child("items");
    for (const CPlotTemplateItem& item : plotTemplate.items) {
        pugi::xml_node itemElement = items.append_child("item");
        pugi::xml_node pen = itemElement.append_child("pen");
        pen.append_attribute("style").set_value(item.pen.style);
        pen.append_attribute("width").set_value(item.pen.width);
        setTemplateColour(pen, "color", item.pen.colour);
        pugi::xml_node marker = itemElement.append_child("marker");
        marker.append_attribute("style").set_value(item.marker.style);
        marker.append_attribute("size").set_value(item.marker.size);
        setTemplateColour(marker, "border_color", item.marker.borderColour);
        setTemplateColour(marker, "background_color", item.marker.backgroundColour);
        pugi::xml_node comment = itemElement.append_child("comment");
        comment.append_attribute("enable").set_value(item.bCommentEnable ? "true" : "false");
        setText(comment, "text", item.strComment);
    }

    pugi::xml_node page = element.append_child("description_of_page");
    page.append_attribute("enable").set_value(plotTemplate.bHasPageTitles ? "true" : "false");
    setText(page, "page_comment_graphic", plotTemplate.pageTitlesValue.strGraphicTitle);
    setText(page, "page_comment_table", plotTemplate.pageTitlesValue.strTableTitle);
    setText(page, "page_description", plotTemplate.pageTitlesValue.strDescription);

    const CPlotTemplateAxes& axes = plotTemplate.axesValue;
    pugi::xml_node axesElement = element.append_child("axises_description");
    axesElement.append_attribute("enable").set_value(plotTemplate.bHasAxes ? "true" : "false");
    setBoolText(axesElement, "logarithmic_x", axes.logX);
    setBoolText(axesElement, "logarithmic_y", axes.logY);
    setFloatText(axesElement, "minimum_x", axes.minX);
    setFloatText(axesElement, "maximum_x", axes.maxX);
    setFloatText(axesElement, "minimum_y", axes.minY);
    setFloatText(axesElement, "maximum_y", axes.maxY);
    setText(axesElement, "caption_x", axes.captionX);
    setText(axesElement, "caption_y", axes.captionY);
}

void writePlotTemplatesXml(pugi::xml_node parent, const CPlotTemplateList& list)
{
    pugi::xml_node templates = parent.append_child("templates");
    for (const auto& spTemplate : list.all())
        writePlotTemplateXml(templates, *spTemplate);
}

CPlotTemplate readPlotTemplateXml(const pugi::xml_node& templateElement, xmltext::CheckedValues& values,
                                  QStringList* pWarnings, TemplateDamage* pFirstDamage)
{
    CPlotTemplate read;
    values.expectAttributes(templateElement, {"name", "enable"});
    values.expectChildren(templateElement, {"items", "description_of_page", "axises_description"});
    values.expectChildren(templateElement.child("items"), {"item"});
    read.strName = checkedText(templateElement.attribute("name").value(), templateElement, values);
    read.bEnable = values.attributeBool(templateElement, "enable");
    CTemplateStyleNotes notes(pFirstDamage);
    int nItem = 0;
    for (const pugi::xml_node& item : templateElement.child("items").children("item")) {
        notes.setItem(++nItem);
        read.items.push_back(readItemXml(item, values, notes));
    }

    const pugi::xml_node page = templateElement.child("description_of_page");
    values.expectAttributes(page, {"enable"});
    values.expectChildren(page, {"page_comment_graphic", "page_comment_table", "page_description"});
    read.bHasPageTitles = values.attributeBool(page, "enable");
    if (read.bHasPageTitles) {
        read.pageTitlesValue.strGraphicTitle = checkedTextOf(page.child("page_comment_graphic"), values);
        read.pageTitlesValue.strTableTitle = checkedTextOf(page.child("page_comment_table"), values);
        QString strDescription = checkedTextOf(page.child("page_description"), values);
        // The parser turns every line end into a line feed; the program's texts end lines
        // with a carriage return and line feed.
        if (!strDescription.isEmpty())
            strDescription.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        read.pageTitlesValue.strDescription = strDescription;
    }

    const pugi::xml_node axesElement = templateElement.child("axises_description");
    values.expectAttributes(axesElement, {"enable"});
    values.expectChildren(axesElement, {"logarithmic_x", "logarithmic_y", "minimum_x", "maximum_x", "minimum_y",
                                        "maximum_y", "caption_x", "caption_y"});
    read.bHasAxes = values.attributeBool(axesElement, "enable");
    // The axes are checked whether in force or not: the writer writes them either way.
    CPlotTemplateAxes axes;
    axes.logX = values.childBool(axesElement, "logarithmic_x");
    axes.logY = values.childBool(axesElement, "logarithmic_y");
    axes.minX = values.childFloat(axesElement, kTemplateLimitNames[0]);
    axes.maxX = values.childFloat(axesElement, kTemplateLimitNames[1]);
    axes.minY = values.childFloat(axesElement, kTemplateLimitNames[2]);
    axes.maxY = values.childFloat(axesElement, kTemplateLimitNames[3]);
    axes.captionX = checkedTextOf(axesElement.child("caption_x"), values);
    axes.captionY = checkedTextOf(axesElement.child("caption_y"), values);
    if (read.bHasAxes) {
        // Axes in force with a limit that is no finite number ("nan", "inf", "1e39") are left
        // out, as in the binary form, and the file is damaged at that limit. Limits of axes not
        // in force are never held.
        if (const int nLimit = templateLimitNotFinite(axes); nLimit >= 0) {
            notes.markDamaged(values, axesElement.child(kTemplateLimitNames[nLimit]),
                              TemplateDamage::AxisLimitNotFinite);
            notes.noteAxesLeftOut();
            read.bHasAxes = false;
        } else {
            read.axesValue = axes;
        }
    }
    if (!notes.isEmpty() && pWarnings != nullptr)
        pWarnings->append(notes.warning(read.strName));
    return read;
}

CPlotTemplate readPlotTemplateXml(const pugi::xml_node& templateElement)
{
    xmltext::CheckedValues values(xmltext::NumberBlanks::LayoutAround);
    return readPlotTemplateXml(templateElement, values, nullptr, nullptr);
}

bool readPlotTemplatesXml(const pugi::xml_node& parent, CPlotTemplateList& list, std::ptrdiff_t* pnDamageOffset,
                          QStringList* pWarnings, TemplateDamage* pFirstDamage)
{
    list.clear();
    if (pFirstDamage != nullptr)
        *pFirstDamage = TemplateDamage::Unreadable;
    // Another writer's or a hand edit's layout and number forms read as the program's own.
    xmltext::CheckedValues values(xmltext::NumberBlanks::LayoutAround);
    values.expectChildren(parent.child("templates"), {"template"});
    for (const pugi::xml_node& element : parent.child("templates").children("template"))
        list.append(
            std::make_shared<CPlotTemplate>(readPlotTemplateXml(element, values, pWarnings, pFirstDamage)));
    if (pnDamageOffset != nullptr)
        *pnDamageOffset = values.damageOffset();
    return !values.damaged();
}

bool savePlotTemplateFile(const QString& strPath, const CPlotTemplateList& list, QString* pstrError)
{
    pugi::xml_document document;
    writePlotTemplatesXml(document, list);
    QByteArray bytes;
    CXmlByteWriter output(bytes);
    document.save(output, "\t", pugi::format_default, pugi::encoding_utf8);

    if (saveFileAtomically(strPath, bytes) != SaveOutcome::Saved) {
        setError(pstrError, kStrTemplateFileNotWritten, strPath);
        return false;
    }
    return true;
}

bool loadPlotTemplateFile(const QString& strPath, CPlotTemplateList& list, QString* pstrError)
{
    QFile file(strPath);
    if (!openRegularFile(file)) {
        setError(pstrError, kStrTemplateFileNotOpened, strPath);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(pstrError, kStrTemplateFileNotOpened, strPath);
        return false;
    }

    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        if (pstrError != nullptr)
            *pstrError = loadString(kStrTemplateFileNotXml).arg(strPath, QString::number(static_cast<qint64>(result.offset)));
        return false;
    }
    if (std::string(document.document_element().name()) != "templates") {
        setError(pstrError, kStrTemplateFileWrongRoot, strPath);
        return false;
    }

    // A value that cannot be read or an attribute name the writer never writes marks a damaged
    // file: refused, at the place of the damage.
    CPlotTemplateList read;
    std::ptrdiff_t nDamageOffset = -1;
    TemplateDamage firstDamage = TemplateDamage::Unreadable;
    if (!readPlotTemplatesXml(document, read, &nDamageOffset, nullptr, &firstDamage)) {
        // A line width or marker size outside the range the program uses, or an axis limit
        // that is no finite number, is named as such when it is the damage the offset points
        // at. A file is taken whole or not at all, so such a template is not read without its
        // axes as in a project, where a WARNING line tells of it.
        const unsigned nId = firstDamage == TemplateDamage::StyleOutOfRange      ? kStrTemplateFileStyleOutOfRange
                             : firstDamage == TemplateDamage::AxisLimitNotFinite ? kStrTemplateFileAxisLimitNotFinite
                                                                                 : kStrTemplateFileValueUnreadable;
        if (pstrError != nullptr)
            *pstrError = loadString(nId).arg(strPath, QString::number(static_cast<qint64>(nDamageOffset)));
        return false;
    }
    list.replaceWith(read);
    return true;
}
