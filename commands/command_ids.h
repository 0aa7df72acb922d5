#pragma once
// The one list of the program's command ids: menus, toolbars, accelerators, the internal ids
// and the commands without a menu item. No id is written anywhere else.

// The numbers stay as they are: the string tables find a command's texts by its id (menu text
// 1000000 + id, prompt 2000000 + id).
namespace cmd {

// File
constexpr unsigned kNew = 57600;
constexpr unsigned kOpenProject = 32785;
constexpr unsigned kAddProject = 32832;
constexpr unsigned kSave = 57603;
constexpr unsigned kSaveAs = 57604;
// Every link of the project.
constexpr unsigned kLinksToAbsolute = 32996;
constexpr unsigned kLinksToRelative = 32997;
constexpr unsigned kReloadFromLinks = 32983;
constexpr unsigned kCreateReport = 32979;
constexpr unsigned kSettings = 33048;
// Eight recent projects, the most recent first.
constexpr unsigned kRecentFile = 57616;
constexpr unsigned kRecentFileLast = 57623;
constexpr unsigned kExit = 57665;

// Spectrum
constexpr unsigned kImportSpectrum = 57601;
constexpr unsigned kSpectrumFromAccelerogram = 32786;
// Spectra of accelerograms with the damping of RG 1.61: in the Russian menu only.
constexpr unsigned kSpectrumFromAccelerogramRg161 = 33058;
constexpr unsigned kImportSpectraVm = 32892;
constexpr unsigned kGenerateAccelerogram = 32981;
constexpr unsigned kSynthesizeAccelerogram = 33015;
constexpr unsigned kScaling = 32788;
constexpr unsigned kChangeFrequencySet = 32810;
constexpr unsigned kCommonFrequencySet = 32813;
constexpr unsigned kModifySpectrum = 33052;
constexpr unsigned kVelocityDisplacementSpectrum = 32868;
constexpr unsigned kEnvelope = 32793;
constexpr unsigned kAverage = 32815;
constexpr unsigned kMedianNSigma = 33019;
constexpr unsigned kInterpolateDamping = 32850;
constexpr unsigned kFrequencyDependentDamping = 32854;
constexpr unsigned kPeakBroadening = 32817;
constexpr unsigned kRemoveValleys = 32857;
constexpr unsigned kReduceSpectrumPoints = 32819;
constexpr unsigned kManualInput = 32986;
constexpr unsigned kCutoffFrequency = 33020;
// Spectra of every visible accelerogram.
constexpr unsigned kCalculateSpectra = 33047;
constexpr unsigned kFourierSpectra = 33055;

// Accelerogram
constexpr unsigned kImportAccelerogram = 32929;
constexpr unsigned kImportAccelerogramVm = 32930;
constexpr unsigned kExportAccelerogram = 32931;
// Velocity and displacement time series.
constexpr unsigned kVelocityDisplacement = 32932;
constexpr unsigned kReducePoints = 32933;
constexpr unsigned kSpectralFiltering = 32934;
constexpr unsigned kBaselineCorrection = 33014;
constexpr unsigned kPsdCalculation = 32935;
constexpr unsigned kFourierTransform = 32936;
constexpr unsigned kSincInterpolation = 33056;

// Plot Tools
constexpr unsigned kRollback = 32801;
constexpr unsigned kAutoZoom = 32780;
constexpr unsigned kZoomIn = 32798;
constexpr unsigned kPan = 32799;
constexpr unsigned kCreateTemplate = 32959;
constexpr unsigned kDeleteTemplates = 32968;
constexpr unsigned kImportTemplates = 32962;
constexpr unsigned kExportTemplates = 32963;
constexpr unsigned kContrastColors = 33050;
constexpr unsigned kAxisParameters = 32789;
// Unit system: item i of a quantity's submenu is unit i of its group.
constexpr unsigned kUnitAccelFirst = 33023;
constexpr unsigned kUnitAccelLast = 33028;
constexpr unsigned kUnitVelocityFirst = 33029;
constexpr unsigned kUnitVelocityLast = 33034;
constexpr unsigned kUnitDisplacementFirst = 33035;
constexpr unsigned kUnitDisplacementLast = 33040;
constexpr unsigned kNextUnit = 33041;
constexpr unsigned kPrevUnit = 33042;
constexpr unsigned kLogScaleX = 32790;
constexpr unsigned kLogScaleY = 32792;
constexpr unsigned kAxisLabelsRussian = 32858;
constexpr unsigned kAxisLabelsEnglish = 32859;
// The plotted quantity; consecutive, acceleration first, as the quantity index counts.
constexpr unsigned kPlotAcceleration = 32860;
constexpr unsigned kPlotVelocity = 32861;
constexpr unsigned kPlotDisplacement = 32862;
constexpr unsigned kShowActiveSpectra = 32942;
constexpr unsigned kShowActiveTimeSeries = 32943;
constexpr unsigned kFonts = 33018;
// Default line weight, thinnest first: the weight is 1 + the offset from the minimum.
constexpr unsigned kPenWidthMinimum = 32876;
constexpr unsigned kPenWidthThin = 32877;
constexpr unsigned kPenWidthMedium = 32878;
constexpr unsigned kPenWidthThick = 32879;
constexpr unsigned kPenWidthMaximum = 32880;

// Edit
constexpr unsigned kCopy = 57634;
constexpr unsigned kPaste = 57637;
constexpr unsigned kHideAllRecords = 32821;
constexpr unsigned kFilterRecords = 32822;
constexpr unsigned kPreviousRecord = 32824;
constexpr unsigned kNextRecord = 32823;
constexpr unsigned kMoveRecordsUp = 32888;
constexpr unsigned kMoveRecordsDown = 32889;
constexpr unsigned kMoveUpFolders = 32825;
constexpr unsigned kNextPage = 32834;
constexpr unsigned kPreviousPage = 32835;
constexpr unsigned kRemovePage = 32895;
constexpr unsigned kCorrectZeroSpectra = 33016;

// View, Plugins, Help
constexpr unsigned kLanguageRussian = 32885;
constexpr unsigned kLanguageEnglish = 32886;
constexpr unsigned kShowLegend = 32927;
constexpr unsigned kShowZpaInLegend = 32955;
constexpr unsigned kViewToolbar = 59392;
constexpr unsigned kViewStatusBar = 59393;
constexpr unsigned kViewMessages = 32771;
constexpr unsigned kViewProjectTree = 32772;
constexpr unsigned kSeismicMargin = 33010;
constexpr unsigned kShowHelp = 32873;
constexpr unsigned kAbout = 57664;

// Project tree menus; where a spectrum and an accelerogram item do one thing they are two ids,
// one per menu.
constexpr unsigned kShowSpectra = 32781;
constexpr unsigned kShowAccelerograms = 32944;
constexpr unsigned kHideSpectra = 32782;
constexpr unsigned kHideAccelerograms = 32945;
constexpr unsigned kSelectShownSpectra = 32920;
constexpr unsigned kSelectShownAccelerograms = 32946;
// Spectra of the chosen accelerograms.
constexpr unsigned kCalculateSpectrum = 32954;
constexpr unsigned kCopySpectrum = 32812;
constexpr unsigned kCopyAccelerogram = 32950;
constexpr unsigned kTakeOutOfFolder = 33054;
// Move or copy the chosen records to one of ten pages, or to pages picked in a dialog.
constexpr unsigned kMoveToPageFirst = 32898;
constexpr unsigned kMoveToPageLast = 32907;
constexpr unsigned kMoveToChosenPage = 32908;
constexpr unsigned kCopyToPageFirst = 32909;
constexpr unsigned kCopyToPageLast = 32918;
constexpr unsigned kCopyToChosenPage = 32919;
constexpr unsigned kExportKelvarDat = 32855;
constexpr unsigned kExportVarnikM = 32896;
constexpr unsigned kExportVarnikRs = 32869;
constexpr unsigned kExportKorundRs = 32870;
constexpr unsigned kExportSolvia = 32871;
constexpr unsigned kExportKelvarTh = 32951;
constexpr unsigned kExportTimeAcceleration = 32952;
// No menu item: the raw export of an accelerogram.
constexpr unsigned kExportRawAccelerogram = 32953;
// Removes the chosen records.
constexpr unsigned kRemove = 32784;
// Only the links of the chosen records.
constexpr unsigned kChosenLinksToAbsolute = 32999;
constexpr unsigned kChosenLinksToRelative = 32998;
constexpr unsigned kSetDamping = 32882;
constexpr unsigned kModifyZpa = 32956;
constexpr unsigned kReplaceInNames = 32957;
constexpr unsigned kSpectrumProperties = 32783;
constexpr unsigned kAccelerogramProperties = 32949;
constexpr unsigned kEditPoints = 32982;

// Page tab menu
constexpr unsigned kPageProperty = 32980;
constexpr unsigned kRenamePage = 32922;
constexpr unsigned kDeletePage = 32924;

// The plot's context menu: apply template k of the list (at most ten).
constexpr unsigned kTemplateFirst = 32969;
constexpr unsigned kTemplateLast = 32978;

// Internal ids: no menu item, no action. The document reaches the frame by the typed calls of
// MainFrameLink (refresh, Messages pane, new document, Rollback) and the view hands its plot
// state over as values; of these ids only kZoomPanState is still routed, when the view's zoom or
// pan mode changes.
// The refresh of everything.
constexpr unsigned kAllUpdate = 32802;
// The Messages pane.
constexpr unsigned kFlushMessage = 32803;
constexpr unsigned kPlotState = 32804;
constexpr unsigned kZoomPanState = 32805;
constexpr unsigned kEnableRollback = 32806;
constexpr unsigned kDisableRollback = 32807;

// Commands without a menu item: reached by a key, a toolbar button or another command.
// Shift+M.
constexpr unsigned kMedianPlusSigma = 32872;
constexpr unsigned kMedian = 33012;
constexpr unsigned kToggleTemplate = 32961;
constexpr unsigned kMoveLegend = 33013;
constexpr unsigned kDeleteVmFilesAfterLoading = 33045;
constexpr unsigned kNewPage = 33049;
// Autosave interval, consecutive from the shortest.
constexpr unsigned kAutosaveNever = 33002;
constexpr unsigned kAutosave1Minute = 33003;
constexpr unsigned kAutosave2Minutes = 33004;
constexpr unsigned kAutosave3Minutes = 33005;
constexpr unsigned kAutosave5Minutes = 33006;
constexpr unsigned kAutosave10Minutes = 33007;
constexpr unsigned kAutosave30Minutes = 33008;
constexpr unsigned kAutosaveFirst = kAutosaveNever;
constexpr unsigned kAutosaveLast = kAutosave30Minutes;

} // namespace cmd
