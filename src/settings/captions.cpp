/*
 * Keeps one shared list of captions, oldest first, each with the object it came from. show()
 * appends to it after making room, and shown() hands out copies for drawing. No timer runs:
 * expired entries go when show() or shown() is next called.
 */
#include "settings/captions.hpp"

#include "settings/settings.hpp"
#include "story/language.hpp"
#include "story/menu_rows.hpp"

#include "platform/class_state.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <algorithm>

namespace tavi::Captions {
namespace {

struct Entry {
    Caption caption;
    // Only compared by address, never followed, so an entry may outlive its object.
    const SceneObject* source = nullptr;
};

// Built on first use, so it exists for a caller at any point of static initialisation.
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}
const ClassStateReset reset{[] { entries().clear(); }};

void dropExpired() {
    const float now = Time::time();
    std::erase_if(entries(), [now](const Entry& e) { return e.caption.until <= now; });
}

} // namespace

void show(std::string text, const SceneObject* source, float seconds) {
    if (!Settings::captions() || text.empty()) return;
    dropExpired();
    auto& list = entries();
    if (source) std::erase_if(list, [source](const Entry& e) { return e.source == source; });
    // Comes after the source's own entry is removed: with four showing, a repeat from one of them
    // leaves three here and pushes nobody else out.
    if (list.size() >= kMaxShown) list.erase(list.begin());
    Caption caption{std::move(text), std::nullopt, Time::time() + seconds};
    if (source) caption.at = source->position();
    list.push_back({std::move(caption), source});
}

// A null source matches, and removes, all captions shown without one.
void hide(const SceneObject* source) {
    std::erase_if(entries(), [source](const Entry& e) { return e.source == source; });
}

std::string row(int menuRow) {
    return Language::GetText(menuRow);
}

std::string croak(char side) {
    // Any side other than 'L', 'R' or 'U' gives the down arrow.
    const char* arrow = side == 'L' ? "←" : side == 'R' ? "→" : side == 'U' ? "↑" : "↓";
    return "♪ " + row(MenuRows::kCaptionCroak) + " " + arrow;
}

void clear() {
    entries().clear();
}

std::vector<Caption> shown() {
    dropExpired();
    std::vector<Caption> out;
    for (const Entry& e : entries()) out.push_back(e.caption);
    return out;
}

} // namespace tavi::Captions
