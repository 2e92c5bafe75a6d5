#pragma once

#include <memory>
#include <vector>

#include "host/core/Component.h"
#include "host/render/Material.h"

namespace host {

/// Draws its object with a list of material slots; switching the component off hides it. Its
/// mesh is a built-in shape of unit size centred on the object (a cube and a sphere 1 across, a
/// capsule and a cylinder 1 across and 2 high along y, a plane 10 by 10 facing up), scaled and
/// turned with the object; a model (no built-in shape) is drawn as the bounds of its colliders.
/// Slots hold shared materials until the renderer is asked for its own (GetMaterial): the first
/// such request replaces the slot's material with a private copy, later ones return that copy.
class Renderer : public Component {
    RW_COMPONENT(Renderer)
public:
    enum class Mesh { Model, Cube, Sphere, Capsule, Cylinder, Plane };
    RW_MEMBER_ENUM(Mesh, "Renderer.Mesh", {"Model", Mesh::Model}, {"Cube", Mesh::Cube}, {"Sphere", Mesh::Sphere},
                   {"Capsule", Mesh::Capsule}, {"Cylinder", Mesh::Cylinder}, {"Plane", Mesh::Plane})

    Mesh GetMesh() const { return _mesh; }
    void SetMesh(Mesh mesh) { _mesh = mesh; }

    std::size_t MaterialCount() const { return _materials.size(); }

    /// The material of slot 0 as it is shared (nullptr without slots).
    std::shared_ptr<Material> SharedMaterial() const { return SharedMaterial(0); }
    std::shared_ptr<Material> SharedMaterial(std::size_t index) const;
    /// Puts a shared material into slot 0 (adding the slot if there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(0, std::move(material)); }
    void SetSharedMaterial(std::size_t index, std::shared_ptr<Material> material);
    std::vector<std::shared_ptr<Material>> SharedMaterials() const;
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// This renderer's own material in slot `index` (a copy made on first request; nullptr for a
    /// missing or empty slot).
    std::shared_ptr<Material> GetMaterial(std::size_t index = 0);
    /// Own materials of every slot.
    std::vector<std::shared_ptr<Material>> GetMaterials();
    /// Puts `material` into slot `index` as this renderer's own (no copy is made of it).
    void SetMaterial(std::size_t index, std::shared_ptr<Material> material);

    static void Describe(TypeBuilder& t);

private:
    /// Grows the slots to hold `index`.
    void Reach(std::size_t index);
    bool IsOwn(std::size_t index) const { return index < _own.size() && _own[index]; }

    Mesh _mesh = Mesh::Model;
    std::vector<std::shared_ptr<Material>> _materials;
    // Which slots hold this renderer's own copy; shorter than _materials means "not own".
    std::vector<bool> _own;
};

}  // namespace host
