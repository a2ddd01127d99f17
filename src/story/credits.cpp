#include "story/credits.hpp"

#include "story/language.hpp"
#include "story/text_files.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/camera.hpp"
#include "platform/class_state.hpp"
#include "platform/log.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"
#include "platform/ui/text.hpp"

#include <utility>

namespace tavi {

std::vector<Text*> Credits::credits;
std::vector<std::string> Credits::headers;
std::array<std::string, MenuRows::kCreditsPages> Credits::names;
AudioSource* Credits::mainMusic = nullptr;
Vec3 Credits::initialHeaderPos;
SceneObject* Credits::creditsObject = nullptr;

namespace {

const ClassStateReset reset{[] {
    Credits::credits.clear();
    Credits::headers.clear();
    Credits::names = {};
    Credits::mainMusic = nullptr;
    Credits::initialHeaderPos = {};
    Credits::creditsObject = nullptr;
}};

// Every fade takes half a second.
constexpr float kFadeRate = 2;
// Several names of one block stand on lines of their own.
constexpr const char* kNameBreak = "\n ";

Text& title() { return *Credits::credits.at(0); }
Text& header() { return *Credits::credits.at(1); }
Text& namesText() { return *Credits::credits.at(2); }

Rgba withAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

struct Fade {
    Text* text;
    Rgba from, to;
};

// Built outside the routines: g++ cannot keep a braced list in a coroutine frame.
std::vector<Fade> fades(Fade a, Fade b) { return {a, b}; }
std::vector<Fade> fades(Fade a, Fade b, Fade c) { return {a, b, c}; }

Sequence Blend(std::vector<Fade> fades) {
    for (float t = 0; t < 1; t += kFadeRate * Time::deltaTime()) {
        for (const Fade& f : fades) f.text->color = Lerp(f.from, f.to, t);
        co_await nextFrame();
    }
    for (const Fade& f : fades) f.text->color = f.to;
}

std::string nameBlock(int page) {
    if (page >= MenuRows::kCreditsPages - 1) return {};
    std::string block;
    for (const std::string& name : TextFiles::Split(Language::GetText(MenuRows::kCreditsNames + page), ','))
        block += (block.empty() ? "" : kNameBreak) + name;
    return block;
}

} // namespace

void Credits::awake() {
    Camera* camera = Camera::main();
    mainMusic = camera ? camera->object().getComponent<AudioSource>() : nullptr;
    credits.clear();
    for (std::size_t i = 1; i < object().childCount(); ++i)
        if (Text* text = object().child(i).getComponent<Text>()) credits.push_back(text);
    if (credits.size() < 3) {
        Log::error(object().path() + ": Credits needs the title, the header and the names as texts of children 1 to 3");
        credits.clear();
        return;
    }
    initialHeaderPos = header().object().position();
    creditsObject = &object();
}

void Credits::start() {
    if (credits.empty()) return;
    headers = TextFiles::Split(Language::GetText(MenuRows::kCreditsHeaders), ',');
    for (int page = 0; page < MenuRows::kCreditsPages; ++page) names[static_cast<std::size_t>(page)] = nameBlock(page);
    if (Language::currLanguage == Languages::CZECH && !czechFont.empty())
        for (Text* text : credits) text->font = czechFont;
    creditsObject->setActive(false);
}

void Credits::onDestroy() {
    if (creditsObject != &object()) return;
    credits.clear();
    mainMusic = nullptr;
    creditsObject = nullptr;
}

void Credits::showPage(int page) {
    const std::size_t p = static_cast<std::size_t>(page);
    header().text = p < headers.size() ? headers[p] : std::string();
    namesText().text = names[p];
    const bool year = header().text.find(kYear) != std::string::npos;
    header().fontSize = year ? kYearHeaderFontSize : kHeaderFontSize;
    header().object().setPosition(year ? initialHeaderPos + Vec3{0, kYearHeaderRise, 0} : initialHeaderPos);
}

Sequence Credits::StartCredits(AudioClipRef creditMusic) {
    if (credits.empty()) co_return;
    header().text = headers.empty() ? std::string() : headers[0];
    namesText().text = names[0];
    const Rgba headerClear = withAlpha(header().color, 0), headerOpaque = withAlpha(header().color, 1);
    const Rgba namesClear = withAlpha(namesText().color, 0), namesOpaque = withAlpha(namesText().color, 1);

    if (mainMusic) {
        for (float t = 0; t < 1; t += kFadeRate * Time::deltaTime()) {
            mainMusic->setVolume(Lerp(1.0f, 0.0f, t));
            co_await nextFrame();
        }
        mainMusic->setVolume(0);
        mainMusic->stop();
    } else {
        co_await seconds(1 / kFadeRate);
    }
    co_await Blend(fades(Fade{&title(), namesClear, namesOpaque}, Fade{&namesText(), namesClear, namesOpaque},
                         Fade{&header(), headerClear, headerOpaque}));

    header().fontSize = kHeaderFontSize;
    header().object().setPosition(initialHeaderPos);
    creditsObject->setActive(true);
    if (mainMusic) {
        mainMusic->setVolume(1);
        mainMusic->setLoop(false);
        mainMusic->setClip(std::move(creditMusic));
        mainMusic->play();
    }

    for (int page = 1; page < MenuRows::kCreditsPages; ++page) {
        co_await seconds(kPageWait);
        co_await Blend(fades(Fade{&header(), header().color, headerClear}, Fade{&namesText(), namesText().color, namesClear}));
        showPage(page);
        co_await Blend(
            fades(Fade{&header(), header().color, headerOpaque}, Fade{&namesText(), namesText().color, namesOpaque}));
    }
}

Sequence Credits::StopCredits(AudioClipRef menuMusic) {
    if (credits.empty()) co_return;
    std::vector<Fade> out;
    for (Text* text : credits) out.push_back(Fade{text, withAlpha(text->color, 1), withAlpha(text->color, 0)});
    for (float t = 0; t < 1; t += kFadeRate * Time::deltaTime()) {
        for (const Fade& f : out) f.text->color = Lerp(f.from, f.to, t);
        if (mainMusic) mainMusic->setVolume(Lerp(1.0f, 0.0f, t));
        co_await nextFrame();
    }
    for (const Fade& f : out) f.text->color = f.to;
    if (mainMusic) {
        mainMusic->stop();
        mainMusic->setVolume(1);
        mainMusic->setClip(std::move(menuMusic));
        mainMusic->setLoop(true);
        mainMusic->play();
    }
    creditsObject->setActive(false);
}

namespace {
const ComponentRegistration<Credits> registration{
    "Credits", [](FieldList<Credits>& f) { f.add("czechFont", &Credits::czechFont); }};
} // namespace

} // namespace tavi
