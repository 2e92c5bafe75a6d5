#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/input/Key.h"
#include "host/math/Vector2.h"

namespace host {
class World;
}

namespace app {

/// A script of timed input events, so any scene can be driven exactly as a person would:
///
///     {"events": [
///       {"time": 0.5, "kind": "joystick", "direction": [0, 1]},
///       {"time": 1.0, "kind": "click", "path": "/Canvas/StartButton"},
///       {"time": 2.0, "kind": "slider", "path": "/Canvas/Aim", "value": 0.25},
///       {"time": 3.0, "kind": "key", "key": "Space"}
///     ]}
///
/// Times are game seconds from the start of the run. Kinds: "joystick" holds the stick at
/// `direction` until the next joystick event ("path" picks a joystick, else the first one of
/// the world); "click" clicks the button at `path`; "slider" sets the slider at `path` to `value`;
/// "key" presses a key for one frame, "keyDown" and "keyUp" press and release it. Object paths
/// are a root object's name and then child names, each after a '/'.
///
/// The timeline feeds the world through the Input module's feeder hook, which runs at the start
/// of the input phase of every frame (after the fixed steps, before Start and Update): an event
/// fires in the first frame whose game time has reached its time, so the widgets and the key
/// state have changed before any Update of that frame reads them. Events of equal time fire in
/// file order.
class InputTimeline {
public:
    enum class Kind { Joystick, Click, Slider, Key, KeyDown, KeyUp };

    struct Event {
        double time = 0;
        Kind kind = Kind::Key;
        /// Object path of the widget ("" for keys and the default joystick).
        std::string path;
        host::Vector2 direction;
        float value = 0;
        host::Key key = host::Key::None;
        /// Where the event sits in its file ("/events/3"), for messages.
        std::string pointer;
        /// The event's JSON object as one line, for the trace.
        std::string json;
    };

    /// Parses a timeline; `file` names it in messages. Throws UsageError on bad JSON, a wrong
    /// shape, an unknown kind, field or key, naming the file and the JSON path.
    static InputTimeline Parse(std::string_view text, const std::string& file);
    /// Reads and parses a timeline file (UsageError when it cannot be read).
    static InputTimeline Load(const std::string& path);

    InputTimeline() = default;
    InputTimeline(InputTimeline&& other) noexcept;
    InputTimeline& operator=(InputTimeline&& other) noexcept;
    ~InputTimeline();

    /// Starts feeding `world` (which must outlive the attachment); times count from its current
    /// game time.
    void Attach(host::World& world);
    void Detach();

    /// Called for every event just before it applies; `taken` is false when the widget lets it
    /// pass as it would a person's (a button that is not interactable, a hidden slider or stick).
    void SetOnFired(std::function<void(const Event&, bool taken)> onFired) { _onFired = std::move(onFired); }

    /// The first event that could not fire (its widget is missing), with file and JSON path; the
    /// timeline stops at it. Empty while all is well.
    const std::string& Error() const { return _error; }
    const std::vector<Event>& Events() const { return _events; }
    /// How many events have fired.
    std::size_t Fired() const { return _next; }

private:
    enum class Outcome { Applied, Ignored, Failed };

    void Feed();
    /// Applies one event; Failed (with _error set) when its target is missing.
    Outcome Fire(const Event& event);
    Outcome Fail(std::string message);
    std::string Where(const Event& event, std::string_view field) const;

    std::string _file;
    std::vector<Event> _events;
    std::size_t _next = 0;
    std::string _error;
    std::function<void(const Event&, bool)> _onFired;
    host::World* _world = nullptr;
    double _startTime = 0;
    int _feeder = 0;
};

}  // namespace app
