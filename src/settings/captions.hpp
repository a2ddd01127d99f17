#pragma once
// Captions for the sounds that tell something: a sound hint calls show()
// with what to show as it plays, and the caption strip of the scene
// (CaptionView, in the captions prefab) draws it for a few seconds, over
// the sound's source when it has one, otherwise along the bottom of the
// screen. Nothing shows while captions are off (Settings::captions).
//
//   Captions::show(Captions::row(MenuRows::kCaptionCroak) + " ←", &object());
//
// Texts are short: a word or two from the menu texts and symbols that need
// no language (arrows, notes ♩♪♫, pitch marks).

#include "platform/math.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavi {
class SceneObject;
}

namespace tavi::Captions {

inline constexpr float kSeconds = 3;
// At most this many show at once; a new one pushes out the oldest.
inline constexpr std::size_t kMaxShown = 4;

struct Caption {
    std::string text;
    // The world point of the sound's source when it was shown.
    std::optional<Vec3> at;
    // Game time when it goes.
    float until = 0;
};

// Shows text for that long when captions are on; with a source, over the
// source's position. A caption from the same source replaces the one it
// showed before, so a repeated sound never stacks up.
void show(std::string text, const SceneObject* source = nullptr, float seconds = kSeconds);
// Takes away the caption the source shows, when its sound stops early.
void hide(const SceneObject* source);
// A row of the menu texts in the current language.
std::string row(int menuRow);
// The croak of a side, as the lake ball's dots and the frogs sing it:
// 'L', 'R', 'U' or 'D' ("♪ Croak ←").
std::string croak(char side);

// A new scene starts with none (its strip clears them as it is made).
void clear();

// The captions showing now, the oldest first.
std::vector<Caption> shown();

} // namespace tavi::Captions
