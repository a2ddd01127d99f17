#pragma once
// The owl hoots now and then: every 800 to 2499 fixed steps (16 to 50
// seconds), until it is released.

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace tavi {

class AudioSource;

class OwlSound : public Component {
public:
    static constexpr int kLeastSteps = 800;
    static constexpr int kStepsBelow = 2500;

    Ref<AudioSource> owlSound;
    int frameCount = 0;
    int soundTime = 0;

protected:
    void start() override;
    void fixedUpdate() override;

private:
    bool retired();
};

} // namespace tavi
