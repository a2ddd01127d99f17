#pragma once
// The voices a definition can name with `voice`. Each reads its own keys
// from the fields and returns the sound before the final level is applied.

#include "soundgen/fields.hpp"
#include "soundgen/signal.hpp"

#include <span>
#include <string_view>

namespace soundgen {

using VoiceRenderer = Signal (*)(Fields& fields, Rng& rng);

struct Voice {
    std::string_view name;
    VoiceRenderer render;
};

std::span<const Voice> voices();

Signal renderPluck(Fields& fields, Rng& rng);
Signal renderOrgan(Fields& fields, Rng& rng);
Signal renderNoise(Fields& fields, Rng& rng);
Signal renderPop(Fields& fields, Rng& rng);
Signal renderClick(Fields& fields, Rng& rng);
Signal renderHum(Fields& fields, Rng& rng);
Signal renderBeep(Fields& fields, Rng& rng);
// In music.cpp.
Signal renderMusic(Fields& fields, Rng& rng);

} // namespace soundgen
