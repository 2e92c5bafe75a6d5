#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/CombatGoals.h"
#include "app/RideGoals.h"
#include "app/RunnerGoals.h"
#include "app/SquadGoals.h"
#include "host/core/Ref.h"
#include "host/math/Vector2.h"
#include "host/math/Vector3.h"

namespace host {
class Button;
class GameObject;
class Input;
class World;
}  // namespace host

namespace app {

/// A stand-in for a person playing: it looks at the screen's widgets and the scene, and acts only
/// through the on-screen controls — on a start menu it first buys upgrades, one press per frame,
/// going round the buttons in screen order and pressing each whose price label (tagged
/// "UpgradePrice") the coin label (tagged "MoneyLabel") covers; it presses the start control (the
/// button reading "START"),
/// then holds the joystick toward the next goal it can see — an unlocked car (RideGoals), then
/// guns, ammunition, enemies in sight and coins (CombatGoals) with captives' guards first
/// (SquadGoals), then the nearest wave trigger (tagged "WaveTrigger") it can walk to through the
/// opened gates, else the enemies the edge arrows mark, else the enemies left out of sight, else
/// the object tagged "Finish" once in sight or the way on along the way arrow (GuideGoals), else
/// the finish — following
/// the walkable way around walls, held back from the doors zombies come out of (TutorialGoals)
/// and waiting at the edge of hazards that would hurt or slow it now (HazardGoals); the entry of
/// a runner stretch comes before the finish, and on the stretch it answers each choice of moves
/// with the button that clears the hazard ahead (RunnerGoals). A chasing enemy or a coming attack
/// it steps away from, keeping off the walls.
/// It never calls game code. It feeds the world at the input phase, as a timeline does.
class Autopilot {
public:
    /// Seconds a person takes to react to a new screen before pressing start.
    static constexpr double kReaction = 0.5;
    /// Within this distance of a corner the next corner is steered for.
    static constexpr float kCornerReach = 0.4f;
    /// Headings tried when getting away from a threat, and how far ahead each is looked along
    /// for walls (of the default layer).
    static constexpr int kHeadings = 16;
    static constexpr float kWallLook = 2.5f;
    static constexpr std::uint32_t kWallMask = 1u;
    /// A goal walked at this long without moving this far is out of reach.
    static constexpr double kStuckSeconds = 2;
    static constexpr float kStuckDistance = 0.3f;
    /// A goal walked at this long in all, on and off, without being reached is passed over too:
    /// something keeps driving the player off it (a hazard beside a coin, another goal in turn).
    static constexpr double kPursueAtMost = 20;
    /// A walkable way that ends this near its goal reaches it.
    static constexpr float kArrive = 1.5f;

    void Attach(host::World& world);
    void Detach();
    ~Autopilot() { Detach(); }

private:
    void Feed(host::Input& input);
    bool PressStart(host::World& world);
    bool BuyUpgrade(host::World& world);
    void Steer(host::World& world);
    host::GameObject* NextWay(host::World& world, host::Vector3 at, std::optional<host::Vector3>& aim);
    /// Counts `seconds` more walked at `goal`; past kPursueAtMost it is given up.
    void Pursue(host::GameObject& goal, double seconds);
    host::Vector2 Evade(host::World& world, host::Vector3 at, host::Vector3 threat, host::Vector2 way);

    host::World* _world = nullptr;
    int _feeder = -1;
    int _sceneSeen = -1;  // scene loads seen so far
    double _sceneSince = 0;
    std::vector<host::Vector3> _corners;
    double _plannedAt = -1;
    // The last upgrade press and what the screen showed before it; a press that changed
    // neither its price nor the coins is not tried again in this scene.
    host::Ref<host::Button> _pressed;
    std::string _pricePressed;
    std::string _moneyPressed;
    std::vector<host::Ref<host::Button>> _useless;
    std::size_t _upgradeCursor = 0;
    // Guns, ammunition and targets come before the finish line.
    CombatGoals _combat;
    // On a ride the slider is the only control.
    RideGoals _ride;
    // On a runner stretch the choice's buttons are the only controls.
    RunnerGoals _runner;
    SquadGoals _squad;
    host::Ref<host::GameObject> _goal;
    host::Ref<host::GameObject> _lastGoal;  // last frame's goal, for the stuck clock
    host::Vector3 _progressAt;
    double _progressSince = 0;
    struct Pursuit {
        host::Ref<host::GameObject> goal;
        double seconds;
    };
    std::vector<Pursuit> _pursued;  // this scene's goals and how long each was walked at
};

}  // namespace app
