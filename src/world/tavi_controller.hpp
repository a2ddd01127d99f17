#pragma once
// Tavi, the one character the player steers: a released tap walks her there,
// straight or through one way point, with her walking animation and a harp
// note at the tapped spot. Her position and walking state are class-wide,
// the way the rest of the game reaches her.

#include "platform/audio/audio_clip.hpp"
#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

#include <array>
#include <vector>

namespace tavi {

class Animator;
class NoRipple;
class AudioSource;
class BoxCollider2D;
class SceneObject;
class SpriteRenderer;

// Indices of the harp notes in harpSounds: fifteen semitones from H1.
enum class Notes { H1 = 0, C2, C2s, D2, D2s, E2, F2, F2s, G2, G2s, A2, A2s, H2, C3, C3s };

class TaviController : public Component {
public:
    static constexpr int kNoteCount = 15;
    static constexpr int kMelodyCount = 7;
    static constexpr int kMelodyLength = 9;
    static constexpr float kWalkSpeed = 7;
    // She has arrived when closer than this on both axes.
    static constexpr float kArrivalDistance = 0.4f;

    Animator* anim = nullptr;
    SpriteRenderer* spriteTavi = nullptr;
    static inline ClassField<Ref<SceneObject>> Tavi;
    static inline ClassField<Vec3> newPosition;
    static inline ClassField<Vec3> oldPosition;
    static inline ClassField<bool> TaviMoving{false};
    static inline ClassField<Vec3> TavisPosition;
    int sceneNum = 0;
    Ref<SceneObject> positionHightlighter;
    Ref<Animator> highlightAnim;
    // Answers a tap that starts no walk.
    Ref<NoRipple> noRipple;
    std::vector<AudioSource*> highlightSources;
    std::array<AudioClipRef, kNoteCount> harpSounds;
    int currSound = 0;
    bool TaviMovingInTwoParts = false;
    Vec2 newPosSecondPart;
    static inline ClassField<Ref<BoxCollider2D>> taviCollider;
    // Melody rows to pick from: [minMelody, maxMelody).
    int minMelody = 0;
    int maxMelody = kMelodyCount;
    int currHighlightSource = 0;
    using N = Notes;
    static constexpr std::array<std::array<Notes, kMelodyLength>, kMelodyCount> melodies{{
        {N::C2, N::D2s, N::G2, N::H2, N::C3, N::G2, N::D2s, N::G2, N::C2},
        {N::C3, N::H2, N::C3, N::G2, N::C3, N::G2, N::D2s, N::G2, N::C2},
        {N::C2, N::H1, N::C2, N::D2, N::D2s, N::G2, N::D2s, N::D2, N::C2},
        {N::C2, N::G2, N::F2, N::D2, N::D2s, N::F2, N::D2s, N::D2, N::C2},
        {N::C2, N::G2, N::F2, N::G2s, N::G2, N::D2s, N::D2, N::H1, N::C2},
        {N::C3, N::H2, N::G2, N::G2s, N::A2s, N::C3, N::G2s, N::G2, N::F2},
        {N::C3, N::C3s, N::H2, N::C3, N::G2s, N::A2s, N::G2, N::G2s, N::F2},
    }};
    int currMelody = 0;
    // Where the scene put her, and whether a saved place moved her from there.
    Vec3 scenePosition;
    bool positionRestored = false;

    // Move her at once, without touching the walking state.
    void SetTavisPosition(Vec3 pos);
    void SetTavisLocalPosition(Vec3 localPos);

    void StartMoving(Vec2 newPos, Vec2 highLightPos, bool highLight);
    void StopTaviMoving(bool ignoreTwoParts);
    void animateTaviWalking(bool highLight);
    // The next note of the tap melody, and the marker at pos.
    void highlightClickedArea(Vec3 pos);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    Sequence MoveTavi();
};

} // namespace tavi
