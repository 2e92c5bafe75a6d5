#pragma once

#include "host/core/Component.h"
#include "host/core/Ref.h"

namespace host {
class RectTransform;
class Text;
class Transform;
}  // namespace host

namespace game {

/// A hit-point bar floating over a body on screen: it sits at the main camera's projection of
/// the point it follows and shrinks with the camera's distance. It removes itself once that
/// point is gone.
class HitPointsPresenter : public host::Component {
    RW_COMPONENT(HitPointsPresenter)
public:
    /// Distance from the camera at which the bar is largest, and at which it is smallest.
    float min = 5;
    float max = 50;

    static void Describe(host::TypeBuilder& t);

    /// Follows `point` and shows a full bar with `value`.
    void Init(host::Transform& point, int value);
    /// Shows `value` and sets the bar's length to `percent` (0 to 1) at once.
    void Change(float percent, int value);
    /// Removes the bar's object.
    void Destroy();

    float Distance() const { return _distance; }

protected:
    void Update() override;

private:
    host::Ref<host::RectTransform> _transform;
    host::Ref<host::Transform> _bar;
    host::Ref<host::Text> _hpText;
    float _constantScale = 0;

    host::Ref<host::Transform> _linkedPoint;
    bool _inited = false;
    float _distance = 0;
};

}  // namespace game
