#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Component.h"
#include "host/math/Color.h"

namespace host {

/// A named colour property of a material.
struct MaterialColor {
    RW_STRUCT(MaterialColor)
    std::string name;
    Color value = Color::White();

    static void Describe(TypeBuilder& t);
};

/// A named float property of a material.
struct MaterialFloat {
    RW_STRUCT(MaterialFloat)
    std::string name;
    float value = 0;

    static void Describe(TypeBuilder& t);
};

/// A set of named colour and float properties that renderers draw with. Materials are shared:
/// renderers hold them by shared pointer (content authors them as shared record files), and
/// Copy() makes an independent instance.
class Material : public std::enable_shared_from_this<Material> {
public:
    RW_STRUCT(Material)

    /// The name of the main colour property.
    static constexpr std::string_view kMainColor = "_Color";

    Material() = default;
    Material(std::string name, std::string shader) : _name(std::move(name)), _shader(std::move(shader)) {}
    static std::shared_ptr<Material> Create(std::string name = "Material", std::string shader = "Standard");
    /// A new material with this one's shader and every property, named "<name> (Instance)".
    std::shared_ptr<Material> Copy() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Shader() const { return _shader; }

    /// The main colour (white until set).
    Color GetColor() const { return GetColor(kMainColor); }
    void SetColor(Color color) { SetColor(kMainColor, color); }
    /// A colour property; white for the main colour and clear black for others until set.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color color);
    bool HasColor(std::string_view name) const;
    /// A float property; 0 until set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const;

    /// The properties set so far, in the order they were first set (or authored).
    const std::vector<MaterialColor>& Colors() const { return _colors; }
    const std::vector<MaterialFloat>& Floats() const { return _floats; }

    static void Describe(TypeBuilder& t);

private:
    std::string _name = "Material";
    std::string _shader = "Standard";
    // A material has a handful of properties: a list beats a map.
    std::vector<MaterialColor> _colors;
    std::vector<MaterialFloat> _floats;
};

}  // namespace host
