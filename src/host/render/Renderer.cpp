#include "host/render/Renderer.h"

namespace host {

RW_REGISTER_COMPONENT(Renderer);

std::shared_ptr<Material> Renderer::SharedMaterial(std::size_t index) const {
    return index < _slots.size() ? _slots[index].material : nullptr;
}

Renderer::Slot& Renderer::SlotAt(std::size_t index) {
    if (index >= _slots.size()) _slots.resize(index + 1);
    return _slots[index];
}

void Renderer::SetSharedMaterial(std::size_t index, std::shared_ptr<Material> material) {
    Slot& slot = SlotAt(index);
    slot.material = std::move(material);
    slot.own = false;
}

std::vector<std::shared_ptr<Material>> Renderer::SharedMaterials() const {
    std::vector<std::shared_ptr<Material>> materials;
    materials.reserve(_slots.size());
    for (const Slot& slot : _slots) materials.push_back(slot.material);
    return materials;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _slots.clear();
    for (auto& m : materials) _slots.push_back(Slot{std::move(m), false});
}

std::shared_ptr<Material> Renderer::GetMaterial(std::size_t index) {
    if (index >= _slots.size()) return nullptr;
    Slot& slot = _slots[index];
    if (!slot.material) return nullptr;
    if (!slot.own) {
        slot.material = slot.material->Copy();
        slot.own = true;
    }
    return slot.material;
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    std::vector<std::shared_ptr<Material>> materials;
    materials.reserve(_slots.size());
    for (std::size_t i = 0; i < _slots.size(); ++i) materials.push_back(GetMaterial(i));
    return materials;
}

void Renderer::SetMaterial(std::size_t index, std::shared_ptr<Material> material) {
    Slot& slot = SlotAt(index);
    slot.material = std::move(material);
    slot.own = slot.material != nullptr;
}

}  // namespace host
