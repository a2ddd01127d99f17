#pragma once
// The sound generator: a definition in, 16-bit mono samples at 44100 Hz
// out. The same definition always gives the same samples; its noise is
// seeded from the definition itself.

#include "soundgen/definition.hpp"
#include "soundgen/signal.hpp"

#include <cstdint>
#include <vector>

namespace soundgen {

// The peak sample is `level` (default 0.8) of full scale. Throws
// DefinitionError naming the file and line of what is wrong, or the file
// when a key is missing.
std::vector<std::int16_t> render(const Definition& definition);

} // namespace soundgen
