/*
 * Places a hit-point bar at the screen projection of a followed point on each update and scales it
 * by camera distance. Init links the point and fills the bar, Change sets the number and the
 * length, and Update does the placing. Once the linked point is gone, Update destroys the bar's
 * object.
 */
#include "game/combat/HitPointsPresenter.h"

#include <string>

#include "game/core/ExtensionMethods.h"
#include "host/camera/Camera.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/math/Mathf.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace game {

RW_REGISTER_COMPONENT(HitPointsPresenter);

void HitPointsPresenter::Describe(host::TypeBuilder& t) {
    t.Field("_transform", &HitPointsPresenter::_transform, "The screen rectangle placed over the followed point.");
    t.Field("_bar", &HitPointsPresenter::_bar, "The bar, scaled along x to the remaining fraction.");
    t.Field("_hpText", &HitPointsPresenter::_hpText, "Label showing the hit points; optional.");
    t.Field("_constantScale", &HitPointsPresenter::_constantScale, "Added to the distance scale (1 near, 0.5 far).");
    t.Field("min", &HitPointsPresenter::min, "Camera distance at which the bar is largest.");
    t.Field("max", &HitPointsPresenter::max, "Camera distance at which the bar is smallest.");
}

void HitPointsPresenter::Init(host::Transform& point, int value) {
    _inited = true;
    _linkedPoint = point;
    Change(1, value);
}

void HitPointsPresenter::Change(float percent, int value) {
    if (host::Text* label = _hpText.Get()) label->SetText(std::to_string(value));
    _bar->SetLocalScale({percent, 1, 1});
}

void HitPointsPresenter::Destroy() { GetWorld().Destroy(GetGameObject()); }

void HitPointsPresenter::Update() {
    host::Transform* point = _linkedPoint.Get();
    if (!point) {
        // An empty link before Init only means that nothing is followed yet; after Init it means
        // the point is gone.
        if (_inited) Destroy();
        return;
    }
    const host::Camera* camera = host::Camera::Main(GetWorld());
    if (!camera) return;
    const host::Vector3 world = point->Position();
    const host::Vector3 screen = camera->WorldToScreenPoint(world);
    _transform->SetAnchoredPosition({screen.x, screen.y});
    // The clamp holds the scale between its two ends: with the defaults 5 and 50, a camera 80
    // units away counts as 50 and one 2 units away as 5.
    _distance = host::Mathf::Clamp((camera->GetTransform().Position() - world).Magnitude(), min, max);
    const float scale = ExtensionMethods::Remap(_distance, min, max, _constantScale + 1, _constantScale + 0.5f);
    GetTransform().SetLocalScale({scale, scale, scale});
}

}  // namespace game
