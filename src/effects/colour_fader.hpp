#pragma once
// Drifts a UI image, or else a 2D light, through a palette of seven pale
// colours: 8 s from one to the next, each picked at random (it may be the
// one already shown, which then holds for 8 s).

#include "platform/component.hpp"
#include "platform/math.hpp"

#include <array>

namespace tavi {

class Image;
class Light2D;

class ColourFader : public Component {
public:
    static constexpr float kRate = 0.125f;
    static constexpr std::array<Rgba8, 7> kNormal{{{255, 253, 218, 255}, {255, 218, 231, 255}, {249, 218, 255, 255},
                                                   {223, 218, 255, 255}, {218, 249, 255, 255}, {218, 255, 234, 255},
                                                   {255, 255, 255, 255}}};
    static constexpr std::array<Rgba8, 7> kDarker{{{166, 166, 140, 255}, {255, 218, 231, 255}, {166, 140, 166, 255},
                                                   {140, 130, 166, 255}, {140, 166, 166, 255}, {140, 166, 150, 255},
                                                   {166, 166, 166, 255}}};

    Image* pentagonImage = nullptr;
    Light2D* pentagonLight = nullptr;
    // Built on the first frame, with the alpha of the object's own colour.
    std::array<Rgba8, 7> colours{};
    Rgba8 oldColor;
    Rgba8 newColor;
    bool colourChanging = false;
    bool imageNull = true;
    bool useDarkerColours = false;

protected:
    void start() override;
    void update() override;

private:
    Sequence FadeToNext();
    Rgba8 current() const;
    void show(Rgba8 colour);
};

} // namespace tavi
