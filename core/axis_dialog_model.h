#pragma once
// What the axis parameters dialog does, without its window: it edits a copy of the document's
// axis settings for the abscissa and the ordinate of the plot kind on show, one axis at a time,
// with the axis titles and the logarithmic switches, and on OK writes them back into the
// document (settings, axis limits, Rollback history, titles) and the plot state (log flags).
//
// The fields show each value with three significant digits (ordinates in the current display
// unit of the plotted quantity), but a value whose text the user left as it was shown keeps
// its stored value exactly: opening the dialog and pressing OK does not round the limits.
//
// A fixed tick step that is zero, negative, not finite or so small that the axis would need
// more than kMaxGridLines grid lines, and a fixed range whose minimum equals its maximum, are
// refused with the range message of the field; such values would make the plot draw without
// end.
#include "core/axis_settings.h"
#include "core/numeric_field_rules.h"
#include "core/plot_state_provider.h"

#include <QString>

#include <array>
#include <optional>

class CRecord;
class CTremorDoc;

class CAxisDialogModel {
public:
    // Axes of the list, in list order.
    static constexpr int kAbscissa = 0;
    static constexpr int kOrdinate = 1;
    // Value fields, in the order of CAxisRange.
    enum Field { kMinimum = 0, kMaximum = 1, kMajor = 2, kMinor = 3 };
    static constexpr int kFieldCount = 4;
    // Significant digits of the value fields.
    static constexpr int kDisplayDigits = 3;
    // The smallest fixed step taken at all (display units): the finest step the automatic
    // scaling ever chooses.
    static constexpr double kMinimumStep = 1e-12;
    // A fixed step on an axis with both limits fixed must give at most this many grid lines.
    static constexpr double kMaxGridLines = 1000.0;

    // One value field as the window holds it: its text and whether its radio pair says Auto.
    struct FieldInput {
        QString strText;
        bool bAuto = true;
    };
    using AxisInput = std::array<FieldInput, kFieldCount>;

    // Why the fields of the shown axis cannot be taken: the field to put the focus on and the
    // message for its balloon.
    struct Refusal {
        int nField = kMinimum;
        QString strMessage;
    };

    // nQuantity: the view's plotted quantity (0 acceleration, 1 velocity, 2 displacement).
    // bAbscissaAutoZoom / bOrdinateAutoZoom: the main frame fits that axis automatically;
    // when it does not, the fixed limits of that axis show the document's current limits.
    // nFirstAxis: the axis shown first (0 abscissa, 1 ordinate; other values give 0).
    CAxisDialogModel(const CTremorDoc& doc, const PlotState& plotState, int nQuantity, bool bAbscissaAutoZoom,
                     bool bOrdinateAutoZoom, int nFirstAxis);

    int plotKind() const { return nPlotKind; }
    int firstAxis() const { return nFirstAxis; }
    // The axis the fields hold; -1 before the first showAxis.
    int shownAxis() const { return nShownAxis; }
    // Display factor of the axis: the current unit's factor for the ordinate when the unit
    // tables are loaded, else 1.
    double displayFactor(int nAxis) const;
    // The values the fields of an axis take, in its display unit, as the range message writes
    // them: the document holds the limits as floats in the base unit, so the range is the
    // float range times the display factor (±3.4028235e+40 for cm/sec²).
    NumericFieldRange fieldRange(int nAxis) const;

    // The fields of axis nAxis from the working settings (the caller stores the shown axis
    // first); it becomes the shown axis.
    AxisInput showAxis(int nAxis);
    // The log switch of an axis as edited so far.
    bool logScale(int nAxis) const { return nAxis == kOrdinate ? bLogY : bLogX; }

    // The first field of the shown axis that cannot be taken, in field order; nullopt when
    // every field can.
    std::optional<Refusal> check(const AxisInput& input) const;
    // Reads the fields into the shown axis of the working settings, with its log switch. A
    // field whose text is still the one shown keeps its exact value. Precondition: check
    // accepted the input. Before the first showAxis it stores nothing.
    void storeShownAxis(const AxisInput& input, bool bLogScale);

    // The Auto button of the minimum (kMinimum) or maximum (kMaximum) of the shown axis: the
    // limit OK fits, for the visible curves of the plot kind and the plotted quantity, beside
    // the other limit as its field holds it where that is fixed (CTremorDoc::automaticLimit).
    // Returns the text for the field; the exact value stays with that text. Other fields give
    // nullopt.
    std::optional<QString> automaticLimit(int nField, const AxisInput& input, const CRecord* pFirstRecord);

    // OK, after storeShownAxis: the working settings go to the document (which marks itself
    // modified), the eight axis limits onto the Rollback history, the fixed limits of the plot
    // kind become the document's, an automatic limit beside a fixed one is fitted to the curves
    // on show beyond it (CTremorDoc::automaticLimit; the setting keeps the fitted value), an
    // axis with both limits automatic keeps the limits on show for the fit after OK, the log flags of
    // the plot kind go to the plot state (when there is one) and the titles to the document's
    // labels in the axis-title language the dialog was opened with.
    void apply(CTremorDoc& doc, PlotStateProvider* pPlotState, const QString& strOrdinateTitle,
               const QString& strAbscissaTitle) const;

    const CAxisSettings& workingSettings() const { return settingsWork; }
    // The titles the dialog starts with, in the axis-title language.
    QString initialOrdinateTitle() const { return strOrdinateTitle; }
    QString initialAbscissaTitle() const { return strAbscissaTitle; }

private:
    CAxisRange& rangeOf(int nAxis) { return nAxis == kOrdinate ? settingsWork.ordinateRef(nPlotKind) : settingsWork.abscissaRef(nPlotKind); }
    const CAxisValue& valueOf(const CAxisRange& range, int nField) const;
    // The field's value in display units: the exact value when its text is the one shown,
    // else its number; nullopt when the text holds no number.
    std::optional<double> fieldValue(int nField, const FieldInput& field) const;

    int nPlotKind = 0;
    int nQuantity = 0;
    int nFirstAxis = 0;
    int nShownAxis = -1;
    bool bLogX = false;
    bool bLogY = false;
    // Axis titles in English (the plot state's axis-title language is 1).
    bool bEnglishTitles = false;
    CAxisSettings settingsWork;
    QString strOrdinateTitle;
    QString strAbscissaTitle;
    // Of the shown axis: the text each field was given and the exact value it stands for, in
    // display units and as stored.
    std::array<QString, kFieldCount> shownText;
    std::array<double, kFieldCount> shownValue{};
    std::array<double, kFieldCount> shownStored{};
};

// Which axis the next axis parameters dialog shows first: 0 abscissa, 1 ordinate. A
// double-click on an axis of the plot and the settings dialog's axis buttons set it; the menu
// command leaves it, so the dialog opens on the axis chosen last.
extern int nAxisDialogAxis;

// The smallest fixed step the field of a step takes, in display units: kMinimumStep, or
// the span of two fixed limits divided by kMaxGridLines when that is larger.
double minimumAxisStep(std::optional<double> dFixedMinimum, std::optional<double> dFixedMaximum);
