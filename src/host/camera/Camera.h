#pragma once

#include "host/core/Component.h"
#include "host/math/Vector2.h"
#include "host/math/Vector3.h"

namespace host {

class World;

/// A perspective camera looking along its object's forward (+z), up along its up. Screen points
/// are in pixels from the bottom-left corner of the screen (Time's screen size), with z the
/// depth in world units along the camera's forward; viewport points run from (0, 0) to (1, 1).
/// The object's scale plays no part.
class Camera final : public Component {
    RW_COMPONENT(Camera)
public:
    static void Describe(TypeBuilder& t);

    /// Vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    /// Width over height: the screen's, unless set.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    /// Follow the screen's aspect again.
    void ResetAspect() { _aspect = 0; }
    float PixelWidth() const;
    float PixelHeight() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// The world point `screen.z` units in front of the camera under the pixel (screen.x, screen.y).
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    /// Unit direction from the camera through the pixel.
    Vector3 ScreenPointDirection(const Vector2& screen) const;
    /// True when the point is in front of the camera, between the clip planes and on screen.
    bool IsVisible(const Vector3& world) const;

    /// The first enabled camera on an active object tagged "MainCamera" in `world`, or nullptr.
    static Camera* Main(const World& world);
    /// Main() of the active world.
    static Camera* Main();

private:
    float _fieldOfView = 60;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000;
    float _aspect = 0;
};

}  // namespace host
