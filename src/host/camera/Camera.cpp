/*
 * Projects points between world, viewport and screen space for a perspective camera, taking the
 * pose from its Transform and the pixel size from the world's Time. The screen conversions are
 * chains: world to viewport to screen one way, and the reverse steps back, so the perspective
 * maths stands in two methods. Nothing is cached here, so a change of pose, field of view or
 * screen size shows in the next call.
 */
#include "host/camera/Camera.h"

#include <cmath>

#include "host/core/World.h"
#include "host/math/Mathf.h"

namespace host {

RW_REGISTER_COMPONENT(Camera);

void Camera::Describe(TypeBuilder& t) {
    t.Field("_fieldOfView", &Camera::_fieldOfView, "vertical field of view, degrees", FieldRange{1, 179})
        .Field("_nearClipPlane", &Camera::_nearClipPlane, "nearest visible depth, world units", FieldRange{0.001, 1e6})
        .Field("_farClipPlane", &Camera::_farClipPlane, "farthest visible depth, world units", FieldRange{0.001, 1e6});
}

namespace {

// Keeps points on the camera plane from dividing by zero; they land far off screen.
float SafeDepth(float z) {
    constexpr float kTiny = 1e-6f;
    if (std::fabs(z) < kTiny) return z < 0 ? -kTiny : kTiny;
    return z;
}

}  // namespace

float Camera::PixelWidth() const { return static_cast<float>(GetWorld().GetTime().ScreenWidth()); }

float Camera::PixelHeight() const { return static_cast<float>(GetWorld().GetTime().ScreenHeight()); }

float Camera::Aspect() const {
    // A set aspect wins; 0, which ResetAspect stores, falls through to the screen's. A screen of
    // no height gives 1 instead of a division by zero.
    if (_aspect > 0) return _aspect;
    float h = PixelHeight();
    return h > 0 ? PixelWidth() / h : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    Vector3 local = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
    float tanHalf = std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
    float depth = SafeDepth(local.z);
    // With a 90 degree field of view tanHalf is 1, so at depth 10 a point 5 units up gets ndcY 0.5
    // and viewport y 0.75.
    float ndcX = local.x / (depth * tanHalf * Aspect());
    float ndcY = local.y / (depth * tanHalf);
    // z is the true depth and not the guarded one: a point behind the camera divides by a negative
    // depth and can still land within 0 to 1, so callers need the sign of z to tell it apart.
    return {(ndcX + 1) * 0.5f, (ndcY + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform& t = GetTransform();
    float tanHalf = std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
    float ndcX = viewport.x * 2 - 1;
    float ndcY = viewport.y * 2 - 1;
    Vector3 local{ndcX * tanHalf * Aspect() * viewport.z, ndcY * tanHalf * viewport.z, viewport.z};
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    float w = PixelWidth(), h = PixelHeight();
    return {w > 0 ? screen.x / w : 0, h > 0 ? screen.y / h : 0, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenPointDirection(const Vector2& screen) const {
    Vector3 p = ScreenToWorldPoint({screen.x, screen.y, 1});
    return (p - GetTransform().Position()).Normalized();
}

bool Camera::IsVisible(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return v.z >= _nearClipPlane && v.z <= _farClipPlane && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

Camera* Camera::Main(const World& world) {
    return world.RememberedFirstOfType<Camera>(
        [](const Camera& c) { return c.IsActiveAndEnabled() && c.GetGameObject().CompareTag("MainCamera"); });
}

Camera* Camera::Main() {
    World* world = World::Active();
    return world ? Main(*world) : nullptr;
}

}  // namespace host
