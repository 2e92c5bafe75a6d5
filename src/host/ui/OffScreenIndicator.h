#pragma once

#include <vector>

#include "host/core/Component.h"
#include "host/core/Event.h"
#include "host/core/Ref.h"

namespace host {

/// The registry behind the screen-edge markers: which targets are marked, each with the id of
/// the marker widget given to it. Drawing is not modelled.
class OffScreenIndicator : public Component {
    RW_COMPONENT(OffScreenIndicator)
public:
    struct Entry {
        Ref<Component> target;
        int indicatorId;
    };

    /// Raised by marked targets: (target, true) to be shown, (target, false) to be dropped. Every
    /// enabled indicator listens and takes the notices of targets in its own world.
    static Event<Component&, bool>& TargetStateChanged();

    /// Marks `target`; returns the id of its marker (the one it has if already marked).
    int Register(Component& target);
    /// Drops `target`; false if it was not marked.
    bool Unregister(const Component& target);
    bool Holds(const Component& target) const { return IndicatorIdOf(target) >= 0; }
    /// The marker id of `target`, or -1.
    int IndicatorIdOf(const Component& target) const;
    /// The marked targets that still exist, in the order they were marked.
    std::vector<Entry> Targets() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnTargetStateChanged(Component& target, bool shown);

    std::vector<Entry> _entries;
    int _nextId = 0;
};

}  // namespace host
