#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include "host/core/Object.h"

namespace host {

/// Thrown when code reaches through an empty handle: a reference that was never set, or whose
/// target has been destroyed.
class MissingReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowMissingReference(bool destroyed);

/// Weak, generation-checked handle to an engine object. Reads empty once its target has been
/// destroyed (destruction takes effect at the end of the frame). Copyable and trivially cheap.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            _slot = target->InstanceId();
            _generation = target->Generation();
        }
    }
    Ref(T& target) : Ref(&target) {}

    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr when it is gone (or never was).
    T* Get() const {
        if (_slot == 0) return nullptr;
        return static_cast<T*>(Object::Lookup(_slot, _generation));
    }
    /// The target; an empty handle throws MissingReference (the world logs it and goes on).
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Two handles are equal when they name the same object (alive or not).
    friend bool operator==(const Ref& a, const Ref& b) {
        return a._slot == b._slot && a._generation == b._generation;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

    void Reset() { _slot = _generation = 0; }

private:
    T& Checked() const {
        T* target = Get();
        if (!target) ThrowMissingReference(_slot != 0);
        return *target;
    }

    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

/// Checked downcast of a handle: empty when the target is gone or is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace host
