#pragma once

#include <cstdint>

#include "host/core/Component.h"
#include "host/core/LayerMask.h"

namespace game {

/// The finish line: the first qualifying collider entering it wins the level.
class Finish : public host::Component {
    RW_COMPONENT(Finish)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void OnTriggerEnter(host::Collider& other) override;

private:
    host::LayerMask _layer;
    bool _finished = false;
};

}  // namespace game
