#pragma once

#include <string_view>
#include <vector>

#include "host/core/Ref.h"
#include "host/math/Vector3.h"

namespace host {
class Button;
class GameObject;
class World;
}  // namespace host

namespace app {

/// How the autopilot runs a runner stretch from what the screen shows. On foot, the stretch's
/// entry (an active object tagged "StretchEntry") is where to go. Once a choice of moves shows
/// (on-screen buttons, active and interactable, labelled with a move), it looks at the nearest
/// hazard ahead of the runner (the way it has run since the choice showed, else the way it
/// faces), tagged by what a person sees there — "Gap", "Bar", "Rocks", "Chasm" or "Swordsman" —
/// and, a reaction time after the buttons showed (real seconds: the countdown runs in real time
/// while the game crawls), presses the button that clears it. A hazard whose move is not offered
/// is left to come; so is one with no hazard ahead.
class RunnerGoals {
public:
    /// Real seconds from the choice showing to the press.
    static constexpr double kReaction = 0.6;
    /// Swordsmen within this of the nearest one stand as a pair: stars take both.
    static constexpr float kPair = 6;

    /// What clears a hazard, by the hazard's tag: the labels of the buttons that do, best first
    /// (none for an unknown tag).
    static std::vector<std::string_view> Answers(std::string_view hazard, bool pair);

    /// The stretch's entry to walk into, or nullptr.
    static host::GameObject* Entry(const host::World& world);
    /// While a choice shows: presses its answer once the reaction time has passed (once while it
    /// shows), and returns true (the autopilot does nothing else meanwhile).
    bool Choose(host::World& world);
    /// A new scene.
    void Reset();

private:
    double _shownSince = -1;  // real time the choice was first seen, -1: none showing
    host::Vector3 _seenAt;    // where the runner was then
    bool _answered = false;   // pressed while this choice shows
};

}  // namespace app
