/*
 * Picks a nearby enemy at random and kills it after a delay, using two routines. Search polls the
 * surroundings and, when no target is held and no reload is running, chooses one and launches
 * Strike. Strike waits out the animation time, kills the target if it still exists and sets
 * _reloadion, which holds Search back.
 */
#include "game/enemies/PlayerAttacker.h"

#include <vector>

#include "game/core/Tools.h"
#include "game/enemies/Enemy.h"
#include "game/player/CharacterAnimation.h"
#include "game/player/JoystickRotation.h"
#include "host/camera/CameraShaker.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"

namespace game {

RW_REGISTER_COMPONENT(PlayerAttacker);

void PlayerAttacker::Describe(host::TypeBuilder& t) {
    t.Field("_joystickRotation", &PlayerAttacker::_joystickRotation, "Turns the runner to the chosen swordsman; optional.");
    t.Field("_characterAnimation", &PlayerAttacker::_characterAnimation, "Kept for content; nothing reads it.");
    t.Field("_searchRadius", &PlayerAttacker::_searchRadius, "Radius of the search, world units.");
    t.Field("_searchDelay", &PlayerAttacker::_searchDelay, 0.1f, "Seconds between searches.",
            host::FieldRange{0.001, 3600});
    t.Field("_searchLayer", &PlayerAttacker::_searchLayer, "Layers of the swordsmen.");
    t.Field("_animtionDuration", &PlayerAttacker::_animtionDuration, 0.25f, "Seconds from choosing to killing.");
    t.Field("_reloadingDuration", &PlayerAttacker::_reloadingDuration, 1.0f, "Recovery after a kill, seconds.");
    // Strike schedules Reload by this name, so the two strings must match.
    t.Operation("Reload", &PlayerAttacker::Reload);
}

void PlayerAttacker::Start() { Tools::LaunchIEnum(*this, Search(), _search); }

host::Routine PlayerAttacker::Search() {
    for (;;) {
        if (!_target && !_reloadion) {
            std::vector<host::Collider*> found =
                GetWorld().Get<host::Physics>().OverlapSphere(GetTransform().Position(), _searchRadius, _searchLayer);
            if (!found.empty()) {
                // The draw is among colliders, so an enemy with two of them in range has two
                // chances.
                const int pick = GetWorld().GetRandom().Range(0, static_cast<int>(found.size()));
                host::GameObject& chosen = found[static_cast<std::size_t>(pick)]->GetGameObject();
                // The collider may sit on a child object. Strike looks for Enemy on the target
                // object alone, so the target has to be the object that carries it.
                Enemy* enemy = chosen.GetComponentInParent<Enemy>(true);
                _target = enemy ? enemy->GetGameObject() : chosen;
                if (JoystickRotation* rotation = _joystickRotation.Get()) rotation->LookAtTarget(_target.Get());
                Tools::LaunchIEnum(*this, Strike(_target), _strike);
            }
        }
        // Outside the condition, so each pass waits; otherwise the loop would never give control
        // back while a target is held.
        co_await host::WaitForSeconds(_searchDelay);
    }
}

host::Routine PlayerAttacker::Strike(host::Ref<host::GameObject> target) {
    if (!target) co_return;
    co_await host::WaitForSeconds(_animtionDuration);
    // The target may be gone after the wait; then there is no shake, no kill and no reload.
    host::GameObject* alive = target.Get();
    if (!alive) co_return;
    if (host::CameraShaker* shaker = host::CameraShaker::Instance()) shaker->ShakeOnce(3, 3, 0.1f, 1);
    if (Enemy* enemy = alive->GetComponent<Enemy>()) enemy->Kill(GetTransform().Position());
    _reloadion = true;
    Invoke("Reload", _reloadingDuration);
}

}  // namespace game
