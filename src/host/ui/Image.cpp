#include "host/ui/Image.h"

#include "host/math/Mathf.h"

namespace host {

RW_REGISTER_COMPONENT(Image);

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

}  // namespace host
