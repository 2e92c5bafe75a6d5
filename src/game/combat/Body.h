#pragma once

#include <memory>

#include "game/combat/DangerType.h"
#include "host/content/Template.h"
#include "host/core/Component.h"
#include "host/core/Event.h"
#include "host/core/GameObject.h"
#include "host/math/Color.h"
#include "host/tween/Sequence.h"
#include "host/tween/Tween.h"

namespace host {
class Image;
class Material;
class Renderer;
}  // namespace host

namespace game {

class HitPointsPresenter;
class MoneyDrop;
class WeaponEquipment;

/// Whatever can be hurt and killed: whole hit points, the hit reactions (model colour flash,
/// screen flash, camera shake) and, on the lethal hit, the death sequence that leaves the model
/// behind as a corpse and removes the body.
class Body : public host::Component {
    RW_COMPONENT(Body)
public:
    /// Raised once, at the lethal hit, while the body and its model are still whole.
    host::Event<> OnDied;
    /// (current, maximum): on the first frame, after each non-lethal hit and each successful heal.
    host::Event<int, int> OnChangeHitPoints;

    /// What hurt this body last; the four-argument TakeDamage and spit particles set it.
    DangerType lastAttackType = DangerType::EnemyFastMove;

    static void Describe(host::TypeBuilder& t);

    /// A full heal to a new maximum: `value` rounded to the nearest integer (halves to even).
    /// Raises no event; a floating bar is shown full with the new number.
    void SetHitPoints(float value);
    /// Spawns the floating bar under the "HitPointsContainer" object, once, and only for a body
    /// with a bar template, a point to follow and more than one hit point.
    void GeneratePresenter();
    /// Records `attackType`, then takes the damage as the three-argument form does (even after
    /// death the cause is recorded).
    void TakeDamage(int value, DangerType attackType, float magnitude, float roughness);
    /// Damage of `value`; `magnitude` and `roughness` go to the camera shake. A hit of at least
    /// the current hit points kills. Ignored once dead.
    void TakeDamage(int value, float magnitude, float roughness);
    /// Adds up to `value` hit points without passing the maximum; false (and nothing raised)
    /// when already at full health.
    bool Heal(int value);

    int CurrentHitPoints() const { return _currentHpCount; }
    int MaxHitPoints() const { return _hpCount; }
    bool IsDead() const { return _died; }
    HitPointsPresenter* Presenter() const;

protected:
    void Awake() override;
    void Start() override;
    /// A spit particle: always one point of damage, recorded as Spew.
    void OnParticleCollision(host::GameObject& other) override;

private:
    void Die(float magnitude, float roughness);
    void ShakeView(float magnitude, float roughness) const;
    void ColorReaction();
    void ScreenReaction();

    int _hpCount = 0;
    bool _useColorReaction = false;
    host::Ref<host::Renderer> _renderer;
    host::Color _reactionColor = host::Color::White();
    host::Color _reactionColorT = host::Color::White();
    float _reactionDuration = 0.02f;
    bool _useScreenReaction = false;
    host::Ref<host::Image> _screenReactionImage;
    float _screenReactionFadeIn = 0.02f;
    float _screenReactionFadeOut = 0.02f;
    float _screenReactionFade = 0.2f;
    bool _useViewJolt = false;
    host::Ref<host::Transform> _model;
    host::Ref<host::GameObject> _toDelete;
    host::Template _hitPointsPresenter;
    host::Ref<host::Transform> _hpPesentPoint;
    bool _presenterOnStart = false;
    host::Ref<MoneyDrop> _moneyDrop;
    host::Ref<WeaponEquipment> _weaponEquipment;

    host::Sequence _colorReactionTween;
    host::Tween _screenReactionTween;
    std::shared_ptr<host::Material> _ownMaterial;
    host::Color _normalColor;
    host::Color _normalColorT;
    bool _died = false;
    int _currentHpCount = 0;
    host::Ref<HitPointsPresenter> _hitPointsPresenterInstance;
};

}  // namespace game
