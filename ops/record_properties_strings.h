#pragma once
// Ids of the texts of the properties dialogs in res/strings/record_properties.tsv. The 61xxx ids
// are the string-table ids the program has always used; the 260xx ids are new texts. "OK",
// "Cancel" and "Help..." are in ops/response_spectra_strings.h, the three quantities and "%" in
// plot/plot_view_strings.h.

constexpr unsigned kStrSpectrumDescription = 61284; // %s source, %.4f %s minimum, %.4f %s maximum, %f %s ZPA
constexpr unsigned kStrSpectrumPointCount = 61297;  // %d points
constexpr unsigned kStrAccelerogramSummary = 61323; // %s source, %d points, %f step, %f duration, %f %s max, %f %s min
constexpr unsigned kStrTrailingZeroSeconds = 61324; // "0, sec"

constexpr unsigned kStrSpectrumPropertiesCaption = 26070;
constexpr unsigned kStrSpectrumNameLabel = 26071;
constexpr unsigned kStrDampingValueLabel = 26072;
constexpr unsigned kStrSpectrumTypeLabel = 26073;
constexpr unsigned kStrDescriptionGroup = 26074;
constexpr unsigned kStrCommentLabel = 26075;
constexpr unsigned kStrLinkFileLabel = 26076;
constexpr unsigned kStrTimeSeriesPropertiesCaption = 26077;
constexpr unsigned kStrTimeSeriesNameLabel = 26078;
constexpr unsigned kStrTimeSeriesTypeLabel = 26079;
constexpr unsigned kStrPointNumberHeading = 26080;
constexpr unsigned kStrBuiltInFrequencyUnit = 26081;
constexpr unsigned kStrBuiltInAccelerationUnit = 26082; // velocity and displacement follow
