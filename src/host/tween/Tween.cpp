/*
 * Builds the concrete tween for each property a caller can animate and hands it to a world's
 * TweenManager. Most factories wrap a getter and a setter in a ValueTween through MakeValue, while
 * rotations and jumps have cores of their own; all of them end in Adopt. Factories for transforms
 * and components use the target's own world, while material tweens and the plain To overloads use
 * the active one. The calls that change a tween afterwards, From and SetRelative, go through
 * Unstarted and leave the tween alone if that gives no core.
 */
#include "host/tween/Tween.h"

#include <utility>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/tween/JumpTween.h"
#include "host/tween/RotationTween.h"
#include "host/tween/ValueTween.h"
#include "host/ui/Graphic.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"

namespace host {
namespace {

TweenManager* ManagerOf(const Transform& t) { return &t.GetGameObject().GetWorld().Tweens(); }
TweenManager* ManagerOf(const Component& c) { return &c.GetWorld().Tweens(); }
// Null when no world is active, which Adopt turns into an empty handle.
TweenManager* ActiveManager() {
    World* world = World::Active();
    return world ? &world->Tweens() : nullptr;
}

// Negative and NaN durations both fail the comparison and become 0, so the cores get no length
// below zero.
double Length(float duration) { return duration > 0 ? duration : 0; }

}  // namespace

// Takes ownership either way: without a manager the core is destroyed on return and the caller
// gets an empty handle, otherwise the manager owns it and the handle refers to it.
Tween Tween::Adopt(TweenManager* manager, std::unique_ptr<detail::TweenCore> core) {
    if (!manager) return Tween();
    return Tween(manager->Add(std::move(core)));
}

// V has to be named by the caller, since lambdas do not deduce to std::function. A null target
// leaves the tween tied to no object, as the To overloads want.
template <class V>
Tween Tween::MakeValue(TweenManager* manager, const Object* target, std::function<V()> getter,
                       std::function<void(V)> setter, V to, float duration) {
    auto core = std::make_unique<detail::ValueTween<V>>(std::move(getter), std::move(setter), to, Length(duration));
    if (target) core->SetTarget(target);
    return Adopt(manager, std::move(core));
}

// The cast succeeds only when V is the type the tween was made with. MoveX holds a float and
// accepts From(float); Move holds a Vector3, so From(float) leaves it unchanged.
template <class V>
Tween& Tween::FixStart(const V& value) {
    if (auto* core = dynamic_cast<detail::ValueTween<V>*>(Unstarted())) core->FixStart(value);
    return *this;
}

// What reversing means is up to the core. RotationTween, for example, swaps its ends and writes
// the new start at once, before the tween runs.
Tween& Tween::From() {
    if (detail::TweenCore* core = Unstarted()) core->MakeFrom();
    return *this;
}

Tween& Tween::From(float value) { return FixStart(value); }
Tween& Tween::From(Vector2 value) { return FixStart(value); }
Tween& Tween::From(Vector3 value) { return FixStart(value); }
Tween& Tween::From(Color value) { return FixStart(value); }

// Only stores a flag. JumpTween reads it in Startup to turn its end into an offset from the start,
// so the flag has to be set before then.
Tween& Tween::SetRelative(bool relative) {
    if (detail::TweenCore* core = Unstarted()) core->relative = relative;
    return *this;
}

Tween Tween::Move(Transform& target, Vector3 to, float duration) {
    // The lambdas hold a raw pointer, so the same pointer is also passed on as the target; that
    // ties the tween to the transform's lifetime. Any new factory of this kind must pass both.
    Transform* t = &target;
    return MakeValue<Vector3>(
        ManagerOf(target), t, [t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}

// Works in the parent's space, so the object still follows its parent while the tween runs.
Tween Tween::LocalMove(Transform& target, Vector3 to, float duration) {
    Transform* t = &target;
    return MakeValue<Vector3>(
        ManagerOf(target), t, [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to,
        duration);
}

namespace {

// One component of a vector property: the others are read back on every write, so tweens of
// different axes of the same property can run together.
template <float Vector3::*Axis, Vector3 (Transform::*Get)() const, void (Transform::*Set)(const Vector3&)>
struct AxisAccess {
    static float Read(const Transform* t) { return (t->*Get)().*Axis; }
    static void Write(Transform* t, float value) {
        // Read at write time, not captured at the start: with the vector now at (1, 2, 3), writing
        // x = 5 stores (5, 2, 3), even if another tween set y a moment ago.
        Vector3 v = (t->*Get)();
        v.*Axis = value;
        (t->*Set)(v);
    }
};

}  // namespace

// The accessors are template arguments, so they are bound at compile time and each lambda captures
// just the transform pointer.
#define RW_AXIS_TWEEN(Name, Member, Getter, Setter)                                                       \
    Tween Tween::Name(Transform& target, float to, float duration) {                                      \
        using A = AxisAccess<&Vector3::Member, &Transform::Getter, &Transform::Setter>;                   \
        Transform* t = &target;                                                                           \
        return MakeValue<float>(                                                                          \
            ManagerOf(target), t, [t] { return A::Read(t); }, [t](float v) { A::Write(t, v); }, to, duration); \
    }

// Getter and setter must belong to the same space. Reading Position and writing SetLocalPosition
// would shift the other two axes of a parented object.
RW_AXIS_TWEEN(MoveX, x, Position, SetPosition)
RW_AXIS_TWEEN(MoveY, y, Position, SetPosition)
RW_AXIS_TWEEN(MoveZ, z, Position, SetPosition)
RW_AXIS_TWEEN(LocalMoveX, x, LocalPosition, SetLocalPosition)
RW_AXIS_TWEEN(LocalMoveY, y, LocalPosition, SetLocalPosition)
RW_AXIS_TWEEN(LocalMoveZ, z, LocalPosition, SetLocalPosition)
RW_AXIS_TWEEN(ScaleX, x, LocalScale, SetLocalScale)
RW_AXIS_TWEEN(ScaleY, y, LocalScale, SetLocalScale)
RW_AXIS_TWEEN(ScaleZ, z, LocalScale, SetLocalScale)

#undef RW_AXIS_TWEEN

namespace {

using RotationGoal = detail::RotationTween::Goal;

// The rotation kinds differ only in their goal: Euler angles, a rotation or a point to face.
std::unique_ptr<detail::TweenCore> RotationTo(Transform& target, bool local, RotationGoal goal, RotateMode mode,
                                              Vector3 euler, Quaternion rotation, Vector3 up, float duration) {
    // The duration goes through unchanged, so callers apply Length first.
    return std::make_unique<detail::RotationTween>(target, local, goal, mode, euler, rotation, up, duration);
}

}  // namespace

// The mode decides the path. From no rotation, 270 degrees about y in Fast mode turns 90 the other
// way, while FastBeyond360 passes through all 270, and 720 makes two full turns.
Tween Tween::Rotate(Transform& target, Vector3 euler, float duration, RotateMode mode) {
    return Adopt(ManagerOf(target), RotationTo(target, false, RotationGoal::Euler, mode, euler, Quaternion(),
                                               Vector3::Up(), Length(duration)));
}

// A quaternion cannot express more than one turn, so this form takes the shortest way and has no
// mode parameter.
Tween Tween::Rotate(Transform& target, Quaternion to, float duration) {
    return Adopt(ManagerOf(target), RotationTo(target, false, RotationGoal::Rotation, RotateMode::Fast, Vector3(), to,
                                               Vector3::Up(), Length(duration)));
}

// Local picks which rotation is read and written; the mode separately picks how the angles are
// applied, so the two combine freely.
Tween Tween::LocalRotate(Transform& target, Vector3 euler, float duration, RotateMode mode) {
    return Adopt(ManagerOf(target), RotationTo(target, true, RotationGoal::Euler, mode, euler, Quaternion(),
                                               Vector3::Up(), Length(duration)));
}

Tween Tween::LocalRotate(Transform& target, Quaternion to, float duration) {
    return Adopt(ManagerOf(target), RotationTo(target, true, RotationGoal::Rotation, RotateMode::Fast, Vector3(), to,
                                               Vector3::Up(), Length(duration)));
}

// The point travels in the parameter that otherwise holds Euler angles. The direction is worked
// out once, when the tween starts, so moving the transform later does not change the final
// rotation.
Tween Tween::LookAt(Transform& target, Vector3 worldPoint, float duration, Vector3 up) {
    return Adopt(ManagerOf(target), RotationTo(target, false, RotationGoal::LookAt, RotateMode::Fast, worldPoint,
                                               Quaternion(), up, Length(duration)));
}

// The jump count needs no check here, because JumpTween raises anything below 1 to 1.
Tween Tween::Jump(Transform& target, Vector3 to, float jumpPower, int jumps, float duration) {
    return Adopt(ManagerOf(target),
                 std::make_unique<detail::JumpTween>(target, false, to, jumpPower, jumps, Length(duration)));
}

Tween Tween::LocalJump(Transform& target, Vector3 to, float jumpPower, int jumps, float duration) {
    return Adopt(ManagerOf(target),
                 std::make_unique<detail::JumpTween>(target, true, to, jumpPower, jumps, Length(duration)));
}

Tween Tween::Scale(Transform& target, Vector3 to, float duration) {
    Transform* t = &target;
    return MakeValue<Vector3>(
        ManagerOf(target), t, [t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to,
        duration);
}

// Sets all three axes to the same value, so an object with uneven proportions ends up uniform.
Tween Tween::Scale(Transform& target, float uniform, float duration) {
    return Scale(target, Vector3(uniform, uniform, uniform), duration);
}

// Material tweens live as long as the material: the raw pointer is used only while it does.
Tween Tween::Tint(const std::shared_ptr<Material>& material, Color to, float duration, std::string property) {
    if (!material) return Tween();
    Material* m = material.get();
    Tween t = To([m, property] { return m->GetColor(property); },
                 [m, property](Color c) { m->SetColor(property, c); }, to, duration);
    // The handle is empty when no world was active, so there may be no core to tie to the
    // material.
    if (detail::TweenCore* core = t.Core()) core->SetKeepAlive(material);
    return t;
}

Tween Tween::Fade(const std::shared_ptr<Material>& material, float alpha, float duration, std::string property) {
    if (!material) return Tween();
    Material* m = material.get();
    // The setter fetches the colour again on each write and replaces only alpha, so a change to
    // red, green or blue made during the fade is kept.
    Tween t = To([m, property] { return m->GetColor(property).a; },
                 [m, property](float a) { m->SetColor(property, m->GetColor(property).WithAlpha(a)); }, alpha,
                 duration);
    if (detail::TweenCore* core = t.Core()) core->SetKeepAlive(material);
    return t;
}

Tween Tween::FloatProperty(const std::shared_ptr<Material>& material, std::string property, float to,
                           float duration) {
    if (!material) return Tween();
    Material* m = material.get();
    // Each lambda copies the property name, because both outlive this call and its parameters.
    Tween t = To([m, property] { return m->GetFloat(property); },
                 [m, property](float v) { m->SetFloat(property, v); }, to, duration);
    if (detail::TweenCore* core = t.Core()) core->SetKeepAlive(material);
    return t;
}

// Unlike the material version, this runs in the graphic's own world and is tied to the graphic as
// its target, so no active world is needed.
Tween Tween::Tint(Graphic& target, Color to, float duration) {
    Graphic* g = &target;
    return MakeValue<Color>(
        ManagerOf(target), g, [g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, to, duration);
}

// Goes through the alpha accessors alone, so this code never writes the other channels.
Tween Tween::Fade(Graphic& target, float alpha, float duration) {
    Graphic* g = &target;
    return MakeValue<float>(
        ManagerOf(target), g, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

// The image serves both as the source of the world and as the target that the tween is tied to.
Tween Tween::Fill(Image& target, float to, float duration) {
    Image* image = &target;
    return MakeValue<float>(
        ManagerOf(target), image, [image] { return image->FillAmount(); },
        [image](float v) { image->SetFillAmount(v); }, to, duration);
}

// Writes both coordinates at once, so it would overwrite an AnchorPosX or AnchorPosY running on
// the same target.
Tween Tween::AnchorPos(RectTransform& target, Vector2 to, float duration) {
    RectTransform* r = &target;
    return MakeValue<Vector2>(
        ManagerOf(target), r, [r] { return r->AnchoredPosition(); },
        [r](Vector2 v) { r->SetAnchoredPosition(v); }, to, duration);
}

Tween Tween::AnchorPosX(RectTransform& target, float to, float duration) {
    RectTransform* r = &target;
    // Only x is animated and y is read back on each write, so from (10, 20) a value of 50 stores
    // (50, 20) and a tween of y can run alongside.
    return MakeValue<float>(
        ManagerOf(target), r, [r] { return r->AnchoredPosition().x; },
        [r](float x) { r->SetAnchoredPosition({x, r->AnchoredPosition().y}); }, to, duration);
}

Tween Tween::AnchorPosY(RectTransform& target, float to, float duration) {
    RectTransform* r = &target;
    return MakeValue<float>(
        ManagerOf(target), r, [r] { return r->AnchoredPosition().y; },
        [r](float y) { r->SetAnchoredPosition({r->AnchoredPosition().x, y}); }, to, duration);
}

// With no target, nothing here ties the tween to what the functions capture. The caller must keep
// those objects alive for as long as it can run, or set a target or keep-alive as the material
// tweens do.
Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return MakeValue<float>(ActiveManager(), nullptr, std::move(getter), std::move(setter), to, duration);
}
Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration) {
    return MakeValue<Vector2>(ActiveManager(), nullptr, std::move(getter), std::move(setter), to, duration);
}
Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration) {
    return MakeValue<Vector3>(ActiveManager(), nullptr, std::move(getter), std::move(setter), to, duration);
}
Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration) {
    return MakeValue<Color>(ActiveManager(), nullptr, std::move(getter), std::move(setter), to, duration);
}
// Names the world explicitly, so a manager is always present and the result does not depend on
// which world is active.
Tween Tween::To(World& world, std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration) {
    return MakeValue<float>(&world.Tweens(), nullptr, std::move(getter), std::move(setter), to, duration);
}
Tween Tween::To(World& world, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                float duration) {
    return MakeValue<Vector2>(&world.Tweens(), nullptr, std::move(getter), std::move(setter), to, duration);
}
Tween Tween::To(World& world, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                float duration) {
    return MakeValue<Vector3>(&world.Tweens(), nullptr, std::move(getter), std::move(setter), to, duration);
}
Tween Tween::To(World& world, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                float duration) {
    return MakeValue<Color>(&world.Tweens(), nullptr, std::move(getter), std::move(setter), to, duration);
}

}  // namespace host
