#include "host/ui/Text.h"

namespace host {

RW_REGISTER_COMPONENT(Text);

void Text::Describe(TypeBuilder& t) {
    Graphic::Describe(t);
    t.Field("_text", &Text::_text, "the string shown").Field("_fontSize", &Text::_fontSize, "font size in points",
                                                               FieldRange{0, 1000});
}

}  // namespace host
