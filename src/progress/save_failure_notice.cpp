/*
 * Polls the store's failure state on each update and, at the first failure, shows the notice for
 * showSeconds.
 */
#include "progress/save_failure_notice.hpp"

#include "progress/game_progress_record.hpp"

#include "platform/scene_file/component_types.hpp"

namespace tavi {

namespace {

const ComponentRegistration<SaveFailureNotice> registration{
    "SaveFailureNotice", [](FieldList<SaveFailureNotice>& f) {
        f.add("notice", &SaveFailureNotice::notice)
            .add("showSeconds", &SaveFailureNotice::showSeconds);
    }};

} // namespace

void SaveFailureNotice::update() {
    if (NoticeShown || !notice || !GameProgressRecord::SaveFailing()) return;
    // Set before the sequence starts, so the next update does not start a second one. Without a
    // notice it stays false, leaving a later scene free to show its own.
    NoticeShown = true;
    startSequence(Show());
}

Sequence SaveFailureNotice::Show() {
    notice->setActive(true);
    co_await seconds(showSeconds);
    notice->setActive(false);
}

} // namespace tavi
