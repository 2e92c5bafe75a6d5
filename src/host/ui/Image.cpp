#include "host/ui/Image.h"

#include "host/math/Mathf.h"

namespace host {

RW_REGISTER_COMPONENT(Image);

void Image::Describe(TypeBuilder& t) {
    Graphic::Describe(t);
    t.Field("_sprite", &Image::_sprite, "id of the sprite shown")
        .Field("_fillAmount", &Image::_fillAmount, "shown part, 0 (nothing) to 1 (all)", FieldRange{0, 1});
}

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

}  // namespace host
