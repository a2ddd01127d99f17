#include "platform/render/frame_pixels.hpp"

#include <SDL.h>

namespace tavi {

void drawOnFrame(SDL_Renderer* renderer, SDL_Surface* frame, const std::function<void(const SDL_Rect& clip)>& draw) {
    const SDL_Rect all{0, 0, frame->w, frame->h};
    SDL_Rect clip = all;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect set;
        SDL_RenderGetClipRect(renderer, &set);
        if (!SDL_IntersectRect(&set, &all, &clip)) return;
    }
    // What SDL holds queued goes first, so draws stay in order.
    SDL_RenderFlush(renderer);
    SDL_LockSurface(frame);
    draw(clip);
    SDL_UnlockSurface(frame);
}

} // namespace tavi
