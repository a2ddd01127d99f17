#pragma once
// Settings and progress the game keeps between runs.

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace tavi {

// The game's persistent key-value store of integers, floats and texts.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual void setInt(const std::string& key, int value) = 0;
    // A value that is not finite is refused with a warning naming the key; the key keeps what
    // it held.
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setText(const std::string& key, const std::string& value) = 0;
    // Absent keys (or a key holding another kind) read as the fallback: 0, 0.0f, "".
    virtual int getInt(const std::string& key, int fallback = 0) const = 0;
    virtual float getFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual std::string getText(const std::string& key, const std::string& fallback = {}) const = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    // Every key, in order.
    virtual std::vector<std::string> keys() const = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    // Makes every change since the last flush durable (one transaction).
    virtual void flush() = 0;
    // True while changes cannot be made durable: the file could not be opened for writing, or
    // the last flush failed. Every flush tries again.
    virtual bool saveFailing() const { return false; }
};

// Every store keeps all entries in memory and reads only from there (there are a few
// hundred at most); a store that persists just needs to hear what changed.
class CachedStore : public KeyValueStore {
public:
    void setInt(const std::string& key, int value) final;
    void setFloat(const std::string& key, float value) final;
    void setText(const std::string& key, const std::string& value) final;
    int getInt(const std::string& key, int fallback = 0) const final;
    float getFloat(const std::string& key, float fallback = 0.0f) const final;
    std::string getText(const std::string& key, const std::string& fallback = {}) const final;
    bool hasKey(const std::string& key) const final;
    std::vector<std::string> keys() const final;
    void deleteKey(const std::string& key) final;
    void deleteAll() final;

protected:
    // The alternative's index is the kind a persisting store records.
    using Value = std::variant<int, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    const Entries& entries() const { return entries_; }
    // Takes entries read back from storage; reports no changes.
    void loadEntries(Entries loaded) { entries_ = std::move(loaded); }

private:
    // The key was set or deleted.
    virtual void onChanged(const std::string& key) = 0;
    virtual void onDeletedAll() = 0;

    template <class T> void set(const std::string& key, T value);
    template <class T> T get(const std::string& key, const T& fallback) const;

    Entries entries_;
};

// For tests and tools: nothing outlives the object, so flush has nothing to do.
class MemoryStore final : public CachedStore {
public:
    void flush() override {}

private:
    void onChanged(const std::string&) override {}
    void onDeletedAll() override {}
};

} // namespace tavi
