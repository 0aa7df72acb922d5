#pragma once
// Texts of the string tables, the help file and the program's version text.
//
// Every user-visible text exists in English and Russian under one numeric resource id; which
// one loadString returns follows the interface language, set by the application at start-up
// and whenever the user switches it.
#include <QString>

class QObject;

// Interface language ids as the settings keep them.
constexpr int kLanguageRussian = 0;
constexpr int kLanguageEnglish = 1;

void setInterfaceLanguage(int nLanguageId);
int interfaceLanguage();
bool isInterfaceEnglish();

// The text of entry nId in the interface language; empty when there is no entry. At most
// 8191 characters, as the fixed buffer of the original loader allowed.
QString loadString(unsigned nId);
// The same in a given language, for the few places that need both (menus built anew on a
// language switch, tests).
QString loadString(unsigned nId, int nLanguageId);

// The help file that openHelp opens: "<program folder>/en-US/TREMOR.CHM" for an English
// interface, "<program folder>/ru-RU/TREMOR.CHM" otherwise, and "<program folder>/TREMOR.CHM"
// when the language file does not exist.
QString helpFilePath(const QString& strProgramFolder, bool bEnglish);

// Opens the help file of the interface language with the desktop's handler. The topic cannot
// be passed to a desktop viewer, so the file opens at its default topic. A missing file does
// nothing. pWindow may be null.
void openHelp(QObject* pWindow, unsigned nTopicId);

// " v<ProductVersion>" or, with the build date, " v<a>.<b>_20<yy><mmdd>" with the day of
// the month zero-padded to four digits; empty when the version text is not available.
QString productVersionText(bool bWithBuildDate);
QString productVersionTextFrom(const QString& strProductVersion, bool bWithBuildDate);

namespace detail {
// Parses one table text in the form of res/strings/*.tsv and looks one entry up (tests).
QString lookUpInTableText(const char* szTableText, unsigned nId, int nLanguageId);
} // namespace detail
