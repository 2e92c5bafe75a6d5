#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace host {

/// A multicast callback list raised synchronously in subscription order.
/// Subscribing the same handler twice runs it twice; removing it takes away one registration
/// (the latest). A raise runs the handlers that were subscribed when it began: handlers may
/// subscribe or unsubscribe (themselves or others) while it runs.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;

    /// Subscribes `object`'s member `method`; remove it with the same pair.
    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        Key key = KeyOf(object, method);
        Push(Handler{key, 0, [object, method](Args... args) { (object->*method)(args...); }});
    }
    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        RemoveWhere([key = KeyOf(object, method)](const Handler& h) { return h.token == 0 && h.key == key; });
    }

    /// Subscribes a free callback; the returned token removes it.
    Token Add(std::function<void(Args...)> callback) {
        const Token token = ++_nextToken;
        Push(Handler{Key{}, token, std::move(callback)});
        return token;
    }
    void Remove(Token token) {
        RemoveWhere([token](const Handler& h) { return h.token == token; });
    }

    /// Calls every handler subscribed at the start of the raise.
    void Raise(Args... args) const {
        if (!_handlers) return;
        const std::shared_ptr<const std::vector<Handler>> snapshot = _handlers;
        for (const Handler& h : *snapshot) h.call(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasSubscribers() const { return _handlers && !_handlers->empty(); }
    std::size_t Count() const { return _handlers ? _handlers->size() : 0; }
    void Clear() { _handlers.reset(); }

private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Key&) const = default;
    };
    struct Handler {
        Key key;
        Token token;
        std::function<void(Args...)> call;
    };

    template <class T, class M>
    static Key KeyOf(T* object, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key key;
        key.object = object;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }

    // Copy on write: a raise in progress keeps its own snapshot.
    void Push(Handler h) {
        auto next = _handlers ? std::make_shared<std::vector<Handler>>(*_handlers) : std::make_shared<std::vector<Handler>>();
        next->push_back(std::move(h));
        _handlers = std::move(next);
    }
    template <class Pred>
    void RemoveWhere(Pred pred) {
        if (!_handlers) return;
        for (auto i = _handlers->size(); i-- > 0;) {
            if (pred((*_handlers)[i])) {
                auto next = std::make_shared<std::vector<Handler>>(*_handlers);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _handlers = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const std::vector<Handler>> _handlers;
    Token _nextToken = 0;
};

}  // namespace host
