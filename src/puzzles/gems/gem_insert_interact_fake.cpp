/*
 * Gives a fake hole its save key, built from two numbers because it has no wanted gem to be named
 * after; taking, showing and returning gems is all left to GemHole.
 */
#include "puzzles/gems/gem_insert_interact_fake.hpp"

#include "progress/progress_keys.hpp"

#include "platform/scene_file/component_types.hpp"

namespace tavi {

std::string GemInsertInteractFake::holeKey() const { return ProgressKeys::gemInserted(fakeShapeID, holeID); }

namespace {
const ComponentRegistration<GemInsertInteractFake, Interact> registration{
    "GemInsertInteractFake", [](FieldList<GemInsertInteractFake>& f) {
        f.add("holeID", &GemInsertInteractFake::holeID)
            .add("fakeShapeID", &GemInsertInteractFake::fakeShapeID)
            .add("gemSprites", &GemInsertInteractFake::gemSprites);
    }};
} // namespace

} // namespace tavi
