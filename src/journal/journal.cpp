/*
 * Lays out the found clues as a book of two-page spreads and turns through them. Opening takes the
 * interaction lock, reads the found clues in order and jumps to the last spread; closing releases
 * the lock. Opening and each turn of the pages end in layOut, which derives the arrows, the empty
 * page and the pages' places from the found list and the current spread. The list is read only on
 * opening, so a clue recorded while the book is open appears the next time.
 */
#include "journal/journal.hpp"

#include "interaction/interaction_controller.hpp"
#include "journal/clue_record.hpp"

#include "platform/input.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <string_view>

namespace tavi {

namespace {

void onClick(const Ref<SceneObject>& control, ListenerList::Listener listener) {
    // An unset control, or one without a Button, simply gets no listener; validate reports the
    // missing Button.
    if (!control) return;
    if (auto* button = control->getComponent<Button>()) button->addListener(std::move(listener));
}

std::vector<SceneObject*> childrenOf(const SceneObject& object) {
    std::vector<SceneObject*> children;
    for (std::size_t i = 0; i < object.childCount(); ++i) children.push_back(&object.child(i));
    return children;
}

void showChildren(const SceneObject& object, bool shown) {
    for (SceneObject* child : childrenOf(object)) child->setActive(shown);
}

} // namespace

void Journal::awake() {
    onClick(previousButton, [this] { PreviousPages(); });
    onClick(nextButton, [this] { NextPages(); });
    onClick(closeButton, [this] { Close(); });
    onClick(background, [this] { Close(); });
}

bool Journal::isOpen() const {
    return object().activeSelf();
}

std::vector<std::string> Journal::clues() const {
    std::vector<std::string> names;
    if (!pages) return names;
    const std::string_view prefix = kPagePrefix;
    // "JournalTreeBarkHint" yields the clue "TreeBarkHint". A child named just "Journal" is
    // skipped, as it would yield an empty clue name.
    for (const SceneObject* page : childrenOf(*pages))
        if (page->name().starts_with(prefix) && page->name().size() > prefix.size())
            names.push_back(page->name().substr(prefix.size()));
    return names;
}

void Journal::Open() {
    if (isOpen()) return;
    // Not stacked: opened from the menu, it takes over the menu's lock.
    InteractionController::SetTaviInteractingTrue(false, true);
    object().setActive(true);
    // The order matters: lastSpread counts the found list, and layOut needs both the list and the
    // spread.
    found = ClueRecord::InOrderFound(clues());
    currentSpread = lastSpread();
    layOut();
}

void Journal::Close() {
    // Keeps a call on a closed journal, such as a second Close, from releasing a lock that
    // something else holds.
    if (!isOpen()) return;
    InteractionController::SetTaviInteractingFalse();
    object().setActive(false);
}

void Journal::NextPages() {
    // The pages do not wrap round. A call at the last spread changes nothing, so currentSpread
    // stays between 0 and lastSpread().
    if (currentSpread >= lastSpread()) return;
    ++currentSpread;
    layOut();
}

void Journal::PreviousPages() {
    if (currentSpread <= 0) return;
    --currentSpread;
    layOut();
}

int Journal::lastSpread() const {
    // Spreads count from 0. Five clues give (5 - 1) / 2 = 2, so the third spread holds the fifth
    // page alone; four clues give 1.
    return found.empty() ? 0 : (static_cast<int>(found.size()) - 1) / kPagesPerSpread;
}

void Journal::layOut() {
    if (emptyPage) emptyPage->setActive(found.empty());
    if (previousButton) previousButton->setActive(currentSpread > 0);
    if (nextButton) nextButton->setActive(currentSpread < lastSpread());
    if (!pages) return;
    for (SceneObject* page : childrenOf(*pages)) {
        const std::string_view name = page->name();
        // The page's place in the book comes from its clue's position in the found list, not from
        // its order among the children.
        const auto at = std::find_if(found.begin(), found.end(),
                                     [&](const std::string& clue) { return kPagePrefix + clue == name; });
        page->setActive(at != found.end());
        if (at == found.end()) continue;
        // Index 3, the fourth clue found, gives 3 / 2 = 1 and 3 % 2 = 1: the right page of the
        // second spread.
        const int index = static_cast<int>(at - found.begin());
        const bool onSpread = index / kPagesPerSpread == currentSpread;
        showChildren(*page, onSpread);
        if (auto* rect = page->getComponent<RectTransform>())
            rect->setAnchoredPosition(index % kPagesPerSpread == 0 ? kLeftPage : kRightPage);
    }
}

void Journal::update() {
    if (Input::backButtonDown()) Close();
}

void Journal::validate(SceneCheck& check) const {
    if (!pages) {
        // The page checks below read through pages, so they cannot run without it.
        check.problem("pages", "names no object holding the pages");
        return;
    }
    for (const SceneObject* page : childrenOf(*pages)) {
        // The same naming rule that clues() applies: a child that fails it would never be listed
        // as a clue.
        if (!page->name().starts_with(kPagePrefix) || page->name().size() <= std::string_view(kPagePrefix).size())
            check.problem("pages", "'" + page->path() + "': a page is named \"Journal\" and its clue, as \"JournalTreeBarkHint\"");
        if (!page->getComponent<RectTransform>())
            check.problem("pages", "'" + page->path() + "' has no RectTransform");
    }
    // A control left unset is accepted here, as awake and layOut both pass over it; one that is
    // set must have a Button to receive its listener.
    for (const Ref<SceneObject>* control : {&previousButton, &nextButton, &closeButton, &background})
        if (*control && !(*control)->getComponent<Button>())
            check.problem("", "'" + (*control)->path() + "' has no Button");
    if (!emptyPage) check.problem("emptyPage", "names no page for an empty journal");
}

namespace {
const ComponentRegistration<Journal> registration{"Journal", [](FieldList<Journal>& f) {
    f.add("pages", &Journal::pages)
        .add("emptyPage", &Journal::emptyPage)
        .add("previousButton", &Journal::previousButton)
        .add("nextButton", &Journal::nextButton)
        .add("closeButton", &Journal::closeButton)
        .add("background", &Journal::background);
}};
} // namespace

} // namespace tavi
