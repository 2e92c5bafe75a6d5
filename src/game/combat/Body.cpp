/*
 * Keeps an object's hit points and plays out what a hit, a heal or death brings. Awake fills the
 * points and prepares a private material; Start makes the floating bar if asked and raises the
 * first change event. Both TakeDamage forms and the particle contact end in one path, which either
 * lowers the points and runs the enabled reactions or hands over to Die, which destroys the
 * object. The reactions and Die share the two tween handles, so a new reaction or death stops the
 * one still running.
 */
#include "game/combat/Body.h"

#include <string>

#include "game/combat/HitPointsPresenter.h"
#include "game/combat/MoneyDrop.h"
#include "game/combat/WeaponEquipment.h"
#include "game/core/Log.h"
#include "game/player/Rig.h"
#include "host/camera/CameraShaker.h"
#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/math/Mathf.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "host/ui/Image.h"

namespace game {

namespace {
constexpr std::string_view kColorDim = "_ColorDim";
constexpr float kColorFlashTime = 0.02f;
}  // namespace

RW_REGISTER_COMPONENT(Body);

void Body::Describe(host::TypeBuilder& t) {
    t.Field("_hpCount", &Body::_hpCount, "Maximum hit points.");
    t.Field("_useColorReaction", &Body::_useColorReaction, "Flash the model's colour on a hit.");
    t.Field("_renderer", &Body::_renderer, "The model's renderer; its first material is flashed.");
    t.Field("_reactionColor", &Body::_reactionColor, "Main colour of the flash (kept by the corpse).");
    t.Field("_reactionColorT", &Body::_reactionColorT, "The material's \"_ColorDim\" colour during the flash.");
    t.Field("_reactionDuration", &Body::_reactionDuration, "Seconds of the return to the normal colours.");
    t.Field("_useScreenReaction", &Body::_useScreenReaction, "Fade a full-screen image in and out on a hit.");
    t.Field("_screenReactionImage", &Body::_screenReactionImage, "The full-screen image of the screen reaction.");
    t.Field("_screenReactionFadeIn", &Body::_screenReactionFadeIn, "Seconds of the screen image's fade-in.");
    t.Field("_screenReactionFadeOut", &Body::_screenReactionFadeOut, "Seconds of the screen image's fade-out.");
    t.Field("_screenReactionFade", &Body::_screenReactionFade, "Alpha the screen image reaches.");
    t.Field("_useViewJolt", &Body::_useViewJolt, "Shake the camera on every hit.");
    t.Field("_model", &Body::_model, "The visible model, left behind as the corpse; optional.");
    t.Field("_toDelete", &Body::_toDelete, "An extra object destroyed at death; optional.");
    t.Field("_hitPointsPresenter", &Body::_hitPointsPresenter, "Template of the floating hit-point bar; optional.");
    t.Field("_hpPesentPoint", &Body::_hpPesentPoint, "The point the floating bar follows; optional.");
    t.Field("_presenterOnStart", &Body::_presenterOnStart, "Create the floating bar on the first frame.");
    t.Field("_moneyDrop", &Body::_moneyDrop, "The coins spilled at death; optional.");
    t.Field("WeaponEquipment", &Body::_weaponEquipment, "The equipment whose held gun is thrown at death; optional.");
}

HitPointsPresenter* Body::Presenter() const { return _hitPointsPresenterInstance.Get(); }

// Full hit points and the flash material from creation on: a body spawned into a fight (a
// zombie thrown into a hail of bullets) can be hit before its first frame.
void Body::Awake() {
    if (_useColorReaction) {
        // A copy of our own, so the flash does not tint every model sharing the material.
        const std::shared_ptr<host::Material> shared = _renderer->SharedMaterial();
        // A renderer without a material gets a fresh one, so the flash and Die can use
        // _ownMaterial whenever _useColorReaction is on.
        _ownMaterial = shared ? shared->Copy() : host::Material::Create();
        _renderer->SetMaterial(0, _ownMaterial);
        // Stored before any flash can start; read later, it could catch a half-faded tint and make
        // that the colour to return to.
        _normalColor = _ownMaterial->GetColor();
        _normalColorT = _ownMaterial->GetColor(kColorDim);
    }
    _currentHpCount = _hpCount;
}

void Body::Start() {
    if (_presenterOnStart) GeneratePresenter();
    // A body already hit before its first frame reports its lowered count here, not the full one.
    OnChangeHitPoints.Raise(_currentHpCount, _hpCount);
}

void Body::SetHitPoints(float value) {
    const int hitPoints = host::Mathf::RoundToInt(value);
    Log::_("HP CHANGED " + std::to_string(hitPoints), Log::kCyan);
    _hpCount = hitPoints;
    _currentHpCount = hitPoints;
    if (HitPointsPresenter* bar = Presenter()) bar->Change(1, hitPoints);
}

void Body::GeneratePresenter() {
    if (!_hitPointsPresenter || !_hpPesentPoint || _hpCount <= 1 || Presenter()) return;
    host::GameObject* container = GetWorld().FindWithTag("HitPointsContainer");
    // Without a tagged container the bar is spawned with no parent.
    host::GameObject* spawned =
        host::Instantiate(GetWorld(), _hitPointsPresenter, container ? &container->GetTransform() : nullptr);
    HitPointsPresenter* bar = spawned ? spawned->GetComponent<HitPointsPresenter>() : nullptr;
    if (!bar) return;
    _hitPointsPresenterInstance = bar;
    bar->Init(*_hpPesentPoint, _hpCount);
}

void Body::TakeDamage(int value, DangerType attackType, float magnitude, float roughness) {
    // Stored before the damage is applied, because a lethal hit raises OnDied from inside the next
    // call and its handlers can then read the right cause.
    lastAttackType = attackType;
    TakeDamage(value, magnitude, roughness);
}

void Body::TakeDamage(int value, float magnitude, float roughness) {
    if (_died) return;
    // Compared before subtracting, so a survivor keeps at least 1 point: at 3 points, a hit of 2
    // leaves 1 and a hit of 3 kills. The lethal branch returns without OnChangeHitPoints and
    // leaves the count as it was, so listeners learn of the death from OnDied, not from a count of
    // zero.
    if (value >= _currentHpCount) {
        Die(magnitude, roughness);
        return;
    }
    ShakeView(magnitude, roughness);
    if (_useColorReaction) ColorReaction();
    if (_useScreenReaction) ScreenReaction();
    _currentHpCount -= value;
    if (HitPointsPresenter* bar = Presenter()) {
        // The casts keep the fraction: 3 of 4 points gives 0.75, where integer division would give
        // 0.
        bar->Change(static_cast<float>(_currentHpCount) / static_cast<float>(_hpCount), _currentHpCount);
    }
    OnChangeHitPoints.Raise(_currentHpCount, _hpCount);
}

bool Body::Heal(int value) {
    if (_currentHpCount >= _hpCount) return false;
    // The gain is capped by the room left: at 8 of 10 points, healing 5 adds min(5, 2) = 2.
    _currentHpCount += host::Mathf::Min(value, _hpCount - _currentHpCount);
    OnChangeHitPoints.Raise(_currentHpCount, _hpCount);
    if (HitPointsPresenter* bar = Presenter()) {
        bar->Change(static_cast<float>(_currentHpCount) / static_cast<float>(_hpCount), _currentHpCount);
    }
    return true;
}

void Body::OnParticleCollision(host::GameObject& /*other*/) {
    // Set by hand because the three-argument form called next leaves the cause alone.
    lastAttackType = DangerType::Spew;
    TakeDamage(1, 0.2f, 0.2f);
}

void Body::Die(float magnitude, float roughness) {
    // Both reactions must stop before the corpse colours are set; a flash still running would go
    // on tinting the material back to normal.
    _colorReactionTween.Kill();
    _screenReactionTween.Kill();
    if (_useColorReaction) {
        _ownMaterial->SetColor(_reactionColor);
        _ownMaterial->SetColor(kColorDim, _reactionColorT);
    }
    ShakeView(magnitude, roughness);
    // Set first: a handler that hits this body again is ignored.
    _died = true;
    OnDied.Raise();
    if (WeaponEquipment* equipment = _weaponEquipment.Get()) equipment->ThrowWeapon();
    if (Rig* rig = GetComponent<Rig>()) rig->Enable();
    // Has to come before the body is destroyed below: once detached, the model is no longer a
    // child and does not go with it.
    if (host::Transform* model = _model.Get()) model->Detach();
    if (HitPointsPresenter* bar = Presenter()) bar->Destroy();
    if (MoneyDrop* drop = _moneyDrop.Get()) drop->Generate();
    if (host::GameObject* extra = _toDelete.Get()) GetWorld().Destroy(*extra);
    // Comes last, since the steps above still use this object's components and references.
    GetWorld().Destroy(GetGameObject());
}

void Body::ShakeView(float magnitude, float roughness) const {
    if (!_useViewJolt) return;
    if (host::CameraShaker* shaker = host::CameraShaker::Instance()) shaker->ShakeOnce(magnitude, roughness, 0.1f, 1.0f);
}

void Body::ColorReaction() {
    // Quick hits restart the flash instead of stacking. The return always aims at the colours
    // stored in Awake, so an interrupted flash cannot shift the normal look.
    _colorReactionTween.Kill();
    host::Sequence flash = host::Sequence::Create();
    flash.Append(host::Tween::Tint(_ownMaterial, _reactionColor, kColorFlashTime).SetEase(host::Ease::InOutSine));
    // Join runs alongside the tween appended just before it, so both colours reach the flash
    // together in 0.02 s and then return together over _reactionDuration.
    flash.Join(host::Tween::Tint(_ownMaterial, _reactionColorT, kColorFlashTime, std::string(kColorDim)));
    flash.Append(host::Tween::Tint(_ownMaterial, _normalColor, _reactionDuration).SetEase(host::Ease::InOutSine));
    flash.Join(host::Tween::Tint(_ownMaterial, _normalColorT, _reactionDuration, std::string(kColorDim)));
    _colorReactionTween = flash;
}

void Body::ScreenReaction() {
    _screenReactionTween.Kill();
    host::Image& image = *_screenReactionImage;
    // The fade-out starts from the tween's own callback, which may outlive this body.
    _screenReactionTween =
        host::Tween::Fade(image, _screenReactionFade, _screenReactionFadeIn)
            .SetEase(host::Ease::InOutSine)
            .OnComplete([self = host::Ref<Body>(this), target = host::Ref<host::Image>(image),
                         fadeOut = _screenReactionFadeOut] {
                // The image is checked separately from the body: if the image is gone there is
                // nothing to fade, but if only the body is gone the fade-out still runs, so the
                // screen does not stay tinted.
                host::Image* shown = target.Get();
                if (!shown) return;
                host::Tween out = host::Tween::Fade(*shown, 0, fadeOut).SetEase(host::Ease::InOutSine);
                // The handle now holds the fade-out, so that the next hit or Die can stop this
                // half as well.
                if (Body* body = self.Get()) body->_screenReactionTween = out;
            });
}

}  // namespace game
