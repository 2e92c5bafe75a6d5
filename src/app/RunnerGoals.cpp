/*
 * Answers an on-screen choice of moves by matching the offered button labels against a fixed table
 * of hazards. Choose runs repeatedly: it collects the move buttons, starts a timer when they first
 * show, and after the reaction time finds the nearest hazard ahead and clicks the best offered
 * answer. The timer, the starting position and the answered flag last as long as the choice shows,
 * and are reset when no move button is left.
 */
#include "app/RunnerGoals.h"

#include <cmath>
#include <string>

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace app {
namespace {

constexpr std::string_view kHazards[] = {"Gap", "Bar", "Rocks", "Chasm", "Swordsman"};

bool Shown(const host::GameObject& o) { return o.ActiveInHierarchy() && !o.IsDestroying(); }

// The label a person reads on a button: its own text, else a child's.
const host::Text* Label(const host::Button& button) {
    if (const host::Text* own = button.GetComponent<host::Text>()) return own;
    for (const host::Transform* child : button.GetTransform().Children()) {
        const host::GameObject& o = child->GetGameObject();
        if (!Shown(o)) continue;
        if (const host::Text* text = o.GetComponent<host::Text>()) return text;
    }
    return nullptr;
}

// Whether a label names a move of the table.
bool IsMove(std::string_view label) {
    // The pair flag only changes the order of the labels, so asking with true covers every move in
    // the table.
    for (std::string_view hazard : kHazards) {
        for (std::string_view answer : RunnerGoals::Answers(hazard, true)) {
            if (answer == label) return true;
        }
    }
    return false;
}

float Flat(host::Vector3 a, host::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

std::vector<std::string_view> RunnerGoals::Answers(std::string_view hazard, bool pair) {
    if (hazard == "Gap") return {"Jump"};
    if (hazard == "Bar") return {"Slide"};
    if (hazard == "Rocks") return {"Dynamite"};
    if (hazard == "Chasm") return {"Fly"};
    // Both answers are listed either way, so the second choice still serves when the first is not
    // offered.
    if (hazard == "Swordsman") return pair ? std::vector<std::string_view>{"Roll", "Slash"} : std::vector<std::string_view>{"Slash", "Roll"};
    return {};
}

host::GameObject* RunnerGoals::Entry(const host::World& world) {
    for (host::GameObject* o : world.FindGameObjectsWithTag("StretchEntry")) {
        if (Shown(*o)) return o;
    }
    return nullptr;
}

void RunnerGoals::Reset() {
    _shownSince = -1;
    _answered = false;
}

bool RunnerGoals::Choose(host::World& world) {
    std::vector<std::pair<host::Button*, std::string>> offered;
    for (host::Button* b : world.AllOfType<host::Button>()) {
        if (!b->Interactable() || !b->IsActiveAndEnabled() || !Shown(b->GetGameObject())) continue;
        const host::Text* label = Label(*b);
        if (label && IsMove(label->GetText())) offered.emplace_back(b, label->GetText());
    }
    if (offered.empty()) {
        // Ending the choice here gives the next one its own reaction time and its own press.
        Reset();
        return false;
    }
    const double now = world.GetTime().UnscaledTime();
    const host::GameObject* runner = world.FindWithTag("Player");
    if (_shownSince < 0) {
        _shownSince = now;
        // The position is kept so that the direction of travel can be taken from it when the
        // reaction time is over.
        _seenAt = runner ? runner->GetTransform().Position() : host::Vector3{};
    }
    if (_answered || now - _shownSince < kReaction) return true;
    if (!runner) return true;
    const host::Vector3 at = runner->GetTransform().Position();
    // Ahead is where the runner is going; a runner that struck a swordsman beside the road may
    // face it still. Standing, it is where it faces.
    host::Vector3 ahead = at - _seenAt;
    ahead.y = 0;
    // Under 0.01 units of movement is too little to give a direction.
    if (ahead.Magnitude() < 0.01f) ahead = runner->GetTransform().Forward();
    ahead.y = 0;
    // The nearest hazard in front of the runner, and whether a second of its kind stands by it.
    const host::GameObject* nearest = nullptr;
    std::string_view kind;
    float best = 1e9f;
    for (std::string_view tag : kHazards) {
        for (const host::GameObject* o : world.FindGameObjectsWithTag(tag)) {
            if (!Shown(*o)) continue;
            const host::Vector3 to = o->GetTransform().Position() - at;
            const float d = Flat(o->GetTransform().Position(), at);
            // A positive dot product on the ground plane means less than 90 degrees off the way
            // ahead. With ahead (0, 0, 1), a hazard at z +5 passes and one at z -5 does not. At
            // equal distance the one found first stays.
            if (to.x * ahead.x + to.z * ahead.z <= 0 || d >= best) continue;
            nearest = o;
            kind = tag;
            best = d;
        }
    }
    if (!nearest) return true;
    bool pair = false;
    for (const host::GameObject* o : world.FindGameObjectsWithTag(kind)) {
        if (o != nearest && Shown(*o) && Flat(o->GetTransform().Position(), nearest->GetTransform().Position()) < kPair) pair = true;
    }
    // Answers form the outer loop, so their preference decides and not the order of the buttons.
    // When none is offered, _answered stays false and the next call looks again.
    for (std::string_view answer : Answers(kind, pair)) {
        for (auto& [button, label] : offered) {
            if (label != answer) continue;
            button->Click();
            _answered = true;
            return true;
        }
    }
    return true;
}

}  // namespace app
