/*
 * Teaches a vocabulary the built-in commands. Each command is a reader that takes its arguments
 * while the script is parsed and returns an action, which the runner calls when play reaches that
 * line. A malformed argument therefore fails before play starts, whereas the scene, the engine and
 * the store are touched only by the action. Actions capture parsed values by copy, because the
 * ScriptArgs they came from is gone by the time they run.
 */
#include "script_commands.hpp"

#include "script_runner.hpp"
#include "script_target.hpp"
#include "script_vocabulary.hpp"

#include "platform/application.hpp"
#include "platform/engine.hpp"

#include <climits>
#include <cmath>

namespace tavi::app {
namespace {

constexpr double kDefaultUntilSeconds = 30;
constexpr double kDefaultDragSeconds = 0.5;

// A command whose whole argument is one target, handed on as a screen point.
template <class Step> CommandReader atTarget(Step step) {
    // The target is stored unresolved. r.screenPoint looks it up in the scene active when the
    // command runs, so it may refer to something an earlier line brings in.
    return [step](ScriptArgs& args) -> ScriptAction {
        const ScriptTarget target = ScriptTarget::read(args);
        return [target, step](ScriptRunner& r) { (r.*step)(r.screenPoint(target)); };
    };
}

// A command with no arguments.
template <class Action> CommandReader bare(Action action) {
    return [action](ScriptArgs&) -> ScriptAction { return action; };
}

// The word after the key picks the store's setter, and the value is converted here so that the
// action only writes it.
ScriptAction readSetKey(ScriptArgs& args) {
    const std::string key = args.text("a key");
    if (args.accept("int")) {
        // Copied before number() consumes the word, so the message can quote what was written. At
        // the end of the line there is nothing to peek at, and number() deals with the missing
        // value.
        const std::string written = args.done() ? "" : args.peek().text;
        const double n = args.number("an int value");
        // Checked while still a double, since casting an out-of-range double to int is undefined.
        // 2.5 fails because its floor is 2, 2147483648 because it exceeds INT_MAX, and a NaN
        // because it never equals itself.
        if (n != std::floor(n) || n < INT_MIN || n > INT_MAX)
            ScriptArgs::fail("expected a whole number for an int, got " + written);
        const int value = static_cast<int>(n);
        return [key, value](ScriptRunner& r) { r.engine().store().setInt(key, value); };
    }
    if (args.accept("float")) {
        const auto value = static_cast<float>(args.number("a float value"));
        return [key, value](ScriptRunner& r) { r.engine().store().setFloat(key, value); };
    }
    if (args.accept("text")) {
        const std::string value = args.text("a text value");
        return [key, value](ScriptRunner& r) { r.engine().store().setText(key, value); };
    }
    // No return follows, so this path relies on fail throwing.
    ScriptArgs::fail("expected int, float or text after the key " + key);
}

} // namespace

void addStandardCommands(ScriptVocabulary& v) {
    v.addCommand("scene", [](ScriptArgs& args) -> ScriptAction {
        const int index = args.count("a build index");
        return [index](ScriptRunner& r) { r.loadScene(index); };
    });
    v.addCommand("frames", [](ScriptArgs& args) -> ScriptAction {
        const int count = args.count("a number of frames");
        return [count](ScriptRunner& r) { r.runFrames(count); };
    });
    v.addCommand("wait", [](ScriptArgs& args) -> ScriptAction {
        const double seconds = args.seconds("seconds");
        return [seconds](ScriptRunner& r) { r.runSeconds(seconds); };
    });
    v.addCommand("until", [](ScriptArgs& args) -> ScriptAction {
        const ScriptCondition condition = args.vocabulary().readCondition(args);
        // The limit follows the condition, so a condition's reader must consume exactly its own
        // words and leave the seconds behind.
        const double seconds = args.optionalSeconds().value_or(kDefaultUntilSeconds);
        return [condition, seconds](ScriptRunner& r) { r.runUntil(condition, seconds); };
    });
    v.addCommand("expect", [](ScriptArgs& args) -> ScriptAction {
        const ScriptCondition condition = args.vocabulary().readCondition(args);
        return [condition](ScriptRunner& r) { r.expect(condition); };
    });

    v.addCommand("tap", atTarget(&ScriptRunner::tap));
    v.addCommand("press", atTarget(&ScriptRunner::press));
    v.addCommand("move", atTarget(&ScriptRunner::moveTo));
    v.addCommand("release", atTarget(&ScriptRunner::release));
    v.addCommand("drag", [](ScriptArgs& args) -> ScriptAction {
        const ScriptTarget from = ScriptTarget::read(args);
        const ScriptTarget to = ScriptTarget::read(args);
        const double seconds = args.optionalSeconds().value_or(kDefaultDragSeconds);
        // Both ends are resolved before the press, so a target that moves during the drag is not
        // followed.
        return [from, to, seconds](ScriptRunner& r) {
            r.drag(r.screenPoint(from), r.screenPoint(to), seconds);
        };
    });

    // The back key (Escape, the phone's back button), in the one frame the command runs.
    v.addCommand("back", bare([](ScriptRunner& r) {
        r.engine().pressBack();
        r.runFrames(1);
    }));
    // Neither pause nor resume runs a frame; a later command has to.
    v.addCommand("pause", bare([](ScriptRunner& r) { r.pause(true); }));
    v.addCommand("resume", bare([](ScriptRunner& r) { r.pause(false); }));
    // The extra true marks the command as ending the run, and the parser then refuses any
    // statement after it. restart goes without it because play continues at scene 0.
    v.addCommand("quit", bare([](ScriptRunner& r) { r.quit(); }), true);
    v.addCommand("restart", bare([](ScriptRunner& r) { r.restart(); }));

    v.addCommand("store-clear", bare([](ScriptRunner& r) { r.engine().store().deleteAll(); }));
    v.addCommand("set-key", readSetKey);
    // What the system reports as its language from now on, as --system-language.
    v.addCommand("system-language", [](ScriptArgs& args) -> ScriptAction {
        const std::string code = args.text("a language code");
        return [code](ScriptRunner&) { Application::setSystemLanguage(code); };
    });
    v.addCommand("screenshot", [](ScriptArgs& args) -> ScriptAction {
        const std::string file = args.text("a file");
        return [file](ScriptRunner& r) { r.screenshot(file); };
    });
}

} // namespace tavi::app
