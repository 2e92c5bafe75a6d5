#pragma once

#include "host/core/Component.h"
#include "host/core/Event.h"

namespace host {

/// A slider between a minimum and a maximum. Setting a different value raises OnValueChanged
/// with the new value.
class Slider : public Component {
    RW_COMPONENT(Slider)
public:
    Event<float> OnValueChanged;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    /// Sets the range (swapped if given the wrong way round) and clamps the value into it.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    /// Rounds the value to whole numbers from now on.
    void SetWholeNumbers(bool whole);

    float Value() const { return _value; }
    /// Clamps (and rounds, with whole numbers) `value`; raises OnValueChanged if it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range, 0 at the minimum.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    /// Whether a person may drag it (input feeders respect this; SetValue does not).
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    static void Describe(TypeBuilder& t);

private:
    float Constrain(float value) const;

    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    bool _interactable = true;
};

}  // namespace host
