#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/core/EnumInfo.h"
#include "host/core/LayerMask.h"
#include "host/core/Ref.h"

namespace host {

class Component;
class ContentCheck;
class GameObject;
class Transform;
class Template;
class TypeInfo;
class StructInfo;
struct Vector2;
struct Vector3;
struct Quaternion;
struct Color;

/// Which hooks a component type overrides: the world schedules only those of the frame and
/// calls only those of the lifecycle (the others do nothing).
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookAwake = 1u << 3,
    kHookOnEnable = 1u << 4,
    kHookStart = 1u << 5,
    kHookOnDisable = 1u << 6,
    kHookOnDestroy = 1u << 7,
};

/// The kinds of authored field content can set.
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vector2,
    Vector3,
    Quaternion,  // authored as Euler degrees
    Color,
    LayerMask,  // authored as a whole number or a list of layer names and numbers
    GameObjectRef,
    TransformRef,
    ComponentRef,
    Template,
    Struct,  // a plain record authored inline
    Record,  // a shared record: std::shared_ptr<T>, authored as a file path (or inline)
    List,    // std::vector of any of the above
};

/// Type-erased access to one C++ value type a field can hold. The loader casts the address of
/// plain kinds (bool, int, float, std::string, math types, Template) to the C++ type directly;
/// the other kinds go through the operations here.
struct ValueType {
    FieldKind kind;
    const ValueType* element = nullptr;                  // List
    const EnumInfo& (*enumInfo)() = nullptr;             // Enum
    const TypeInfo* (*componentType)() = nullptr;        // ComponentRef; nullptr result: any component
    const StructInfo& (*structType)() = nullptr;         // Struct, Record
    int (*getInt)(const void*) = nullptr;                // Enum
    void (*setInt)(void*, int) = nullptr;                // Enum
    Object* (*getRef)(const void*) = nullptr;            // *Ref
    bool (*setRef)(void*, Object*) = nullptr;            // *Ref; false when the target has the wrong type
    bool (*accepts)(Object*) = nullptr;                  // *Ref: whether a target has the right type
    std::shared_ptr<void> (*getShared)(const void*) = nullptr;  // Record
    void (*setShared)(void*, std::shared_ptr<void>) = nullptr;  // Record
    std::size_t (*size)(const void*) = nullptr;          // List
    void (*resize)(void*, std::size_t) = nullptr;        // List
    /// List: calls `fn` with the address of element `i` (through a temporary for vector<bool>).
    void (*withElement)(void*, std::size_t, const std::function<void(void*)>&) = nullptr;
};

/// Bounds of a numeric field (inclusive), checked when content loads.
struct FieldRange {
    double min;
    double max;
};

/// What an int field (or list of ints) holding scene numbers must satisfy against the scene list
/// of game.json, checked when content loads.
enum class SceneNumbers : std::uint8_t {
    No,
    /// Each value is a scene number of the list.
    InList,
    /// Also: a list read by positions that wrap on the scene count, so it needs an entry for
    /// every scene number.
    InListOnePerScene,
};

/// One authored field: its name in content, what it holds, help text, optional range and the
/// default the declaration states (the schema's default; otherwise a fresh instance's value).
class FieldInfo {
public:
    using Accessor = std::function<void*(void*)>;

    FieldInfo(std::string name, const ValueType& type, Accessor address, std::string help)
        : _name(std::move(name)), _type(&type), _address(std::move(address)), _help(std::move(help)) {}

    const std::string& Name() const { return _name; }
    const ValueType& Type() const { return *_type; }
    const std::string& Help() const { return _help; }
    bool HasRange() const { return _hasRange; }
    FieldRange Range() const { return _range; }
    /// The member inside `owner`: a Component* for component fields, the record itself for
    /// record fields.
    void* Address(void* owner) const { return _address(owner); }
    const void* Address(const void* owner) const { return _address(const_cast<void*>(owner)); }
    /// The declared default as a value of the member's type, or nullptr when none was stated.
    const void* StatedDefault() const { return _statedDefault.get(); }

    /// Content must set it: leaving it out or null is a load error.
    bool Required() const { return _required; }
    /// A template field whose template must carry a component of this type (root or below).
    const TypeInfo* Carries() const { return _carries; }

    void SetRange(FieldRange range) {
        _range = range;
        _hasRange = true;
    }
    void SetRequired() { _required = true; }
    void SetCarries(const TypeInfo& type) { _carries = &type; }
    void SetStatedDefault(std::shared_ptr<const void> value) { _statedDefault = std::move(value); }
    /// A text field naming an operation of the object that the sibling reference field
    /// `refField` points at; content that names one no component there declares is refused.
    const std::string& OperationOf() const { return _operationOf; }
    void SetOperationOf(std::string refField) { _operationOf = std::move(refField); }
    SceneNumbers HoldsSceneNumbers() const { return _sceneNumbers; }
    void SetSceneNumbers(SceneNumbers rule) { _sceneNumbers = rule; }

private:
    std::string _name;
    const ValueType* _type;
    Accessor _address;
    std::string _help;
    FieldRange _range{0, 0};
    bool _hasRange = false;
    SceneNumbers _sceneNumbers = SceneNumbers::No;
    bool _required = false;
    const TypeInfo* _carries = nullptr;
    std::shared_ptr<const void> _statedDefault;
    std::string _operationOf;
};

/// The authored fields of a component type or record type, in declaration order.
class FieldSet {
public:
    const std::vector<FieldInfo>& Fields() const { return _fields; }
    const FieldInfo* FindField(std::string_view name) const;
    /// Declaring the same name twice is a programming error (throws std::logic_error).
    FieldInfo& AddField(FieldInfo field);
    FieldInfo& LastField() { return _fields.back(); }

private:
    std::vector<FieldInfo> _fields;
};

/// A component type another one needs beside it on its object, by the name errors give it and
/// a test of a component (a prototype) against it.
struct RequiredComponent {
    std::string name;
    bool (*accepts)(const Component*) = nullptr;
};

/// What the engine knows about a component type: its name, how to make one, which hooks it
/// overrides and the operations it exposes by name (delayed calls, button bindings).
class TypeInfo : public FieldSet {
public:
    using Factory = std::unique_ptr<Component> (*)();
    using Operation = std::function<void(Component&)>;

    TypeInfo(std::string name, Factory factory, std::uint32_t hooks)
        : _name(std::move(name)), _factory(factory), _hooks(hooks), _serial(NextSerial()) {}

    const std::string& Name() const { return _name; }
    /// Small and dense, in the order types were made: worlds keep what they know per type in a
    /// table by it instead of hashing.
    std::uint32_t Serial() const { return _serial; }
    std::uint32_t Hooks() const { return _hooks; }
    /// A new unattached instance; nullptr for abstract types.
    std::unique_ptr<Component> Create() const { return _factory(); }

    /// The operation called `name`, or nullptr.
    const Operation* FindOperation(std::string_view name) const;
    const std::vector<std::string>& OperationNames() const { return _operationNames; }

    void AddOperation(std::string name, Operation op);

    /// Component types the object of a component of this type must also carry (checked when
    /// content loads).
    const std::vector<RequiredComponent>& RequiredComponents() const { return _requiredComponents; }
    void AddRequiredComponent(RequiredComponent type) { _requiredComponents.push_back(std::move(type)); }

    /// Objects with the tag must carry the component (checked when content loads).
    struct TagRule {
        std::string tag;
        RequiredComponent component;
    };
    const std::vector<TagRule>& TagRules() const { return _tagRules; }
    void AddTagRule(TagRule rule) { _tagRules.push_back(std::move(rule)); }

    /// A content rule over a component's authored values and its file (see ContentCheck).
    using Check = std::function<void(const Component&, ContentCheck&)>;
    struct Rule {
        Check check;
        /// Also run on template files, not only on scenes (and the templates they place).
        bool inTemplates = false;
    };
    const std::vector<Rule>& Checks() const { return _checks; }
    void AddCheck(Check check, bool inTemplates = false) { _checks.push_back({std::move(check), inTemplates}); }

    /// Whether components of this type are T's: dynamic_cast's answer for `sample` (one of them),
    /// asked once per T and then remembered.
    template <class T>
    bool Is(const Component& sample) const {
        static const char key = 0;
        for (const auto& [k, yes] : _isA) {
            if (k == &key) return yes;
        }
        const bool yes = dynamic_cast<const T*>(&sample) != nullptr;
        _isA.emplace_back(&key, yes);
        return yes;
    }

private:
    static std::uint32_t NextSerial();

    mutable std::vector<std::pair<const void*, bool>> _isA;
    std::string _name;
    Factory _factory;
    std::uint32_t _hooks;
    std::uint32_t _serial;
    std::unordered_map<std::string, Operation> _operations;
    std::vector<std::string> _operationNames;
    std::vector<RequiredComponent> _requiredComponents;
    std::vector<TagRule> _tagRules;
    std::vector<Rule> _checks;
};

/// What the engine knows about a plain record type (declared with RW_STRUCT): its name, how to
/// make one, and its authored fields. Records are authored inline (a `T` member) or shared by
/// file (a `std::shared_ptr<T>` member).
class StructInfo : public FieldSet {
public:
    using Factory = std::shared_ptr<void> (*)();

    StructInfo(std::string name, Factory factory) : _name(std::move(name)), _factory(factory) {}

    const std::string& Name() const { return _name; }
    /// A new default-constructed record.
    std::shared_ptr<void> Create() const { return _factory(); }

private:
    std::string _name;
    Factory _factory;
};

template <class T>
const TypeInfo& TypeOf();
template <class T>
const StructInfo& StructOf();
template <class M>
const ValueType& ValueTypeOf();

namespace detail {

template <class T>
concept HasTypeName = requires { T::TypeName; };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
    { DescribeEnum(e) } -> std::same_as<const EnumInfo&>;
};

template <class M>
ValueType MakeValueType() {
    ValueType t{FieldKind::Bool};
    if constexpr (std::is_same_v<M, bool>) {
        t.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<M, int>) {
        t.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<M, float>) {
        t.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<M, std::string>) {
        t.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<M, Vector2>) {
        t.kind = FieldKind::Vector2;
    } else if constexpr (std::is_same_v<M, Vector3>) {
        t.kind = FieldKind::Vector3;
    } else if constexpr (std::is_same_v<M, Quaternion>) {
        t.kind = FieldKind::Quaternion;
    } else if constexpr (std::is_same_v<M, Color>) {
        t.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<M, Template>) {
        t.kind = FieldKind::Template;
    } else if constexpr (std::is_same_v<M, LayerMask>) {
        t.kind = FieldKind::LayerMask;
    } else if constexpr (std::is_enum_v<M>) {
        static_assert(DescribedEnum<M>, "declare the enum's names with RW_ENUM or RW_MEMBER_ENUM");
        t.kind = FieldKind::Enum;
        t.enumInfo = [] () -> const EnumInfo& { return DescribeEnum(M{}); };
        t.getInt = [](const void* p) { return static_cast<int>(*static_cast<const M*>(p)); };
        t.setInt = [](void* p, int v) { *static_cast<M*>(p) = static_cast<M>(v); };
    } else if constexpr (IsRef<M>::value) {
        using T = typename IsRef<M>::Target;
        if constexpr (std::is_same_v<T, GameObject>) {
            t.kind = FieldKind::GameObjectRef;
        } else if constexpr (std::is_same_v<T, Transform>) {
            t.kind = FieldKind::TransformRef;
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Ref fields name a GameObject, a Transform or a component type");
            t.kind = FieldKind::ComponentRef;
            t.componentType = []() -> const TypeInfo* {
                if constexpr (HasTypeName<T>) {
                    return &TypeOf<T>();
                } else {
                    return nullptr;
                }
            };
        }
        t.getRef = [](const void* p) -> Object* { return static_cast<const M*>(p)->Get(); };
        t.setRef = [](void* p, Object* o) {
            T* target = o ? dynamic_cast<T*>(o) : nullptr;
            *static_cast<M*>(p) = Ref<T>(target);
            return target != nullptr || o == nullptr;
        };
        t.accepts = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
    } else if constexpr (IsShared<M>::value) {
        using T = typename IsShared<M>::Target;
        static_assert(HasTypeName<T>, "shared record fields hold a type declared with RW_STRUCT");
        t.kind = FieldKind::Record;
        t.structType = &StructOf<T>;
        t.getShared = [](const void* p) -> std::shared_ptr<void> { return *static_cast<const M*>(p); };
        t.setShared = [](void* p, std::shared_ptr<void> v) { *static_cast<M*>(p) = std::static_pointer_cast<T>(v); };
    } else if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        t.kind = FieldKind::List;
        t.element = &ValueTypeOf<E>();
        t.size = [](const void* p) { return static_cast<const M*>(p)->size(); };
        t.resize = [](void* p, std::size_t n) { static_cast<M*>(p)->resize(n); };
        t.withElement = [](void* p, std::size_t i, const std::function<void(void*)>& fn) {
            auto& v = *static_cast<M*>(p);
            if constexpr (std::is_same_v<E, bool>) {
                bool b = v[i];
                fn(&b);
                v[i] = b;
            } else {
                fn(&v[i]);
            }
        };
    } else {
        static_assert(HasTypeName<M>, "unsupported field type: use bool, int, float, std::string, a declared enum, "
                                      "a math type, Ref<...>, Template, an RW_STRUCT record (or shared_ptr to one) "
                                      "or a std::vector of these");
        t.kind = FieldKind::Struct;
        t.structType = &StructOf<M>;
    }
    return t;
}

}  // namespace detail

/// The value type record of C++ type M (built once).
template <class M>
const ValueType& ValueTypeOf() {
    static const ValueType type = detail::MakeValueType<M>();
    return type;
}

/// Handed to a type's `static void Describe(TypeBuilder&)`, which declares the authored fields
/// and the operations it exposes. Describe is optional; a derived type's Describe calls its
/// base's first. Component fields are private members named as in content (`_hpCount`).
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _fields(info), _info(&info) {}
    explicit TypeBuilder(StructInfo& info) : _fields(info), _info(nullptr) {}

    /// An operation callable by name (Invoke, button bindings). `fn` is a no-argument member.
    template <class C>
    TypeBuilder& Operation(std::string name, void (C::*fn)()) {
        Info().AddOperation(std::move(name), [fn](Component& c) { (static_cast<C&>(c).*fn)(); });
        return *this;
    }

    /// An authored field. Its default is the member's initial value in a fresh instance.
    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member, std::string_view help) {
        Add<C, M>(std::move(name), member, help);
        return *this;
    }
    /// An authored numeric field (or list of numbers) whose values must lie in `range`.
    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member, std::string_view help, FieldRange range) {
        Add<C, M>(std::move(name), member, help).SetRange(range);
        return *this;
    }
    /// An authored field stating its default for the schema (it should equal the initialiser).
    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member, std::type_identity_t<M> defaultValue, std::string_view help) {
        Add<C, M>(std::move(name), member, help).SetStatedDefault(std::make_shared<const M>(std::move(defaultValue)));
        return *this;
    }
    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member, std::type_identity_t<M> defaultValue, std::string_view help,
                       FieldRange range) {
        FieldInfo& f = Add<C, M>(std::move(name), member, help);
        f.SetStatedDefault(std::make_shared<const M>(std::move(defaultValue)));
        f.SetRange(range);
        return *this;
    }

    /// An authored field that lives in a plain member struct of the class (`&Agent::_params,
    /// &Params::speed`), authored flat under `name`.
    template <class C, class S, class M>
    TypeBuilder& Field(std::string name, S C::*outer, M S::*inner, std::string_view help) {
        AddNested<C, S, M>(std::move(name), outer, inner, help);
        return *this;
    }
    template <class C, class S, class M>
    TypeBuilder& Field(std::string name, S C::*outer, M S::*inner, std::string_view help, FieldRange range) {
        AddNested<C, S, M>(std::move(name), outer, inner, help).SetRange(range);
        return *this;
    }

    /// Marks the field declared last as the name of an operation of the object that the
    /// reference field `refField` of the same record points at (checked when content loads).
    TypeBuilder& OperationOf(std::string refField) {
        _fields.LastField().SetOperationOf(std::move(refField));
        return *this;
    }
    /// Marks the field declared last as holding scene numbers that must satisfy `rule`.
    TypeBuilder& HoldsSceneNumbers(SceneNumbers rule = SceneNumbers::InList) {
        _fields.LastField().SetSceneNumbers(rule);
        return *this;
    }

    /// The field declared last must be set in content (a reference, template or record that is
    /// left out or null is a load error).
    TypeBuilder& Required() {
        _fields.LastField().SetRequired();
        return *this;
    }
    /// The template field declared last must name a template that carries a T.
    template <class T>
    TypeBuilder& Carrying() {
        _fields.LastField().SetCarries(TypeOf<T>());
        return *this;
    }

    /// The object of a component of the type being described must carry a T too.
    template <class T>
    TypeBuilder& RequireComponent() {
        Info().AddRequiredComponent(
            RequiredComponent{std::string(T::TypeName), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }});
        return *this;
    }

    /// Every object authored with `tag` must carry a T (usually the type being described).
    template <class T>
    TypeBuilder& CarriedByTag(std::string tag) {
        Info().AddTagRule({std::move(tag), RequiredComponent{std::string(T::TypeName), [](const Component* c) {
                               return dynamic_cast<const T*>(c) != nullptr;
                           }}});
        return *this;
    }

    /// A content rule: `fn` is a const member taking the ContentCheck, run on the authored
    /// values of every component of this type when a scene loads. With `inTemplates` it also runs
    /// when a template file loads, for types that mostly live in templates (spawned kinds).
    template <class C>
    TypeBuilder& Check(void (C::*fn)(ContentCheck&) const, bool inTemplates = false) {
        Info().AddCheck([fn](const Component& c, ContentCheck& check) { (static_cast<const C&>(c).*fn)(check); },
                        inTemplates);
        return *this;
    }

    /// The component type being described (not available for records).
    TypeInfo& Info();

private:
    template <class C, class M>
    FieldInfo& Add(std::string name, M C::*member, std::string_view help) {
        FieldInfo::Accessor address;
        if constexpr (std::is_base_of_v<Component, C>) {
            address = [member](void* owner) -> void* {
                return &(static_cast<C*>(static_cast<Component*>(owner))->*member);
            };
        } else {
            address = [member](void* owner) -> void* { return &(static_cast<C*>(owner)->*member); };
        }
        return _fields.AddField(FieldInfo(std::move(name), ValueTypeOf<M>(), std::move(address), std::string(help)));
    }

    template <class C, class S, class M>
    FieldInfo& AddNested(std::string name, S C::*outer, M S::*inner, std::string_view help) {
        FieldInfo::Accessor address;
        if constexpr (std::is_base_of_v<Component, C>) {
            address = [outer, inner](void* owner) -> void* {
                return &((static_cast<C*>(static_cast<Component*>(owner))->*outer).*inner);
            };
        } else {
            address = [outer, inner](void* owner) -> void* { return &((static_cast<C*>(owner)->*outer).*inner); };
        }
        return _fields.AddField(FieldInfo(std::move(name), ValueTypeOf<M>(), std::move(address), std::string(help)));
    }

    FieldSet& _fields;
    TypeInfo* _info;
};

/// All component types by name, for content loading.
class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    static void Add(const TypeInfo& info);
    /// Record types by name (those used by any declared field, or looked up with StructOf).
    static const StructInfo* FindStruct(std::string_view name);
    static std::vector<const StructInfo*> AllStructs();
    static void AddStruct(const StructInfo& info);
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
        if constexpr (!std::is_same_v<decltype(&T::Awake), void (Component::*)()>) m |= kHookAwake;
        if constexpr (!std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>) m |= kHookOnEnable;
        if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) m |= kHookStart;
        if constexpr (!std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>) m |= kHookOnDisable;
        if constexpr (!std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>) m |= kHookOnDestroy;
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

/// The record type of struct T (built on first use, registered by name).
template <class T>
const StructInfo& StructOf() {
    static const StructInfo* info = [] {
        auto* made = new StructInfo(std::string(T::TypeName), []() -> std::shared_ptr<void> { return std::make_shared<T>(); });
        if constexpr (detail::Describable<T>) {
            TypeBuilder b(*made);
            T::Describe(b);
        }
        TypeRegistry::AddStruct(*made);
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

/// Opens a plain record type's body (a struct with `static void Describe(host::TypeBuilder&)`
/// declaring its fields); it can then be a field (inline) or a shared record (std::shared_ptr).
#define RW_STRUCT(Class) \
public:                  \
    static constexpr std::string_view TypeName = #Class;

/// Registers a record type at start-up so record files can name it. Put it in a .cpp.
#define RW_REGISTER_STRUCT(Class) \
    static const ::host::StructInfo& rw_registered_struct_##Class [[maybe_unused]] = ::host::StructOf<Class>()
