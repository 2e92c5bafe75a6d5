#include "host/core/Object.h"

#include "host/core/Ref.h"

#include <vector>

namespace host {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 is never handed out, so a default handle {0, 0} always reads empty.
struct Registry {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> free;
};

Registry& TheRegistry() {
    // Never destroyed: objects held in other statics (type prototypes) may outlive any static
    // registry and still unregister at exit.
    static Registry& registry = *new Registry;
    return registry;
}

}  // namespace

Object::Object(Kind kind) : _kind(kind) {
    Registry& r = TheRegistry();
    if (r.free.empty()) {
        _slot = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    } else {
        _slot = r.free.back();
        r.free.pop_back();
    }
    Slot& s = r.slots[_slot];
    s.object = this;
    _generation = s.generation;
}

Object::~Object() {
    Registry& r = TheRegistry();
    Slot& s = r.slots[_slot];
    s.object = nullptr;
    ++s.generation;
    r.free.push_back(_slot);
}

void ThrowMissingReference(bool destroyed) {
    throw MissingReference(destroyed ? "reference to a destroyed object" : "reference not set");
}

Object* Object::Lookup(std::uint32_t slot, std::uint32_t generation) {
    const Registry& r = TheRegistry();
    if (slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace host
