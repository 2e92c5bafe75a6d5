#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/math/Color.h"
#include "host/math/Quaternion.h"
#include "host/math/Vector2.h"
#include "host/math/Vector3.h"
#include "host/tween/TweenHandle.h"

namespace host {

class Graphic;
class Image;
class Material;
class RectTransform;
class Transform;
class World;

/// How a rotation tween turns: the shortest way to the target rotation; through the Euler angles
/// literally (so 0 to 360 is a full turn); or by adding the given angles about the world (parent)
/// axes or the object's own axes to the rotation it has when the tween starts.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

RW_ENUM(RotateMode, {"Fast", RotateMode::Fast}, {"FastBeyond360", RotateMode::FastBeyond360},
        {"WorldAxisAdd", RotateMode::WorldAxisAdd}, {"LocalAxisAdd", RotateMode::LocalAxisAdd})

/// A tween: one value driven from its start to an end over a duration. The factories make it in
/// the world of its target (material and getter/setter tweens: in World::Active(), or the world
/// given) and return a handle for chaining settings:
///
///     Tween::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
///
/// The start value is read when the tween starts, that is after its delay. A tween whose target
/// is destroyed dies silently (no OnComplete). Unless told otherwise a tween eases with
/// Easing::kDefault, plays once, advances in normal game time and dies when it completes.
/// A factory called with no world to run in returns an empty handle.
class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;

    /// Plays backwards: from the value given to the factory to the target's current value, which
    /// the target takes at once. Value and rotation (not jump) tweens; ignored once started.
    Tween& From();
    /// Starts from `value` instead of the value the target has when the tween starts.
    Tween& From(float value);
    Tween& From(Vector2 value);
    Tween& From(Vector3 value);
    Tween& From(Color value);
    /// The end given to the factory is an offset from the start value (value and jump tweens).
    Tween& SetRelative(bool relative = true);

    // Positions (world or local), all axes or one.
    static Tween Move(Transform& target, Vector3 to, float duration);
    static Tween LocalMove(Transform& target, Vector3 to, float duration);
    static Tween MoveX(Transform& target, float to, float duration);
    static Tween MoveY(Transform& target, float to, float duration);
    static Tween MoveZ(Transform& target, float to, float duration);
    static Tween LocalMoveX(Transform& target, float to, float duration);
    static Tween LocalMoveY(Transform& target, float to, float duration);
    static Tween LocalMoveZ(Transform& target, float to, float duration);

    /// Turns to (or, in the add modes, by) Euler angles in degrees.
    static Tween Rotate(Transform& target, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform& target, Quaternion to, float duration);
    static Tween LocalRotate(Transform& target, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& target, Quaternion to, float duration);
    /// Turns until the target's forward points at `worldPoint` (as seen from where it stands when
    /// the tween starts), the shortest way.
    static Tween LookAt(Transform& target, Vector3 worldPoint, float duration, Vector3 up = Vector3::Up());

    /// Moves to `to` while hopping `jumps` times (at least once): each hop is a parabola that
    /// rises `jumpPower` above the straight line from the start to the end.
    static Tween Jump(Transform& target, Vector3 to, float jumpPower, int jumps, float duration);
    static Tween LocalJump(Transform& target, Vector3 to, float jumpPower, int jumps, float duration);

    // Local scale, all axes (uniform or per axis) or one.
    static Tween Scale(Transform& target, Vector3 to, float duration);
    static Tween Scale(Transform& target, float uniform, float duration);
    static Tween ScaleX(Transform& target, float to, float duration);
    static Tween ScaleY(Transform& target, float to, float duration);
    static Tween ScaleZ(Transform& target, float to, float duration);

    /// A material's colour property (its main colour by default), and its alpha alone.
    static Tween Tint(const std::shared_ptr<Material>& material, Color to, float duration,
                      std::string property = "_Color");
    static Tween Fade(const std::shared_ptr<Material>& material, float alpha, float duration,
                      std::string property = "_Color");
    /// A material's float property.
    static Tween FloatProperty(const std::shared_ptr<Material>& material, std::string property, float to,
                               float duration);

    /// A text's or image's colour, and its alpha alone.
    static Tween Tint(Graphic& target, Color to, float duration);
    static Tween Fade(Graphic& target, float alpha, float duration);
    /// An image's fill amount.
    static Tween Fill(Image& target, float to, float duration);
    /// A screen rectangle's anchored position, both axes or one.
    static Tween AnchorPos(RectTransform& target, Vector2 to, float duration);
    static Tween AnchorPosX(RectTransform& target, float to, float duration);
    static Tween AnchorPosY(RectTransform& target, float to, float duration);

    /// Any value through a getter and a setter (link it to its owner with SetLink so that it dies
    /// with it).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
    static Tween To(World& world, std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    static Tween To(World& world, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                    float duration);
    static Tween To(World& world, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                    float duration);
    static Tween To(World& world, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration);

private:
    explicit Tween(detail::TweenId id) : TweenSettings(id) {}
    template <class V>
    Tween& FixStart(const V& value);
    template <class V>
    static Tween MakeValue(TweenManager* manager, const Object* target, std::function<V()> getter,
                           std::function<void(V)> setter, V to, float duration);
    static Tween Adopt(TweenManager* manager, std::unique_ptr<detail::TweenCore> core);
};

}  // namespace host
