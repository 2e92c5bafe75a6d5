/*
 * Keeps a material's colours and floats in two separate lists, each searched by exact name.
 * Getters return a default when a name has no entry, while setters overwrite the entry in place or
 * append a new one. Setting a property therefore never adds a second entry for its name, and the
 * order of first setting is kept.
 */
#include "host/render/Material.h"

#include <algorithm>

namespace host {

RW_REGISTER_STRUCT(Material);

void MaterialColor::Describe(TypeBuilder& t) {
    t.Field("name", &MaterialColor::name, "property name, as the game names it (\"_Color\" is the main colour)")
        .Field("value", &MaterialColor::value, "RGBA colour");
}

void MaterialFloat::Describe(TypeBuilder& t) {
    t.Field("name", &MaterialFloat::name, "property name, as the game names it").Field("value", &MaterialFloat::value, "value");
}

void Material::Describe(TypeBuilder& t) {
    t.Field("_name", &Material::_name, "name shown in logs and traces")
        .Field("_shader", &Material::_shader, "the shader it is drawn with")
        .Field("_colors", &Material::_colors, "colour properties by name")
        .Field("_floats", &Material::_floats, "float properties by name");
}

std::shared_ptr<Material> Material::Create(std::string name, std::string shader) {
    return std::make_shared<Material>(std::move(name), std::move(shader));
}

// The lists hold plain values, so later changes to either material leave the other alone. The
// suffix is added on each copy: copying "Wood (Instance)" gives "Wood (Instance) (Instance)".
std::shared_ptr<Material> Material::Copy() const {
    auto copy = Create(_name + " (Instance)", _shader);
    copy->_colors = _colors;
    copy->_floats = _floats;
    return copy;
}

namespace {

// Yields the first match or `end()`, so if an authored list repeats a name, the earlier entry is
// the one read and written.
template <class P>
auto Find(std::vector<P>& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [name](const P& p) { return p.name == name; });
}
template <class P>
auto Find(const std::vector<P>& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [name](const P& p) { return p.name == name; });
}

}  // namespace

Color Material::GetColor(std::string_view name) const {
    const auto it = Find(_colors, name);
    if (it != _colors.end()) return it->value;
    // An unset colour looks the same as one set to this default; HasColor tells them apart.
    return name == kMainColor ? Color::White() : Color::Clear();
}

void Material::SetColor(std::string_view name, Color color) {
    const auto it = Find(_colors, name);
    if (it != _colors.end()) {
        it->value = color;
    } else {
        // The entry needs its own string, as the view's characters may not outlive the call.
        // Appending can reallocate the list and invalidate references into Colors().
        _colors.push_back(MaterialColor{std::string(name), color});
    }
}

bool Material::HasColor(std::string_view name) const { return Find(_colors, name) != _colors.end(); }

float Material::GetFloat(std::string_view name) const {
    const auto it = Find(_floats, name);
    return it != _floats.end() ? it->value : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    const auto it = Find(_floats, name);
    if (it != _floats.end()) {
        it->value = value;
    } else {
        _floats.push_back(MaterialFloat{std::string(name), value});
    }
}

bool Material::HasFloat(std::string_view name) const { return Find(_floats, name) != _floats.end(); }

}  // namespace host
