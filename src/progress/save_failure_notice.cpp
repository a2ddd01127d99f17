#include "progress/save_failure_notice.hpp"

#include "platform/class_state.hpp"
#include "platform/engine.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

bool SaveFailureNotice::NoticeShown = false;

namespace {

const ClassStateReset reset{[] { SaveFailureNotice::NoticeShown = false; }};

const ComponentRegistration<SaveFailureNotice> registration{
    "SaveFailureNotice", [](FieldList<SaveFailureNotice>& f) {
        f.add("notice", &SaveFailureNotice::notice)
            .add("showSeconds", &SaveFailureNotice::showSeconds);
    }};

} // namespace

void SaveFailureNotice::update() {
    if (NoticeShown || !notice || !Engine::current().store().saveFailing()) return;
    NoticeShown = true;
    startSequence(Show());
}

Sequence SaveFailureNotice::Show() {
    notice->setActive(true);
    co_await seconds(showSeconds);
    notice->setActive(false);
}

} // namespace tavi
