// Tavi in scripts: `walk-to TARGET` taps the ground there and waits until
// she stands again (failing if the tap did not start a walk),
// `teleport TARGET` puts her there at once, and the conditions
// `tavi near X Y R`, `tavi moving` and `tavi still`.

#include "script_runner.hpp"
#include "script_vocabulary.hpp"

#include "world/tavi_controller.hpp"

#include "platform/camera.hpp"
#include "platform/scene_object.hpp"

namespace tavi::app {
namespace {

// The longest walk across an island, with room to spare.
constexpr double kWalkSeconds = 60;

TaviController* findTavi() {
    return TaviController::Tavi ? TaviController::Tavi->getComponent<TaviController>() : nullptr;
}

std::string where(const TaviController* tavi) {
    if (!tavi) return "no Tavi in the scene";
    const Vec3 p = tavi->object().position();
    return "Tavi at " + formatScriptNumber(p.x) + " " + formatScriptNumber(p.y);
}

ScriptCondition moving(bool wanted) {
    return {wanted ? "tavi moving" : "tavi still", [wanted](Engine&) {
                const TaviController* tavi = findTavi();
                if (!tavi) return ScriptFinding{false, where(tavi), true};
                return ScriptFinding{TaviController::TaviMoving == wanted,
                                     TaviController::TaviMoving ? "she is walking" : "she stands"};
            }};
}

ScriptCondition taviCondition(ScriptArgs& args) {
    if (args.accept("moving")) return moving(true);
    if (args.accept("still")) return moving(false);
    args.keyword("near");
    const double x = args.number("x"), y = args.number("y");
    const double radius = args.nonNegative("a distance");
    return {"tavi near " + formatScriptNumber(x) + " " + formatScriptNumber(y) + " " +
                formatScriptNumber(radius),
            [x, y, radius](Engine&) {
                const TaviController* tavi = findTavi();
                const bool near =
                    tavi && Distance(tavi->object().position().xy(),
                                     {static_cast<float>(x), static_cast<float>(y)}) <= radius;
                return ScriptFinding{near, where(tavi), !tavi};
            }};
}

TaviController& requireTavi() {
    TaviController* tavi = findTavi();
    if (!tavi) ScriptArgs::fail("no Tavi in the scene");
    return *tavi;
}

ScriptAction walkTo(ScriptArgs& args) {
    const ScriptTarget target = ScriptTarget::read(args);
    return [target](ScriptRunner& r) {
        requireTavi();
        r.tap(r.screenPoint(target));
        if (!TaviController::TaviMoving)
            ScriptArgs::fail("Tavi did not start walking to " + target.describe() + " (" +
                             where(findTavi()) + ")");
        r.runUntil(moving(false), kWalkSeconds);
    };
}

ScriptAction teleport(ScriptArgs& args) {
    const ScriptTarget target = ScriptTarget::read(args);
    return [target](ScriptRunner& r) {
        TaviController& tavi = requireTavi();
        const Camera* camera = Camera::main();
        if (!camera) ScriptArgs::fail("no main camera to place Tavi through");
        const Vec3 at = camera->screenToWorldPoint(r.screenPoint(target));
        tavi.SetTavisPosition({at.x, at.y, tavi.object().position().z});
    };
}

} // namespace

void addWorldScriptWords(ScriptVocabulary& v) {
    v.addCommand("walk-to", walkTo);
    v.addCommand("teleport", teleport);
    v.addCondition("tavi", taviCondition);
}

} // namespace tavi::app
