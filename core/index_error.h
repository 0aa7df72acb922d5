#pragma once
// The error raised for an index outside a table's range (a unit index that the unit tables do
// not have). The text is the system's own, misspelling included.
#include <stdexcept>

class CIndexError : public std::out_of_range
{
public:
    CIndexError() : std::out_of_range("Index out iof range.") {}
};
