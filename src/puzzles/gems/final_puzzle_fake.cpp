/*
 * Turns its object by running the final monument's static Rotate as its own sequence, without any
 * hole or solving logic.
 */
#include "puzzles/gems/final_puzzle_fake.hpp"

#include "puzzles/gems/final_puzzle.hpp"

#include "platform/scene_file/component_types.hpp"

namespace tavi {

void FinalPuzzleFake::start() { startSequence(FinalPuzzle::Rotate(object())); }

namespace {
const ComponentRegistration<FinalPuzzleFake> registration{"FinalPuzzleFake"};
} // namespace

} // namespace tavi
