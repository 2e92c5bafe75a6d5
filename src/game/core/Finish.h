#pragma once

#include <cstdint>

#include "host/core/Component.h"

namespace game {

/// The finish line: a qualifying collider entering it wins the level (every entry wins again).
class Finish : public host::Component {
    RW_COMPONENT(Finish)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void OnTriggerEnter(host::Collider& other) override;

private:
    int _layer = 0;  // layer mask
};

}  // namespace game
