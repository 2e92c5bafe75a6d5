#pragma once

#include "host/core/Component.h"
#include "host/math/Color.h"

namespace host {

/// What texts and images share: a tint colour whose alpha is the element's opacity.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    /// Declares the colour; texts and images call it first.
    static void Describe(TypeBuilder& t) { t.Field("_color", &Graphic::_color, "tint colour; its alpha is the opacity"); }

protected:
    Graphic() = default;

private:
    Color _color = Color::White();
};

}  // namespace host
