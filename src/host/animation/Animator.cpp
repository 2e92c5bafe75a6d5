/*
 * Holds an animator's parameters, layer states and speed, and logs changes to them in a bounded
 * history; it stores what the game asks for and advances no animation itself. Parameter setters
 * share one path: Writable finds, creates or refuses the parameter, the setter stores the value,
 * and Record stamps the change with frame and time. Declaring a parameter makes the component
 * strict, after which unknown names are refused. Layers are created when written to, while reading
 * a missing one gives defaults.
 */
#include "host/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "host/core/World.h"
#include "host/math/Mathf.h"

namespace host {

RW_REGISTER_COMPONENT(Animator);
RW_REGISTER_STRUCT(AnimatorParameter);

void AnimatorParameter::Describe(TypeBuilder& t) {
    t.Field("name", &AnimatorParameter::name, "parameter name, as the game writes it")
        .Field("kind", &AnimatorParameter::kind, "float, int, bool or trigger")
        .Field("defaultValue", &AnimatorParameter::defaultValue, "starting value (1 = true for bools)");
}

void Animator::Describe(TypeBuilder& t) {
    t.Field("_parameters", &Animator::_parameters,
            "parameters the controller defines; when any are listed, writes to other names are refused")
        .Field("_layerWeights", &Animator::_layerWeights, "starting weight of each layer, from layer 0",
               FieldRange{0, 1})
        .Field("_speed", &Animator::_speed, "playback speed multiplier");
}

// Applies the authored starting values without calling Record, so they don't show up in the
// history. A parameter the game wrote before this point is set back to its declared default.
void Animator::Awake() {
    for (const AnimatorParameter& p : _parameters) DeclareParameter(p.name, p.kind, p.defaultValue);
    for (std::size_t i = 0; i < _layerWeights.size(); ++i) LayerAt(static_cast<int>(i)).weight = Mathf::Clamp01(_layerWeights[i]);
}

namespace {

const char* KindName(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Float: return "float";
        case AnimatorParameterKind::Int: return "int";
        case AnimatorParameterKind::Bool: return "bool";
        case AnimatorParameterKind::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

void Animator::DeclareParameter(std::string name, AnimatorParameterKind kind, float defaultValue) {
    // One declaration is enough to make all later writes to unknown names fail. Parameters created
    // by earlier writes stay in the list and remain writable.
    _strict = true;
    if (Value* p = Find(name)) {
        p->kind = kind;
        p->value = defaultValue;
        p->declared = true;
        return;
    }
    _values.push_back({std::move(name), kind, defaultValue, 0, true, false});
}

Animator::Value* Animator::Find(std::string_view name) {
    for (auto& p : _values) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const Animator::Value* Animator::Find(std::string_view name) const {
    // Casting away const is sound here because the other overload only searches and changes
    // nothing.
    return const_cast<Animator*>(this)->Find(name);
}

// Returns the parameter to write to, or nullptr if the write must be dropped. While not strict,
// the first write creates the parameter and fixes its kind: after SetBool on a new name,
// SetInteger on that name is refused.
Animator::Value* Animator::Writable(std::string_view name, AnimatorParameterKind kind) {
    Value* p = Find(name);
    if (!p) {
        if (!_strict) {
            _values.push_back({std::string(name), kind, 0, 0, false, false});
            return &_values.back();
        }
        // Each unknown name is remembered, so a write repeated every frame logs one warning
        // instead of flooding the log.
        if (std::find(_warnedUnknown.begin(), _warnedUnknown.end(), name) == _warnedUnknown.end()) {
            _warnedUnknown.emplace_back(name);
            GetWorld().GetLog().LogWarning("Animator: parameter '" + std::string(name) + "' does not exist",
                                           &GetGameObject());
        }
        return nullptr;
    }
    if (p->kind != kind) {
        // One warning per parameter, whichever wrong kind comes next.
        if (!p->warned) {
            p->warned = true;
            GetWorld().GetLog().LogWarning("Animator: parameter '" + p->name + "' is a " + KindName(p->kind) +
                                               ", not a " + KindName(kind),
                                           &GetGameObject());
        }
        return nullptr;
    }
    return p;
}

void Animator::Record(AnimatorChange change) {
    const Time& time = GetWorld().GetTime();
    change.frame = time.FrameCount();
    change.time = time.GameTime();
    if (_historyCapacity == 0) return;
    // Makes room before adding, so the size never passes the capacity: with a capacity of 3, the
    // fourth change pushes out the first.
    if (_history.size() >= _historyCapacity) _history.pop_front();
    _history.push_back(std::move(change));
}

void Animator::SetHistoryCapacity(std::size_t capacity) {
    // Shrinking drops the oldest changes: going from 5 entries to 2 keeps the latest two. A
    // capacity of 0 empties the history and turns recording off.
    _historyCapacity = capacity;
    while (_history.size() > _historyCapacity) _history.pop_front();
}

void Animator::SetFloat(std::string_view name, float value) {
    Value* p = Writable(name, AnimatorParameterKind::Float);
    if (!p) return;
    p->value = value;
    // Clears the damping speed, so that a later damped call doesn't carry on with motion from
    // before the jump.
    p->velocity = 0;
    Record({AnimatorChange::Kind::Float, p->name, value});
}

// Moves the value part of the way toward the target on each call, so it has to be called
// repeatedly to arrive. The speed is kept in the parameter between calls.
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    Value* p = Writable(name, AnimatorParameterKind::Float);
    if (!p) return;
    // No damping time means a jump straight to the target. A zero or negative `deltaTime` leaves
    // the value as it is, but the call is still recorded.
    if (dampTime <= 0) {
        p->value = value;
        p->velocity = 0;
    } else if (deltaTime > 0) {
        p->value = Mathf::SmoothDamp(p->value, value, p->velocity, dampTime, Mathf::Infinity, deltaTime);
    }
    // Records the value reached, not the target asked for.
    Record({AnimatorChange::Kind::Float, p->name, p->value});
}

void Animator::SetInteger(std::string_view name, int value) {
    Value* p = Writable(name, AnimatorParameterKind::Int);
    if (!p) return;
    // All kinds share one float, so integers are exact only up to 16777216 in size; 16777217 would
    // read back as 16777216.
    p->value = static_cast<float>(value);
    Record({AnimatorChange::Kind::Int, p->name, p->value});
}

void Animator::SetBool(std::string_view name, bool value) {
    Value* p = Writable(name, AnimatorParameterKind::Bool);
    if (!p) return;
    p->value = value ? 1.0f : 0.0f;
    Record({AnimatorChange::Kind::Bool, p->name, p->value});
}

void Animator::SetTrigger(std::string_view name) {
    Value* p = Writable(name, AnimatorParameterKind::Trigger);
    if (!p) return;
    // The trigger stays at 1 until ResetTrigger or a new declaration changes it. Setting it again
    // while it is up changes nothing but still adds a history entry.
    p->value = 1;
    Record({AnimatorChange::Kind::Trigger, p->name, 1});
}

void Animator::ResetTrigger(std::string_view name) {
    Value* p = Writable(name, AnimatorParameterKind::Trigger);
    if (!p) return;
    p->value = 0;
    Record({AnimatorChange::Kind::ResetTrigger, p->name, 0});
}

// The getters check neither name nor kind: an unknown name quietly gives 0, and a bool read as a
// float gives 0 or 1.
float Animator::GetFloat(std::string_view name) const {
    const Value* p = Find(name);
    return p ? p->value : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const Value* p = Find(name);
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* p = Find(name);
    // Any non-zero value counts as true, so a raised trigger also reads as true.
    return p && p->value != 0;
}

// Creates missing layers up to the one asked for: layer 2 on an empty list adds 0, 1 and 2.
// Negative numbers mean layer 0.
AnimatorLayerState& Animator::LayerAt(int layer) {
    if (layer < 0) layer = 0;
    while (static_cast<int>(_layers.size()) <= layer) _layers.push_back({});
    return _layers[static_cast<std::size_t>(layer)];
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    AnimatorLayerState& l = LayerAt(layer);
    l.state = std::string(state);
    l.normalizedTime = normalizedTime;
    // Records layer 0 for a negative number, to match the layer LayerAt really changed.
    Record({AnimatorChange::Kind::Play, l.state, 0, layer < 0 ? 0 : layer, normalizedTime});
}

// The new state becomes current at once. The fade length goes only into the history, so right
// after a fade to "run" over 0.25, CurrentState already gives "run".
void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedTime) {
    AnimatorLayerState& l = LayerAt(layer);
    l.state = std::string(state);
    l.normalizedTime = normalizedTime;
    Record({AnimatorChange::Kind::CrossFade, l.state, 0, layer < 0 ? 0 : layer, normalizedTime, normalizedDuration});
}

const AnimatorLayerState& Animator::Layer(int layer) const {
    // Shared by all missing layers; being static, it stays valid for callers that hold the
    // returned reference.
    static const AnimatorLayerState none;
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return none;
    return _layers[static_cast<std::size_t>(layer)];
}

const std::string& Animator::CurrentState(int layer) const { return Layer(layer).state; }

void Animator::SetLayerWeight(int layer, float weight) {
    // Unlike Play and CrossFade, a negative layer is ignored here, not taken as layer 0.
    if (layer < 0) return;
    AnimatorLayerState& l = LayerAt(layer);
    l.weight = Mathf::Clamp01(weight);
    // Records the weight after clamping, so a request for 1.5 appears as 1.
    Record({AnimatorChange::Kind::LayerWeight, "", l.weight, layer});
}

float Animator::GetLayerWeight(int layer) const { return Layer(layer).weight; }

void Animator::SetSpeed(float speed) {
    _speed = speed;
    Record({AnimatorChange::Kind::Speed, "", speed});
}

void Animator::OnEnable() { Record({AnimatorChange::Kind::Enabled, "", 1}); }

void Animator::OnDisable() { Record({AnimatorChange::Kind::Enabled, "", 0}); }

// Returns copies, oldest first, of what the history still holds. Play and CrossFade store the
// state in the same name field, so a state and a parameter with equal names come back mixed; tell
// them apart by the kind.
std::vector<AnimatorChange> Animator::HistoryOf(std::string_view name) const {
    std::vector<AnimatorChange> found;
    for (const auto& c : _history) {
        if (c.name == name) found.push_back(c);
    }
    return found;
}

}  // namespace host
