#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/BossGoals.h"
#include "app/GuideGoals.h"
#include "app/HazardGoals.h"
#include "app/TutorialGoals.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/input/Input.h"
#include "host/navigation/Navigation.h"
#include "host/physics/Physics.h"
#include "host/scene/SceneManager.h"
#include "host/ui/Button.h"
#include "host/ui/Joystick.h"
#include "host/ui/Text.h"

namespace app {
namespace {

// How often the walkable way to the goal is planned again (the goal or the walls may move).
constexpr double kReplanEvery = 0.5;
// How far past the mesh's end a goal may stand and still be walked into (the mesh's own reach
// for a point off it).
constexpr float kOffMeshReach = 2.0f;

host::GameObject* FirstActiveWithTag(const host::World& world, std::string_view tag) {
    for (host::GameObject* o : world.FindGameObjectsWithTag(tag)) {
        if (!o->IsDestroying()) return o;
    }
    return nullptr;
}

// The start control is the button on screen that reads "START".
host::Button* StartControl(const host::World& world) {
    for (host::Button* b : world.AllOfType<host::Button>()) {
        if (!b->Interactable() || !b->GetGameObject().ActiveInHierarchy()) continue;
        const host::Text* label = b->GetGameObject().GetComponentInChildren<host::Text>();
        if (label && label->GetText() == "START") return b;
    }
    return nullptr;
}

// A whole number shown on a label, or nothing.
std::optional<long> Number(const host::Text* label) {
    if (!label) return std::nullopt;
    const std::string& text = label->GetText();
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return std::nullopt;
    return value;
}

const host::Text* PriceLabel(const host::Button& button) {
    for (const host::Transform* child : button.GetTransform().Children()) {
        const host::GameObject& o = child->GetGameObject();
        if (o.ActiveInHierarchy() && o.CompareTag("UpgradePrice")) return o.GetComponent<host::Text>();
    }
    return nullptr;
}

host::Joystick* VisibleJoystick(const host::World& world) { return world.FirstOfType<host::Joystick>(); }

float Flat(host::Vector3 a, host::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

void Autopilot::Attach(host::World& world) {
    Detach();
    _world = &world;
    _feeder = world.Get<host::Input>().AddFeeder([this](host::Input& input) { Feed(input); });
}

void Autopilot::Detach() {
    if (_world && _feeder >= 0) _world->Get<host::Input>().RemoveFeeder(_feeder);
    _world = nullptr;
    _feeder = -1;
}

void Autopilot::Feed(host::Input&) {
    host::World& world = *_world;
    const double now = world.GetTime().GameTime();
    // A new scene: look at it for a moment first, as a person would.
    const int loads = world.Get<host::SceneManager>().LoadCount();
    if (loads != _sceneSeen) {
        _sceneSeen = loads;
        _sceneSince = now;
        _corners.clear();
        _plannedAt = -1;
        _pressed = nullptr;
        _useless.clear();
        _upgradeCursor = 0;
        _combat.Reset();
        _pursued.clear();
        _ride.Reset();
        _runner.Reset();
        _squad.Reset();
    }
    if (now - _sceneSince < kReaction) return;
    if (PressStart(world)) return;
    if (_runner.Choose(world)) return;
    if (_ride.Aim(world)) return;
    Steer(world);
}

bool Autopilot::PressStart(host::World& world) {
    host::Button* start = StartControl(world);
    if (!start) return false;
    if (BuyUpgrade(world)) return true;
    start->Click();
    return true;
}

bool Autopilot::BuyUpgrade(host::World& world) {
    const host::GameObject* moneyObject = FirstActiveWithTag(world, "MoneyLabel");
    const host::Text* moneyLabel = moneyObject ? moneyObject->GetComponent<host::Text>() : nullptr;
    const std::optional<long> money = Number(moneyLabel);
    if (!money) return false;
    if (host::Button* last = _pressed.Get()) {
        const host::Text* price = PriceLabel(*last);
        if (price && price->GetText() == _pricePressed && moneyLabel->GetText() == _moneyPressed) _useless.push_back(last);
        _pressed = nullptr;
    }
    // Round after round in screen order, so the coins spread over the upgrades.
    const std::vector<host::Button*> buttons = world.AllOfType<host::Button>();
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        const std::size_t i = (_upgradeCursor + k) % buttons.size();
        host::Button* b = buttons[i];
        if (!b->Interactable() || std::find(_useless.begin(), _useless.end(), host::Ref<host::Button>(b)) != _useless.end()) {
            continue;
        }
        const host::Text* price = PriceLabel(*b);
        const std::optional<long> cost = Number(price);
        if (!cost || *cost < 0 || *cost > *money) continue;
        _pressed = b;
        _pricePressed = price->GetText();
        _moneyPressed = moneyLabel->GetText();
        _upgradeCursor = i + 1;
        b->Click();
        return true;
    }
    return false;
}

void Autopilot::Steer(host::World& world) {
    host::Joystick* stick = VisibleJoystick(world);
    if (!stick) return;
    host::GameObject* player = FirstActiveWithTag(world, "Player");
    if (!player) {
        stick->SetInput({0, 0});
        return;
    }
    const host::Vector3 at = player->GetTransform().Position();
    bool hold = false;
    host::GameObject* goal = RideGoals::Car(world);
    if (!goal) goal = _combat.Next(world, at, hold);
    // Captives' guards before other enemies and coins; a pickup or a fight at hand comes first.
    host::GameObject* guard = _squad.Next(world, at);
    if (guard && !hold && !(goal && (goal->CompareTag("Weapon") || goal->CompareTag("Ammo")))) goal = guard;
    std::optional<host::Vector3> aim;  // a place, not an object: where the way arrow leads
    if (!goal && !hold) goal = NextWay(world, at, aim);
    const double now = world.GetTime().GameTime();
    // Walking at a goal without getting anywhere: it lies out of reach. A new goal starts the
    // clock again only after none or one that is gone: two goals that take turns as the nearest
    // while the player stays pinned must not keep it running for ever.
    const bool fresh = goal && !_lastGoal.Get();
    _lastGoal = goal;
    if (fresh || Flat(at, _progressAt) > kStuckDistance) {
        _progressAt = at;
        _progressSince = now;
    } else if (goal && now - _progressSince > kStuckSeconds) {
        _combat.GiveUp(*goal);
        _progressSince = now;
    }
    if (goal) Pursue(*goal, world.GetTime().DeltaTime());
    const host::Vector3 threat = _combat.Threat(world, at) + BossGoals::Threat(world, at);
    host::Vector2 way;
    if (goal || aim) {
        if (goal != _goal.Get() || _plannedAt < 0 || now - _plannedAt >= kReplanEvery) {
            _goal = goal;
            _plannedAt = now;
            const host::Vector3 target = aim ? *aim : goal->GetTransform().Position();
            if (!world.Get<host::Navigation>().FindPath(at, target, _corners)) {
                _corners = {target};  // no mesh: head straight for it
            } else if (const float past = Flat(_corners.back(), target); past > kCornerReach && past < kOffMeshReach) {
                // The mesh keeps an agent's radius off every edge: a goal just past it is walked into.
                _corners.push_back(target);
            }
        }
        while (_corners.size() > 1 && Flat(_corners.front(), at) < kCornerReach) _corners.erase(_corners.begin());
        if (!_corners.empty()) {
            const host::Vector3 to = _corners.front() - at;
            way = host::Vector2(to.x, to.z);
            if (way.SqrMagnitude() > 1e-6f) way = way.Normalized();
        }
    }
    if (threat.SqrMagnitude() > 1e-6f) {
        stick->SetInput(TutorialGoals::KeepBack(world, at, Evade(world, at, threat, way), goal));
        return;
    }
    if ((goal || aim) && !_corners.empty() && HazardGoals::Wait(world, at, _corners.front())) {
        stick->SetInput({0, 0});
        return;
    }
    // The stick maps x to world x and y to world z; full deflection until the goal is reached.
    stick->SetInput(TutorialGoals::KeepBack(world, at, hold ? host::Vector2() : way, goal));
}

void Autopilot::Pursue(host::GameObject& goal, double seconds) {
    auto it = std::find_if(_pursued.begin(), _pursued.end(), [&](const Pursuit& p) { return p.goal.Get() == &goal; });
    if (it == _pursued.end()) it = _pursued.insert(_pursued.end(), {host::Ref<host::GameObject>(&goal), 0});
    it->seconds += seconds;
    if (it->seconds > kPursueAtMost) _combat.GiveUp(goal);
}

host::GameObject* Autopilot::NextWay(host::World& world, host::Vector3 at, std::optional<host::Vector3>& aim) {
    // Through an opened gate to the trigger of the next wave; else to the enemies the edge arrows
    // mark; else toward the enemies left out of sight (hidden ones wake, a shut gate is waited
    // at until the enemy behind it is given up); else to a runner stretch's entry; else to the
    // finish once in sight, or on along the way arrow, else to the finish.
    const host::Navigation& navigation = world.Get<host::Navigation>();
    auto reachable = [&](host::GameObject* o) {
        if (!o) return false;
        const host::Vector3 to = o->GetTransform().Position();
        std::vector<host::Vector3> corners;
        return !navigation.FindPath(at, to, corners) || (!corners.empty() && Flat(corners.back(), to) < kArrive);
    };
    host::GameObject* trigger = nullptr;
    float nearest = 1e9f;
    for (host::GameObject* o : world.FindGameObjectsWithTag("WaveTrigger")) {
        const float d = Flat(o->GetTransform().Position(), at);
        if (!o->IsDestroying() && o->ActiveInHierarchy() && d < nearest && reachable(o)) {
            trigger = o;
            nearest = d;
        }
    }
    if (trigger) return trigger;
    host::GameObject* marked = GuideGoals::MarkedEnemy(world, at);
    if (marked && !_combat.GaveUp(*marked)) return marked;
    if (host::GameObject* enemy = _combat.Hunt(world, at)) return enemy;
    if (host::GameObject* entry = RunnerGoals::Entry(world)) return entry;
    host::GameObject* finish = FirstActiveWithTag(world, "Finish");
    if (finish && GuideGoals::InSight(world, at, *finish)) return finish;
    if ((aim = GuideGoals::AlongWayArrow(world, at))) return nullptr;
    return finish;
}

host::Vector2 Autopilot::Evade(host::World& world, host::Vector3 at, host::Vector3 threat, host::Vector2 way) {
    // Of a ring of headings, the one that gets away best while not running into a wall, and
    // still goes the goal's way where it can.
    host::Physics& physics = world.Get<host::Physics>();
    const host::Vector3 eye = at + host::Vector3(0, 0.5f, 0);
    host::Vector2 best;
    float bestScore = -1e9f;
    for (int k = 0; k < kHeadings; ++k) {
        const float angle = 2 * 3.14159265f * static_cast<float>(k) / kHeadings;
        const host::Vector2 d(std::sin(angle), std::cos(angle));
        float score = d.x * threat.x + d.y * threat.z + 0.3f * (d.x * way.x + d.y * way.y);
        host::RaycastHit hit;
        if (physics.Raycast(eye, {d.x, 0, d.y}, kWallLook, kWallMask, hit)) score -= 2.5f * (kWallLook - hit.distance) / kWallLook;
        if (score > bestScore) {
            bestScore = score;
            best = d;
        }
    }
    return best;
}

}  // namespace app
