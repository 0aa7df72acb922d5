#pragma once
// Ids of the texts of the generation window, its pages and the frequency-scale dialog in
// res/strings/generation_window.tsv, and of the texts it shares with other tables.
#include "io/spectrum_import_strings.h"
#include "ops/record_properties_strings.h"
#include "ops/response_spectra_strings.h"
#include "plot/plot_view_strings.h"

constexpr unsigned kStrTargetSpectraTab = 61368;
constexpr unsigned kStrEnvelopeShapeTab = 61369;
constexpr unsigned kStrAccelerogramGenerationTab = 61370;
constexpr unsigned kStrTargetNotApplied = 61376;
constexpr unsigned kStrEnvelopeNotApplied = 61385;
constexpr unsigned kStrGenerationNotStarted = 61386;
constexpr unsigned kStrGenerationHoldsRun = 61397;
constexpr unsigned kStrStatisticsParameter = 61413;
constexpr unsigned kStrStatisticsValue = 61414;

constexpr unsigned kStrGenerationWindowTitle = 26140;
constexpr unsigned kStrGenerationReset = 26141;
constexpr unsigned kStrGridPointCount = 26142;
constexpr unsigned kStrGridMinFrequency = 26143;
constexpr unsigned kStrGridMaxFrequency = 26144;
constexpr unsigned kStrGridInterpolation = 26145;
constexpr unsigned kStrEnvelopeDuration = 26146;
constexpr unsigned kStrSecondsUnit = 26147;
constexpr unsigned kStrEnvelopeShape = 26148;
constexpr unsigned kStrFirstEnvelopeShape = 26149; // four shapes in order, 26149 .. 26152
constexpr unsigned kStrEnvelopePower = 26153;
constexpr unsigned kStrTimeStep = 26154;
constexpr unsigned kStrCutoffFrequency = 26155;
constexpr unsigned kStrFftPeriod = 26156;
constexpr unsigned kStrZpaCorrection = 26157;
constexpr unsigned kStrHighPassFilter = 26158;
constexpr unsigned kStrSeed = 26159;
constexpr unsigned kStrIterationCount = 26160;
constexpr unsigned kStrGenerate = 26161;
constexpr unsigned kStrChangeScale = 26162;
constexpr unsigned kStrCheckPlaceholder = 26163;
constexpr unsigned kStrFrequencyScaleCaption = 26164;
constexpr unsigned kStrScaleDefault = 26165;
constexpr unsigned kStrScaleUser = 26166;
constexpr unsigned kStrScaleMinFrequency = 26167;
constexpr unsigned kStrScaleMaxFrequency = 26168;
constexpr unsigned kStrScaleSpacing = 26169;

// Texts of other tables with the same words: "Apply" and "Save" of the point editor, "Damping:"
// of the manual spectrum input; "Hz" (kStrBuiltInFrequencyUnit), "%" (kStrRangePercent), "OK" and
// "Cancel" (kStrButtonOkText, kStrButtonCancelText), "Error" (kStrCaptionError) and the three
// quantities (kStrQuantityAcceleration ...) by their own names.
constexpr unsigned kStrGenerationApply = 26055;
constexpr unsigned kStrGenerationSave = 26056;
constexpr unsigned kStrTargetDamping = kStrManualDamping;
