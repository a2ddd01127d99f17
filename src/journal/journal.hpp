#pragma once
// The clue journal, a close-up over the game opened from the in-game menu:
// an open book showing two pages at a time, one page per clue found, in
// the order found (ClueRecord). Each page is a child of `pages` named
// "Journal" + the clue's name ("JournalTreeBarkHint"), active only once its
// clue is found; its own children (the drawing, the caption) show while it
// lies on the open spread. With nothing found yet the book shows
// `emptyPage`. It opens on the newest spread; the arrows turn the pages,
// and the close button, a tap beside the book and the back key close it.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <string>
#include <vector>

namespace tavi {

class Journal : public Component {
public:
    static constexpr const char* kPagePrefix = "Journal";
    static constexpr int kPagesPerSpread = 2;
    static constexpr Vec2 kLeftPage{-380, 0};
    static constexpr Vec2 kRightPage{380, 0};

    // Set in the scene.
    Ref<SceneObject> pages;
    Ref<SceneObject> emptyPage;
    Ref<SceneObject> previousButton;
    Ref<SceneObject> nextButton;
    Ref<SceneObject> closeButton;
    // A tap here (the shade beside the book) closes the journal.
    Ref<SceneObject> background;

    // Ignored while open.
    void Open();
    void Close();
    void NextPages();
    void PreviousPages();

    bool isOpen() const;
    // Every clue that has a page, in page order.
    std::vector<std::string> clues() const;
    // The clues found, in the order found: the pages in the book.
    const std::vector<std::string>& pagesShown() const { return found; }
    int spread() const { return currentSpread; }

protected:
    void awake() override;
    void update() override;
    void validate(SceneCheck& check) const override;

private:
    int lastSpread() const;
    void layOut();
    std::vector<std::string> found;
    int currentSpread = 0;
};

} // namespace tavi
