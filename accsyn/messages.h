#pragma once

#include "accsyn/accsyn.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Text services of the generator library: rounding to significant digits, numbers as short
// texts, the bilingual messages that fill the error record, and the INFO templates.
// Every text here is single-byte Windows-1251; the English texts are plain ASCII apart from
// the plus-minus sign of the INFO statistics template.
namespace accsyn {

// Size of the error record's message buffer, NUL included.
inline constexpr std::size_t kMessageBufferSize = 256;
// Width of the blank-padded texts made by numberText and integerText.
inline constexpr std::size_t kArgumentTextWidth = 16;
// Code of the error record when an exported function caught an InternalError or could not
// obtain memory.
inline constexpr std::int32_t kInternalErrorCode = -1;

// Language flag of ASY_SET_LANG: messages are Russian only for 1, the INFO templates for any
// value other than 0. Initially 0.
void setLanguage(std::int32_t nLanguage);
[[nodiscard]] std::int32_t language();

// Rounds to nDigits significant digits: roundSignificant to nearest with halves away from
// zero, floorSignificant towards minus infinity. 0, NaN and infinities come back unchanged.
[[nodiscard]] double roundSignificant(double dValue, int nDigits);
[[nodiscard]] double floorSignificant(double dValue, int nDigits);
// Six digits for values the checks write back and for limits; three for the INFO texts.
[[nodiscard]] inline double round6(double dValue) { return roundSignificant(dValue, 6); }
[[nodiscard]] inline double round3(double dValue) { return roundSignificant(dValue, 3); }
[[nodiscard]] inline double floor6(double dValue) { return floorSignificant(dValue, 6); }
[[nodiscard]] inline double floor3(double dValue) { return floorSignificant(dValue, 3); }

// A number with six significant digits and no trailing zeros ("0.5", "30", "0.00001",
// "1.23457E+06", "NaN", "Inf", "-Inf"), left-justified and blank-padded to 16 characters.
[[nodiscard]] std::string numberText(double dValue);
// Decimal digits with a leading '-' when negative, blank-padded to 16 characters.
[[nodiscard]] std::string integerText(std::int64_t nValue);

// Every message the library reports, and the two INFO templates. The comments give the name
// by which the checks refer to each text.
enum class MessageId : int {
    PointCountAtLeast,           // T1
    DampingRange,                // T2, R1
    FirstFrequencyPositive,      // T3
    SpectralAccelerationPositive,// T4
    FrequenciesAscending,        // T5
    MinFrequencyRange,           // T6, R2, S1
    MaxFrequencyRange,           // T7, R4, S2
    MinFrequencyEqual,           // R3
    MaxFrequencyEqual,           // R5
    PointCountRange,             // R6
    DurationAtLeast,             // E1
    T1Range,                     // E2
    T2Range,                     // E3
    PowerRange,                  // E4
    AlphaRange,                  // E5
    EpsRange,                    // E6
    NuRange,                     // E7
    TimeStepRange,               // G1
    CutoffRange,                 // G2
    FftPeriodAtLeast,            // G3
    ZpaRange,                    // G4
    LowCutRange,                 // G5
    SeedPositive,                // G6
    IterationsRange,             // G7
    SpacingRange,                // S3
    SettingsSyntaxError,         // ACCSYN.INI: %1 file name, %2 line number
    SettingsFileTooLong,         // ACCSYN.INI: %1 file name
    SettingsBadValue,            // ACCSYN.INI: %1 file name, %2 key
    InternalFailure,             // an InternalError caught at an exported function
    RecordSampleCount,           // ASY_CHK_GEN: a record too long or too short to be sized
    DurationRange,               // ASY_CHK_ENV: a duration beyond the longest record
    GridPointCount,              // ASY_CHK_GEN: a working grid of no points or too many
    GridFrequencies,             // ASY_CHK_GEN: a working grid that does not start at a frequency
    OutOfMemory,                 // memory the library could not obtain
    InfoRangeTemplate,           // INFO slot 5: %1 %2 %3 numbers, %4 point count
    InfoStatisticsTemplate,      // INFO slot 6: %1 %2 %3 numbers
    Count
};

// The stored pair of a message: English, NUL, Russian, NUL.
[[nodiscard]] std::string_view messagePair(MessageId id);

// The library's single error record; its text is the 256-byte message buffer.
[[nodiscard]] ASY_ERROR* errorRecord();

// Formats a message pair into the error record and returns the record's address.
// pPair/nPairLength: English text, NUL, Russian text, NUL (nPairLength counts both NULs);
// the Russian part is taken when the language flag is 1. An empty or all-blank pair, or one
// without the NUL that ends the chosen part, gives "ErrMsg: C string expected"; a chosen part
// longer than 255 bytes gives "ErrMsg: String too long". Each "%1" ("%2") is replaced by
// argument 1 (2) without its trailing blanks when that argument is given; any other '%'
// stays. A text that grows past 255 bytes is cut there.
ASY_ERROR* formatMessage(std::int32_t nCode, const char* pPair, std::size_t nPairLength,
                         std::optional<std::string_view> arg1 = std::nullopt,
                         std::optional<std::string_view> arg2 = std::nullopt);

// formatMessage on the stored pair of id.
ASY_ERROR* reportMessage(std::int32_t nCode, MessageId id,
                         std::optional<std::string_view> arg1 = std::nullopt,
                         std::optional<std::string_view> arg2 = std::nullopt);

// The template of an INFO text in the language of the flag (Russian for any non-zero flag).
[[nodiscard]] std::string_view infoTemplate(MessageId id);

// Writes strTemplate into out: "%1" ... "%5" whose argument is among args are replaced by that
// argument up to its first blank; any other '%' is copied. What does not fit is dropped; the
// output always ends with a NUL inside out (nothing is written when out is empty).
void formatInfo(std::string_view strTemplate, std::span<char> out,
                std::initializer_list<std::string_view> args);

} // namespace accsyn
