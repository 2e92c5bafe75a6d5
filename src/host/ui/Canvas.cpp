#include "host/ui/Canvas.h"

namespace host {

RW_REGISTER_COMPONENT(Canvas);

void Canvas::Describe(TypeBuilder& t) {
    t.Field("_renderMode", &Canvas::_renderMode, "ScreenSpace: over the screen; WorldSpace: a panel at this object facing the camera")
        .Field("_pixelSize", &Canvas::_pixelSize, "world units per canvas pixel (world space)", FieldRange{0.0001f, 10});
}

}  // namespace host
