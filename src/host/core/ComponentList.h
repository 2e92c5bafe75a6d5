#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "host/core/Component.h"

namespace host {

/// A game object's components in the order they were added. The first few live inside the
/// object itself, so a typical object needs no separate block for its list; more move to a
/// block of the object pool. Reads like a vector of owning pointers (size, [], range-for).
class ComponentList {
public:
    using value_type = std::unique_ptr<Component>;
    using const_iterator = const value_type*;

    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    ~ComponentList() {
        for (std::uint32_t i = 0; i < _size; ++i) _data[i].~value_type();
        if (_data != Inline()) detail::PoolFree(_data, _capacity * sizeof(value_type));
    }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const value_type& operator[](std::size_t i) const { return _data[i]; }
    const_iterator begin() const { return _data; }
    const_iterator end() const { return _data + _size; }

    void push_back(value_type c) {
        if (_size == _capacity) Grow();
        new (&_data[_size]) value_type(std::move(c));
        ++_size;
    }
    /// Removes the element at `at`, keeping the order of the rest.
    void erase(const_iterator at) {
        value_type* p = _data + (at - _data);
        for (value_type* last = _data + _size - 1; p != last; ++p) *p = std::move(p[1]);
        p->~value_type();
        --_size;
    }

private:
    static constexpr std::uint32_t kInline = 4;

    value_type* Inline() { return std::launder(reinterpret_cast<value_type*>(_inline)); }
    void Grow() {
        const std::uint32_t capacity = _capacity * 2;
        auto* grown = static_cast<value_type*>(detail::PoolAllocate(capacity * sizeof(value_type)));
        for (std::uint32_t i = 0; i < _size; ++i) {
            new (&grown[i]) value_type(std::move(_data[i]));
            _data[i].~value_type();
        }
        if (_data != Inline()) detail::PoolFree(_data, _capacity * sizeof(value_type));
        _data = grown;
        _capacity = capacity;
    }

    value_type* _data = Inline();
    std::uint32_t _size = 0;
    std::uint32_t _capacity = kInline;
    alignas(value_type) unsigned char _inline[kInline * sizeof(value_type)];
};

}  // namespace host
