#pragma once
// Ids of the texts of the common frequency set, the average and median spectra, the envelope and
// the change of frequency set in res/strings/spectrum_statistics.tsv. The 61xxx ids are the
// string-table ids the program has always used; the 259xx ids are new messages. "Wrong data",
// "Invalid parameters." and "No spectrum selected to define frequencies." are in
// ops/response_spectra_strings.h.

constexpr unsigned kStrSameDampingRequired = 61212;
constexpr unsigned kStrAveragingName = 61238;
constexpr unsigned kStrDampingNotSet = 61260;
constexpr unsigned kStrEnvelopeName = 61272; // %.2f damping in percent
constexpr unsigned kStrEnvelopeShortName = 61273;
constexpr unsigned kStrLogInterpName = 61275; // %s curve name
constexpr unsigned kStrLogInterpShortName = 61276;
constexpr unsigned kStrLinearInterpName = 61277; // %s curve name
constexpr unsigned kStrLinearInterpShortName = 61278;

constexpr unsigned kStrResampleNotPositive = 25900; // %s curve name
constexpr unsigned kStrResampleNoPoints = 25901; // %s curve name
// %s curve extended, %s lowest frequency, %s curve that holds it
constexpr unsigned kStrResampleBelowKeyNotPositive = 25903;
constexpr unsigned kStrSameQuantityRequired = 25907;

// Dialog texts.
constexpr unsigned kStrAverageCaption = 61239;
constexpr unsigned kStrMedianSigmaCaption = 61240;
constexpr unsigned kStrMedianCaption = 61420;
constexpr unsigned kStrMedianNSigmaCaption = 61431;
constexpr unsigned kStrMutualSetCaption = 25910;
constexpr unsigned kStrRepeatWithShift = 25911;
constexpr unsigned kStrRepeatTimes = 25912;
constexpr unsigned kStrSigmaFactor = 25913;
constexpr unsigned kStrInterpolationX = 25914;
constexpr unsigned kStrInterpolationY = 25915;
constexpr unsigned kStrInterpolationLinear = 25916;
constexpr unsigned kStrInterpolationLog = 25917;
constexpr unsigned kStrEnvelopeCaption = 25918;
constexpr unsigned kStrChangeSetCaption = 25919;
constexpr unsigned kStrSnipOption = 25920;
constexpr unsigned kStrCreate = 25921;
