#include "host/core/Object.h"

#include "host/core/Ref.h"

#include <vector>

namespace host {
namespace {

using detail::ObjectSlot;

// Slot 0 is never handed out, so a default handle {0, 0} always reads empty.
struct Registry {
    std::vector<ObjectSlot> slots{ObjectSlot{}};
    std::vector<std::uint32_t> free;
};

Registry& TheRegistry() {
    // Never destroyed: objects held in other statics (type prototypes) may outlive any static
    // registry and still unregister at exit.
    static Registry& registry = *new Registry;
    return registry;
}

#if defined(__SANITIZE_ADDRESS__)
#define RW_POOLED_OBJECTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RW_POOLED_OBJECTS 0
#endif
#endif
#ifndef RW_POOLED_OBJECTS
#define RW_POOLED_OBJECTS 1
#endif

// Sizes are rounded up to the grain; larger blocks than the last class are not pooled. A class
// keeps a bounded number of free blocks, so unloading a big scene hands most memory back.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 64;
constexpr std::uint32_t kKeep = 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible: objects held in statics are freed into it at exit.
struct Pool {
    FreeBlock* head[kClasses];
    std::uint32_t count[kClasses];
};
constinit Pool pool{};

}  // namespace

namespace detail {

constinit ObjectSlot* objectSlots = nullptr;
constinit std::uint32_t objectSlotCount = 0;

void* PoolAllocate(std::size_t size) {
    const std::size_t k = (size - 1) / kGrain;
    if (!RW_POOLED_OBJECTS || k >= kClasses) return ::operator new(size);
    if (FreeBlock* b = pool.head[k]) {
        pool.head[k] = b->next;
        --pool.count[k];
        return b;
    }
    return ::operator new((k + 1) * kGrain);
}

void PoolFree(void* p, std::size_t size) noexcept {
    const std::size_t k = (size - 1) / kGrain;
    if (!RW_POOLED_OBJECTS || k >= kClasses) return ::operator delete(p);
    if (pool.count[k] == kKeep) return ::operator delete(p);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = pool.head[k];
    pool.head[k] = b;
    ++pool.count[k];
}

}  // namespace detail

Object::Object(Kind kind) : _kind(kind) {
    Registry& r = TheRegistry();
    if (r.free.empty()) {
        _slot = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(ObjectSlot{});
        detail::objectSlots = r.slots.data();
        detail::objectSlotCount = static_cast<std::uint32_t>(r.slots.size());
    } else {
        _slot = r.free.back();
        r.free.pop_back();
    }
    ObjectSlot& s = r.slots[_slot];
    s.object = this;
    _generation = s.generation;
}

Object::~Object() {
    Registry& r = TheRegistry();
    ObjectSlot& s = r.slots[_slot];
    s.object = nullptr;
    ++s.generation;
    r.free.push_back(_slot);
}

void ThrowMissingReference(bool destroyed) {
    throw MissingReference(destroyed ? "reference to a destroyed object" : "reference not set");
}


}  // namespace host
