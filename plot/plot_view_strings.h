#pragma once
// Ids of the plot view's texts in res/strings/plot_view.tsv: the legend, the line setting
// dialog, the context menu and the manual spectrum input. The 61xxx ids are the program's
// string-table ids; the 273xx ids are texts that had none.

constexpr unsigned kStrLegendZpaRow = 61336;        // "%s   (ZPA = %.1f, %s)"
constexpr unsigned kStrPlotTemplateMenu = 61341;    // "Plot Template"
constexpr unsigned kStrPageProperty = 61342;        // "Page property..."
constexpr unsigned kStrManualSpectrumName = 61403;  // "User data"

constexpr unsigned kStrLineSettingTitle = 27300;
constexpr unsigned kStrLineGroup = 27301;
constexpr unsigned kStrMarkerGroup = 27302;
constexpr unsigned kStrThickness = 27303;
constexpr unsigned kStrLineColor = 27304;
constexpr unsigned kStrMarkerStyle = 27305;
constexpr unsigned kStrLineStyle = 27306;
constexpr unsigned kStrBorderColor = 27307;
constexpr unsigned kStrFillColor = 27308;
constexpr unsigned kStrMarkerSize = 27309;
constexpr unsigned kStrChooseColor = 27310;
constexpr unsigned kStrHelpButton = 27311;
constexpr unsigned kStrIntegerRange = 27312;        // "Please enter an integer between %1 and %2."
constexpr unsigned kStrOkButton = 27313;
constexpr unsigned kStrCancelButton = 27314;

constexpr unsigned kStrManualParamTitle = 27320;    // "New spectra parameters"
constexpr unsigned kStrManualName = 27321;
constexpr unsigned kStrManualDamping = 27322;
constexpr unsigned kStrManualPercent = 27323;
constexpr unsigned kStrManualDataType = 27324;
constexpr unsigned kStrQuantityAcceleration = 27325;
constexpr unsigned kStrQuantityVelocity = 27326;
constexpr unsigned kStrQuantityDisplacement = 27327;

constexpr unsigned kStrManualInputHint = 27330;
constexpr unsigned kStrManualTooFewPoints = 27331;
constexpr unsigned kStrPointTooltip = 27332;        // "Point index. %d\r\n(%f, %f)"
