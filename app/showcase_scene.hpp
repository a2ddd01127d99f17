#pragma once
// A scene built in code that shows what the engine draws, plays and lays
// out: sorted, flipped and tinted sprites, a mask, lit and unlit sprites
// under a light, an isometric tile map, a UI canvas with an image, a button
// and text in the game's three languages, and a sound.

namespace tavi {
class Engine;
}

namespace tavi::app {

// Outside the game's build indices.
inline constexpr int kShowcaseSceneIndex = 100;

void registerShowcaseScene(Engine& engine);

} // namespace tavi::app
