#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/math/Color.h"

namespace host {

/// A set of named colour and float properties that renderers draw with. Materials are shared:
/// renderers hold them by shared pointer, and Copy() makes an independent instance.
class Material : public std::enable_shared_from_this<Material> {
public:
    /// The name of the main colour property.
    static constexpr std::string_view kMainColor = "_Color";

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
    bool HasColor(std::string_view name) const { return _colors.find(name) != _colors.end(); }
    /// A float property; 0 until set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const { return _floats.find(name) != _floats.end(); }

    const std::map<std::string, Color, std::less<>>& Colors() const { return _colors; }
    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }

private:
    struct Token {};

public:
    Material(Token, std::string name, std::string shader) : _name(std::move(name)), _shader(std::move(shader)) {}

private:
    std::string _name;
    std::string _shader;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
};

}  // namespace host
