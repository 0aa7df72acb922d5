/*
 * Holds the library's messages as English/Russian pairs, each turned from UTF-8 into Windows-1251
 * bytes at compile time, and formats them into one static text buffer. A global language flag
 * chooses which half of a pair is used. formatMessage fills %1 and %2 and returns the same static
 * error record each time, so every call overwrites the text of the record handed out before. The
 * numeric helpers produce fixed-width, blank-padded argument texts, and the substitution code
 * strips that padding again. formatInfo writes the INFO texts into a buffer the caller provides.
 */
#include "accsyn/messages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace accsyn {

namespace {

// Room for one stored pair; the longest (the INFO statistics template) takes about 200 bytes.
constexpr std::size_t kPairCapacity = 320;

// The bytes hold the English text, a NUL, the Russian text and another NUL, in that order.
struct MessagePair {
    MessageId id;
    std::array<char, kPairCapacity> bytes{};
    std::size_t nSize = 0; // both texts with their NULs
};

// Windows-1251 byte of a code point; only the characters the library's texts use are known.
// Evaluated at compile time, so an unknown character stops the build.
consteval unsigned char cp1251Byte(char32_t cp)
{
    // ASCII code points map to themselves.
    if (cp < 0x80)
        return static_cast<unsigned char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) // А..я are contiguous in both
        return static_cast<unsigned char>(cp - 0x0410 + 0xC0);
    switch (cp) {
    case 0x0401: return 0xA8; // Ё
    case 0x0451: return 0xB8; // ё
    case 0x00B1: return 0xB1; // ±
    case 0x00AB: return 0xAB; // «
    case 0x00BB: return 0xBB; // »
    case 0x2116: return 0xB9; // №
    case 0x2013: return 0x96; // en dash
    case 0x2014: return 0x97; // em dash
    default: break;
    }
    throw "character without a Windows-1251 form";
}

// Appends the Windows-1251 form of a UTF-8 text and its NUL at nPos; returns the new size.
consteval std::size_t appendCp1251(std::array<char, kPairCapacity>& bytes, std::size_t nPos,
                                   std::u8string_view text)
{
    // Decodes sequences of one to three bytes only; a four-byte lead or a stray continuation byte
    // ends up in the throw. For example, the bytes C2 B1 give (0x02 << 6) | 0x31 = U+00B1.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t cp = 0;
        int nTrail = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            nTrail = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            nTrail = 2;
        } else {
            throw "unexpected UTF-8 sequence";
        }
        ++i;
        for (int k = 0; k < nTrail; ++k, ++i) {
            if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
                throw "truncated UTF-8 sequence";
            cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        // Testing nPos + 1 keeps room for the NUL written after the loop, so even a text that ends
        // exactly at the limit stays terminated inside the 320 bytes.
        if (nPos + 1 >= bytes.size())
            throw "message pair exceeds its capacity";
        bytes[nPos++] = static_cast<char>(cp1251Byte(cp));
    }
    bytes[nPos++] = '\0';
    return nPos;
}

consteval MessagePair makePair(MessageId id, std::u8string_view english, std::u8string_view russian)
{
    MessagePair pair{id};
    // English starts at offset 0 and Russian right after its NUL, so nSize counts both
    // terminators.
    std::size_t n = appendCp1251(pair.bytes, 0, english);
    pair.nSize = appendCp1251(pair.bytes, n, russian);
    return pair;
}

// The array is built entirely at compile time. An entry's position must equal its MessageId value,
// because messagePair indexes the array directly.
constexpr MessagePair kPairs[] = {
    makePair(MessageId::PointCountAtLeast,
             u8"Number of points must be greater or equal to %1",
             u8"Число точек должно быть больше или равно %1"),
    makePair(MessageId::DampingRange,
             u8"Damping ratio must be in range from %1 to %2%",
             u8"Демпфирование должно быть в диапазоне от %1 до %2%"),
    makePair(MessageId::FirstFrequencyPositive,
             u8"Frequency F1 must be greater than zero",
             u8"Частота F1 должна быть больше нуля"),
    makePair(MessageId::SpectralAccelerationPositive,
             u8"Spectral acceleration must be greater than zero",
             u8"Спектральное ускорение должно быть больше нуля"),
    makePair(MessageId::FrequenciesAscending,
             u8"Frequencies must be in ascending order",
             u8"Частоты должны быть заданы в возрастающем порядке"),
    makePair(MessageId::MinFrequencyRange,
             u8"Min. frequency must be in range from %1 to %2 Hz",
             u8"Мин. частота должна быть в диапазоне от %1 до %2 Гц"),
    makePair(MessageId::MaxFrequencyRange,
             u8"Max. frequency must be in range from %1 to %2 Hz",
             u8"Макс. частота должна быть в диапазоне от %1 до %2 Гц"),
    makePair(MessageId::MinFrequencyEqual,
             u8"Min. frequency must be equal to %1 Hz",
             u8"Мин. частота должна быть равна %1 Гц"),
    makePair(MessageId::MaxFrequencyEqual,
             u8"Max. frequency must be equal to %1 Hz",
             u8"Макс. частота должна быть равна %1 Гц"),
    makePair(MessageId::PointCountRange,
             u8"Number of points must be in range from %1 to %2",
             u8"Число точек должно быть в диапазоне от %1 до %2"),
    makePair(MessageId::DurationAtLeast,
             u8"Duration of accelerogram (Td) should be at least %1 s",
             u8"Длительность акселерограммы (Td) должна быть не менее %1 с"),
    makePair(MessageId::T1Range,
             u8"Parameter T1 must be in range from 0 to Td",
             u8"Параметр T1 должен быть в диапазоне от 0 до Td"),
    makePair(MessageId::T2Range,
             u8"Parameter T2 must be in range from T1 to Td",
             u8"Параметр T2 должен быть в диапазоне от T1 до Td"),
    makePair(MessageId::PowerRange,
             u8"Parameter POWER must be in range from %1 to %2",
             u8"Параметр POWER должен быть в диапазоне от %1 до %2"),
    makePair(MessageId::AlphaRange,
             u8"Parameter ALPHA must be in range from %1 to %2",
             u8"Параметр ALPHA должен быть в диапазоне от %1 до %2"),
    makePair(MessageId::EpsRange,
             u8"Parameter EPS must be in range from %1 to %2",
             u8"Параметр EPS должен быть в диапазоне от %1 до %2"),
    makePair(MessageId::NuRange,
             u8"Parameter NU must be in range from %1 to %2",
             u8"Параметр NU должен быть в диапазоне от %1 до %2"),
    makePair(MessageId::TimeStepRange,
             u8"Time step must be in range from %1 to %2 s",
             u8"Шаг по времени должен быть в диапазоне от %1 до %2 с"),
    makePair(MessageId::CutoffRange,
             u8"Cut-off frequency must be in range from %1 to %2 Hz",
             u8"Частота среза должна быть в диапазоне от %1 до %2 Гц"),
    makePair(MessageId::FftPeriodAtLeast,
             u8"FFT period should be at least %1 s",
             u8"Период FFT должен быть не меньше %1 с"),
    makePair(MessageId::ZpaRange,
             u8"Parameter ZPA must be in range from %1 to %2",
             u8"Параметр ZPA должен быть в диапазоне от %1 до %2"),
    makePair(MessageId::LowCutRange,
             u8"Cut-off frequency of low-cut filter must be in range from %1 to %2 Hz",
             u8"Частота среза фильтра верхних частот должна быть в диапазоне от %1 до %2 Гц"),
    makePair(MessageId::SeedPositive,
             u8"Seed of random number generator must be greater than 0",
             u8"Зерно генератора случайных чисел должно быть больше 0"),
    makePair(MessageId::IterationsRange,
             u8"Number of iterations must be in range from %1 to %2",
             u8"Число итераций должно быть в диапазоне от %1 до %2"),
    makePair(MessageId::SpacingRange,
             u8"Freq. spacing must be in range from %1 to %2%",
             u8"Шаг по частоте должен быть в диапазоне от %1 до %2%"),
    makePair(MessageId::SettingsSyntaxError,
             u8"%1: syntax error: line %2",
             u8"%1: синтаксическая ошибка: строка %2"),
    makePair(MessageId::SettingsFileTooLong,
             u8"%1: file too long",
             u8"%1: слишком длинный файл"),
    makePair(MessageId::SettingsBadValue,
             u8"%1: cannot read value %2",
             u8"%1: ошибка при чтении значения %2"),
    makePair(MessageId::InternalFailure,
             u8"Internal error of the accelerogram generator; the operation was not completed",
             u8"Внутренняя ошибка генератора акселерограмм; операция не выполнена"),
    makePair(MessageId::RecordSampleCount,
             u8"Number of samples of the record must be in range from %1 to %2",
             u8"Число отсчетов записи должно быть в диапазоне от %1 до %2"),
    makePair(MessageId::DurationRange,
             u8"Duration of accelerogram (Td) must be in range from %1 to %2 s",
             u8"Длительность акселерограммы (Td) должна быть в диапазоне от %1 до %2 с"),
    makePair(MessageId::GridPointCount,
             u8"Number of points of the working grid must be in range from %1 to %2",
             u8"Число точек рабочей сетки должно быть в диапазоне от %1 до %2"),
    makePair(MessageId::GridFrequencies,
             u8"Frequencies of the working grid must be finite and greater than zero",
             u8"Частоты рабочей сетки должны быть конечными и больше нуля"),
    makePair(MessageId::OutOfMemory,
             u8"Not enough memory for the accelerogram generator; the operation was not completed",
             u8"Недостаточно памяти для генератора акселерограмм; операция не выполнена"),
    makePair(MessageId::InfoRangeTemplate,
             u8"Freq. Range: %1~%2 Hz  Spacing: %3% (%4 pts)",
             u8"Диапазон частот: %1~%2 Гц  Шаг: %3% (%4 pts)"),
    makePair(MessageId::InfoStatisticsTemplate,
             u8"Maximum positive error:\t+%1%\nMaximum negative error:\t-%2%\n"
             u8"Maximum negative window:\t±%3%",
             u8"Макс. положительная ошибка:\t+%1%\nМакс. отрицательная ошибка:\t-%2%\n"
             u8"Макс. отрицательный интервал:\t±%3%"),
};

// Holds when the table has exactly MessageId::Count entries and each entry's id equals its index.
consteval bool pairsFollowTheirIds()
{
    if (std::size(kPairs) != static_cast<std::size_t>(MessageId::Count))
        return false;
    for (std::size_t i = 0; i < std::size(kPairs); ++i)
        if (static_cast<std::size_t>(kPairs[i].id) != i)
            return false;
    return true;
}
static_assert(pairsFollowTheirIds(), "message pairs must be listed in the order of MessageId");

// These fallbacks replace the chosen text when a pair is null, empty, all blanks, has too few
// NULs, or would not fit the buffer with its NUL.
constexpr std::string_view kNotCString = "ErrMsg: C string expected";
constexpr std::string_view kTooLong = "ErrMsg: String too long";

// chosenPart takes the second text only when the flag is 1; infoTemplate takes it for any value
// other than 0.
std::int32_t nLanguageFlag = 0;
// This is the single buffer behind every error record; each formatMessage rewrites it in full.
char szMessageBuffer[kMessageBufferSize] = {};
ASY_ERROR errorRecordStorage{szMessageBuffer, 0};

// For example, "ab  " becomes "ab", and a text of blanks only becomes empty.
std::string_view withoutTrailingBlanks(std::string_view text)
{
    const std::size_t nEnd = text.find_last_not_of(' ');
    return nEnd == std::string_view::npos ? std::string_view{} : text.substr(0, nEnd + 1);
}

// The part of a pair the language flag chooses, or one of the two fixed texts.
std::string_view chosenPart(const char* pPair, std::size_t nPairLength)
{
    if (pPair == nullptr || nPairLength == 0)
        return kNotCString;
    const std::string_view pair(pPair, nPairLength);
    if (pair.find_first_not_of(' ') == std::string_view::npos)
        return kNotCString;
    const std::size_t nFirstNul = pair.find('\0');
    if (nFirstNul == std::string_view::npos)
        return kNotCString;
    std::string_view part = pair.substr(0, nFirstNul);
    // With the flag at 1 the Russian part lies between the first and second NULs, so a pair
    // holding a single NUL falls back to kNotCString.
    if (nLanguageFlag == 1) {
        const std::size_t nSecondNul = pair.find('\0', nFirstNul + 1);
        if (nSecondNul == std::string_view::npos)
            return kNotCString;
        part = pair.substr(nFirstNul + 1, nSecondNul - nFirstNul - 1);
    }
    // The part plus its NUL must fit in kMessageBufferSize.
    if (part.size() + 1 > kMessageBufferSize)
        return kTooLong;
    return part;
}

// Drops trailing zeros of a text with a decimal point, and then a bare point.
void trimFraction(std::string& text)
{
    // Texts without a point keep their zeros, so "100" stays "100", while "1.50000" becomes "1.5"
    // and "2.00000" becomes "2".
    if (text.find('.') == std::string::npos)
        return;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
}

std::string padded(std::string text)
{
    // The result is always exactly kArgumentTextWidth characters: longer texts are cut and shorter
    // ones are padded with blanks on the right.
    if (text.size() > kArgumentTextWidth)
        text.resize(kArgumentTextWidth);
    text.resize(kArgumentTextWidth, ' ');
    return text;
}

} // namespace

void setLanguage(std::int32_t nLanguage)
{
    nLanguageFlag = nLanguage;
}

std::int32_t language()
{
    return nLanguageFlag;
}

double roundSignificant(double dValue, int nDigits)
{
    // Zero, NaN and infinities come back unchanged, and so does any value whose scale overflows.
    if (dValue == 0.0 || !std::isfinite(dValue))
        return dValue;
    const double dExponent = std::floor(std::log10(std::fabs(dValue)));
    // Using fabs keeps the scale a power of ten of at least 1, so the code either multiplies then
    // divides, or divides then multiplies. For example, 12345 with 3 digits gives shift 2 and
    // scale 100, so round(123.45) × 100 = 12300. With 0.012345, shift −4 and scale 10⁴ give 123 /
    // 10⁴ = 0.0123.
    const double dShift = dExponent - nDigits + 1;
    const double dScale = std::pow(10.0, std::fabs(dShift));
    if (!std::isfinite(dScale))
        return dValue;
    return dShift < 0 ? std::round(dValue * dScale) / dScale : dScale * std::round(dValue / dScale);
}

// This rounds toward minus infinity, not toward zero. For example, −12345 with 3 digits gives
// floor(−123.45) = −124, which becomes −12400.
double floorSignificant(double dValue, int nDigits)
{
    if (dValue == 0.0 || !std::isfinite(dValue))
        return dValue;
    const double dExponent = std::floor(std::log10(std::fabs(dValue)));
    const double dShift = dExponent - nDigits + 1;
    const double dScale = std::pow(10.0, std::fabs(dShift));
    if (!std::isfinite(dScale))
        return dValue;
    if (dShift < 0)
        return std::floor(dValue * dScale) / dScale;
    // The quotient has at most nDigits digits, so it fits an integer exactly.
    return dScale * static_cast<double>(static_cast<std::int64_t>(std::floor(dValue / dScale)));
}

// Writes six significant digits: in fixed notation for decimal exponents from −5 to 5, otherwise
// as mantissa and exponent. For example, 123456.7 becomes "123457", 0.000123456 stays
// "0.000123456", 1.5e7 becomes "1.5E+07" and 1e-120 becomes "1-120". Every result is padded to the
// argument width.
std::string numberText(double dValue)
{
    if (std::isnan(dValue))
        return padded("NaN");
    if (dValue == 0.0)
        return padded("0");
    if (std::isinf(dValue))
        return padded(dValue > 0 ? "Inf" : "-Inf");

    char buf[64];
    // Five digits after the point give six significant digits.
    const auto sci = std::to_chars(buf, buf + sizeof buf, dValue, std::chars_format::scientific, 5);
    const std::string_view scientific(buf, static_cast<std::size_t>(sci.ptr - buf));
    // The exponent is read from this scientific form, which always contains an 'e' because the
    // value is finite and nonzero.
    const std::size_t nE = scientific.find('e');
    int nExponent = 0;
    {
        std::string_view digits = scientific.substr(nE + 1);
        const bool bNegative = digits.front() == '-';
        digits.remove_prefix(1); // to_chars always writes the exponent's sign
        std::from_chars(digits.data(), digits.data() + digits.size(), nExponent);
        if (bNegative)
            nExponent = -nExponent;
    }

    if (nExponent >= -5 && nExponent <= 5) {
        char fixedBuf[64];
        const auto fix = std::to_chars(fixedBuf, fixedBuf + sizeof fixedBuf, dValue,
                                       std::chars_format::fixed, 5 - nExponent);
        std::string text(fixedBuf, fix.ptr);
        trimFraction(text);
        return padded(std::move(text));
    }

    std::string text(scientific.substr(0, nE));
    trimFraction(text);
    const int nMagnitude = nExponent < 0 ? -nExponent : nExponent;
    char exponentBuf[8];
    const auto ex = std::to_chars(exponentBuf, exponentBuf + sizeof exponentBuf, nMagnitude);
    std::string_view magnitude(exponentBuf, static_cast<std::size_t>(ex.ptr - exponentBuf));
    // A three-digit exponent takes the place of the letter, as a Fortran E field writes it.
    if (nMagnitude < 100)
        text += 'E';
    text += nExponent < 0 ? '-' : '+';
    if (nMagnitude < 10)
        text += '0';
    text += magnitude;
    return padded(std::move(text));
}

// The decimal form of the integer, padded to the argument width like numberText.
std::string integerText(std::int64_t nValue)
{
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, nValue);
    return padded(std::string(buf, res.ptr));
}

std::string_view messagePair(MessageId id)
{
    // The id must be below MessageId::Count, because it indexes the table unchecked.
    const auto& pair = kPairs[static_cast<std::size_t>(id)];
    return {pair.bytes.data(), pair.nSize};
}

ASY_ERROR* errorRecord()
{
    return &errorRecordStorage;
}

// Copies the chosen part, replacing %1 and %2 with their arguments minus trailing blanks. A %
// before any other character, before an absent argument, or at the very end stays as written. For
// example, "%2%" with 5 gives "5%". The result is cut to kMessageBufferSize − 1 characters.
ASY_ERROR* formatMessage(std::int32_t nCode, const char* pPair, std::size_t nPairLength,
                         std::optional<std::string_view> arg1, std::optional<std::string_view> arg2)
{
    const std::string_view part = chosenPart(pPair, nPairLength);

    std::string text;
    text.reserve(kMessageBufferSize);
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '%' && i + 1 < part.size()) {
            const char cNext = part[i + 1];
            const std::optional<std::string_view>* pArg =
                cNext == '1' ? &arg1 : cNext == '2' ? &arg2 : nullptr;
            if (pArg != nullptr && pArg->has_value()) {
                text += withoutTrailingBlanks(**pArg);
                ++i;
                continue;
            }
        }
        text += part[i];
    }
    if (text.size() > kMessageBufferSize - 1)
        text.resize(kMessageBufferSize - 1);

    std::memcpy(szMessageBuffer, text.data(), text.size());
    szMessageBuffer[text.size()] = '\0';
    // The rest of the buffer is blank, as the record has always been handed out.
    std::fill(szMessageBuffer + text.size() + 1, szMessageBuffer + kMessageBufferSize, ' ');

    // The text pointer is set again on each call, so the record always points at the shared
    // buffer.
    errorRecordStorage.text = szMessageBuffer;
    errorRecordStorage.code = nCode;
    return &errorRecordStorage;
}

ASY_ERROR* reportMessage(std::int32_t nCode, MessageId id, std::optional<std::string_view> arg1,
                         std::optional<std::string_view> arg2)
{
    // The pair's size includes both NULs, which chosenPart needs in order to find the Russian
    // part.
    const std::string_view pair = messagePair(id);
    return formatMessage(nCode, pair.data(), pair.size(), arg1, arg2);
}

// Flag 0 gives the English part; any other value gives the Russian part without its final NUL. For
// a pair "ab\0cd\0" of size 6 with the first NUL at 2, substr(3, 2) gives "cd".
std::string_view infoTemplate(MessageId id)
{
    const std::string_view pair = messagePair(id);
    const std::size_t nFirstNul = pair.find('\0');
    if (nLanguageFlag == 0)
        return pair.substr(0, nFirstNul);
    return pair.substr(nFirstNul + 1, pair.size() - nFirstNul - 2);
}

// Replaces %1 to %5 with the matching argument. A % before any other character or before a missing
// argument is copied as written. Output past out.size() − 1 is dropped silently, and an empty out
// is left untouched.
void formatInfo(std::string_view strTemplate, std::span<char> out,
                std::initializer_list<std::string_view> args)
{
    if (out.empty())
        return;
    const std::size_t nRoom = out.size() - 1; // the NUL always fits
    std::size_t nOut = 0;
    auto put = [&](char c) {
        if (nOut < nRoom)
            out[nOut++] = c;
    };
    for (std::size_t i = 0; i < strTemplate.size(); ++i) {
        const char c = strTemplate[i];
        if (c == '%' && i + 1 < strTemplate.size()) {
            const int nArg = strTemplate[i + 1] - '1';
            if (nArg >= 0 && nArg < 5 && static_cast<std::size_t>(nArg) < args.size()) {
                const std::string_view arg = *(args.begin() + nArg);
                // Each argument is cut at its first blank, which drops the padding that numberText
                // adds, along with anything after a blank inside the text.
                for (const char a : arg.substr(0, arg.find(' ')))
                    put(a);
                ++i;
                continue;
            }
        }
        put(c);
    }
    // The index nOut never exceeds nRoom, so the NUL always lands inside out.
    out[nOut] = '\0';
}

} // namespace accsyn
