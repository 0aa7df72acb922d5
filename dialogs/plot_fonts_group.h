#pragma once
// The fonts and text colours of the plot legend and the plot axes, as the settings dialog and
// the fonts form edit them: per group a sample in the font and colour, "Change..." (the font
// dialog) and "Color..." (the colour dialog). The pickers run modally on the user-interface
// thread, one at a time; a cancelled picker changes nothing.
#include "commands/settings_commands.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <optional>

class CFontExampleCtrl;
class QPushButton;

// The desktop's font dialog on a font: it opens at the font (the face the plot draws it with,
// its size in whole points, its weight and slant) and offers no effects. Empty after Cancel.
std::optional<LogFont> pickFontInDialog(const LogFont& initial, QWidget* pParent);

// The font chosen in the font dialog that opened at `opened`, as a logical font: base with
// only what the user changed in the dialog. A new face is taken by name, a new size as a
// character height in pixels (a negative height, the width then follows the height), a new
// weight or slant as chosen; what stayed as the dialog opened keeps base's value exactly, so
// that an unchanged OK gives base whole. Underline and strike-out stay those of base: the
// plot's fonts take no effects.
LogFont logFontOf(const QFont& chosen, const QFont& opened, const LogFont& base);

class CPlotFontsGroup : public QWidget {
    Q_OBJECT
public:
    // Empty when the picker was cancelled.
    using FontPicker = std::function<std::optional<LogFont>(const LogFont& initial, QWidget* pParent)>;
    using ColorPicker = std::function<std::optional<COLORREF>(COLORREF initial, QWidget* pParent)>;

    explicit CPlotFontsGroup(QWidget* pParent = nullptr);

    void setParams(const CPlotFontParams& fonts);
    const CPlotFontParams& params() const { return fontParams; }

    // The desktop's font and colour dialogs unless a test gives its own.
    void setPickers(FontPicker fontPicker, ColorPicker colorPicker);

    void OnLegendFont();
    void OnAxisFont();
    void OnLegendColor();
    void OnAxisColor();

    CFontExampleCtrl* legendExample() const { return pLegendExample; }
    CFontExampleCtrl* axisExample() const { return pAxisExample; }
    QPushButton* legendFontButton() const { return pLegendFont; }
    QPushButton* axisFontButton() const { return pAxisFont; }
    QPushButton* legendColorButton() const { return pLegendColor; }
    QPushButton* axisColorButton() const { return pAxisColor; }

private:
    // Opens the picker on value unless one is open already; a cancelled picker leaves value.
    template <typename Value, typename Picker>
    void runPicker(Value& value, const Picker& fnPick);
    void showParams();

    CPlotFontParams fontParams;
    FontPicker fnPickFont;
    ColorPicker fnPickColor;
    // A picker is open: a further click (through the picker's own event loop) is ignored.
    bool bPicking = false;
    CFontExampleCtrl* pLegendExample = nullptr;
    CFontExampleCtrl* pAxisExample = nullptr;
    QPushButton* pLegendFont = nullptr;
    QPushButton* pAxisFont = nullptr;
    QPushButton* pLegendColor = nullptr;
    QPushButton* pAxisColor = nullptr;
};
