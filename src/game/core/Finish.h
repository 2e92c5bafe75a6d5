#pragma once

#include <cstdint>

#include "host/core/Component.h"

namespace game {

/// The finish line: the first qualifying collider entering it wins the level.
class Finish : public host::Component {
    RW_COMPONENT(Finish)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void OnTriggerEnter(host::Collider& other) override;

private:
    int _layer = 0;  // layer mask
    bool _finished = false;
};

}  // namespace game
