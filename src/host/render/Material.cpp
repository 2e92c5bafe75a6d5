#include "host/render/Material.h"

namespace host {

std::shared_ptr<Material> Material::Create(std::string name, std::string shader) {
    return std::make_shared<Material>(Token{}, std::move(name), std::move(shader));
}

std::shared_ptr<Material> Material::Copy() const {
    auto copy = Create(_name + " (Instance)", _shader);
    copy->_colors = _colors;
    copy->_floats = _floats;
    return copy;
}

Color Material::GetColor(std::string_view name) const {
    const auto it = _colors.find(name);
    if (it != _colors.end()) return it->second;
    return name == kMainColor ? Color::White() : Color::Clear();
}

void Material::SetColor(std::string_view name, Color color) {
    const auto it = _colors.find(name);
    if (it != _colors.end()) {
        it->second = color;
    } else {
        _colors.emplace(std::string(name), color);
    }
}

float Material::GetFloat(std::string_view name) const {
    const auto it = _floats.find(name);
    return it != _floats.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    const auto it = _floats.find(name);
    if (it != _floats.end()) {
        it->second = value;
    } else {
        _floats.emplace(std::string(name), value);
    }
}

}  // namespace host
