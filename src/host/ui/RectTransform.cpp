#include "host/ui/RectTransform.h"

namespace host {

RW_REGISTER_COMPONENT(RectTransform);

void RectTransform::Describe(TypeBuilder& t) {
    t.Field("_anchoredPosition", &RectTransform::_anchoredPosition, "offset from the anchor, screen pixels")
        .Field("_size", &RectTransform::_size, "width and height, screen pixels");
}

}  // namespace host
