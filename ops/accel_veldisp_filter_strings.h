#pragma once
// Ids of the texts of the velocity and displacement time series and of the filtering of
// accelerograms in res/strings/accel_veldisp_filter.tsv. "Apply" is that of
// ops/scale_spectrum_strings.h, "Cancel" and "Help..." those of ops/response_spectra_strings.h,
// the caption "Error" that of io/spectrum_import_strings.h.

constexpr unsigned kStrFilterLowSource = 61332;    // %s curve name
constexpr unsigned kStrFilterLowShort = 61333;     // %s curve name
constexpr unsigned kStrFilterHighSource = 61334;   // %s curve name
constexpr unsigned kStrFilterHighShort = 61335;    // %s curve name
constexpr unsigned kStrFilterDifferentSteps = 61428;
constexpr unsigned kStrFilterAboveNyquist = 61429; // %.2g Nyquist frequency, Hz

constexpr unsigned kStrVelDispCaption = 26290;
constexpr unsigned kStrVelDispGetVelocity = 26291;
constexpr unsigned kStrVelDispGetDisplacement = 26292;
constexpr unsigned kStrFilterCaption = 26293;
constexpr unsigned kStrFilterLowMode = 26294;
constexpr unsigned kStrFilterHighMode = 26295;
constexpr unsigned kStrFilterRateCut = 26296;
constexpr unsigned kStrFilterHz = 26297;
constexpr unsigned kStrFilterPasses = 26298;
constexpr unsigned kStrFilterParameters = 26299;
constexpr unsigned kStrFilterXpad = 26300;
constexpr unsigned kStrFilterPrefix = 26301;
constexpr unsigned kStrFilterSeconds = 26302;
constexpr unsigned kStrFilterTail = 26303;
constexpr unsigned kStrAccelTooFewPoints = 26304;  // %s curve name, %d fewest points
constexpr unsigned kStrIntegrationFailed = 26305;  // %s curve name
constexpr unsigned kStrFilteringFailed = 26306;    // %s curve name
constexpr unsigned kStrIntegrationNotAcceleration = 26315; // %s curve name
