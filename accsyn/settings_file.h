#pragma once

#include "accsyn/accsyn.h"

#include <cstdint>
#include <string>

// The generator library's settings file ACCSYN.INI: defaults and tuning values, read again by
// every ASY_SET_PAR. The file is optional; without it every value keeps what it had.
namespace accsyn {

// Values of ACCSYN.INI, initialised to the built-in defaults. Comments give section and key.
struct GeneratorSettings {
    double dFmin = 0.3;       // DEFAULT FMIN: lowest proposed working frequency, Hz (>= 0.1)
    double dTd = 24.0;        // DEFAULT TD: proposed duration, s (>= 5)
    double dShape = 1.0;      // DEFAULT SHAPE: proposed envelope shape, truncated (0 .. 3)
    double dDt = 0.005;       // DEFAULT DT: proposed time step, s (0 < DT <= 0.01, else 0.01)
    double dFlc = 0.2;        // DEFAULT FLC: proposed low-cut frequency, Hz (>= 0.05)
    std::int32_t nSeed = 0;   // DEFAULT SEED: proposed seed, 0 = from the clock (>= 0)
    std::int32_t nNits = 5;   // DEFAULT NITS: proposed number of passes (>= 1)
    double dTwin = 0.01;      // ACCSYN TWIN: Tukey taper fraction of the record (>= 0)
    double dTpls = 2.0;       // ACCSYN TPLS: length of the pre-event pulse, s (>= 0)
    double dXpad = 1.5;       // FLTR XPAD: filter padding factor (>= 0)
    std::int32_t nNroll = 1;  // FLTR NROLL: second-order filter sections (1 .. 8)
    double dTrim = 0.0;       // ENVELOP TRIM: tail taper of shapes 2 and 3, used in (0, 1]
    double dCorr = 0.0;       // ENVELOP CORR: ZPA weight factor, used when >= 1
    double dMaxFmax = 100.0;  // LIMITS MAX_FMAX: highest allowed last target frequency, Hz (>= 100)
};

// The envelope parameters other than the shape are fixed, not read from the file.
inline constexpr double kEnvelopeT1 = 2.0;     // s
inline constexpr double kEnvelopeT2 = 15.0;    // s
inline constexpr double kEnvelopePower = 2.0;
inline constexpr double kEnvelopeAlpha = 0.05;
inline constexpr double kEnvelopeEps = 0.2;
inline constexpr double kEnvelopeNu = 0.05;

inline constexpr const char* kSettingsFileName = "ACCSYN.INI";
// Longest line kept (longer lines are cut) and size of the store of parsed lines.
inline constexpr std::size_t kSettingsLineLength = 256;
inline constexpr std::size_t kSettingsStoreSize = 1024;

// The settings record as last loaded.
[[nodiscard]] const GeneratorSettings& generatorSettings();

// Puts every value back to its built-in default (the state at library load).
void resetGeneratorSettings();

// Reads ACCSYN.INI from the current directory, else from strProgramFolder (no fallback when it
// is empty), into the settings record: keys the file gives overwrite their values, then every
// value is clamped. Returns 0 when all went well or no file opened, otherwise the error record
// holding the last message of the load (code 0): a syntax error or an overflow of the store
// stops the parse but keeps the keys of the lines read before it; an unreadable value keeps
// its key's previous value.
[[nodiscard]] ASY_ERROR* loadGeneratorSettings(const std::string& strProgramFolder);

// loadGeneratorSettings with the folder of the running program's executable.
[[nodiscard]] ASY_ERROR* loadGeneratorSettings();

// Folder of the running program's executable (from /proc/self/exe), without a trailing '/';
// empty when it cannot be found.
[[nodiscard]] std::string executableFolder();

} // namespace accsyn
