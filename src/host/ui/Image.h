#pragma once

#include <string>

#include "host/ui/Graphic.h"

namespace host {

/// A picture: the id of its sprite, its colour (with alpha) and how much of it is filled.
class Image : public Graphic {
    RW_COMPONENT(Image)
public:
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    /// The shown part, from 0 (nothing) to 1 (all).
    float FillAmount() const { return _fillAmount; }
    /// Clamped to [0, 1].
    void SetFillAmount(float amount);

    static void Describe(TypeBuilder& t);

private:
    std::string _sprite;
    float _fillAmount = 1;
};

}  // namespace host
