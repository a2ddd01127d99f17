#pragma once
// Tells the player, once a run, that progress cannot be saved (the store
// cannot open or write its file). The store goes on trying at every save;
// the notice shows for a few seconds and never takes the pointer.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

class SaveFailureNotice : public Component {
public:
    // The notice itself, inactive until it is shown. It carries its own
    // words, so that they can come from the text tables.
    Ref<SceneObject> notice;
    float showSeconds = 6;
    // Set once it has been shown, in whichever scene that was.
    static inline ClassField<bool> NoticeShown{false};

protected:
    void update() override;

private:
    Sequence Show();
};

} // namespace tavi
