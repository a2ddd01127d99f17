/*
 * Folds the store and then the scene into one running 64-bit hash, feeding in each field as text.
 * stateHash takes the store's entries through Stored::read and the objects through forEachObject,
 * and formatStateHash turns the result into fixed-width hex. Each add continues from the state the
 * last one left, so the order of the calls, the set of fields and the separator are all part of
 * the fingerprint: changing one makes new values incomparable with old ones.
 */
#include "script_state_hash.hpp"

#include "script_stored.hpp"

#include "platform/scene.hpp"
#include "platform/store.hpp"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace tavi::app {
namespace {

// 64-bit FNV-1a.
class Fnv1a {
public:
    // The closing 0xff is a byte that valid UTF-8 never contains, so it cannot be confused with
    // text.
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            // Plain char may be signed; without the cast a byte above 0x7f would sign-extend into
            // the upper bits and hash differently between platforms.
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ULL;
        }
        // A separator, so that "ab" + "c" differs from "a" + "bc".
        hash_ ^= 0xff;
        hash_ *= 0x100000001b3ULL;
    }
    // A number goes in as its count of 1e-4 steps, in decimal: 0.75 becomes "7500", and 1.00004
    // becomes "10000", the same as 1.
    void add(double value) {
        // Fixed words, because printf spells non-finite values differently between libraries.
        if (!std::isfinite(value)) return add(std::string_view(std::isnan(value) ? "nan" : "inf"));
        double steps = std::round(value * 1e4);
        if (steps == 0) steps = 0; // no "-0"
        char text[64];
        std::snprintf(text, sizeof text, "%.0f", steps);
        add(std::string_view(text));
    }
    void add(Vec3 v) {
        add(double(v.x));
        add(double(v.y));
        add(double(v.z));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

} // namespace

std::uint64_t stateHash(const KeyValueStore& store, const Scene* scene) {
    Fnv1a h;
    for (const std::string& key : store.keys()) {
        const Stored s = Stored::read(store, key);
        h.add(key);
        // The kind is hashed because the number alone does not show it: int 1 and float 1 both add
        // "10000".
        h.add(std::string_view(s.kind == Stored::Kind::Int     ? "int"
                               : s.kind == Stored::Kind::Float ? "float"
                                                               : "text"));
        if (s.kind == Stored::Kind::Text)
            h.add(s.text);
        else
            h.add(s.value);
    }
    if (!scene) return h.value();
    scene->forEachObject([&](const SceneObject& o) {
        h.add(o.path());
        h.add(o.localPosition());
        h.add(o.localEulerAngles());
        h.add(o.localScale());
        h.add(std::string_view(o.activeSelf() ? "active" : "inactive"));
    });
    return h.value();
}

std::string formatStateHash(std::uint64_t hash) {
    // Sixteen digits and the terminating null; %016llx keeps leading zeros, so the width never
    // varies.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace tavi::app
