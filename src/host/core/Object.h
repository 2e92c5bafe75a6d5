#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace host {

class Object;

namespace detail {

// Under AddressSanitizer every block goes back to the system, so its checks see each free.
#if defined(__SANITIZE_ADDRESS__)
#define RW_OBJECT_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RW_OBJECT_POOL_OFF 1
#endif
#endif
#ifdef RW_OBJECT_POOL_OFF
inline constexpr bool kPooledObjects = false;
#undef RW_OBJECT_POOL_OFF
#else
inline constexpr bool kPooledObjects = true;
#endif

// Blocks of object memory by size (see Object::operator new); sizes of a pooled class share a
// free list. Used by the world's thread only, as the objects themselves are. Sizes are rounded
// up to the grain; larger blocks than the last class are not pooled. A class keeps a bounded
// number of free blocks, so unloading a big scene hands most memory back.
inline constexpr std::size_t kPoolGrain = 16;
inline constexpr std::size_t kPoolClasses = 64;
inline constexpr std::uint32_t kPoolKeep = 1024;
struct PoolBlock {
    PoolBlock* next;
};
struct Pool {
    PoolBlock* head[kPoolClasses];
    std::uint32_t count[kPoolClasses];
};
extern Pool pool;
// What the free lists cannot serve goes to the system allocator.
void* PoolAllocateNew(std::size_t size);
void PoolFreeToSystem(void* p) noexcept;

// A reused block is taken inline; the system allocator is asked out of line.
inline void* PoolAllocate(std::size_t size) {
    const std::size_t k = (size - 1) / kPoolGrain;
    if (kPooledObjects && k < kPoolClasses) {
        if (PoolBlock* b = pool.head[k]) {
            pool.head[k] = b->next;
            --pool.count[k];
            return b;
        }
    }
    return PoolAllocateNew(size);
}
inline void PoolFree(void* p, std::size_t size) noexcept {
    const std::size_t k = (size - 1) / kPoolGrain;
    if (kPooledObjects && k < kPoolClasses && pool.count[k] < kPoolKeep) {
        auto* b = static_cast<PoolBlock*>(p);
        b->next = pool.head[k];
        pool.head[k] = b;
        ++pool.count[k];
        return;
    }
    PoolFreeToSystem(p);
}

// The table of live objects by slot (kept in Object.cpp), read inline by every handle. A free
// slot holds the next free one of its kind; single slots (components) and pairs (a game object
// and its transform) are listed apart, 0 ends a list.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};
extern ObjectSlot* objectSlots;
extern std::uint32_t objectSlotCount;
extern std::uint32_t freeSlot;
extern std::uint32_t freePair;
/// Adds `count` slots at the end of the table and returns the first.
std::uint32_t AddSlots(std::uint32_t count);
}  // namespace detail

/// Base of everything a weak handle can point at (game objects, their transforms, components).
/// Each live object owns a slot of a process-wide table; a slot's generation changes when its
/// object is deleted, so a stale handle never reads a newer object that reused the slot. A game
/// object takes two neighbouring slots in one step, the second for its transform.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        detail::ObjectSlot& s = detail::objectSlots[_slot];
        s.object = nullptr;
        if (_kind == Kind::Transform) return;  // its game object frees the pair
        ++s.generation;
        if (_kind == Kind::GameObject) {
            detail::ObjectSlot& second = detail::objectSlots[_slot + 1];
            second.object = nullptr;
            ++second.generation;
            s.nextFree = detail::freePair;
            detail::freePair = _slot;
        } else {
            s.nextFree = detail::freeSlot;
            detail::freeSlot = _slot;
        }
    }

    /// Stable for the object's life and unique among live objects.
    std::uint32_t InstanceId() const { return _slot; }
    std::uint32_t Generation() const { return _generation; }

    /// True once Destroy was requested; the object stays readable until the end of the frame.
    bool IsDestroying() const { return _destroying; }

    /// The live object in `slot` if its generation is still `generation`, else nullptr.
    static Object* Lookup(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= detail::objectSlotCount) return nullptr;
        const detail::ObjectSlot& s = detail::objectSlots[slot];
        return s.generation == generation ? s.object : nullptr;
    }

    /// Game objects and components are made and destroyed by the frame: their memory comes from
    /// free lists by size, so a destroyed object's block is reused by the next one of its size
    /// instead of going back to the system allocator. Handles never read a reused block (the
    /// slot's generation moved on). Under AddressSanitizer every block goes back to the system,
    /// so a use after destruction is still reported.
    static void* operator new(std::size_t size) { return detail::PoolAllocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::PoolFree(p, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    // The global deletes called here are the unsized ones: sized deallocation is not on by
    // default with every compiler the project builds with.
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

protected:
    /// What the world destroys an object as, known without a cast.
    enum class Kind : std::uint8_t { GameObject, Transform, Component };
    /// A game object (a pair of slots) or a component (one slot).
    explicit Object(Kind kind) : _kind(kind) {
        std::uint32_t& head = kind == Kind::GameObject ? detail::freePair : detail::freeSlot;
        if (head != 0) {
            _slot = head;
            head = detail::objectSlots[head].nextFree;
        } else {
            _slot = detail::AddSlots(kind == Kind::GameObject ? 2 : 1);
        }
        detail::ObjectSlot& s = detail::objectSlots[_slot];
        s.object = this;
        _generation = s.generation;
    }
    /// A transform: the second slot of its game object's pair, which frees both.
    explicit Object(const Object* owner) : _slot(owner->_slot + 1), _kind(Kind::Transform) {
        detail::ObjectSlot& s = detail::objectSlots[_slot];
        s.object = this;
        _generation = s.generation;
    }

private:
    friend class World;
    template <class T>
    friend T* ObjectCast(Object* o);
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
    bool _destroying = false;
    Kind _kind;
};

}  // namespace host
