/*
 * Turns the JSON text of an animator controller into a checked, immutable AnimatorController. The
 * load functions read a file and hand its text to parse, which runs one Parser over the document.
 * The Parser reads parameters first, then the state names, then the states with their clips and
 * tracks, and transitions last, because later parts refer to earlier ones by name and store
 * indices. A dotted path travels down through the calls so that an error can name the exact field.
 * The first mistake throws, so no partly built controller is returned.
 */
#include "platform/animation/animator_controller_file.hpp"

#include "platform/asset_paths.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace tavi::AnimatorControllerFile {
namespace {

using Json = nlohmann::json;

// Spelling of the any-state source in a file, while AnimatorTransition::kAnyState is the index it
// becomes. parse() refuses a state of this name, so "*" in a transition's "from" has one meaning.
constexpr const char* kAnyState = "*";

// One animatable property as a file spells it. The position of a letter in channels is the channel
// number passed on to the slot table: "color.a" gives channel 3 of "rgba".
struct PropertyName {
    const char* name;
    AnimatedProperty property;
    // One letter per channel; empty for the single-valued active flag and sprite.
    std::string_view channels;
};

constexpr PropertyName kProperties[] = {
    {"localPosition", AnimatedProperty::LocalPosition, "xyz"},
    {"localScale", AnimatedProperty::LocalScale, "xyz"},
    {"localEulerAngles", AnimatedProperty::LocalEulerAngles, "xyz"},
    {"color", AnimatedProperty::Color, "rgba"},
    {"active", AnimatedProperty::Active, ""},
    {"sprite", AnimatedProperty::Sprite, ""},
};

// Field("states.walk", "clip") gives "states.walk.clip". The empty path is the document's root,
// which adds no leading dot.
std::string Field(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Item(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Reads one document and is then spent, since parse() moves the parameters and the slot table out
// of it. The sprite resolver is held by reference and has to outlive the Parser.
class Parser {
public:
    Parser(std::string source, const SpriteResolver& sprites) : source_(std::move(source)), sprites_(sprites) {}

    std::shared_ptr<const AnimatorController> parse(const Json& root);

private:
    // Being noreturn, it lets parameterOf and parseCondition end in a call to it without a return
    // value, and lets callers use a value right after the check that guards it.
    [[noreturn]] void fail(const std::string& path, const std::string& message) const {
        throw std::runtime_error(source_ + ": " + (path.empty() ? std::string() : path + ": ") + message);
    }

    void expectObject(const Json& value, const std::string& path, std::initializer_list<std::string_view> fields) const;
    const Json& required(const Json& object, const std::string& path, const char* key) const;
    const Json* optional(const Json& object, const char* key) const;
    float number(const Json& value, const std::string& path) const;
    float nonNegative(const Json& value, const std::string& path) const;
    bool boolean(const Json& value, const std::string& path) const;
    std::string string(const Json& value, const std::string& path) const;
    const Json& array(const Json& value, const std::string& path) const;

    void parseParameters(const Json& parameters);
    int parameterOf(const Json& name, const std::string& path, AnimatorParameter::Kind kind) const;
    int stateOf(const Json& name, const std::string& path) const;
    AnimatorState parseState(const std::string& name, const Json& state, const std::string& path);
    AnimationClip parseClip(const Json& clip, const std::string& path);
    void parseTrack(const Json& track, const std::string& path, AnimationClip& clip, std::set<int>& used);
    AnimatorTransition parseTransition(const Json& transition, const std::string& path) const;
    AnimatorCondition parseCondition(const Json& condition, const std::string& path) const;

    std::string source_;
    const SpriteResolver& sprites_;
    std::vector<AnimatorParameter> parameters_;
    // Filled with every state name before any transition is read, so transitions can refer to
    // states by name wherever these stand in the file.
    std::map<std::string, int, std::less<>> stateIndex_;
    // One table for the whole controller: the tracks of each clip draw their slots from it, and it
    // moves into the controller at the end.
    AnimationSlotTable slots_;
};

// Refusing unknown fields turns a misspelt optional one, such as "lop" for "loop", into an error
// instead of a silently kept default.
void Parser::expectObject(const Json& value, const std::string& path,
                          std::initializer_list<std::string_view> fields) const {
    if (!value.is_object()) fail(path, "expected an object");
    for (const auto& [key, _] : value.items()) {
        bool known = false;
        for (std::string_view field : fields) known = known || key == field;
        if (!known) fail(Field(path, key), "unknown field");
    }
}

// The reference points into the document, so it is good only as long as the root lives.
const Json& Parser::required(const Json& object, const std::string& path, const char* key) const {
    const Json* value = optional(object, key);
    if (!value) fail(Field(path, key), "missing");
    return *value;
}

// Null means the key is absent. A key written with a JSON null still yields a pointer, and the
// type check that follows refuses it.
const Json* Parser::optional(const Json& object, const char* key) const {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The finite check runs on the float, so 1e39, which a double can hold but a float cannot, is
// refused as well.
float Parser::number(const Json& value, const std::string& path) const {
    if (!value.is_number()) fail(path, "expected a number");
    const float n = value.get<float>();
    if (!std::isfinite(n)) fail(path, "expected a finite number");
    return n;
}

float Parser::nonNegative(const Json& value, const std::string& path) const {
    const float n = number(value, path);
    if (n < 0) fail(path, "must not be negative");
    return n;
}

bool Parser::boolean(const Json& value, const std::string& path) const {
    if (!value.is_boolean()) fail(path, "expected true or false");
    return value.get<bool>();
}

std::string Parser::string(const Json& value, const std::string& path) const {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) fail(path, "expected a non-empty string");
    return value.get<std::string>();
}

const Json& Parser::array(const Json& value, const std::string& path) const {
    if (!value.is_array()) fail(path, "expected an array");
    return value;
}

// The order matters: conditions look up parameters_, while defaultState and the transitions look
// up stateIndex_, so both have to be complete before those are read.
std::shared_ptr<const AnimatorController> Parser::parse(const Json& root) {
    expectObject(root, "", {"parameters", "defaultState", "states", "transitions"});
    if (const Json* parameters = optional(root, "parameters")) parseParameters(*parameters);

    const Json& states = required(root, "", "states");
    if (!states.is_object() || states.empty()) fail("states", "expected an object of states by name");
    // Each name gets the number of names before it as its index. The loop below walks the same
    // object in the same order, so an index here is also the state's position in parsedStates.
    for (const auto& [name, _] : states.items()) {
        if (name == kAnyState) fail(Field("states", name), "\"*\" stands for any state and cannot name one");
        stateIndex_.emplace(name, static_cast<int>(stateIndex_.size()));
    }
    std::vector<AnimatorState> parsedStates;
    for (const auto& [name, state] : states.items())
        parsedStates.push_back(parseState(name, state, Field("states", name)));

    const int defaultState = stateOf(required(root, "", "defaultState"), "defaultState");

    std::vector<AnimatorTransition> transitions;
    if (const Json* list = optional(root, "transitions")) {
        array(*list, "transitions");
        for (std::size_t i = 0; i < list->size(); ++i)
            transitions.push_back(parseTransition((*list)[i], Item("transitions", i)));
    }
    // Moving empties the members, which is why a Parser serves for one document.
    return std::make_shared<const AnimatorController>(source_, std::move(parameters_), std::move(parsedStates),
                                                      std::move(transitions), defaultState, std::move(slots_));
}

void Parser::parseParameters(const Json& parameters) {
    if (!parameters.is_object()) fail("parameters", "expected an object of parameters by name");
    for (const auto& [name, value] : parameters.items()) {
        // The value alone decides the kind: true or false declares a bool with that default, the
        // text "trigger" declares a trigger.
        if (value.is_boolean()) parameters_.push_back({name, AnimatorParameter::Kind::Bool, value.get<bool>()});
        else if (value == "trigger") parameters_.push_back({name, AnimatorParameter::Kind::Trigger, false});
        else fail(Field("parameters", name), "expected \"trigger\", or true or false for a bool's default");
    }
}

// Finds the index of a parameter by a linear search and checks that its kind fits the condition
// using it. A name that exists with the other kind gets its own message, apart from an unknown
// name.
int Parser::parameterOf(const Json& name, const std::string& path, AnimatorParameter::Kind kind) const {
    const std::string n = string(name, path);
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name != n) continue;
        if (parameters_[i].kind != kind)
            fail(path, "parameter \"" + n + "\" is not a " +
                           (kind == AnimatorParameter::Kind::Trigger ? "trigger" : "bool"));
        return static_cast<int>(i);
    }
    fail(path, "no parameter \"" + n + "\"");
}

int Parser::stateOf(const Json& name, const std::string& path) const {
    const std::string n = string(name, path);
    const auto it = stateIndex_.find(n);
    if (it == stateIndex_.end()) fail(path, "no state \"" + n + "\"");
    return it->second;
}

AnimatorState Parser::parseState(const std::string& name, const Json& state, const std::string& path) {
    expectObject(state, path, {"clip", "speed"});
    AnimatorState parsed;
    parsed.name = name;
    parsed.clip = parseClip(required(state, path, "clip"), Field(path, "clip"));
    // Without the field the speed stays 1. A speed of 0 is accepted, a negative one is not.
    if (const Json* speed = optional(state, "speed")) parsed.speed = nonNegative(*speed, Field(path, "speed"));
    return parsed;
}

// The length is read before the tracks because parseTrack checks key times against it. A clip
// without tracks is accepted.
AnimationClip Parser::parseClip(const Json& clip, const std::string& path) {
    expectObject(clip, path, {"length", "loop", "tracks"});
    AnimationClip parsed;
    parsed.length = number(required(clip, path, "length"), Field(path, "length"));
    if (parsed.length <= 0) fail(Field(path, "length"), "must be above 0");
    if (const Json* loop = optional(clip, "loop")) parsed.loop = boolean(*loop, Field(path, "loop"));
    if (const Json* tracks = optional(clip, "tracks")) {
        const std::string tracksPath = Field(path, "tracks");
        array(*tracks, tracksPath);
        // Slots already animated in this clip, shared by its tracks. Each clip starts with an
        // empty set, so different clips may animate the same slot.
        std::set<int> used;
        for (std::size_t i = 0; i < tracks->size(); ++i) parseTrack((*tracks)[i], Item(tracksPath, i), parsed, used);
    }
    return parsed;
}

// Reads one track in steps: the target path, the property and its channels, a slot for each
// channel, then the keys. The result is added to the clip either as a sprite track or as a curve,
// and the claimed slots are added to used.
void Parser::parseTrack(const Json& track, const std::string& path, AnimationClip& clip, std::set<int>& used) {
    expectObject(track, path, {"path", "property", "keys"});
    std::string target;
    // Leaving the field out is the only way to get an empty target, since string() refuses "".
    // That also makes front() and back() valid below.
    if (const Json* p = optional(track, "path")) {
        target = string(*p, Field(path, "path"));
        // Refuses empty path parts: "/arm", "arm/" and "arm//hand" all fail, "arm/hand" passes.
        if (target.front() == '/' || target.back() == '/' || target.find("//") != std::string::npos)
            fail(Field(path, "path"), "expected child names joined by '/'");
    }

    const std::string propertyPath = Field(path, "property");
    const std::string propertyText = string(required(track, path, "property"), propertyPath);
    // "color.a" gives the base "color". Without a dot find() returns npos and the base is the
    // whole text, which the size comparison below uses to tell the two forms apart.
    const std::string_view base = std::string_view(propertyText).substr(0, propertyText.find('.'));
    const PropertyName* property = nullptr;
    for (const PropertyName& p : kProperties) property = base == p.name ? &p : property;
    if (!property)
        fail(propertyPath, "unknown property \"" + propertyText +
                               "\" (localPosition, localScale, localEulerAngles, color, active, sprite)");
    // A bare name covers all its channels: "localPosition" gives {0, 1, 2}. The max with 1 gives
    // "active" and "sprite", which have no letters, the single channel 0.
    std::vector<int> channels;
    if (base.size() == propertyText.size()) {
        for (std::size_t c = 0; c < std::max<std::size_t>(property->channels.size(), 1); ++c)
            channels.push_back(static_cast<int>(c));
    } else {
        const std::string_view letter = std::string_view(propertyText).substr(base.size() + 1);
        // "color.g" gives 1. "color." and "color.rg" fail on the length of the letter part, and
        // "active.x" fails because there are no letters to find it in.
        const std::size_t c = letter.size() == 1 ? property->channels.find(letter[0]) : std::string_view::npos;
        if (c == std::string_view::npos)
            fail(propertyPath, "\"" + propertyText + "\": " +
                                   (property->channels.empty() ? std::string("takes no channel")
                                                               : "channels are " + std::string(property->channels)));
        channels.push_back(static_cast<int>(c));
    }
    if (property->property == AnimatedProperty::Active && target.empty())
        fail(Field(path, "path"), "the active flag is animated on a child; give its path");

    std::vector<int> slots;
    // Claiming slots per channel catches partial overlaps: "localPosition" followed by
    // "localPosition.x" on the same path collides on channel 0, while separate tracks for x and y
    // go together. This relies on slotFor giving the same slot for the same path, property and
    // channel.
    for (int c : channels) {
        const int slot = slots_.slotFor(target, property->property, c);
        if (!used.insert(slot).second) fail(propertyPath, "animated by an earlier track of this clip too");
        slots.push_back(slot);
    }

    const std::string keysPath = Field(path, "keys");
    const Json& keys = array(required(track, path, "keys"), keysPath);
    if (keys.empty()) fail(keysPath, "expected at least one key");
    const bool isSprite = property->property == AnimatedProperty::Sprite;
    const bool isActive = property->property == AnimatedProperty::Active;
    // Both are set up, but the loop fills only the one that isSprite picks, and only that one goes
    // into the clip. channels is never empty here, so front() has a slot to return.
    SpriteTrack sprites{slots.front(), {}, {}};
    CurveTrack curve{slots, isActive, {}, {}};
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const Json& key = keys[k];
        const std::string keyPath = Item(keysPath, k);
        // The kind of track decides which field a key carries, so "value" on a sprite key is an
        // unknown field.
        expectObject(key, keyPath, {"time", isSprite ? "sprite" : "value"});
        const std::string timePath = Field(keyPath, "time");
        const float time = number(required(key, keyPath, "time"), timePath);
        if (time < 0 || time > clip.length) fail(timePath, "outside the clip's length");
        std::vector<float>& times = isSprite ? sprites.times : curve.times;
        // Times have to rise strictly. In a clip of length 1 the keys 0, 0.5, 1 pass, since both
        // ends are allowed, while 0, 0.5, 0.5 fails at the third.
        if (!times.empty() && time <= times.back()) fail(timePath, "not after the previous key");
        times.push_back(time);

        if (isSprite) {
            const std::string spritePath = Field(keyPath, "sprite");
            const std::string name = string(required(key, keyPath, "sprite"), spritePath);
            // Calling an empty std::function would throw std::bad_function_call, so a missing
            // resolver counts as a sprite that was not found.
            SpriteRef sprite = sprites_ ? sprites_(name) : nullptr;
            if (!sprite) fail(spritePath, "sprite \"" + name + "\" not found");
            sprites.sprites.push_back(std::move(sprite));
            continue;
        }
        const std::string valuePath = Field(keyPath, "value");
        const Json& value = required(key, keyPath, "value");
        if (isActive) {
            curve.values.push_back(boolean(value, valuePath) ? 1.0f : 0.0f);
        } else if (channels.size() == 1) {
            // A track of one channel takes a plain number, not an array of one.
            curve.values.push_back(number(value, valuePath));
        } else {
            if (!value.is_array() || value.size() != channels.size())
                fail(valuePath, "expected an array of " + std::to_string(channels.size()) + " numbers");
            // Values lie flat, key after key: with three channels, channel 1 of key 2 is at 2 * 3
            // + 1 = 7. The size check above keeps this layout regular, with times.size() *
            // channels.size() values in the end.
            for (std::size_t c = 0; c < channels.size(); ++c) curve.values.push_back(number(value[c], Item(valuePath, c)));
        }
    }
    if (isSprite) clip.spriteTracks.push_back(std::move(sprites));
    else clip.curves.push_back(std::move(curve));
}

AnimatorTransition Parser::parseTransition(const Json& transition, const std::string& path) const {
    expectObject(transition, path, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration"});
    AnimatorTransition parsed;
    const Json& from = required(transition, path, "from");
    // Only "from" accepts "*". In "to" it goes through stateOf and fails, as no state can have
    // that name.
    parsed.from = from == kAnyState ? AnimatorTransition::kAnyState : stateOf(from, Field(path, "from"));
    parsed.to = stateOf(required(transition, path, "to"), Field(path, "to"));
    if (const Json* conditions = optional(transition, "conditions")) {
        const std::string conditionsPath = Field(path, "conditions");
        array(*conditions, conditionsPath);
        for (std::size_t i = 0; i < conditions->size(); ++i)
            parsed.conditions.push_back(parseCondition((*conditions)[i], Item(conditionsPath, i)));
    }
    const Json* hasExitTime = optional(transition, "hasExitTime");
    const Json* exitTime = optional(transition, "exitTime");
    // An exit time by itself switches hasExitTime on. With hasExitTime true and no exitTime, the
    // fraction stays at its default of 1, the end of the clip. An exitTime beside an explicit
    // false is a contradiction and fails below.
    parsed.hasExitTime = hasExitTime ? boolean(*hasExitTime, Field(path, "hasExitTime")) : exitTime != nullptr;
    if (exitTime) {
        if (!parsed.hasExitTime) fail(Field(path, "exitTime"), "given while hasExitTime is false");
        parsed.exitTime = nonNegative(*exitTime, Field(path, "exitTime"));
    }
    if (const Json* duration = optional(transition, "duration"))
        parsed.duration = nonNegative(*duration, Field(path, "duration"));
    // It would fire on every frame.
    if (parsed.conditions.empty() && !parsed.hasExitTime) fail(path, "needs a condition or an exit time");
    return parsed;
}

// The key that is present picks the form, trigger first. An object with both "trigger" and "bool"
// is read as a trigger and then refused, because "bool" is an unknown field there.
AnimatorCondition Parser::parseCondition(const Json& condition, const std::string& path) const {
    if (condition.is_object() && condition.contains("trigger")) {
        expectObject(condition, path, {"trigger"});
        return {AnimatorCondition::Kind::Trigger,
                parameterOf(condition.at("trigger"), Field(path, "trigger"), AnimatorParameter::Kind::Trigger)};
    }
    if (condition.is_object() && condition.contains("bool")) {
        expectObject(condition, path, {"bool", "value"});
        const int parameter = parameterOf(condition.at("bool"), Field(path, "bool"), AnimatorParameter::Kind::Bool);
        // "value" has to be written out even for true, so a bool condition always states what it
        // waits for.
        const bool value = boolean(required(condition, path, "value"), Field(path, "value"));
        return {value ? AnimatorCondition::Kind::BoolTrue : AnimatorCondition::Kind::BoolFalse, parameter};
    }
    fail(path, "expected {\"trigger\": name} or {\"bool\": name, \"value\": true or false}");
}

// The name is separate from the path so that messages can show an asset's relative name. Binary
// mode and stream buffer iterators keep the bytes as they are, whitespace included.
std::string ReadFile(const std::filesystem::path& file, std::string_view name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(std::string(name) + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

std::shared_ptr<const AnimatorController> parse(std::string_view json, std::string_view sourceName,
                                                const SpriteResolver& sprites) {
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::parse_error& e) {
        throw std::runtime_error(std::string(sourceName) + ": not valid JSON: " + e.what());
    }
    return Parser(std::string(sourceName), sprites).parse(root);
}

std::shared_ptr<const AnimatorController> load(const std::filesystem::path& file, const SpriteResolver& sprites) {
    return parse(ReadFile(file, file.string()), file.string(), sprites);
}

std::shared_ptr<const AnimatorController> loadAsset(std::string_view relative, const SpriteResolver& sprites) {
    const auto file = AssetPaths::find(relative);
    // find() also gives nothing for an absolute path or one containing "..", so those are reported
    // as not found too.
    if (!file) throw std::runtime_error(std::string(relative) + ": not found in the content folders");
    return parse(ReadFile(*file, relative), relative, sprites);
}

} // namespace tavi::AnimatorControllerFile
