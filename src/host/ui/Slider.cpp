#include "host/ui/Slider.h"

#include <utility>

#include "host/math/Mathf.h"

namespace host {

RW_REGISTER_COMPONENT(Slider);

void Slider::Describe(TypeBuilder& t) {
    t.Field("_min", &Slider::_min, "lowest value")
        .Field("_max", &Slider::_max, "highest value")
        .Field("_value", &Slider::_value, "starting value, between the lowest and the highest")
        .Field("_wholeNumbers", &Slider::_wholeNumbers, "round the value to whole numbers")
        .Field("_interactable", &Slider::_interactable, "whether a person may drag it");
}

float Slider::Constrain(float value) const {
    value = Mathf::Clamp(value, _min, _max);
    return _wholeNumbers ? Mathf::Round(value) : value;
}

void Slider::SetRange(float min, float max) {
    if (min > max) std::swap(min, max);
    _min = min;
    _max = max;
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

void Slider::SetValue(float value) {
    const float next = Constrain(value);
    if (next == _value) return;
    _value = next;
    OnValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) { _value = Constrain(value); }

float Slider::NormalizedValue() const { return Mathf::InverseLerp(_min, _max, _value); }

void Slider::SetNormalizedValue(float fraction) { SetValue(Mathf::Lerp(_min, _max, fraction)); }

}  // namespace host
