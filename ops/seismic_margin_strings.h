#pragma once
// Ids of the texts of the seismic margin assessment in res/strings/seismic_margin.tsv. 614xx
// are the string-table ids the program has always used; 262xx and 2676x are new texts. The dialog exists
// in Russian only, so its texts read the same in both interface languages; its "Отмена" is
// kStrRgCancel (ops/response_spectra_strings.h). "Error" is in io/spectrum_import_strings.h.

constexpr unsigned kStrSmaInvalidMultiplier = 61417;
constexpr unsigned kStrSmaNoSpectrum = 61418;
constexpr unsigned kStrSmaCalculationError = 61419;

constexpr unsigned kStrSmaCaption = 26210;
constexpr unsigned kStrSmaClippingGroup = 26211;
constexpr unsigned kStrSmaNoClipping = 26212;
constexpr unsigned kStrSmaHclpf = 26213;
constexpr unsigned kStrSmaAm = 26214;
constexpr unsigned kStrSmaReferenceGroup = 26215;
constexpr unsigned kStrSmaStandardGip = 26216;
constexpr unsigned kStrSmaOther = 26217;
constexpr unsigned kStrSmaFrequencyGroup = 26218;
constexpr unsigned kStrSmaBasicFrequencies = 26219;
constexpr unsigned kStrSmaFromSpectrum = 26220;
constexpr unsigned kStrSmaMultiplierGroup = 26221;
constexpr unsigned kStrSmaHclpfA = 26222;
constexpr unsigned kStrSmaHclpfB = 26223;
constexpr unsigned kStrSmaFcA = 26224;
constexpr unsigned kStrSmaFcB = 26225;
constexpr unsigned kStrSmaReportGroup = 26226;
constexpr unsigned kStrSmaBrowse = 26227;
constexpr unsigned kStrSmaAddReference = 26228;
constexpr unsigned kStrSmaAddClipped = 26229;
constexpr unsigned kStrSmaManualCorrection = 26230;
constexpr unsigned kStrSmaFrequenciesFrom = 26231;
constexpr unsigned kStrSmaFrequenciesTo = 26232;
constexpr unsigned kStrSmaPreview = 26233;
constexpr unsigned kStrSmaFileFilter = 26234;
// %s curve name.
constexpr unsigned kStrSmaCurveWithoutPoints = 26235;
constexpr unsigned kStrSmaPeakNotClipped = 26236;
// %s path: the Messages-pane line and the message box.
constexpr unsigned kStrSmaReportNotWritten = 26237;
constexpr unsigned kStrSmaReportNotWrittenBox = 26238;
// The report's texts where a peak was not clipped: the title line when no peak was clipped and
// when some were not (%s reference name, %f multiplier), and the note of such a row.
constexpr unsigned kStrSmaTitleNoneClipped = 26760;
constexpr unsigned kStrSmaTitleSomeNotClipped = 26761;
constexpr unsigned kStrSmaRowNotClipped = 26762;
