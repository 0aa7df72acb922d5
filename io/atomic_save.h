#pragma once
// The atomic save sits in platform/, so that the report program, which links nothing above
// platform/, writes its reports through the same code; io's users keep including it here.
#include "platform/atomic_save.h"
