#pragma once
// The rock on the lake's north shore whose spring feeds the stream that
// keeps the lily leaves down. When the ball puzzle is solved the stream
// dries up and the rock shows dry; on later visits it is dry from the start.

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/sprite.hpp"

namespace tavi {

class WaterRock : public Component {
public:
    SpriteRef waterRockNoWater;
    // The falling water, with its sound.
    Ref<SceneObject> stream;

    // Shows the dry rock and removes the stream.
    void AugmentRock();

    void validate(SceneCheck& check) const override;

protected:
    void start() override;
};

} // namespace tavi
