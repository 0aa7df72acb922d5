#pragma once

#include <stdexcept>

namespace accsyn {

// An internal consistency failure of the generator library (a plan that cannot be built,
// a factor no pass accepts). It never ends the host process: the exported functions catch
// it at the library's boundary and turn it into an error record for the caller.
class InternalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace accsyn
