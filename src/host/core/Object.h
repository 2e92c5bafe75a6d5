#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace host {

class Object;

namespace detail {
// Blocks of object memory by size (see Object::operator new); sizes of a pooled class share a
// free list. Used by the world's thread only, as the objects themselves are.
void* PoolAllocate(std::size_t size);
void PoolFree(void* p, std::size_t size) noexcept;

// The table of live objects by slot (kept in Object.cpp), read inline by every handle.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
extern ObjectSlot* objectSlots;
extern std::uint32_t objectSlotCount;
}  // namespace detail

/// Base of everything a weak handle can point at (game objects and components). Each live object
/// owns a slot of a process-wide table; a slot's generation changes when its object is deleted,
/// so a stale handle never reads a newer object that reused the slot.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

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
    explicit Object(Kind kind);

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
