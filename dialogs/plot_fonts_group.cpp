#include "dialogs/plot_fonts_group.h"

#include "core/string_resources.h"
#include "dialogs/settings_dialog_strings.h"
#include "plot/axis_font_scope.h"
#include "plot/curve_pen.h"
#include "ui/font_example_ctrl.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The font the dialog opens at: the face the plot draws the font with (a face the machine
// lacks is drawn in a substitute, which the dialog can show), its size in points, as the dialog
// sizes fonts, and its weight and slant.
QFont dialogFontOf(const LogFont& font)
{
    const QFont drawn = qFontOf(font);
    const QFontInfo info(drawn);
    QFont opened(info.family());
    opened.setPointSizeF(info.pointSizeF());
    opened.setWeight(drawn.weight());
    opened.setItalic(drawn.italic());
    return opened;
}

// The plot's fonts take no effects: the dialog offers no underline or strike-out.
void leaveOutFontEffects(QFontDialog& dialog)
{
    for (QCheckBox* pEffect : dialog.findChildren<QCheckBox*>()) {
        pEffect->hide();
        if (auto* pGroup = qobject_cast<QGroupBox*>(pEffect->parentWidget())) {
            // Its place stays: the sample beside it keeps the height it needs.
            QSizePolicy policy = pGroup->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            pGroup->setSizePolicy(policy);
            pGroup->hide();
        }
    }
}

std::optional<COLORREF> runColorDialog(COLORREF initial, QWidget* pParent)
{
    const QColor clr = QColorDialog::getColor(qColorOf(initial), pParent);
    if (!clr.isValid())
        return std::nullopt;
    return makeRgb(clr.red(), clr.green(), clr.blue());
}

// A group box with the sample above its two buttons.
QGroupBox* fontBox(unsigned nTitle, CFontExampleCtrl*& pExample, QPushButton*& pFont, QPushButton*& pColor,
                   QWidget* pParent)
{
    auto* pBox = new QGroupBox(loadString(nTitle), pParent);
    pExample = new CFontExampleCtrl(loadString(kStrFontExample), pBox);
    pFont = new QPushButton(loadString(kStrChangeFont), pBox);
    pColor = new QPushButton(loadString(kStrChangeColor), pBox);
    for (QPushButton* pButton : {pFont, pColor})
        pButton->setAutoDefault(false);
    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(pFont);
    pButtons->addWidget(pColor);
    auto* pLayout = new QVBoxLayout(pBox);
    pLayout->addWidget(pExample, 1);
    pLayout->addLayout(pButtons);
    return pBox;
}

} // namespace

std::optional<LogFont> pickFontInDialog(const LogFont& initial, QWidget* pParent)
{
    QFontDialog dialog(pParent);
    // Qt's own dialog, whose effects can be left out; scalable fonts only: the plot scales its
    // fonts with the output.
    dialog.setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
    dialog.setCurrentFont(dialogFontOf(initial));
    leaveOutFontEffects(dialog);
    // As the dialog shows it: its sizes are whole points.
    const QFont opened = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return logFontOf(dialog.selectedFont(), opened, initial);
}

LogFont logFontOf(const QFont& chosen, const QFont& opened, const LogFont& base)
{
    LogFont font = base;
    if (chosen.family() != opened.family())
        font.setFaceName(chosen.family());
    if (chosen.pointSizeF() != opened.pointSizeF()) {
        font.nHeight = -QFontInfo(chosen).pixelSize();
        font.nWidth = 0;
    }
    if (chosen.weight() != opened.weight())
        font.nWeight = chosen.weight();
    if (chosen.italic() != opened.italic())
        font.uItalic = chosen.italic() ? 1 : 0;
    return font;
}

CPlotFontsGroup::CPlotFontsGroup(QWidget* pParent)
    : QWidget(pParent), fnPickFont(pickFontInDialog), fnPickColor(runColorDialog)
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(fontBox(kStrLegendFontGroup, pLegendExample, pLegendFont, pLegendColor, this));
    pLayout->addWidget(fontBox(kStrAxisFontGroup, pAxisExample, pAxisFont, pAxisColor, this));
    connect(pLegendFont, &QPushButton::clicked, this, [this] { OnLegendFont(); });
    connect(pAxisFont, &QPushButton::clicked, this, [this] { OnAxisFont(); });
    connect(pLegendColor, &QPushButton::clicked, this, [this] { OnLegendColor(); });
    connect(pAxisColor, &QPushButton::clicked, this, [this] { OnAxisColor(); });
}

void CPlotFontsGroup::setParams(const CPlotFontParams& fonts)
{
    fontParams = fonts;
    showParams();
}

void CPlotFontsGroup::setPickers(FontPicker fontPicker, ColorPicker colorPicker)
{
    fnPickFont = std::move(fontPicker);
    fnPickColor = std::move(colorPicker);
}

void CPlotFontsGroup::OnLegendFont()
{
    runPicker(fontParams.legendFont, fnPickFont);
}

void CPlotFontsGroup::OnAxisFont()
{
    runPicker(fontParams.axisFont, fnPickFont);
}

void CPlotFontsGroup::OnLegendColor()
{
    runPicker(fontParams.clrLegend, fnPickColor);
}

void CPlotFontsGroup::OnAxisColor()
{
    runPicker(fontParams.clrAxis, fnPickColor);
}

template <typename Value, typename Picker>
void CPlotFontsGroup::runPicker(Value& value, const Picker& fnPick)
{
    if (bPicking || !fnPick)
        return;
    bPicking = true;
    const std::optional<Value> chosen = fnPick(value, window());
    bPicking = false;
    if (chosen)
        value = *chosen;
    showParams();
}

void CPlotFontsGroup::showParams()
{
    pLegendExample->setFont(qFontOf(fontParams.legendFont));
    pLegendExample->setTextColor(fontParams.clrLegend);
    pAxisExample->setFont(qFontOf(fontParams.axisFont));
    pAxisExample->setTextColor(fontParams.clrAxis);
}
