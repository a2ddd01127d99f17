// Tavi in scripts: `walk-to TARGET` taps the ground there and waits until
// she stands again (failing if the tap did not start a walk),
// `teleport TARGET` puts her there at once, and the conditions
// `tavi near X Y R`, `tavi moving` and `tavi still`; `herd` and `chase`
// approach the bird and the spider again and again, as a player does.

#include "script_runner.hpp"
#include "script_vocabulary.hpp"

#include "interaction/interact.hpp"
#include "world/tavi_controller.hpp"

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"

#include <cmath>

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

// A player herding the bird taps the ground, never a shown tappable (a
// portal would take her away, an opener would open its close-up).
bool onATappable(const Scene& scene, Vec2 point) {
    for (const Interact* i : Interact::InScene(scene))
        if (i->interactCollider && i->interactCollider->isActiveAndEnabled() && i->interactCollider->overlapPoint(point))
            return true;
    return false;
}

// Walks Tavi up to the bird from the side away from its marks, again and
// again, as a player herds it; each walk starts from where the bird is now,
// so the herding does not hang on the exact random draws of the scene.
ScriptAction herd(ScriptArgs& args) {
    const std::string bird = args.text("the bird");
    const std::string marks = args.text("its marks");
    const std::string key = args.text("the key its puzzle saves");
    const int approaches = args.count("a number of approaches");
    return [bird, marks, key, approaches](ScriptRunner& r) {
        requireTavi();
        for (int i = 0; i < approaches; ++i) {
            if (r.engine().store().getInt(key) == 1) return;
            const SceneObject* b = findScriptObject(r.scene(), bird);
            const SceneObject* m = findScriptObject(r.scene(), marks);
            if (!b || !m) ScriptArgs::fail(noSuchObject(r.scene(), b ? marks : bird));
            Vec2 away = (b->position().xy() - m->position().xy()).normalized();
            if (away == Vec2{}) away = {1, 0};
            bool walked = false;
            for (float distance : {7.0f, 5.0f, 9.0f}) {
                for (float degrees : {0.0f, 25.0f, -25.0f, 50.0f, -50.0f}) {
                    const float a = degrees * 3.14159265f / 180;
                    const Vec2 side{away.x * std::cos(a) - away.y * std::sin(a), away.x * std::sin(a) + away.y * std::cos(a)};
                    ScriptTarget at;
                    at.kind = ScriptTarget::Kind::World;
                    at.point = b->position().xy() + side * distance;
                    if (onATappable(r.scene(), at.point)) continue;
                    r.tap(r.screenPoint(at));
                    if (!TaviController::TaviMoving) continue;
                    r.runUntil(moving(false), kWalkSeconds);
                    walked = true;
                    break;
                }
                if (walked) break;
            }
            r.runSeconds(1.5);
        }
        if (r.engine().store().getInt(key) != 1)
            ScriptArgs::fail("after " + std::to_string(approaches) + " approaches '" + bird + "' is not on '" + marks + "'");
    };
}

// Whether the tappable on that object is shown, so that a tap there is its.
bool tappableShown(const Scene& scene, const SceneObject& object) {
    for (const Interact* i : Interact::InScene(scene))
        if (&i->object() == &object && i->interactCollider->isActiveAndEnabled()) return true;
    return false;
}

// Chases something that runs about, as a player does: taps it where it is
// now, so that its tappable takes the tap once Tavi is near enough and
// she walks after it otherwise; each tap waits until she stands, it is
// caught or its tappable shows. As with the bird, the catch does not hang
// on the exact random draws of the scene.
ScriptAction chase(ScriptArgs& args) {
    const std::string quarry = args.text("the tappable to chase");
    const std::string key = args.text("the key its catch saves");
    const int taps = args.count("a number of taps");
    return [quarry, key, taps](ScriptRunner& r) {
        requireTavi();
        const auto caught = [&r, key] { return r.engine().store().getInt(key) == 1; };
        for (int i = 0; i < taps && !caught(); ++i) {
            const SceneObject* q = findScriptObject(r.scene(), quarry);
            if (!q) ScriptArgs::fail(noSuchObject(r.scene(), quarry));
            ScriptTarget at;
            at.name = quarry;
            r.tap(r.screenPoint(at));
            if (!TaviController::TaviMoving) {
                r.runSeconds(0.25);
                continue;
            }
            r.runUntil({"caught, shown or still", [&](Engine&) {
                            const SceneObject* now = findScriptObject(r.scene(), quarry);
                            const bool done = caught() || !now || !TaviController::TaviMoving ||
                                              tappableShown(r.scene(), *now);
                            return ScriptFinding{done, "she is walking after it"};
                        }},
                        kWalkSeconds);
        }
        if (!caught())
            ScriptArgs::fail("after " + std::to_string(taps) + " taps '" + quarry + "' is not caught (" + key +
                             " is not 1)");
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
    v.addCommand("herd", herd);
    v.addCommand("chase", chase);
    v.addCondition("tavi", taviCondition);
}

} // namespace tavi::app
