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
/// the checked component. The rules run only for a file without other errors. A scene other than
/// the game's first also sees the first scene's components (where the managers that survive
/// scene loads start), as loose instances whose references all read empty.
class ContentCheck {
public:
    using Report = std::function<void(std::string_view pointer, std::string message)>;
    /// How many children the object named by a component's reference field has, or -1.
    using ChildCount = std::function<int(const Component& component, std::string_view field)>;
    using Holds = std::function<bool(const Component& component, std::string_view field)>;
    using Carries = std::function<bool(const Component& component, std::string_view field, const Component& other)>;

    ContentCheck(const std::vector<const Component*>& scene, Report report, ChildCount childCount = {}, Holds holds = {},
                 Carries carries = {}, const std::vector<const Component*>* firstScene = nullptr)
        : _scene(scene),
          _report(std::move(report)),
          _childCount(std::move(childCount)),
          _holds(std::move(holds)),
          _carries(std::move(carries)),
          _firstScene(firstScene) {}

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

    /// False when the file is the game's first scene, is a template, or there is no first scene
    /// to compare with (no scene list, or a first scene with errors of its own).
    bool AfterFirstScene() const { return _firstScene != nullptr; }

    /// Every component of the game's first scene that is a T (empty unless AfterFirstScene()).
    template <class T>
    std::vector<const T*> InFirstScene() const {
        std::vector<const T*> found;
        if (!_firstScene) return found;
        for (const Component* c : *_firstScene) {
            if (const T* t = dynamic_cast<const T*>(c)) found.push_back(t);
        }
        return found;
    }

    /// The number of authored children (placed templates included) of the object that the
    /// reference field `field` of `component` (one of All()'s) names; -1 when it names no object
    /// of the file.
    int ChildCountOf(const Component& component, std::string_view field) const {
        return _childCount ? _childCount(component, field) : -1;
    }
    /// True when the object that `component`'s reference field `field` names is the component's
    /// own object or one above it (switching it off would switch the component off too).
    bool RefHolds(const Component& component, std::string_view field) const {
        return _holds && _holds(component, field);
    }
    /// True when the object that `component`'s reference field `field` names carries `other`
    /// (one of All()'s).
    bool RefCarries(const Component& component, std::string_view field, const Component& other) const {
        return _carries && _carries(component, field, other);
    }

private:
    const std::vector<const Component*>& _scene;
    Report _report;
    ChildCount _childCount;
    Holds _holds;
    Carries _carries;
    const std::vector<const Component*>* _firstScene;
};

}  // namespace host
