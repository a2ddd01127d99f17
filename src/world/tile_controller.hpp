#pragma once
// On the ground tile map: soft footsteps about every 0.15 s while Tavi
// walks, and whether a ground tile lies under a point.

#include "platform/audio/audio_clip.hpp"
#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

#include <vector>

namespace tavi {

class AudioSource;
class Tilemap;

class TileController : public Component {
public:
    // The footsteps played are walkingSounds[6] to [9].
    static constexpr int kFirstStep = 6;
    static constexpr int kStepEnd = 10;
    static constexpr float kStepSeconds = 0.15f;

    static inline ClassField<Ref<Tilemap>> tileMap;
    std::vector<AudioSource*> audioWalking;
    std::vector<AudioClipRef> walkingSounds;
    static inline ClassField<bool> walkingSoundInvoked{false};
    int currAudioSource = 0;

    // Whether the ground map's cell under (x, y) holds a tile.
    static bool IsThereATile(Vec3 position);

protected:
    void start() override;
    void update() override;

private:
    Sequence Footstep();
};

} // namespace tavi
