/*
 * Returns one shared ModuleState, built at the first call and kept until the process exits.
 */
#include "accsyn/module_state.h"

namespace accsyn {

ModuleState& moduleState()
{
    static ModuleState state;
    return state;
}

} // namespace accsyn
