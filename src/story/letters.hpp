#pragma once
// The seven letters of the story and the overlay that shows them. Story
// events reveal letters one at a time (RevealNextLetter); each reveal is
// saved at once, the post box fills and the letter icon comes. The overlay
// shows the newest letter on the front one of two paper cards; its "next"
// control flips through every revealed letter in a loop.
//
// All letter state is class-wide and rebuilt from the progress store each
// time an overlay is created (every scene holds one), so it always matches
// what is saved and the current language. Each card has two children: child
// 0 its date, child 1 its body, both Texts.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavi {

class Button;
class RectTransform;
class SceneObject;
class Text;

class Letters : public Component {
public:
    // The letter keys, in the order of their entries in the letter texts file.
    static constexpr std::array<const char*, 7> kLetterKeys{
        "Introduction", "Grandpa", "GrandpaDead", "Grandma", "GrandmaDead", "Improvement", "Final"};
    static bool IsLetterKey(std::string_view key);

    // The card in front, and the one behind it; set in the scene.
    Ref<SceneObject> letterA;
    Ref<SceneObject> letterB;
    // The handwriting font the Czech letters are written in.
    std::string DancingScript;
    // The icon that tells of a new letter, with its LetterReveal.
    Ref<SceneObject> letterIconObj;
    // The overlay's controls: the one bound to NextLetter, the one that closes it.
    Ref<Button> nextLetterButton;
    Ref<Button> closeLetterButton;

    static inline ClassField<Ref<RectTransform>> letterARect{};
    static inline ClassField<Ref<RectTransform>> letterBRect{};
    static inline ClassField<Ref<Text>> letterADate{};
    static inline ClassField<Ref<Text>> letterABody{};
    static inline ClassField<Ref<Text>> letterBDate{};
    static inline ClassField<Ref<Text>> letterBBody{};
    // A card change is under way.
    static inline ClassField<bool> animating{false};
    static inline ClassField<int> numOfRevealedLetters{1};
    // The position, in reveal order, of the letter on the front card.
    static inline ClassField<int> currLetterNum{0};
    // The revealed letters' texts and keys, in reveal order.
    static inline ClassField<std::vector<std::string>> letters{};
    static inline ClassField<std::vector<std::string>> letterKeys{};
    // Date k is printed on the letter revealed k-th.
    static inline ClassField<std::vector<std::string>> dates{};
    // The text of each key, after the dying-order swap where it applies.
    static inline ClassField<std::map<std::string, std::string>> letterDict{};
    static inline ClassField<Ref<SceneObject>> letterIcon{};
    // Whether an overlay (or a reveal) has read the letter state from the store in this run.
    static inline ClassField<bool> stateLoaded{false};

    // Reveals the letter of that key, saves it, fills the post box and calls
    // the icon. A letter already revealed changes and saves nothing; a death
    // letter first reveals its grandparent's letter if that is missing.
    static void RevealNextLetter(const std::string& letterCode);
    // Shows the next revealed letter (the newest is followed by the first)
    // with the two cards changing places. Ignored while they move or while
    // only one letter is revealed.
    void NextLetter();
    // Grandma's death came first: the two death letters change places and
    // are rewritten for each other's grandparent. Saved.
    static void SwapDyingOrder();
    // The back card becomes the front card.
    static void SwapLetterReferences();

    // How far the front card slides aside while the cards change places.
    static constexpr Vec2 kAside{-500, 0};
    static constexpr float kBackScale = 0.9f;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void validate(SceneCheck& check) const override;

private:
    void takeCards();
    void applyTypography();
    void bindControls();
    static void loadState();
    static bool revealed(std::string_view key);
    static void showOnFront(int position);
    // The card flip: the back card comes to the front at full size.
    static void flipCards();
    // Puts the back card over the front one in drawing order.
    static void backOverFront();
    // Ends a card change at once, as if it had run to its end.
    static void finishCardChange();
    Sequence ChangeCards();
    Sequence GrowBackCard();
};

} // namespace tavi
