/*
 * Keeps two parallel lists: the material in each slot, and a flag telling whether that material
 * belongs to this renderer alone. The shared setters clear the flag and SetMaterial sets it, while
 * GetMaterial makes a copy only where the flag is missing or false.
 */
#include "host/render/Renderer.h"

namespace host {

RW_REGISTER_COMPONENT(Renderer);

void Renderer::Describe(TypeBuilder& t) {
    t.Field("_mesh", &Renderer::_mesh, "built-in shape drawn; Model: the bounds of the object's colliders")
        .Field("_materials", &Renderer::_materials, "the shared material of each slot, from slot 0");
}

std::shared_ptr<Material> Renderer::SharedMaterial(std::size_t index) const {
    return index < _materials.size() ? _materials[index] : nullptr;
}

void Renderer::Reach(std::size_t index) {
    if (index >= _materials.size()) _materials.resize(index + 1);
    // _own can be shorter than _materials, so it catches up with the full slot count; flags added
    // here start as not own.
    if (index >= _own.size()) _own.resize(_materials.size(), false);
}

void Renderer::SetSharedMaterial(std::size_t index, std::shared_ptr<Material> material) {
    Reach(index);
    _materials[index] = std::move(material);
    _own[index] = false;
}

std::vector<std::shared_ptr<Material>> Renderer::SharedMaterials() const { return _materials; }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _own.assign(_materials.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial(std::size_t index) {
    if (index >= _materials.size() || !_materials[index]) return nullptr;
    if (!IsOwn(index)) {
        // The slot exists at this point but its flag may not, and writing _own[index] below needs
        // it.
        Reach(index);
        _materials[index] = _materials[index]->Copy();
        _own[index] = true;
    }
    return _materials[index];
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    std::vector<std::shared_ptr<Material>> materials;
    materials.reserve(_materials.size());
    for (std::size_t i = 0; i < _materials.size(); ++i) materials.push_back(GetMaterial(i));
    return materials;
}

void Renderer::SetMaterial(std::size_t index, std::shared_ptr<Material> material) {
    Reach(index);
    _materials[index] = std::move(material);
    // An emptied slot is not marked own.
    _own[index] = _materials[index] != nullptr;
}

}  // namespace host
