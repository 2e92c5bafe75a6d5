#include "host/ui/Button.h"

namespace host {

RW_REGISTER_COMPONENT(Button);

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
        if (const TypeInfo::Operation* op = target->Type().FindOperation(b.operation)) (*op)(*target);
    }
    OnClick.Raise();
    return true;
}

}  // namespace host
