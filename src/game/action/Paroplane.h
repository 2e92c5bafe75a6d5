#pragma once

#include "host/core/Component.h"
#include "host/math/Vector3.h"

namespace game {

/// Noses the plane into its direction of travel.
class Paroplane : public host::Component {
    RW_COMPONENT(Paroplane)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void Start() override;
    void Update() override;

private:
    float _rotateSpeed = 5;
    host::Vector3 _currentPosition;
    host::Vector3 _lastPosition;
};

}  // namespace game
