#pragma once
// Ids of the texts of the document's commands in res/strings/document_commands.tsv.

constexpr unsigned kStrProjectFilter = 61244;
// %s: the path of the XML project.
constexpr unsigned kStrXmlProjectNotAddable = 61450;
// %1 the path.
constexpr unsigned kStrAskReplaceFile = 61452;
// printf: %s the linked file's path, %s the record's name.
constexpr unsigned kStrLinkedValuesNotSaved = 25489;
// printf: %s the linked file's path, %s the record's name; the file is there but its last
// reload failed.
constexpr unsigned kStrLinkedValuesNotRead = 25490;

// Texts of other topics that the commands write.
// printf: %s the path ("ERROR: File %s load failed.").
constexpr unsigned kStrLinkLoadFailed = 61243;
