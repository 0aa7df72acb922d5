#pragma once
// The user's profile: named integer and text values grouped in sections, kept in an INI file
// through QSettings. The program's own profile is the one of organisation "Orbel" and
// application "Tremor-QS" (~/.config/Orbel/Tremor-QS.ini); tests open a store on an explicit
// file in a temporary folder and install it as the application's profile. A profile whose file
// is a folder, a FIFO, a device or a socket is never opened (reading a FIFO would wait for ever):
// every value is then its default, nothing is written and sync fails.
#include <QString>

#include <memory>

class QSettings;

class CProfileStore
{
public:
    // The user's own profile of the program.
    static std::unique_ptr<CProfileStore> openUserProfile();

    // A profile kept in the INI file strFilePath (created on the first write).
    explicit CProfileStore(const QString& strFilePath);
    ~CProfileStore();
    CProfileStore(const CProfileStore&) = delete;
    CProfileStore& operator=(const CProfileStore&) = delete;

    // The integer under strKey of strSection; nDefault when the key is missing or its text is
    // not a whole 32-bit integer (blanks around it are allowed).
    int readInt(const QString& strSection, const QString& strKey, int nDefault) const;
    // The text under strKey of strSection; strDefault when the key is missing.
    QString readString(const QString& strSection, const QString& strKey, const QString& strDefault) const;
    bool contains(const QString& strSection, const QString& strKey) const;

    void writeInt(const QString& strSection, const QString& strKey, int nValue);
    void writeString(const QString& strSection, const QString& strKey, const QString& strValue);
    void remove(const QString& strSection, const QString& strKey);

    // Writes pending changes to the file and reads changes made by other processes. False when
    // the file could not be written or could not be parsed.
    [[nodiscard]] bool sync();
    QString filePath() const;

    // The profile of the running application, the stand-in for the framework's profile of the
    // application object; null until the application (or a test) installs one. Used on the
    // user-interface thread only.
    static CProfileStore* application();
    // Makes pStore the application's profile; null removes it. The previous one is synced and
    // destroyed.
    static void setApplication(std::unique_ptr<CProfileStore> pStore);

private:
    explicit CProfileStore(std::unique_ptr<QSettings> pSettings, const QString& strFilePath = QString());

    std::unique_ptr<QSettings> pSettings; // null for a file that is no regular file
    QString strRefusedPath;
};
