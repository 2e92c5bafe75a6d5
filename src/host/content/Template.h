#pragma once

#include <memory>
#include <string>

namespace host {

struct TemplateData;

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

    friend bool operator==(const Template& a, const Template& b) { return a._data == b._data; }

private:
    std::shared_ptr<const TemplateData> _data;
};

}  // namespace host
