#pragma once

#include <cstdint>

namespace host {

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
    static Object* Lookup(std::uint32_t slot, std::uint32_t generation);

protected:
    /// What the world destroys an object as, known without a cast.
    enum class Kind : std::uint8_t { GameObject, Transform, Component };
    explicit Object(Kind kind);

private:
    friend class World;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
    bool _destroying = false;
    Kind _kind;
};

}  // namespace host
