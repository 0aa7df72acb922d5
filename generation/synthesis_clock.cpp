/*
 * Supplies the default synthesis clock, reading std::chrono::steady_clock as fractional seconds.
 */
#include "generation/synthesis_clock.h"

#include <chrono>

SynthesisClock steadySynthesisClock()
{
    return [] {
        // Counts from steady_clock's own epoch, so only differences between readings carry
        // meaning.
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
}
