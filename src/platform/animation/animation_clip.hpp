#pragma once
// A clip: keyframed tracks over a length of seconds, looping or not.

#include "platform/animation/animation_pose.hpp"
#include "platform/sprite.hpp"

#include <vector>

namespace tavi {

// Keys of one property's channels; between keys the channels move linearly,
// or hold the earlier key when stepped (the active flag).
struct CurveTrack {
    std::vector<int> slots;
    bool stepped = false;
    std::vector<float> times;
    // slots.size() values per key, key after key.
    std::vector<float> values;
};

// The sprite of a key shows from its time until the next key's time.
struct SpriteTrack {
    int slot = 0;
    std::vector<float> times;
    std::vector<SpriteRef> sprites;
};

struct AnimationClip {
    float length = 1;
    bool loop = false;
    std::vector<CurveTrack> curves;
    std::vector<SpriteTrack> spriteTracks;

    // The time within the clip after playing for the given seconds: wrapped
    // when looping; otherwise past the end, where every track holds its last key.
    float clipTime(float played) const;
    // Writes every slot the clip animates.
    void sample(float clipTime, AnimationPose& pose) const;
};

} // namespace tavi
