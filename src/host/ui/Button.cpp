#include "host/ui/Button.h"

#include "host/core/GameObject.h"

namespace host {

RW_REGISTER_COMPONENT(Button);

void Button::ClickBinding::Describe(TypeBuilder& t) {
    t.Field("target", &ClickBinding::target, "the component whose operation runs")
        .Field("operation", &ClickBinding::operation, "name of the operation, as the target's type declares it")
        .OperationOf("target");
}

void Button::Describe(TypeBuilder& t) {
    t.Field("_bindings", &Button::_bindings, "operations run on a click, in order")
        .Field("_interactable", &Button::_interactable, "whether it can be pressed");
}

bool Button::AddBinding(Component& target, std::string operation) {
    if (!target.Type().FindOperation(operation)) return false;
    _bindings.push_back(ClickBinding{Ref<Component>(target), std::move(operation)});
    return true;
}

bool Button::Click() {
    if (!_interactable || !IsActiveAndEnabled()) return false;
    // A bound operation may change the bindings (or destroy this button's object).
    const std::vector<ClickBinding> bindings = _bindings;
    for (const ClickBinding& b : bindings) {
        Component* target = b.target.Get();
        if (!target) continue;
        // Content names the object; the operation picks its component on it.
        if (!target->Type().FindOperation(b.operation)) {
            for (const auto& c : target->GetGameObject().Components()) {
                if (c->Type().FindOperation(b.operation)) {
                    target = c.get();
                    break;
                }
            }
        }
        if (const TypeInfo::Operation* op = target->Type().FindOperation(b.operation)) (*op)(*target);
    }
    OnClick.Raise();
    return true;
}

}  // namespace host
