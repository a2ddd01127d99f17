#pragma once
// A fingerprint of the state a run ends in: the store and the active scene's
// transforms. Two builds that play a script alike print the same one, so a
// difference between compilers shows without a look at the screen.

#include <cstdint>
#include <string>

namespace tavi {
class KeyValueStore;
class Scene;
} // namespace tavi

namespace tavi::app {

// Every key with its kind and value, in key order; then every object's path,
// local position, rotation, scale and active flag, in hierarchy order (no
// scene: no objects). Floats are rounded to 1e-4 first, so that last-bit
// differences between compilers do not count but real ones do.
std::uint64_t stateHash(const KeyValueStore& store, const Scene* scene);
// Sixteen hex digits.
std::string formatStateHash(std::uint64_t hash);

} // namespace tavi::app
