#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace host {

class Component;

/// Which per-frame hooks a component type overrides; the world only schedules those.
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
};

/// What the engine knows about a component type: its name, how to make one, which hooks it
/// overrides and the operations it exposes by name (delayed calls, button bindings).
class TypeInfo {
public:
    using Factory = std::unique_ptr<Component> (*)();
    using Operation = std::function<void(Component&)>;

    TypeInfo(std::string name, Factory factory, std::uint32_t hooks)
        : _name(std::move(name)), _factory(factory), _hooks(hooks) {}

    const std::string& Name() const { return _name; }
    std::uint32_t Hooks() const { return _hooks; }
    /// A new unattached instance; nullptr for abstract types.
    std::unique_ptr<Component> Create() const { return _factory(); }

    /// The operation called `name`, or nullptr.
    const Operation* FindOperation(std::string_view name) const;
    const std::vector<std::string>& OperationNames() const { return _operationNames; }

    void AddOperation(std::string name, Operation op);

private:
    std::string _name;
    Factory _factory;
    std::uint32_t _hooks;
    std::unordered_map<std::string, Operation> _operations;
    std::vector<std::string> _operationNames;
};

/// Handed to a component type's `static void Describe(TypeBuilder&)`, which declares what the
/// type exposes. A derived type's Describe calls its base's first.
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    /// An operation callable by name (Invoke, button bindings). `fn` is a no-argument member.
    template <class C>
    TypeBuilder& Operation(std::string name, void (C::*fn)()) {
        _info.AddOperation(std::move(name), [fn](Component& c) { (static_cast<C&>(c).*fn)(); });
        return *this;
    }

    TypeInfo& Info() { return _info; }

private:
    TypeInfo& _info;
};

/// All component types by name, for content loading.
class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    static void Add(const TypeInfo& info);
};

namespace detail {

// Befriended by every component class (through RW_COMPONENT), so hooks may be private.
struct ComponentAccess {
    // A hook counts as overridden when &T::Hook no longer names Component's own member.
    template <class T>
    static constexpr std::uint32_t HookMask() {
        std::uint32_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
        return m;
    }

    template <class T>
    static std::unique_ptr<Component> Make() {
        if constexpr (std::is_abstract_v<T>) {
            return nullptr;
        } else {
            return std::unique_ptr<Component>(new T());
        }
    }
};

template <class T>
concept Describable = requires(TypeBuilder& b) { T::Describe(b); };

}  // namespace detail

/// The type record of component class T (built on first use, registered by name).
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo* info = [] {
        auto* made = new TypeInfo(std::string(T::TypeName), &detail::ComponentAccess::Make<T>,
                                  detail::ComponentAccess::HookMask<T>());
        if constexpr (detail::Describable<T>) {
            TypeBuilder b(*made);
            T::Describe(b);
        }
        TypeRegistry::Add(*made);
        return made;
    }();
    return *info;
}

}  // namespace host

/// Opens a component class body: names the type for content and registration.
#define RW_COMPONENT(Class)                                      \
public:                                                          \
    static constexpr std::string_view TypeName = #Class;         \
    const ::host::TypeInfo& Type() const override { return ::host::TypeOf<Class>(); } \
    friend struct ::host::detail::ComponentAccess;               \
                                                                 \
private:

/// Registers a component type at start-up so content can name it. Put it in the type's .cpp.
#define RW_REGISTER_COMPONENT(Class) \
    static const ::host::TypeInfo& rw_registered_##Class [[maybe_unused]] = ::host::TypeOf<Class>()
