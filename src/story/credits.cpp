/*
 * Rolls the credits and brings the menu's music back afterwards. awake() collects the three texts,
 * the music source and the header's resting place; start() builds the headers and name blocks and
 * hides the object. StartCredits() and StopCredits() are static and work on this class-wide state,
 * so both first check that the texts are still there. Within the roll, Blend() does the fading and
 * showPage() changes the words between two fades.
 */
#include "story/credits.hpp"

#include "story/language.hpp"
#include "story/text_files.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/camera.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"
#include "platform/ui/text.hpp"

#include <utility>

namespace tavi {
namespace {

// Every fade takes half a second.
constexpr float kFadeRate = 2;
// Several names of one block stand on lines of their own.
constexpr const char* kNameBreak = "\n ";
constexpr char kHeaderSeparator = ',';
constexpr std::size_t kTexts = 3;

// at() throws if the list is short and the Ref may be empty, so these three may be used only once
// credits is filled and textsThere() would hold.
Text& title() { return *Credits::credits.get().at(0); }
Text& header() { return *Credits::credits.get().at(1); }
Text& namesText() { return *Credits::credits.get().at(2); }
// The texts are gone with their scene; a routine of another scene's stops.
bool textsThere() {
    const auto& texts = Credits::credits.get();
    return texts.size() == kTexts && texts[0] && texts[1] && texts[2];
}

Rgba withAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

struct Fade {
    Text* text;
    Rgba from, to;
};

// Built outside the routines: g++ cannot keep a braced list in a coroutine frame.
std::vector<Fade> fades(Fade a, Fade b) { return {a, b}; }
std::vector<Fade> fades(Fade a, Fade b, Fade c) { return {a, b, c}; }

// The list is taken by value so that the routine keeps its own copy across the frames it waits;
// the Text pointers in it are not owned.
Sequence Blend(std::vector<Fade> list) {
    for (float t = 0; t < 1; t += kFadeRate * Time::deltaTime()) {
        for (const Fade& f : list) f.text->color = Lerp(f.from, f.to, t);
        co_await nextFrame();
    }
    // t rarely lands on 1, so the last colours are set outright; otherwise a faded text could stay
    // faintly visible.
    for (const Fade& f : list) f.text->color = f.to;
}

std::string nameBlock(int page) {
    // The last page is a header alone. With six pages, 0 to 4 read the rows from kCreditsNames on
    // and page 5 stays empty.
    if (page >= MenuRows::kCreditsPages - 1) return {};
    std::string block;
    for (const std::string& name :
         TextFiles::Split(Language::GetText(MenuRows::kCreditsNames + page), kHeaderSeparator))
        block += (block.empty() ? "" : kNameBreak) + name;
    return block;
}

std::vector<Ref<Text>> childTexts(const SceneObject& object) {
    std::vector<Ref<Text>> texts;
    // Starts at 1 to pass over child 0. A child without a Text is left out, which shortens the
    // list; validate() and textsThere() recognise that by its size.
    for (std::size_t i = 1; i <= kTexts && i < object.childCount(); ++i)
        if (Text* text = object.child(i).getComponent<Text>()) texts.emplace_back(text);
    return texts;
}

} // namespace

void Credits::validate(SceneCheck& check) const {
    if (childTexts(object()).size() != kTexts)
        check.problem("", "children 1 to 3 are the title, the header and the names, each a Text");
}

void Credits::awake() {
    Camera* camera = Camera::main();
    mainMusic = camera ? camera->object().getComponent<AudioSource>() : nullptr;
    // Has to come before the next line, as header() reads from this list.
    credits = childTexts(object());
    initialHeaderPos = header().object().position();
    creditsObject = &object();
}

void Credits::start() {
    // The headers share one menu row, split at commas, so no header can contain a comma itself.
    headers = TextFiles::Split(Language::GetText(MenuRows::kCreditsHeaders), kHeaderSeparator);
    for (int page = 0; page < MenuRows::kCreditsPages; ++page)
        names.get()[static_cast<std::size_t>(page)] = nameBlock(page);
    if (Language::currLanguage == Languages::CZECH && !czechFont.empty())
        for (const Ref<Text>& text : credits.get()) text->font = czechFont;
    object().setActive(false);
}

void Credits::showPage(int page) {
    const std::size_t p = static_cast<std::size_t>(page);
    // Fewer headers than pages leaves the later pages with an empty header.
    header().text = p < headers.get().size() ? headers.get()[p] : std::string();
    namesText().text = names.get()[p];
    const bool year = header().text.find(kYear) != std::string::npos;
    header().fontSize = year ? kYearHeaderFontSize : kHeaderFontSize;
    const Vec3 place = initialHeaderPos;
    // Counted from the stored place each time, so the rise of 5 does not add up and a page without
    // the year returns to the resting place.
    header().object().setPosition(year ? place + Vec3{0, kYearHeaderRise, 0} : place);
}

Sequence Credits::StartCredits(AudioClipRef creditMusic) {
    if (!textsThere() || !creditsObject.get()) co_return;
    header().text = headers.get().empty() ? std::string() : headers.get()[0];
    namesText().text = names.get()[0];
    // Both ends of the fades are fixed here, before any fade changes the colours' alpha.
    const Rgba headerClear = withAlpha(header().color, 0), headerOpaque = withAlpha(header().color, 1);
    const Rgba namesClear = withAlpha(namesText().color, 0), namesOpaque = withAlpha(namesText().color, 1);
    AudioSource* music = mainMusic.get();

    if (music) {
        for (float t = 0; t < 1; t += kFadeRate * Time::deltaTime()) {
            music->setVolume(Lerp(1.0f, 0.0f, t));
            co_await nextFrame();
        }
        music->setVolume(0);
        music->stop();
    } else {
        // Without music the same half second passes, so the pages keep their times.
        co_await seconds(1 / kFadeRate);
    }
    // The title is given the names' colours, not its own.
    co_await Blend(fades(Fade{&title(), namesClear, namesOpaque}, Fade{&namesText(), namesClear, namesOpaque},
                         Fade{&header(), headerClear, headerOpaque}));

    // An earlier roll may have left the header in the year's size and raised, so the first page
    // sets both back.
    header().fontSize = kHeaderFontSize;
    header().object().setPosition(initialHeaderPos);
    creditsObject->setActive(true);
    if (music) {
        music->setVolume(1);
        music->setLoop(false);
        music->setClip(std::move(creditMusic));
        music->play();
    }

    // Page 0 is already up. A round takes 6.44 s of rest, 0.5 s out and 0.5 s in, which makes 7.44
    // s; the title is in neither fade and stays.
    for (int page = 1; page < MenuRows::kCreditsPages; ++page) {
        co_await seconds(kPageWait);
        co_await Blend(fades(Fade{&header(), header().color, headerClear}, Fade{&namesText(), namesText().color, namesClear}));
        // The words change while both texts are fully clear, so the swap is not seen.
        showPage(page);
        co_await Blend(
            fades(Fade{&header(), header().color, headerOpaque}, Fade{&namesText(), namesText().color, namesOpaque}));
    }
}

Sequence Credits::StopCredits(AudioClipRef menuMusic) {
    if (!textsThere() || !creditsObject.get()) co_return;
    AudioSource* music = mainMusic.get();
    std::vector<Fade> out;
    for (const Ref<Text>& text : credits.get())
        out.push_back(Fade{text.get(), withAlpha(text->color, 1), withAlpha(text->color, 0)});
    // Not left to Blend(), because the music's volume falls in the same steps as the texts.
    for (float t = 0; t < 1; t += kFadeRate * Time::deltaTime()) {
        for (const Fade& f : out) f.text->color = Lerp(f.from, f.to, t);
        if (music) music->setVolume(Lerp(1.0f, 0.0f, t));
        co_await nextFrame();
    }
    for (const Fade& f : out) f.text->color = f.to;
    if (music) {
        music->stop();
        // The fade left the volume near 0; it is raised only after stop(), so the old clip is not
        // heard again.
        music->setVolume(1);
        music->setClip(std::move(menuMusic));
        music->setLoop(true);
        music->play();
    }
    // Hidden last, when the texts have already reached alpha 0.
    creditsObject->setActive(false);
}

namespace {
const ComponentRegistration<Credits> registration{
    "Credits", [](FieldList<Credits>& f) { f.add("czechFont", &Credits::czechFont); }};
} // namespace

} // namespace tavi
