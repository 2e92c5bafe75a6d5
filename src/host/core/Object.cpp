#include "host/core/Object.h"

#include "host/core/Ref.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace host {
namespace detail {

// Slot 0 is never handed out, so a default handle {0, 0} always reads empty. The table is never
// freed: objects held in statics (type prototypes) still give their slots back at exit.
constinit ObjectSlot* objectSlots = nullptr;
constinit std::uint32_t objectSlotCount = 0;
constinit std::uint32_t freeSlot = 0;
constinit std::uint32_t freePair = 0;
constinit std::uint32_t objectSlotCapacity = 0;

std::uint32_t AddSlots(std::uint32_t count) {
    const std::uint32_t first = std::max<std::uint32_t>(objectSlotCount, 1);
    if (first + count > objectSlotCapacity) {
        const std::uint32_t capacity = std::max<std::uint32_t>(1024, 2 * (first + count));
        auto* grown = static_cast<ObjectSlot*>(std::malloc(capacity * sizeof(ObjectSlot)));
        if (!grown) throw std::bad_alloc();
        std::uninitialized_fill_n(grown, capacity, ObjectSlot{});
        if (objectSlots) std::copy_n(objectSlots, objectSlotCount, grown);
        std::free(objectSlots);
        objectSlots = grown;
        objectSlotCapacity = capacity;
    }
    objectSlotCount = first + count;
    return first;
}

// Trivially destructible: objects held in statics are freed into it at exit.
constinit Pool pool{};

void* PoolAllocateNew(std::size_t size) {
    const std::size_t k = (size - 1) / kPoolGrain;
    return ::operator new(kPooledObjects && k < kPoolClasses ? (k + 1) * kPoolGrain : size);
}

void PoolFreeToSystem(void* p) noexcept { ::operator delete(p); }

}  // namespace detail

void ThrowMissingReference(bool destroyed) {
    throw MissingReference(destroyed ? "reference to a destroyed object" : "reference not set");
}

}  // namespace host
