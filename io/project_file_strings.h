#pragma once
// Ids of the texts of the project-file services in res/strings/project_files.tsv (texts that
// had no id of their own take ids from 21100 on).

constexpr unsigned kStrTemplateFileNotOpened = 21100;       // "%1" file path
constexpr unsigned kStrTemplateFileNotXml = 21101;          // "%1" file path, "%2" byte offset
constexpr unsigned kStrTemplateFileWrongRoot = 21102;       // "%1" file path
constexpr unsigned kStrTemplateFileNotWritten = 21103;      // "%1" file path
constexpr unsigned kStrTemplateFileValueUnreadable = 21104; // "%1" file path, "%2" byte offset
constexpr unsigned kStrTemplateFileStyleOutOfRange = 27400; // "%1" file path, "%2" byte offset
constexpr unsigned kStrTemplateFileAxisLimitNotFinite = 27621; // "%1" file path, "%2" byte offset
