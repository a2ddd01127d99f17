/*
 * Keeps the entries in an in-memory map and answers reads from it alone. A write updates the map
 * first and then calls onChanged or onDeletedAll, so a derived store hears what to save and
 * already sees the new state. The typed methods share one private set and get, which keep
 * integers, floats and texts apart.
 */
#include "platform/store.hpp"

#include "platform/log.hpp"

#include <cmath>

namespace tavi {

// Naming the alternative fixes the stored kind to T. An existing entry is replaced whole, so
// setText on a key that held an integer turns it into a text.
template <class T> void CachedStore::set(const std::string& key, T value) {
    entries_.insert_or_assign(key, Value(std::in_place_type<T>, std::move(value)));
    onChanged(key);
}

template <class T> T CachedStore::get(const std::string& key, const T& fallback) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    // Kinds are not converted: after setInt("a", 5), getFloat("a", 1.0f) finds no float and gives
    // 1.0f.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
}

void CachedStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void CachedStore::setFloat(const std::string& key, float value) {
    // Every reader of a saved number would have to guard against these; none is worth keeping.
    if (!std::isfinite(value)) {
        Log::warning("Store key '" + key + "': refused to save the float " + std::to_string(value) +
                     ", which is not a finite number.");
        return;
    }
    set(key, value);
}
void CachedStore::setText(const std::string& key, const std::string& value) {
    set(key, value);
}

int CachedStore::getInt(const std::string& key, int fallback) const {
    return get(key, fallback);
}

float CachedStore::getFloat(const std::string& key, float fallback) const {
    return get(key, fallback);
}

std::string CachedStore::getText(const std::string& key, const std::string& fallback) const {
    return get(key, fallback);
}

bool CachedStore::hasKey(const std::string& key) const {
    return entries_.contains(key);
}

std::vector<std::string> CachedStore::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& [key, value] : entries_)
        out.push_back(key);
    return out;
}

void CachedStore::deleteKey(const std::string& key) {
    // An absent key is absent in storage too, so there is nothing to report.
    if (entries_.erase(key) > 0) onChanged(key);
}

// Reports even when the map was already empty, unlike deleteKey on an absent key.
void CachedStore::deleteAll() {
    entries_.clear();
    onDeletedAll();
}

} // namespace tavi
