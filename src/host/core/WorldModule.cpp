/*
 * Keeps one factory per module slot in a shared table; registering a slot again replaces its
 * factory.
 */
#include "host/core/WorldModule.h"

#include <array>

namespace host {
namespace {

std::array<WorldModule::Factory, static_cast<std::size_t>(ModuleSlot::Count)>& Factories() {
    // Built on first call, because registrations run during static initialization, whose order
    // across files is unspecified; unfilled slots stay null.
    static std::array<WorldModule::Factory, static_cast<std::size_t>(ModuleSlot::Count)> factories{};
    return factories;
}

}  // namespace

void WorldModule::Register(ModuleSlot slot, Factory factory) { Factories()[static_cast<std::size_t>(slot)] = factory; }

WorldModule::Factory WorldModule::FactoryFor(ModuleSlot slot) { return Factories()[static_cast<std::size_t>(slot)]; }

}  // namespace host
