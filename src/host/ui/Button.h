#pragma once

#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Event.h"
#include "host/core/Ref.h"

namespace host {

/// A pressable control. Its click bindings name an operation of a target component (declared in
/// the target type's Describe) — or of the first component on the target's object that declares
/// it, so content can bind by object; a click runs the bindings in order, then the OnClick handlers.
class Button : public Component {
    RW_COMPONENT(Button)
public:
    /// An operation of a component to run on a click.
    struct ClickBinding {
        RW_STRUCT(ClickBinding)
        Ref<Component> target;
        std::string operation;

        static void Describe(TypeBuilder& t);
    };

    /// Handlers added in code; they run after the bindings.
    Event<> OnClick;

    /// Binds `operation` of `target`; false (and nothing bound) when the target's type has no
    /// such operation.
    bool AddBinding(Component& target, std::string operation);
    void ClearBindings() { _bindings.clear(); }
    const std::vector<ClickBinding>& Bindings() const { return _bindings; }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    /// A press: runs the bindings (skipping those whose target is gone) and then OnClick. Does
    /// nothing, and returns false, unless the button is interactable, enabled and active.
    bool Click();

    static void Describe(TypeBuilder& t);

private:
    std::vector<ClickBinding> _bindings;
    bool _interactable = true;
};

}  // namespace host
