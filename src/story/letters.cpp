/*
 * Keeps the revealed letters and shows them on an overlay of two cards that trade places.
 * loadState builds a text per key in the current language and replays the saved reveal order into
 * parallel lists of keys and texts; RevealNextLetter appends to those lists and saves. Among the
 * card references, A stands for the front card and B for the back one: NextLetter writes the
 * coming letter on B, ChangeCards and GrowBackCard animate the exchange, and SwapLetterReferences
 * then trades the roles. The Language texts have to be loaded first.
 */
#include "story/letters.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "story/dying_order.hpp"
#include "story/language.hpp"
#include "story/letter_reveal.hpp"
#include "story/post_box.hpp"
#include "story/text_files.hpp"

#include "platform/log.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>
#include <optional>

namespace tavi {
namespace {

// These keys are stored in the saved reveal order, where loadState drops any it does not know, so
// renaming one loses that letter from existing saves. None may contain the separator below.
constexpr const char* kIntroduction = "Introduction";
constexpr const char* kGrandpa = "Grandpa";
constexpr const char* kGrandpaDead = "GrandpaDead";
constexpr const char* kGrandma = "Grandma";
constexpr const char* kGrandmaDead = "GrandmaDead";
constexpr char kOrderSeparator = ',';

// The front card slides aside, then back to the middle; the back card grows
// to full size once the front one is on its way.
constexpr float kAsideRate = 1.2f;
constexpr float kReturnRate = 1.4f;
constexpr float kGrowRate = 1.4f;
// The front card takes about 0.83 s aside and 0.71 s back, 1.55 s together; the back card is full
// size after 0.4 + 0.71 = 1.11 s. The growth has to end first, because ChangeCards then swaps the
// references and allows the next change, which would shrink the very card still being grown.
constexpr double kGrowDelay = 0.4;

// How each language sets the letters: the body's size in UI units, the
// date's where it differs from the scene's, the line spacing, and where the
// body sits on the card. German words run long, so its lines are a little
// smaller and closer; Czech is handwritten.
struct Typography {
    int bodyFontSize;
    std::optional<int> dateFontSize;
    std::optional<float> bodyLineSpacing;
    Vec2 bodyPosition;
    Vec2 bodySize;
    bool handwriting;
};

Typography typographyOf(Languages language) {
    switch (language) {
        case Languages::GERMAN: return {35, std::nullopt, 0.9f, {0, -48}, {716, 710}, false};
        case Languages::CZECH: return {37, std::nullopt, std::nullopt, {0, -64}, {710, 710}, true};
        case Languages::ENGLISH: break;
    }
    return {40, 45, std::nullopt, {0, -64}, {710, 710}, false};
}

// The cards' width on the layout, and how far right a card may reach
// before the controls beside it. A larger text size widens the cards by
// the area the text needs (its size squared), as far as the screen allows,
// so a letter still stands whole on one card.
constexpr float kCardWidth = 840;
constexpr float kCardsCentreX = -60;
constexpr float kCardsRightEdge = 490;
constexpr float kWidestCard = 1440;
constexpr float kTallerPerScale = 120;
// The date's place on a card of the normal width.
constexpr float kDateX = 110;

// With a body 710 wide, scale 1.2 adds 710 * 0.44 = 312.4 for a card of 1152.4; scale 1.5 would
// give 1727.5 and is held at 1440. Scales below 1 keep the normal 840.
float cardWidthFor(float bodyWidth) {
    const float scale = Text::sizeScale();
    return std::clamp(kCardWidth + bodyWidth * (scale * scale - 1), kCardWidth, kWidestCard);
}

int keyIndex(std::string_view key) {
    const auto at = std::find(Letters::kLetterKeys.begin(), Letters::kLetterKeys.end(), key);
    return at == Letters::kLetterKeys.end() ? -1 : static_cast<int>(at - Letters::kLetterKeys.begin());
}

// A missing entry (no texts loaded in this run) reads as empty; the overlay
// says so once when it is created.
std::string entry(const std::vector<std::string>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                        : std::string();
}

std::string joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys) out += (out.empty() ? "" : std::string(1, kOrderSeparator)) + key;
    return out;
}

Text* textChild(const SceneObject& card, std::size_t index) {
    return index < card.childCount() ? card.child(index).getComponent<Text>() : nullptr;
}

void setScale(RectTransform& card, float scale) { card.object().setLocalScale({scale, scale, 1}); }
float scaleOf(const RectTransform& card) { return card.object().localScale().x; }

} // namespace

bool Letters::IsLetterKey(std::string_view key) { return keyIndex(key) >= 0; }

// The typography needs the references takeCards finds, and the position to show comes from
// loadState. The cards start as the scene places them, so an odd position first exchanges them;
// showOnFront then writes to whichever card is in front.
void Letters::awake() {
    letterIcon = letterIconObj.get();
    takeCards();
    applyTypography();
    loadState();
    if (currLetterNum % 2 == 1) flipCards();
    showOnFront(currLetterNum);
    bindControls();
    object().setActive(false);
}

void Letters::takeCards() {
    letterARect = letterA->getComponent<RectTransform>();
    letterBRect = letterB->getComponent<RectTransform>();
    letterADate = textChild(*letterA, 0);
    letterABody = textChild(*letterA, 1);
    letterBDate = textChild(*letterB, 0);
    letterBBody = textChild(*letterB, 1);
    letterABody->text.clear();
    letterBBody->text.clear();
}

// Sizes and places are worked out from the constants above, not from their current values, so
// running this again each time the overlay opens does not add up.
void Letters::applyTypography() {
    const Typography type = typographyOf(Language::currLanguage);
    const float cardWidth = cardWidthFor(type.bodySize.x);
    const float wider = cardWidth - kCardWidth;
    // The last few lines may also take some of the margin at the card's foot.
    const float taller = kTallerPerScale * (Text::sizeScale() - 1);
    for (RectTransform* card : {letterARect.get().get(), letterBRect.get().get()})
        card->setSizeDelta({cardWidth, card->sizeDelta().y});
    // A card of 840 stays centred on -60. Beyond a width of 1100 its right edge would pass 490, so
    // the centre moves left: at 1152.4 it is 490 - 576.2 = -86.2.
    if (auto* cards = letterARect->object().parent() ? letterARect->object().parent()->getComponent<RectTransform>() : nullptr)
        cards->setAnchoredPosition({std::min(kCardsCentreX, kCardsRightEdge - cardWidth / 2), 0});
    for (Text* body : {letterABody.get().get(), letterBBody.get().get()}) {
        body->fontSize = type.bodyFontSize;
        if (type.bodyLineSpacing) body->lineSpacing = *type.bodyLineSpacing;
        auto* rect = body->object().getComponent<RectTransform>();
        // Half the extra height goes downwards, so with a centred pivot the top edge stays put: at
        // scale 1.2 taller is 24, and the English body moves from -64 to -76.
        rect->setAnchoredPosition(type.bodyPosition - Vec2{0, taller / 2});
        rect->setSizeDelta(type.bodySize + Vec2{wider, taller});
        if (type.handwriting) body->font = DancingScript;
    }
    for (Text* date : {letterADate.get().get(), letterBDate.get().get()}) {
        if (type.dateFontSize) date->fontSize = *type.dateFontSize;
        if (type.handwriting) date->font = DancingScript;
        auto* rect = date->object().getComponent<RectTransform>();
        rect->setAnchoredPosition({kDateX + wider / 2, rect->anchoredPosition().y});
    }
}

void Letters::bindControls() {
    // The listeners hold a Ref and test it, so a click after this overlay is gone does not reach a
    // dead object.
    const Ref<Letters> self{this};
    nextLetterButton->addListener([self] {
        if (self) self->NextLetter();
    });
    closeLetterButton->addListener([self] {
        if (PostBox::postBox) {
            PostBox::postBox->HideLetter();
        } else if (self) {
            // Nothing to empty here: just close.
            self->object().setActive(false);
            InteractionController::SetTaviInteractingFalse();
        }
    });
}

void Letters::loadState() {
    const std::vector<std::string>& texts = Language::GetLetterTexts();
    if (texts.size() < kLetterKeys.size())
        Log::error("letters: the letter texts are not loaded; a scene with the Language comes first");
    dates = Language::GetLetterDates();
    letterDict.get().clear();
    for (std::size_t i = 0; i < kLetterKeys.size(); ++i)
        letterDict.get()[kLetterKeys[i]] = entry(texts, static_cast<int>(i));
    letters.get().clear();
    letterKeys.get().clear();
    // The swap exchanges the two death texts each time it runs, so it needs the dictionary freshly
    // built above. It has to come before the lists are filled, since they copy the texts.
    if (GameProgressRecord::HasKey(ProgressKeys::kGrandmaDiedFirst)) SwapDyingOrder();

    if (GameProgressRecord::HasKey(ProgressKeys::kNumOfRevealedLetters)) {
        // The order is the truth: a key it does not know, or one it repeats,
        // is left out, so a damaged store never shows a letter twice.
        for (const std::string& key :
             TextFiles::Split(GameProgressRecord::GetText(ProgressKeys::kLetterRevealOrder), kOrderSeparator)) {
            if (!IsLetterKey(key) || revealed(key)) {
                Log::error("letters: \"" + key + "\" in LetterRevealOrder is no letter, or is there twice; left out");
                continue;
            }
            letterKeys.get().push_back(key);
            letters.get().push_back(letterDict.get()[key]);
        }
        if (letterKeys.get().empty() || letterKeys.get().front() != kIntroduction) {
            letterKeys.get().insert(letterKeys.get().begin(), kIntroduction);
            letters.get().insert(letters.get().begin(), letterDict.get()[kIntroduction]);
        }
        // The saved count serves only for this comparison. Nothing is written back here; the next
        // reveal saves count and order together.
        const int saved = GameProgressRecord::GetInt(ProgressKeys::kNumOfRevealedLetters);
        numOfRevealedLetters = static_cast<int>(letters.get().size());
        if (saved != numOfRevealedLetters)
            Log::error("letters: NumOfRevealedLetters is " + std::to_string(saved) + " but LetterRevealOrder holds " +
                       std::to_string(numOfRevealedLetters.get()) + " letters; the order counts");
    } else {
        // The count is not saved here, so this branch runs again at each load until a first reveal
        // stores it.
        numOfRevealedLetters = 1;
        letterKeys.get().push_back(kIntroduction);
        letters.get().push_back(letterDict.get()[kIntroduction]);
        GameProgressRecord::SetText(ProgressKeys::kLetterRevealOrder, kIntroduction);
    }
    currLetterNum = numOfRevealedLetters - 1;
    animating = false;
    stateLoaded = true;
}

bool Letters::revealed(std::string_view key) {
    const auto& keys = letterKeys.get();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Both lists go by reveal position, so a date belongs to the place in the order and not to the
// letter: whichever letter comes third gets dates[2]. The null tests let a reveal run without an
// overlay.
void Letters::showOnFront(int position) {
    if (letterABody) letterABody->text = entry(letters, position);
    if (letterADate) letterADate->text = entry(dates, position);
}

// Unknown or already revealed keys add nothing. With only the Introduction out, GrandmaDead first
// brings Grandma, so the order becomes Introduction,Grandma,GrandmaDead and the position shown is
// 2.
void Letters::RevealNextLetter(const std::string& letterCode) {
    if (!IsLetterKey(letterCode)) {
        Log::error("letters: \"" + letterCode + "\" is no letter");
        return;
    }
    // A scene without an overlay: the state comes from the store all the same.
    if (!stateLoaded) loadState();
    if (revealed(letterCode)) return;
    // The swap has to come before the text is copied into letters below. The nested calls go one
    // level deep, since Grandma and Grandpa meet none of these conditions, and they run before the
    // push so that the grandparent's letter precedes the death letter.
    if (letterCode == kGrandmaDead && !revealed(kGrandpaDead)) SwapDyingOrder();
    if (letterCode == kGrandmaDead && !revealed(kGrandma)) RevealNextLetter(kGrandma);
    if (letterCode == kGrandpaDead && !revealed(kGrandpa)) RevealNextLetter(kGrandpa);

    letterKeys.get().push_back(letterCode);
    letters.get().push_back(letterDict.get()[letterCode]);
    if (letterIcon)
        if (auto* reveal = letterIcon->getComponent<LetterReveal>()) reveal->RevealLetterIcon();
    if (PostBox::postBox) PostBox::postBox->ShowLetterInPostBox();

    numOfRevealedLetters = numOfRevealedLetters + 1;
    currLetterNum = numOfRevealedLetters - 1;
    if (currLetterNum % 2 == 1) flipCards();
    showOnFront(currLetterNum);

    GameProgressRecord::SetInt(ProgressKeys::kNumOfRevealedLetters, numOfRevealedLetters);
    // 0 marks the newest letter as unread: LetterReveal::start then keeps the icon and wobbles it
    // instead of hiding it.
    GameProgressRecord::SetInt(ProgressKeys::kMostRecentLetterSeen, 0);
    GameProgressRecord::SetText(ProgressKeys::kLetterRevealOrder, joined(letterKeys));
}

// The texts change keys, so whoever dies first gets the first-death text: GrandmaDead receives
// GrandpaDead's text rewritten for grandma, and the other way round. The copy is needed because
// the first assignment overwrites that entry.
void Letters::SwapDyingOrder() {
    GameProgressRecord::SetInt(ProgressKeys::kGrandmaDiedFirst, 1);
    auto& dict = letterDict.get();
    const std::string firstDeath = dict[kGrandpaDead];
    dict[kGrandpaDead] = DyingOrder::RewriteForGrandpa(dict[kGrandmaDead]);
    dict[kGrandmaDead] = DyingOrder::RewriteForGrandma(firstDeath);
}

// Exchanges only the roles; nothing moves on the screen. Rect, date and body have to change
// together, or text would land on the wrong card.
void Letters::SwapLetterReferences() {
    Ref<RectTransform> rect = letterARect;
    letterARect = letterBRect.get();
    letterBRect = rect;
    Ref<Text> date = letterADate, body = letterABody;
    letterADate = letterBDate.get();
    letterABody = letterBBody.get();
    letterBDate = date;
    letterBBody = body;
}

// Later siblings are drawn on top, so one step up takes the back card from just under the front
// one to just over it. The callers swap the references afterwards, which puts B directly below A
// again.
void Letters::backOverFront() {
    SceneObject& back = letterBRect->object();
    back.setSiblingIndex(back.siblingIndex() + 1);
}

void Letters::flipCards() {
    if (!letterARect || !letterBRect) return;
    setScale(*letterARect, kBackScale);
    setScale(*letterBRect, 1);
    backOverFront();
    SwapLetterReferences();
}

void Letters::NextLetter() {
    if (animating || numOfRevealedLetters < 2) return;
    animating = true;
    // Wraps round to the first letter: with three letters, position 2 is followed by (2 + 1) % 3 =
    // 0.
    currLetterNum = (currLetterNum + 1) % numOfRevealedLetters;
    letterBBody->text = entry(letters, currLetterNum);
    letterBDate->text = entry(dates, currLetterNum);
    startSequence(ChangeCards());
    startSequence(GrowBackCard());
}

Sequence Letters::ChangeCards() {
    RectTransform& front = *letterARect;
    const Vec2 aside = front.anchoredPosition() + kAside;
    for (float t = 0; t < 1; t += kAsideRate * Time::deltaTime()) {
        // Each step covers the share t of what is left, not of the whole way: with 100 left and t
        // at 0.5 the card moves 50. The loop ends before t = 1 is applied, so the exact end values
        // are set after it.
        front.setAnchoredPosition(Lerp(front.anchoredPosition(), aside, t));
        setScale(front, Lerp(scaleOf(front), kBackScale, t));
        co_await nextFrame();
    }
    setScale(front, kBackScale);
    backOverFront();
    for (float t = 0; t < 1; t += kReturnRate * Time::deltaTime()) {
        front.setAnchoredPosition(Lerp(front.anchoredPosition(), Vec2{0, 0}, t));
        co_await nextFrame();
    }
    front.setAnchoredPosition({0, 0});
    SwapLetterReferences();
    animating = false;
}

Sequence Letters::GrowBackCard() {
    RectTransform& back = *letterBRect;
    co_await seconds(kGrowDelay);
    for (float t = 0; t < 1; t += kGrowRate * Time::deltaTime()) {
        setScale(back, Lerp(scaleOf(back), 1.0f, t));
        co_await nextFrame();
    }
    setScale(back, 1);
}

// With a single letter there is nothing to flip to.
// The text size may have changed since the overlay was made.
void Letters::onEnable() {
    if (letterARect && letterABody) applyTypography();
    if (nextLetterButton) nextLetterButton->object().setActive(numOfRevealedLetters >= 2);
}

// Closed during a card change: its routines stop with the overlay, so the
// change is finished here and the cards are at rest when it opens again.
void Letters::onDisable() {
    if (animating) finishCardChange();
}

// Sets the position and scales the two routines end with, whatever point they had reached. The
// text and currLetterNum need no change, as NextLetter set them before starting the routines.
void Letters::finishCardChange() {
    animating = false;
    if (!letterARect || !letterBRect) return;
    letterARect->setAnchoredPosition({0, 0});
    setScale(*letterARect, kBackScale);
    setScale(*letterBRect, 1);
    backOverFront();
    SwapLetterReferences();
}

// awake uses the cards, their texts and the buttons without null tests, so a gap in the scene is
// reported here.
void Letters::validate(SceneCheck& check) const {
    const std::pair<const char*, const Ref<SceneObject>*> cards[] = {{"letterA", &letterA}, {"letterB", &letterB}};
    for (const auto& [field, card] : cards) {
        if (!*card) {
            check.problem(field, "names no card");
        } else if (!(*card)->getComponent<RectTransform>() || !textChild(**card, 0) || !textChild(**card, 1)) {
            check.problem(field, "a card is a UI object whose children 0 and 1 are its date and body, each a Text");
        }
    }
    // backOverFront moves a card by a single place, which brings it over the other one only when
    // the two are adjacent.
    if (letterA && letterB && (letterA->parent() != letterB->parent() ||
                               letterB->siblingIndex() + 1 != letterA->siblingIndex()))
        check.problem("letterB", "the two cards are siblings, letterB just before letterA (drawn behind it)");
    if (DancingScript.empty()) check.problem("DancingScript", "names no handwriting font");
    if (!letterIconObj || !letterIconObj->getComponent<LetterReveal>())
        check.problem("letterIconObj", "names no letter icon (an object with a LetterReveal)");
    if (!nextLetterButton) check.problem("nextLetterButton", "names no button");
    if (!closeLetterButton) check.problem("closeLetterButton", "names no button");
}

namespace {
const ComponentRegistration<Letters> registration{"Letters", [](FieldList<Letters>& f) {
    f.add("letterA", &Letters::letterA)
        .add("letterB", &Letters::letterB)
        .add("DancingScript", &Letters::DancingScript)
        .add("letterIconObj", &Letters::letterIconObj)
        .add("nextLetterButton", &Letters::nextLetterButton)
        .add("closeLetterButton", &Letters::closeLetterButton);
}};
} // namespace

} // namespace tavi
