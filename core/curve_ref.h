#pragma once
// How anything outside the chain names a curve: by the process-unique id of its record and the
// curve's index in it, never by a pointer, so that tree items, selections and windows that
// outlive a command can find the curve again or learn that it is gone.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct CurveRef {
    // 0 names no record (record ids start at 1).
    std::uint64_t nRecordId = 0;
    int nCurve = -1;

    bool isValid() const { return nRecordId != 0 && nCurve >= 0; }
    friend bool operator==(const CurveRef&, const CurveRef&) = default;
};

// The folder a selected curve sits in in the project tree: the record shown as a folder (a
// record of two or more curves) with the folder's text.
struct CurveFolder {
    std::uint64_t nRecordId = 0;
    QString strText;

    friend bool operator==(const CurveFolder&, const CurveFolder&) = default;
};

struct SelectedCurve {
    CurveRef ref;
    // None for a curve at the top level of the tree (a record of one curve).
    std::optional<CurveFolder> folder;

    friend bool operator==(const SelectedCurve&, const SelectedCurve&) = default;
};

// The project tree's selection, in the order the user made it.
using CurveSelection = std::vector<SelectedCurve>;

template <>
struct std::hash<CurveRef> {
    std::size_t operator()(const CurveRef& ref) const noexcept
    {
        return std::hash<std::uint64_t>()(ref.nRecordId * 1000003u + static_cast<std::uint64_t>(ref.nCurve));
    }
};
