#pragma once
// Response-spectrum calculation profiles: which routine of the oscillator library computes the
// ordinates and the three tuning values handed to SP_STEP, read from oscresp.ini beside the
// program. The document's calculation and the RG 1.61 spectra use the profile "base", the
// synthesis the profile "varnik".
//
// oscresp.ini is a Windows profile file in the program's 8-bit code page:
//   [name]            one section per profile, the section name is the profile name
//   algorithm=SP_PSA  SP_PSA, SP_SA or SP_PSA_Z in any letter case
//   pfrac=20          sub-steps per period        } integers, -1 when the key is absent,
//   nsmax=-1          most sub-steps per sample   } 0 when it holds no number (as the
//   nmmax=-1          free-vibration periods      } system's profile reader gives)
// Key names are compared without regard to case, blanks around keys and values are dropped,
// a value in double quotes loses them, lines starting with ";" are comments. A section
// without an algorithm value is no profile; an algorithm value that names no routine gives a
// profile of algorithm 0. Two sections of one name are both kept (a look-up finds the first).
#include "platform/oscresp/osc_step_settings.h"

#include <QString>

#include <mutex>
#include <vector>

class CSpectrumCalcProfile {
public:
    // Routines of the oscillator library; 0 names none (the callers decide what then).
    static constexpr int kUnknownAlgorithm = 0;
    static constexpr int kPseudoAcceleration = 1; // SP_PSA
    static constexpr int kAbsoluteAcceleration = 2; // SP_SA
    static constexpr int kPseudoAccelerationFreeEnd = 3; // SP_PSA_Z

    // The default profile: empty name, SP_PSA, pfrac 20, nsmax -1, nmmax -1.
    CSpectrumCalcProfile() = default;
    // Stores algorithmIdFromName(strAlgorithm).
    CSpectrumCalcProfile(const QString& strName, const QString& strAlgorithm, int nPfrac, int nNsmax, int nNmmax);

    const QString& name() const { return strName; }
    int algorithm() const { return nAlgorithm; }
    int pfrac() const { return nPfrac; }
    int nsmax() const { return nNsmax; }
    int nmmax() const { return nNmmax; }

    // The three values as SP_STEP takes them.
    COscStepSettings stepSettings() const { return {nPfrac, nNsmax, nNmmax}; }

private:
    QString strName;
    int nAlgorithm = kPseudoAcceleration;
    int nPfrac = 20;
    int nNsmax = -1;
    int nNmmax = -1;
};

// 1 for "SP_PSA", 2 for "SP_SA", 3 for "SP_PSA_Z", compared without regard to case; 0 for
// anything else.
int algorithmIdFromName(const QString& strText);

// oscresp.ini in the program's folder.
QString calcProfilesPath();

// The process-wide list of profiles, empty until the first load. Loading and looking up may
// happen on different threads (the synthesis sets up on its worker): both take a lock.
class CSpectrumCalcProfiles {
public:
    static CSpectrumCalcProfiles& instance();

    // Replaces the list by the profiles of the profile file (calcProfilesPath() unless
    // setFilePath named another); a missing or unreadable file leaves the list empty. Always
    // true.
    bool load();
    // The file load() reads; empty: calcProfilesPath(). Tests point it at a file of their own.
    void setFilePath(const QString& strPath);
    // The same from a given file (tests, and a program folder other than the executable's).
    bool loadFrom(const QString& strPath);
    // The first profile whose name equals strName exactly (case-sensitive); the default
    // profile when none does.
    CSpectrumCalcProfile find(const QString& strName) const;
    // A copy of the list, in file order.
    std::vector<CSpectrumCalcProfile> profiles() const;

    // Section names beyond this many characters (each counted with a terminating zero, as
    // the system's list of section names holds them) are not read, nor algorithm texts
    // beyond it.
    static constexpr int kListBufferChars = 15000;

private:
    CSpectrumCalcProfiles() = default;

    mutable std::mutex mutex;
    std::vector<CSpectrumCalcProfile> vecProfiles;
    QString strFilePath;
};

namespace detail {
// The profiles of an oscresp.ini text (Windows-1251 bytes).
std::vector<CSpectrumCalcProfile> parseCalcProfiles(const QByteArray& baText);
} // namespace detail
