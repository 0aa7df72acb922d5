#pragma once
// Ids of the texts of the scale dialog in res/strings/scaling.tsv. The 61xxx ids are the
// string-table ids the program has always used; the 259xx and 260xx ids are new texts.

constexpr unsigned kStrScaleSource = 61294; // %s curve name
constexpr unsigned kStrScaleRecordLabel = 61320;
constexpr unsigned kStrScaleRecordCaption = 61321;
constexpr unsigned kStrScaleRemoveRecords = 61322;

constexpr unsigned kStrScaleCaption = 25990;
constexpr unsigned kStrScaleSpectrumLabel = 25991;
constexpr unsigned kStrScaleParameters = 25992;
constexpr unsigned kStrScaleMultiply = 25993;
constexpr unsigned kStrScaleConvertZpa = 25994;
constexpr unsigned kStrScaleDivide = 25995;
constexpr unsigned kStrScaleGToMs2 = 25996;
constexpr unsigned kStrScaleMs2ToG = 25997;
constexpr unsigned kStrScaleRemoveSpectra = 25998;
constexpr unsigned kStrScaleApply = 25999;
constexpr unsigned kStrScaleZpaOfZero = 26000; // %s curve name
constexpr unsigned kStrScaleOverflow = 26001;  // %s curve name
