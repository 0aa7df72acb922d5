#include "app/command_icons.h"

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

const std::unordered_map<unsigned, IconMark>& iconMarks()
{
    const QColor clrFile(70, 110, 170);
    const QColor clrRecords(80, 140, 90);
    const QColor clrPlot(150, 90, 160);
    const QColor clrSpectrum(190, 110, 50);
    const QColor clrPages(100, 100, 100);
    const QColor clrQuantity(40, 140, 150);
    static const std::unordered_map<unsigned, IconMark> marks = {
        {57600, {"N", clrFile}},      {32785, {"O", clrFile}},      {32832, {"+P", clrFile}},
        {57603, {"S", clrFile}},      {32979, {"R", clrFile}},      {57601, {"IS", clrFile}},
        {32786, {"IA", clrFile}},     {57637, {"V", clrFile}},      {33048, {"\u2699", clrFile}},
        {57664, {"?", clrFile}},      {32825, {"\u2261", clrRecords}}, {32822, {"F", clrRecords}},
        {32821, {"H", clrRecords}},   {32824, {"\u25b2", clrRecords}}, {32823, {"\u25bc", clrRecords}},
        {32888, {"\u2191", clrRecords}}, {32889, {"\u2193", clrRecords}}, {32798, {"\u2295", clrPlot}},
        {32799, {"\u2725", clrPlot}}, {32801, {"\u21b6", clrPlot}}, {32780, {"A", clrPlot}},
        {32927, {"L", clrPlot}},      {33013, {"L\u2197", clrPlot}}, {32790, {"lgX", clrPlot}},
        {32792, {"lgY", clrPlot}},    {32788, {"\u00d7k", clrSpectrum}}, {32793, {"En", clrSpectrum}},
        {32815, {"Av", clrSpectrum}}, {32810, {"Fr", clrSpectrum}}, {32813, {"CF", clrSpectrum}},
        {32817, {"PB", clrSpectrum}}, {32854, {"RG", clrSpectrum}}, {32819, {"RP", clrSpectrum}},
        {32835, {"\u25c0", clrPages}}, {32834, {"\u25b6", clrPages}}, {33049, {"+", clrPages}},
        {32860, {"a", clrQuantity}},  {32861, {"v", clrQuantity}},  {32862, {"d", clrQuantity}},
        {32942, {"RS", clrQuantity}}, {32943, {"TH", clrQuantity}},
    };
    return marks;
}

QPixmap drawTile(const IconMark& mark, bool bDisabled)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor clrTile = bDisabled ? QColor(190, 190, 190) : mark.clrTile;
    painter.setPen(clrTile.darker(140));
    painter.setBrush(clrTile);
    painter.drawRoundedRect(QRectF(1.5, 1.5, kSize - 3, kSize - 3), 4, 4);
    const QString strText = QString::fromUtf8(mark.szText);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(strText.size() > 2 ? 8 : (strText.size() > 1 ? 10 : 13));
    painter.setFont(font);
    painter.setPen(bDisabled ? QColor(240, 240, 240) : Qt::white);
    painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, strText);
    return pixmap;
}

} // namespace

QIcon commandIcon(unsigned nId)
{
    const auto it = iconMarks().find(nId);
    if (it == iconMarks().end())
        return QIcon();
    QIcon icon;
    icon.addPixmap(drawTile(it->second, false), QIcon::Normal);
    icon.addPixmap(drawTile(it->second, true), QIcon::Disabled);
    return icon;
}
