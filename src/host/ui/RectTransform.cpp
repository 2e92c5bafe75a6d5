#include "host/ui/RectTransform.h"

namespace host {

RW_REGISTER_COMPONENT(RectTransform);

void RectTransform::Describe(TypeBuilder& t) {
    t.Field("_anchoredPosition", &RectTransform::_anchoredPosition, "offset of the centre from the anchor, screen pixels")
        .Field("_anchor", &RectTransform::_anchor, "point of the parent's rectangle, (0, 0) bottom-left to (1, 1) top-right")
        .Field("_size", &RectTransform::_size, "width and height, screen pixels");
}

}  // namespace host
