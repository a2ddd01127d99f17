#pragma once
// Small worlds for the path queries, built in code: a scene with its Path
// (so the "Ground" mask is taken), surface outlines and tagged regions.

#include "world/path.hpp"

#include "platform/headless_driver.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/edge_collider2d.hpp"
#include "platform/physics/layers.hpp"
#include "platform/scene.hpp"

#include <string>

namespace tavi::test {

class PathWorld {
public:
    explicit PathWorld(EngineConfig config = {}) : driver_(std::move(config)) {
        driver_.engine().registerScene(
            0, [](Scene& s) { s.createObject("Path").addComponent<Path>(); });
        driver_.engine().enterScene(0);
        driver_.runFrames(1);
    }

    HeadlessDriver& driver() { return driver_; }
    Scene& scene() { return driver_.scene(); }

    // A closed rectangular outline on the layer "Ground": a walkable surface.
    SceneObject& surface(const std::string& name, Vec2 min, Vec2 max,
                         const std::string& tag = "Untagged") {
        auto& o = scene().createObject(name);
        o.setLayer(Layers::Ground);
        o.setTag(tag);
        auto& edge = o.addComponent<EdgeCollider2D>();
        edge.points = {min, {max.x, min.y}, max, {min.x, max.y}};
        edge.closed = true;
        edge.shapeChanged();
        return o;
    }

    // A solid box with a tag.
    SceneObject& region(const std::string& name, const std::string& tag, Vec2 min, Vec2 max) {
        auto& o = scene().createObject(name);
        o.setTag(tag);
        o.setLocalPosition(Vec3((min + max) * 0.5f));
        auto& box = o.addComponent<BoxCollider2D>();
        box.size = max - min;
        box.shapeChanged();
        return o;
    }

    // Someone who walks; colliders around them decide what they may cross.
    SceneObject& walker(Vec2 at) {
        auto& o = scene().createObject("Walker");
        o.setLocalPosition(Vec3(at));
        return o;
    }

private:
    HeadlessDriver driver_;
};

} // namespace tavi::test
