#pragma once
// Class-wide (static) fields survive scene changes. A new Engine puts every
// one back to its class-initialisation value, so a test or a fresh start
// begins from a known state. Declare such a field once, with its value:
//
//   static inline ClassField<bool> TaviMoving{false};
//
// and it reads and assigns like the value itself. State kept behind a call
// (the listener's volume) registers its reset with ClassStateReset.

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace tavi {

namespace ClassState {
void add(std::function<void()> reset);
// Runs every registered reset, in registration order.
void resetAll();
} // namespace ClassState

struct ClassStateReset {
    explicit ClassStateReset(std::function<void()> reset) { ClassState::add(std::move(reset)); }
};

template <class T>
class ClassField {
public:
    ClassField() : ClassField(T{}) {}
    explicit ClassField(T initial) : initial_(initial), value_(std::move(initial)) {
        ClassState::add([this] { value_ = initial_; });
    }
    ClassField(const ClassField&) = delete;
    ClassField& operator=(const ClassField&) = delete;

    ClassField& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    template <class U>
        requires requires(T& t, U&& u) { t = std::forward<U>(u); }
    ClassField& operator=(U&& v) {
        value_ = std::forward<U>(v);
        return *this;
    }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    T& get() { return value_; }

    // Members of the value; a pointer-like value hands on to what it points at.
    auto operator->() const {
        if constexpr (std::is_pointer_v<T> || requires(const T& t) { t.operator->(); })
            return value_;
        else
            return &value_;
    }
    auto operator->() {
        if constexpr (std::is_pointer_v<T> || requires(T& t) { t.operator->(); })
            return value_;
        else
            return &value_;
    }

    decltype(auto) operator*() const
        requires requires(const T& t) { *t; }
    {
        return *value_;
    }

    explicit operator bool() const
        requires(!std::is_same_v<T, bool> && std::constructible_from<bool, const T&>)
    {
        return static_cast<bool>(value_);
    }

    friend bool operator==(const ClassField& a, const T& b)
        requires requires(const T& t) { t == t; }
    {
        return a.value_ == b;
    }

private:
    T initial_;
    T value_;
};

} // namespace tavi
