#include "host/ui/OffScreenIndicator.h"

#include <algorithm>

namespace host {

RW_REGISTER_COMPONENT(OffScreenIndicator);

Event<Component&, bool>& OffScreenIndicator::TargetStateChanged() {
    static Event<Component&, bool> event;
    return event;
}

void OffScreenIndicator::OnEnable() { TargetStateChanged().Add(this, &OffScreenIndicator::OnTargetStateChanged); }

void OffScreenIndicator::OnDisable() {
    TargetStateChanged().Remove(this, &OffScreenIndicator::OnTargetStateChanged);
}

void OffScreenIndicator::OnTargetStateChanged(Component& target, bool shown) {
    if (&target.GetWorld() != &GetWorld()) return;
    if (shown) {
        Register(target);
    } else {
        Unregister(target);
    }
}

int OffScreenIndicator::Register(Component& target) {
    const int existing = IndicatorIdOf(target);
    if (existing >= 0) return existing;
    std::erase_if(_entries, [](const Entry& e) { return !e.target; });
    _entries.push_back(Entry{Ref<Component>(target), _nextId});
    return _nextId++;
}

bool OffScreenIndicator::Unregister(const Component& target) {
    const auto it = std::find_if(_entries.begin(), _entries.end(),
                                 [&target](const Entry& e) { return e.target.Get() == &target; });
    if (it == _entries.end()) return false;
    _entries.erase(it);
    return true;
}

int OffScreenIndicator::IndicatorIdOf(const Component& target) const {
    for (const Entry& e : _entries) {
        if (e.target.Get() == &target) return e.indicatorId;
    }
    return -1;
}

std::vector<OffScreenIndicator::Entry> OffScreenIndicator::Targets() const {
    std::vector<Entry> live;
    for (const Entry& e : _entries) {
        if (e.target) live.push_back(e);
    }
    return live;
}

}  // namespace host
