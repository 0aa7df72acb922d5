#pragma once
// Ids of the texts of the record filter and of the replacement of text in curve names in
// res/strings/record_names.tsv; the dialogs' texts had none. "Apply" is that of
// ops/scale_spectrum_strings.h, "Cancel" and "Help..." those of ops/response_spectra_strings.h,
// the replacement dialog's title the text of its command (app/command_table.h: kCommandTextBase
// + cmd::kReplaceInNames).

constexpr unsigned kStrFilterCaption = 26090;
constexpr unsigned kStrFilterUseDamping = 26091;
constexpr unsigned kStrFilterUseName = 26092;
constexpr unsigned kStrFilterDampingLabel = 26093;
constexpr unsigned kStrFilterNameLabel = 26094;
constexpr unsigned kStrFilterScopeGroup = 26095;
// The scopes 0, 1 and 2 in that order.
constexpr unsigned kStrFilterScopeAll = 26096;
constexpr unsigned kStrFilterScopeInside = 26097;
constexpr unsigned kStrFilterScopeOutside = 26098;

constexpr unsigned kStrReplaceFindLabel = 26099;
constexpr unsigned kStrReplaceWithLabel = 26100;
constexpr unsigned kStrReplaceTypeGroup = 26101;
// The record types 0, 1 and 2 in that order.
constexpr unsigned kStrReplaceTypeAll = 26102;
constexpr unsigned kStrReplaceTypeSpectra = 26103;
constexpr unsigned kStrReplaceTypeAccelerograms = 26104;
constexpr unsigned kStrReplaceScopeGroup = 26105;
// The scopes 0, 1 and 2 in that order.
constexpr unsigned kStrReplaceScopePage = 26106;
constexpr unsigned kStrReplaceScopeSelected = 26107;
constexpr unsigned kStrReplaceScopeAllPages = 26108;
constexpr unsigned kStrReplaceCaseInsensitive = 26109;
constexpr unsigned kStrReplaceCaption = 1032957;
