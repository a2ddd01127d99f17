#pragma once
// The device's own loops draw straight into a software frame's pixels; they
// go after what SDL holds queued and keep inside the renderer's clip
// rectangle, as SDL's own drawing would.

#include <functional>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;

namespace tavi {

// Runs draw on frame, locked, after what renderer holds queued, with the
// part of the frame the renderer's clip rectangle leaves (all of it without
// one); draw is not run when the clip leaves nothing.
void drawOnFrame(SDL_Renderer* renderer, SDL_Surface* frame, const std::function<void(const SDL_Rect& clip)>& draw);

} // namespace tavi
