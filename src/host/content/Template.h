#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Component;
struct TemplateData;
class TypeInfo;
class StructInfo;
template <class T>
const TypeInfo& TypeOf();
template <class T>
const StructInfo& StructOf();

/// A loaded template: an authored object tree that can be cloned into a world (Instantiate).
/// Copies share the same loaded description. An empty template instantiates nothing.
class Template {
public:
    Template() = default;
    explicit Template(std::shared_ptr<const TemplateData> data) : _data(std::move(data)) {}

    bool IsValid() const { return _data != nullptr; }
    explicit operator bool() const { return IsValid(); }
    /// The file it was loaded from, relative to the content folder ("templates/zombie.json").
    const std::string& Path() const;
    /// The name of its root object.
    const std::string& Name() const;
    const TemplateData* Data() const { return _data.get(); }

    /// The shared record authored in `field` of the first `type` component of the tree (the
    /// root first, then the children depth first), without spawning anything; nullptr when none
    /// is authored or the field holds another record type.
    std::shared_ptr<void> AuthoredRecord(const TypeInfo& type, std::string_view field, const StructInfo& record) const;
    template <class C, class R>
    std::shared_ptr<R> AuthoredRecord(std::string_view field) const {
        return std::static_pointer_cast<R>(AuthoredRecord(TypeOf<C>(), field, StructOf<R>()));
    }

    /// The authored fields of the first T of the tree (as above; derived types count), as a
    /// detached read-only instance; nullptr when there is none. Nothing is spawned: no hooks run,
    /// nothing is drawn from a random generator, and references to objects read empty (they only
    /// mean something in a clone).
    template <class T>
    std::shared_ptr<const T> Authored() const {
        Component* made = AuthoredComponent([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        return std::shared_ptr<const T>(static_cast<T*>(made));
    }

    /// How many components of the tree are T (derived types count), without spawning anything.
    template <class T>
    int CountOf() const {
        return CountComponents([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }

    /// The names of the root's direct children that carry no T (derived types count).
    template <class T>
    std::vector<std::string> ChildrenWithout() const {
        return ChildrenWithout([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }

    friend bool operator==(const Template& a, const Template& b) { return a._data == b._data; }

private:
    int CountComponents(bool (*matches)(const Component& prototype)) const;
    std::vector<std::string> ChildrenWithout(bool (*matches)(const Component& prototype)) const;
    /// A new unattached component (the caller owns it) or nullptr.
    Component* AuthoredComponent(bool (*matches)(const Component& prototype)) const;

    std::shared_ptr<const TemplateData> _data;
};

}  // namespace host
