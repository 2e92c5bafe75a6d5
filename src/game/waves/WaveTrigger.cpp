/*
 * Splits the player's arrival into two stages linked by `_triggered`. OnTriggerEnter sets that
 * flag and has the wave controller close the gates, and Update does nothing until then. From that
 * point Update polls the guards, fires one outcome and destroys the object.
 */
#include "game/waves/WaveTrigger.h"

#include <algorithm>

#include "game/enemies/EnemyController.h"
#include "game/waves/WaveController.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"

namespace game {

RW_REGISTER_COMPONENT(WaveTrigger);

void WaveTrigger::Describe(host::TypeBuilder& t) {
    t.Field("_layer", &WaveTrigger::_layer, "Layers of the player.");
    t.Field("_index", &WaveTrigger::_index, "The wave started.", {0, 1000});
    t.Field("_player", &WaveTrigger::_player, "Kept for content; nothing reads it.");
    t.Field("_rideTriggerSet", &WaveTrigger::_rideTriggerSet, "Switched on instead of starting a wave; optional.");
    t.Field("_waitingZombies", &WaveTrigger::_waitingZombies, "Guards of captives that must die first.");
    t.Check(&WaveTrigger::CheckContent);
}

void WaveTrigger::CheckContent(host::ContentCheck& check) const {
    for (const WaveController* waves : check.All<WaveController>()) {
        const int count = static_cast<int>(waves->Waves().size());
        // Indices start at zero, so with three waves 2 passes and 3 is reported.
        if (_index >= count) {
            check.Error("/_index", "no wave " + std::to_string(_index) + ": the wave controller has " + std::to_string(count) +
                                       (count == 1 ? " wave" : " waves"));
        }
    }
}

void WaveTrigger::OnTriggerEnter(host::Collider& other) {
    if (_triggered || !_layer.Contains(other.GetGameObject().Layer())) return;
    // Latched before the controller is called, so further colliders of the player cannot close the
    // gates again.
    _triggered = true;
    WaveController* waves = WaveController::Instance();
    if (waves) waves->CloseCurrentWaveGates();
    if (waves && !_waitingZombies.empty()) waves->StartSaveEvent();
}

void WaveTrigger::Update() {
    if (!_triggered || GetGameObject().IsDestroying()) return;
    // Waits while at least one guard reference still resolves. An empty list passes at once, so
    // the wave starts on the next Update.
    if (std::any_of(_waitingZombies.begin(), _waitingZombies.end(), [](const auto& guard) { return bool(guard); })) return;
    if (host::GameObject* ride = _rideTriggerSet.Get()) {
        ride->SetActive(true);
    } else if (WaveController* waves = WaveController::Instance()) {
        waves->StartWave(_index);
    }
    // Reached whichever branch ran, even if there was neither a ride nor a controller. The
    // IsDestroying test above stops another Update from starting the wave twice.
    GetWorld().Destroy(GetGameObject());
}

}  // namespace game
