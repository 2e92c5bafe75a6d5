#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Component.h"

namespace host {

/// Kinds of animation-controller parameters.
enum class AnimatorParameterKind { Float, Int, Bool, Trigger };
RW_ENUM(AnimatorParameterKind, {"Float", AnimatorParameterKind::Float}, {"Int", AnimatorParameterKind::Int},
        {"Bool", AnimatorParameterKind::Bool}, {"Trigger", AnimatorParameterKind::Trigger})

/// A parameter an authored controller defines.
struct AnimatorParameter {
    RW_STRUCT(AnimatorParameter)
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Float;
    float defaultValue = 0;

    static void Describe(TypeBuilder& t);
};

/// One write to an animation controller, as its history keeps it.
struct AnimatorChange {
    enum class Kind { Float, Int, Bool, Trigger, ResetTrigger, Play, CrossFade, LayerWeight, Speed, Enabled };
    Kind kind;
    /// Parameter or state name; empty for layer weights, speed and enabling.
    std::string name;
    /// The value written (the damped result for a damped float; 1/0 for bools, triggers, enabling).
    float value = 0;
    /// Layer of Play, CrossFade and LayerWeight; -1 otherwise.
    int layer = -1;
    /// Normalised start time of Play and CrossFade.
    float normalizedTime = 0;
    /// Cross-fade duration (normalised, as CrossFade takes it).
    float duration = 0;
    std::int64_t frame = 0;
    double time = 0;
};

/// What one layer is playing.
struct AnimatorLayerState {
    std::string state;
    float normalizedTime = 0;
    float weight = 0;
};

/// An animation controller as the game drives it: a store of named int, float, bool and trigger
/// parameters, the state played on each layer, layer weights, playback speed and its on switch.
/// It plays no clips; every write goes to a history that tests read.
///
/// Parameters may be declared up front (as an authored controller would define them); once any
/// is declared, writes to undeclared names or with the wrong kind are refused with one warning
/// per name. Without declarations any name is taken, its kind fixed by the first write.
class Animator final : public Component {
    RW_COMPONENT(Animator)
public:
    static void Describe(TypeBuilder& t);

    void DeclareParameter(std::string name, AnimatorParameterKind kind, float defaultValue = 0);
    bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }

    void SetFloat(std::string_view name, float value);
    /// Moves the parameter toward `value` as a critically damped spring that would settle in about
    /// `dampTime` seconds, advanced by `deltaTime`. The spring's speed is kept per parameter; a
    /// plain SetFloat stops it.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    /// Sets the trigger; it stays set until ResetTrigger (no state machine consumes it here).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Unknown names read as 0 / false.
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const { return GetBool(name); }

    /// Plays `state` on `layer` (-1: layer 0) from `normalizedTime`.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    /// As Play, blending over `normalizedDuration` of the state's length.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedTime = 0);
    /// The state last played on `layer`, empty if none.
    const std::string& CurrentState(int layer = 0) const;
    bool IsPlaying(std::string_view state, int layer = 0) const { return CurrentState(layer) == state; }

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    /// Layers start at weight 0 except layer 0 at 1. Weights are clamped to [0, 1].
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    const AnimatorLayerState& Layer(int layer) const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed);

    /// Every write, oldest first, up to HistoryCapacity() entries (older ones are dropped).
    const std::deque<AnimatorChange>& History() const { return _history; }
    /// The history entries for parameter or state `name`.
    std::vector<AnimatorChange> HistoryOf(std::string_view name) const;
    void ClearHistory() { _history.clear(); }
    std::size_t HistoryCapacity() const { return _historyCapacity; }
    void SetHistoryCapacity(std::size_t capacity);

private:
    struct Value {
        std::string name;
        AnimatorParameterKind kind;
        float value = 0;
        float velocity = 0;
        bool declared = false;
        bool warned = false;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Value* Find(std::string_view name);
    const Value* Find(std::string_view name) const;
    /// The parameter to write, or nullptr (with a warning) when the write is refused.
    Value* Writable(std::string_view name, AnimatorParameterKind kind);
    AnimatorLayerState& LayerAt(int layer);
    void Record(AnimatorChange change);

    std::vector<AnimatorParameter> _parameters;
    std::vector<float> _layerWeights{1};
    float _speed = 1;

    std::vector<Value> _values;
    bool _strict = false;
    std::vector<std::string> _warnedUnknown;
    std::vector<AnimatorLayerState> _layers{AnimatorLayerState{"", 0, 1}};
    std::deque<AnimatorChange> _history;
    std::size_t _historyCapacity = 4096;
};

}  // namespace host
