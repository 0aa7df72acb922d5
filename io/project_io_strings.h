#pragma once
// Ids of the texts of the binary and XML project files in res/strings/project_io.tsv. The ids
// from 61200 are the program's own; texts that had no id take ids from 21600 on.

constexpr unsigned kStrError = 61206;
constexpr unsigned kStrDiskFull = 61214;
constexpr unsigned kStrUnableToCreateFile = 61215;
constexpr unsigned kStrSevereReadError = 61217;
constexpr unsigned kStrPagesNotSaved = 61305;
constexpr unsigned kStrPagesNotLoaded = 61306;
constexpr unsigned kStrFileStructureBroken = 61366;
constexpr unsigned kStrProjectNotLoaded = 61367;

constexpr unsigned kStrBadCurvePointCount = 21600;     // printf: %d curve index, %s curve name
constexpr unsigned kStrXmlRecordSkipped = 21603;       // %1 record number, %2 page
constexpr unsigned kStrXmlNotParsed = 21604;           // %1 path, %2 parser's description, %3 offset
constexpr unsigned kStrXmlNotProject = 21605;          // %1 path
constexpr unsigned kStrSaveFailed = 21606;             // %1 path, %2 reason
constexpr unsigned kStrProjectPartlyLoaded = 21607;    // %1 path
constexpr unsigned kStrFileUnreadable = 21609;
constexpr unsigned kStrNotAProjectFile = 21610;
constexpr unsigned kStrStructureBroken = 21611;
constexpr unsigned kStrRecordsLeftOut = 21612;        // %1 path
constexpr unsigned kStrSettingsDamaged = 21613;       // %1 path
constexpr unsigned kStrXmlRecordUnexpected = 21620;   // %1 record number, %2 page, %3 the notes
constexpr unsigned kStrXmlNoteOfCurve = 21621;        // %1 curve number, %2 the note
constexpr unsigned kStrXmlNoteAttribute = 21622;      // %1 attribute name, %2 its value, %3 element
constexpr unsigned kStrXmlNoteValue = 21623;          // %1 name, %2 text, %3 what it was read as
constexpr unsigned kStrXmlNoteExtraValues = 21624;    // %1 values held, %2 num_points
constexpr unsigned kStrXmlNoteLinkedData = 21625;
constexpr unsigned kStrRecordsUnexpected = 21626;     // %1 path
constexpr unsigned kStrXmlNoteElement = 21627;        // %1 element name, %2 the element holding it
constexpr unsigned kStrXmlNoteText = 21628;           // %1 the text, %2 the element holding it
constexpr unsigned kStrXmlNoteExtraTimes = 21629;     // %1 times held, %2 num_points
constexpr unsigned kStrXmlNoteTimesUnread = 21630;    // %1 num_points
constexpr unsigned kStrNoteLineWidthOutOfRange = 27401;  // %1 the stored width, %2 what it was read as
constexpr unsigned kStrNoteMarkerSizeOutOfRange = 27402; // %1 the stored size, %2 what it was read as
constexpr unsigned kStrTemplateOutOfRange = 27403;       // %1 template name, %2 the notes
constexpr unsigned kStrNoteOfTemplateItem = 27404;       // %1 item number, %2 the note
constexpr unsigned kStrNoteTemplateAxisLimitNotFinite = 27620; // a plot template's axes left out
