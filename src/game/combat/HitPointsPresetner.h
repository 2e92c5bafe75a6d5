#pragma once

#include "host/core/Component.h"
#include "host/core/Ref.h"

namespace host {
class Text;
class Transform;
}  // namespace host

namespace game {

class Body;

/// A hit-point bar bound to one body (the player's): the number and a bar that slides to the
/// remaining fraction, and to nothing at death.
class HitPointsPresetner : public host::Component {
    RW_COMPONENT(HitPointsPresetner)
public:
    static void Describe(host::TypeBuilder& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangeHitPoints(int current, int overall);
    void BodyDied();

    host::Ref<Body> _body;
    host::Ref<host::Transform> _bar;
    host::Ref<host::Text> _hpText;
};

}  // namespace game
