/*
 * Walks a path once at start in steps of one unit and drops two randomised blocks at each step.
 * Each block is first placed squarely on the path, then shifted, scaled and turned by draws from
 * the world's random source. The order of these steps matters, because the shift relies on the
 * path's facing, which the final turn replaces.
 */
#include "game/action/TTFloorGenerator.h"

#include "host/content/Instantiate.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/math/Quaternion.h"
#include "host/path/Path.h"
#include "host/render/Primitives.h"
#include "host/render/Renderer.h"

namespace game {

RW_REGISTER_COMPONENT(TTFloorGenerator);

void TTFloorGenerator::Describe(host::TypeBuilder& t) {
    t.Field("_pathSource", &TTFloorGenerator::_pathSource, "The path the blocks follow.").Required();
    t.Field("_material", &TTFloorGenerator::_material, "Shared material of every block.");
    t.Field("_block", &TTFloorGenerator::_block, "Template of a block; plain cubes without one.");
    t.Field("_randomX", &TTFloorGenerator::_randomX, 1.0f, "Largest sideways offset from the path.", {0, 1e6});
    // The lower limit matches the bottom of the width draw in MakeBlock, so that range can't turn
    // upside down.
    t.Field("_randomScale", &TTFloorGenerator::_randomScale, 1.0f, "Largest block width (the smallest is 0.05).",
            {kMinScale, 1e6});
    t.Field("_scaleY", &TTFloorGenerator::_scaleY, 1.0f, "Block height scale.");
    t.Field("_start", &TTFloorGenerator::_start, 0.0f, "Path distance where the blocks begin.");
}

void TTFloorGenerator::Start() {
    const host::Path* path = _pathSource.Get();
    if (!path) return;
    const float length = path->Length();
    // The end is exclusive and steps are whole: with length 4 and `_start` 1.5, blocks stand at 2
    // and 3.
    for (int d = 0; static_cast<float>(d) < length; ++d) {
        if (static_cast<float>(d) < _start) continue;
        MakeBlock(*path, static_cast<float>(d));
        MakeBlock(*path, static_cast<float>(d));
    }
}

void TTFloorGenerator::MakeBlock(const host::Path& path, float distance) {
    host::World& world = GetWorld();
    const host::Vector3 at = path.GetPointAtDistance(distance);
    const host::Quaternion facing = path.GetRotationAtDistance(distance);
    host::GameObject* block = _block ? host::Instantiate(world, _block, at, facing) : nullptr;
    // Reached without a template and also when instantiating one gives nothing, so a block is made
    // either way.
    if (!block) {
        block = &host::CreatePrimitive(world, host::PrimitiveType::Cube, "Block");
        block->GetTransform().SetPosition(at);
        block->GetTransform().SetRotation(facing);
    }
    host::Transform& placed = block->GetTransform();
    if (_material) {
        // Only a renderer on the block's root object gets the material; renderers on its children
        // keep their own.
        if (host::Renderer* renderer = block->GetComponent<host::Renderer>()) renderer->SetSharedMaterial(_material);
    }
    host::Random& random = world.GetRandom();
    // Right still points across the path here, so this must come before the random turn below.
    placed.SetPosition(placed.Position() + placed.Right() * random.Range(-_randomX, _randomX));
    const float width = random.Range(kMinScale, _randomScale);
    placed.SetLocalScale({width, _scaleY, width});
    placed.SetRotation(host::Quaternion::Euler(0, static_cast<float>(random.Range(0, 360)), 0));
}

}  // namespace game
