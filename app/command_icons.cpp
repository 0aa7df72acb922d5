/*
 * Paints toolbar icons at run time. A fixed table maps command ids to a short text and a tile
 * colour, and drawTile paints one 24-pixel tile from such a mark. commandIcon builds a normal and
 * a greyed disabled picture for an id found in the table.
 */
#include "app/command_icons.h"

#include "commands/command_ids.h"

#include <QPainter>
#include <QPixmap>

#include <unordered_map>

namespace {

struct IconMark
{
    const char* szText;
    QColor clrTile;
};

constexpr int kSize = 24;

// The map is built on the first call and kept; the colour locals only feed that first
// initialisation. All commands of one toolbar share one tile colour.
const std::unordered_map<unsigned, IconMark>& iconMarks()
{
    const QColor clrFile(70, 110, 170);
    const QColor clrRecords(80, 140, 90);
    const QColor clrPlot(150, 90, 160);
    const QColor clrSpectrum(190, 110, 50);
    const QColor clrPages(100, 100, 100);
    const QColor clrQuantity(40, 140, 150);
    static const std::unordered_map<unsigned, IconMark> marks = {
        {cmd::kNew, {"N", clrFile}},
        {cmd::kOpenProject, {"O", clrFile}},
        {cmd::kAddProject, {"+P", clrFile}},
        {cmd::kSave, {"S", clrFile}},
        {cmd::kCreateReport, {"R", clrFile}},
        {cmd::kImportSpectrum, {"IS", clrFile}},
        {cmd::kSpectrumFromAccelerogram, {"IA", clrFile}},
        {cmd::kPaste, {"V", clrFile}},
        {cmd::kSettings, {"\u2699", clrFile}},
        {cmd::kAbout, {"?", clrFile}},
        {cmd::kMoveUpFolders, {"\u2261", clrRecords}},
        {cmd::kFilterRecords, {"F", clrRecords}},
        {cmd::kHideAllRecords, {"H", clrRecords}},
        {cmd::kPreviousRecord, {"\u25b2", clrRecords}},
        {cmd::kNextRecord, {"\u25bc", clrRecords}},
        {cmd::kMoveRecordsUp, {"\u2191", clrRecords}},
        {cmd::kMoveRecordsDown, {"\u2193", clrRecords}},
        {cmd::kZoomIn, {"\u2295", clrPlot}},
        {cmd::kPan, {"\u2725", clrPlot}},
        {cmd::kRollback, {"\u21b6", clrPlot}},
        {cmd::kAutoZoom, {"A", clrPlot}},
        {cmd::kShowLegend, {"L", clrPlot}},
        {cmd::kMoveLegend, {"L\u2197", clrPlot}},
        {cmd::kLogScaleX, {"lgX", clrPlot}},
        {cmd::kLogScaleY, {"lgY", clrPlot}},
        {cmd::kScaling, {"\u00d7k", clrSpectrum}},
        {cmd::kEnvelope, {"En", clrSpectrum}},
        {cmd::kAverage, {"Av", clrSpectrum}},
        {cmd::kChangeFrequencySet, {"Fr", clrSpectrum}},
        {cmd::kCommonFrequencySet, {"CF", clrSpectrum}},
        {cmd::kPeakBroadening, {"PB", clrSpectrum}},
        {cmd::kFrequencyDependentDamping, {"RG", clrSpectrum}},
        {cmd::kReduceSpectrumPoints, {"RP", clrSpectrum}},
        {cmd::kPreviousPage, {"\u25c0", clrPages}},
        {cmd::kNextPage, {"\u25b6", clrPages}},
        {cmd::kNewPage, {"+", clrPages}},
        {cmd::kPlotAcceleration, {"a", clrQuantity}},
        {cmd::kPlotVelocity, {"v", clrQuantity}},
        {cmd::kPlotDisplacement, {"d", clrQuantity}},
        {cmd::kShowActiveSpectra, {"RS", clrQuantity}},
        {cmd::kShowActiveTimeSeries, {"TH", clrQuantity}},
    };
    return marks;
}

QPixmap drawTile(const IconMark& mark, bool bDisabled)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A disabled tile is grey with near-white text whatever its own colour, so every disabled
    // button looks alike.
    const QColor clrTile = bDisabled ? QColor(190, 190, 190) : mark.clrTile;
    painter.setPen(clrTile.darker(140));
    painter.setBrush(clrTile);
    // The 1.5-pixel inset keeps the outline and its antialiased edge inside the 24-pixel square.
    painter.drawRoundedRect(QRectF(1.5, 1.5, kSize - 3, kSize - 3), 4, 4);
    const QString strText = QString::fromUtf8(mark.szText);
    QFont font = painter.font();
    font.setBold(true);
    // Longer marks get smaller type, counted in UTF-16 units: "lgX" is drawn at 8 px, "Av" and the
    // two-unit "L" mark at 10 px, and "N" or any single symbol at 13 px.
    font.setPixelSize(strText.size() > 2 ? 8 : (strText.size() > 1 ? 10 : 13));
    painter.setFont(font);
    painter.setPen(bDisabled ? QColor(240, 240, 240) : Qt::white);
    painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, strText);
    return pixmap;
}

} // namespace

QIcon commandIcon(unsigned nId)
{
    // An id absent from the table gives a null icon.
    const auto it = iconMarks().find(nId);
    if (it == iconMarks().end())
        return QIcon();
    QIcon icon;
    // Supplying the Disabled pixmap explicitly replaces Qt's own dimming of the normal pixmap with
    // the grey tile.
    icon.addPixmap(drawTile(it->second, false), QIcon::Normal);
    icon.addPixmap(drawTile(it->second, true), QIcon::Disabled);
    return icon;
}
