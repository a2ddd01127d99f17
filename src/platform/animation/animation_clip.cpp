/*
 * Evaluates a clip at one moment: clipTime maps played seconds into the clip, and sample looks up
 * the surrounding keys of each track and writes the result into a pose.
 */
#include "platform/animation/animation_clip.hpp"

#include "platform/math.hpp"

#include <algorithm>
#include <cmath>

namespace tavi {
namespace {

// The last key at or before t; the first key when t comes before it.
std::size_t KeyAt(const std::vector<float>& times, float t) {
    // The times must ascend. With keys at 0, 1 and 2, t = 1 finds the key at 2 and steps back to
    // index 1.
    const auto after = std::upper_bound(times.begin(), times.end(), t);
    return after == times.begin() ? 0 : static_cast<std::size_t>(after - times.begin()) - 1;
}

} // namespace

float AnimationClip::clipTime(float played) const {
    return loop ? std::fmod(played, length) : played;
}

void AnimationClip::sample(float t, AnimationPose& pose) const {
    for (const CurveTrack& curve : curves) {
        const std::size_t channels = curve.slots.size();
        const std::size_t key = KeyAt(curve.times, t);
        // Before the first key KeyAt also gives 0, so the test on t keeps the weight from going
        // negative.
        const bool between = !curve.stepped && key + 1 < curve.times.size() && t > curve.times[key];
        const float weight =
            between ? (t - curve.times[key]) / (curve.times[key + 1] - curve.times[key]) : 0.0f;
        for (std::size_t c = 0; c < channels; ++c) {
            const float from = curve.values[key * channels + c];
            pose.set(curve.slots[c], between ? Lerp(from, curve.values[(key + 1) * channels + c], weight) : from);
        }
    }
    for (const SpriteTrack& track : spriteTracks) pose.setSprite(track.slot, track.sprites[KeyAt(track.times, t)]);
}

} // namespace tavi
