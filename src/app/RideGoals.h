#pragma once

#include "host/core/GameObject.h"
#include "host/core/Ref.h"

namespace host {
class World;
}

namespace app {

/// How the autopilot takes a car ride from what the screen shows. On foot, a car whose boarding
/// place is marked (an active object tagged "RideGoal") is where to go. On the ride the aiming
/// slider is the only control: it moves the slider so that the player faces the nearest zombie
/// (tagged "Enemy"), learning from the player's turning how far a move of the slider turns it.
class RideGoals {
public:
    /// What a move over the whole slider is first guessed to turn, in degrees.
    static constexpr float kGuessedSweep = 90;
    /// Sweeps below this are taken for noise.
    static constexpr float kLeastSweep = 10;
    /// Zombies farther than this are not aimed at.
    static constexpr float kSight = 40;

    /// The boarding place of an unlocked car, or nullptr.
    static host::GameObject* Car(const host::World& world);
    /// While the ride's slider shows: aims, and returns true (the autopilot does nothing else).
    bool Aim(host::World& world);
    /// A new scene.
    void Reset();

private:
    bool _moved = false;
    float _lastValue = 0;
    float _lastYaw = 0;
    float _degreesPerUnit = kGuessedSweep;
};

}  // namespace app
