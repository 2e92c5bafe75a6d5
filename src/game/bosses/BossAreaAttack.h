#pragma once

#include "game/bosses/IBossAction.h"

namespace game {

/// What the boss's ground strikes have in common: a warning circle of the strike's radius that
/// fills over the warning time, a strike on the player's layer around the boss, and (for the
/// jumps) the crack decal shown where the boss lands.
class BossAreaAttack : public IBossAction {
public:
    static void Describe(host::TypeBuilder& t);

    void Init(host::GameObject* actor, host::GameObject* player, host::Animator* animator,
              const ActionPoints* actionPoints) override;
    void Deactivate() override { _activated = false; }
    float GetAttackRadius() const override { return _attackRadius; }
    /// Hides the warning circle and the cracks.
    void Clear() override;

    bool Activated() const { return _activated; }

protected:
    /// `cracks`: whether the action uses the crack decal.
    explicit BossAreaAttack(bool cracks) : _usesCracks(cracks) {}

    /// The warning circle at `at` for the warning time; without a circle, just the wait.
    host::Routine Warn(host::Vector3 at);
    void Strike() const { AreaStrike(_attackRadius, _playerLayer, _damage, _dangerType); }
    void MoveCracks(host::Vector3 at) const;
    void ShowCracks() const;
    void HideCracks() const;

    DangerType _dangerType = DangerType::EnemyBoss_1;
    host::LayerMask _playerLayer;
    int _damage = 1;
    float _attackDelay = 1;
    float _attackRadius = 1;

    host::Ref<CircleFillIndicator> _circleFillIndicator;
    host::Ref<host::Transform> _cracks;
    bool _activated = false;

private:
    bool _usesCracks;
};

}  // namespace game
