#pragma once
// The program's rule for a name that is taken: "name(1)", "name(2)", ... Curve names follow it
// (makeUniqueCurveName), and so do the files of an export that would otherwise share a name.
#include <QString>

#include <functional>

// strName itself when isTaken refuses it, else the first of "name(1)", "name(2)", ... that
// isTaken refuses; always numbered from strName, never from the last candidate.
QString firstFreeNumberedName(const QString& strName, const std::function<bool(const QString&)>& isTaken);
