#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Component;

/// What a component type's content rule (declared with TypeBuilder::Check) sees when a scene
/// (or, for rules that ask, a template) loads: the file's components as authored, each a loose instance with its authored fields
/// set and its references to other components resolved to those instances (references to
/// objects and transforms read empty), and a way to report a problem at a JSON pointer below
/// the checked component. The rules run only for a file without other errors.
class ContentCheck {
public:
    using Report = std::function<void(std::string_view pointer, std::string message)>;

    ContentCheck(const std::vector<const Component*>& scene, Report report)
        : _scene(scene), _report(std::move(report)) {}

    /// A load error at `pointer` below the component ("/_waves/2/zombies/0/type", "" for itself).
    void Error(std::string_view pointer, std::string message) const { _report(pointer, std::move(message)); }

    /// Every component of the file that is a T, in file order.
    template <class T>
    std::vector<const T*> All() const {
        std::vector<const T*> found;
        for (const Component* c : _scene) {
            if (const T* t = dynamic_cast<const T*>(c)) found.push_back(t);
        }
        return found;
    }

private:
    const std::vector<const Component*>& _scene;
    Report _report;
};

}  // namespace host
