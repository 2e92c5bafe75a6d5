/*
 * Equips a new world object with a collider and a renderer chosen by shape.
 */
#include "host/render/Primitives.h"

#include "host/core/World.h"
#include "host/physics/BoxCollider.h"
#include "host/render/Renderer.h"

namespace host {

GameObject& CreatePrimitive(World& world, PrimitiveType type, std::string name) {
    GameObject& object = world.CreateGameObject(std::move(name));
    switch (type) {
        case PrimitiveType::Cube:
            object.AddComponent<BoxCollider>();
            auto& renderer = object.AddComponent<Renderer>();
            renderer.SetMesh(Renderer::Mesh::Cube);
            // Stored as a shared material, so the first GetMaterial call on this renderer replaces
            // it with a copy.
            renderer.SetSharedMaterial(Material::Create("Default-Material"));
            break;
    }
    return object;
}

}  // namespace host
