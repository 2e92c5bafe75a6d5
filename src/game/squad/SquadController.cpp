/*
 * Collects the SquadMember components of tagged objects once, in Start, and passes each order on
 * to them. The list never shrinks: a destroyed member leaves an empty reference, which the orders
 * skip. An order given before Start finds an empty list and is not repeated later.
 */
#include "game/squad/SquadController.h"

#include "game/core/Log.h"
#include "game/squad/SquadMember.h"
#include "host/core/World.h"

namespace game {

RW_REGISTER_COMPONENT(SquadController);

void SquadController::Describe(host::TypeBuilder& t) { Singleton<SquadController>::Describe(t); }

void SquadController::Start() {
    for (host::GameObject* tagged : GetWorld().FindGameObjectsWithTag(SquadMember::kTag)) {
        // The content check refuses a tagged object without a member; one added later is skipped.
        SquadMember* member = tagged->GetComponent<SquadMember>();
        if (!member) continue;
        Log::_(tagged->Name());
        allies.emplace_back(member);
    }
}

void SquadController::Stay() {
    Log::Event(true);
    for (const host::Ref<SquadMember>& member : allies) {
        if (SquadMember* m = member.Get()) m->Stay();
    }
}

// After Stay this only stores the position, since a halted member's Update returns before using
// it.
void SquadController::MoveTo(host::Vector3 position) {
    Log::Event(true);
    for (const host::Ref<SquadMember>& member : allies) {
        if (SquadMember* m = member.Get()) m->Move(position);
    }
}

}  // namespace game
