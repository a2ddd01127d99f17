#pragma once
// Components that draw with a colour (sprites, UI images, UI text), and those
// that also show a sprite. Fades and animations set these fields without
// caring which kind they hold.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/sprite.hpp"

namespace tavi {

class Graphic : public Component {
public:
    Rgba color{1, 1, 1, 1};
};

class SpriteGraphic : public Graphic {
public:
    SpriteRef sprite;
};

} // namespace tavi
