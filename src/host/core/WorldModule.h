#pragma once

#include <cstddef>
#include <memory>

namespace host {

class World;

/// Fixed places of the engine's modules in every world, in the order the frame loop calls them.
enum class ModuleSlot : std::size_t { Scenes, Input, Physics, Navigation, Storage, Analytics, Count };

/// An engine service owned by a World and stepped by its frame loop (physics, navigation, scene
/// loading, input, storage, analytics). Each module type names its slot as `static constexpr
/// ModuleSlot kSlot` and registers a factory with RW_REGISTER_MODULE, so every world has one.
class WorldModule {
public:
    explicit WorldModule(World& world) : _world(world) {}
    virtual ~WorldModule() = default;
    WorldModule(const WorldModule&) = delete;
    WorldModule& operator=(const WorldModule&) = delete;

    World& GetWorld() const { return _world; }

    /// Phase 1, before anything else in the frame (pending scene loads).
    virtual void FrameStart() {}
    /// Phase 2, once per fixed step after FixedUpdate and fixed-step tweens (physics).
    virtual void FixedStep(float /*step*/) {}
    /// Phase 3, before Start and Update (input).
    virtual void PollInput() {}
    /// Phase 3, right after Update (navigation agents).
    virtual void AfterUpdate(float /*deltaTime*/) {}

    using Factory = std::unique_ptr<WorldModule> (*)(World&);
    /// Makes every world create a module in `slot` with `factory`.
    static void Register(ModuleSlot slot, Factory factory);
    static Factory FactoryFor(ModuleSlot slot);

private:
    World& _world;
};

}  // namespace host

/// Registers module class M (with M::kSlot and a constructor taking World&). Put it in M's .cpp.
#define RW_REGISTER_MODULE(M)                                                                     \
    static const bool rw_module_registered_##M [[maybe_unused]] = [] {                            \
        ::host::WorldModule::Register(M::kSlot, [](::host::World& w) -> std::unique_ptr<::host::WorldModule> { \
            return std::make_unique<M>(w);                                                        \
        });                                                                                       \
        return true;                                                                              \
    }()
