#pragma once

#include <string>

#include "host/ui/Graphic.h"

namespace host {

/// A text label: its string, colour (with alpha) and font size.
class Text : public Graphic {
    RW_COMPONENT(Text)
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size < 0 ? 0 : size; }

    static void Describe(TypeBuilder& t);

private:
    std::string _text;
    float _fontSize = 14;
};

}  // namespace host
