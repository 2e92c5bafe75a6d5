/*
 * Replays scripted input into a running world. The JSON text is fully validated and sorted by time
 * when parsed, so mistakes in its form surface before anything runs. After Attach, the input
 * system calls Feed, which fires the events that have come due in order and moves `_next` past
 * them. Widgets are looked up only at that moment, and the first one that cannot be found stores
 * `_error`, which stops the replay for good.
 */
#include "app/InputTimeline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ObjectPath.h"
#include "app/UsageError.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/json/JsonCheck.h"
#include "host/input/Input.h"
#include "host/ui/Button.h"
#include "host/ui/Joystick.h"
#include "host/ui/Slider.h"

namespace app {

namespace {

// Ordered, so an event is traced with its fields as written.
using json = nlohmann::ordered_json;

// Slack for game times summed from float frame deltas, so an event at 0.5 s fires on frame 30.
constexpr double kTimeSlack = 1e-6;

struct KindName {
    const char* name;
    InputTimeline::Kind kind;
};

// An event's "kind" must match one of these names exactly, including case; a new kind also needs a
// case in the parser's switch and in Fire.
constexpr KindName kKinds[] = {
    {"joystick", InputTimeline::Kind::Joystick}, {"click", InputTimeline::Kind::Click},
    {"slider", InputTimeline::Kind::Slider},     {"key", InputTimeline::Kind::Key},
    {"keyDown", InputTimeline::Kind::KeyDown},   {"keyUp", InputTimeline::Kind::KeyUp},
};

std::string TypeName(const json& value) {
    // Integers also count as numbers for the JSON library, so they are told apart first.
    if (value.is_number_integer() || value.is_number_unsigned()) return "integer";
    if (value.is_number()) return "number";
    return value.type_name();
}

std::string Shown(const json& value) {
    // Invalid UTF-8 is replaced instead of making the dump throw, which would hide the mistake
    // being reported. Text over 40 bytes is cut to 37 plus the dots, 40 again.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Reads one timeline, throwing at the first mistake with the file and JSON path.
class Parser {
public:
    explicit Parser(const std::string& file) : _file(file) {}

    [[noreturn]] void Fail(const std::string& pointer, const std::string& message) const {
        throw UsageError(_file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
    }

    // The reference points into `object`, which must outlive it. Callers make sure `object` is a
    // JSON object first.
    const json& Need(const json& object, const char* field, const std::string& pointer) const {
        auto it = object.find(field);
        if (it == object.end()) Fail(pointer, std::string("missing \"") + field + "\"");
        return *it;
    }

    double Number(const json& value, const std::string& pointer) const {
        if (!value.is_number()) Fail(pointer, "expected number, got " + TypeName(value) + " " + Shown(value));
        return value.get<double>();
    }

    float Float(const json& value, const std::string& pointer) const {
        const double number = Number(value, pointer);
        // Checked while still a double, because converting a value beyond float's range, such as
        // 1e39, is undefined.
        if (std::fabs(number) > std::numeric_limits<float>::max()) Fail(pointer, Shown(value) + " is out of range");
        return static_cast<float>(number);
    }

    std::string Text(const json& value, const std::string& pointer) const {
        if (!value.is_string()) Fail(pointer, "expected string, got " + TypeName(value) + " " + Shown(value));
        return value.get<std::string>();
    }

    // Widgets are found by path when the event fires, so an empty one is refused up front.
    std::string ObjectPathText(const json& value, const std::string& pointer) const {
        std::string path = Text(value, pointer);
        if (path.empty()) Fail(pointer, "expected the path of an object, got \"\"");
        return path;
    }

    // Checks the fields common to all events, then those of the event's kind, collecting in
    // `allowed` the names that kind may have. The pointer and the compact JSON are kept on the
    // event so that later errors and traces can still quote it after sorting.
    InputTimeline::Event Event(const json& item, const std::string& pointer) const {
        if (!item.is_object()) Fail(pointer, "expected an event object, got " + TypeName(item));
        InputTimeline::Event e;
        e.pointer = pointer;
        e.json = item.dump(-1, ' ', false, json::error_handler_t::replace);
        e.time = Number(Need(item, "time", pointer), pointer + "/time");
        if (e.time < 0) Fail(pointer + "/time", "must not be negative, got " + Shown(item["time"]));
        const std::string kind = Text(Need(item, "kind", pointer), pointer + "/kind");
        const auto* found = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindName& k) { return kind == k.name; });
        if (found == std::end(kKinds)) {
            Fail(pointer + "/kind", "unknown event kind \"" + kind + "\" (expected joystick, click, slider, key, keyDown or keyUp)");
        }
        e.kind = found->kind;

        std::vector<std::string> allowed{"time", "kind"};
        switch (e.kind) {
        case InputTimeline::Kind::Joystick: {
            allowed.insert(allowed.end(), {"direction", "path"});
            const json& d = Need(item, "direction", pointer);
            const std::string at = pointer + "/direction";
            if (!d.is_array() || d.size() != 2) Fail(at, "expected [x, y], got " + Shown(d));
            e.direction = {Float(d[0], at + "/0"), Float(d[1], at + "/1")};
            // The path is optional only here; left empty, it makes Fire look for a joystick in the
            // scene itself.
            if (item.contains("path")) e.path = ObjectPathText(item["path"], pointer + "/path");
            break;
        }
        case InputTimeline::Kind::Click:
            allowed.push_back("path");
            e.path = ObjectPathText(Need(item, "path", pointer), pointer + "/path");
            break;
        case InputTimeline::Kind::Slider:
            allowed.insert(allowed.end(), {"path", "value"});
            e.path = ObjectPathText(Need(item, "path", pointer), pointer + "/path");
            e.value = Float(Need(item, "value", pointer), pointer + "/value");
            break;
        case InputTimeline::Kind::Key:
        case InputTimeline::Kind::KeyDown:
        case InputTimeline::Kind::KeyUp: {
            allowed.push_back("key");
            const std::string name = Text(Need(item, "key", pointer), pointer + "/key");
            const auto key = host::KeyFromName(name);
            if (!key || *key == host::Key::None) Fail(pointer + "/key", "unknown key \"" + name + "\"");
            e.key = *key;
            break;
        }
        }
        // Done last, so a missing or malformed known field is reported before an unknown one.
        for (const auto& [field, value] : item.items()) {
            if (std::find(allowed.begin(), allowed.end(), field) == allowed.end()) {
                Fail(pointer + "/" + field, "unknown field of a " + kind + " event");
            }
        }
        return e;
    }

private:
    const std::string& _file;
};

}  // namespace

InputTimeline InputTimeline::Parse(std::string_view text, const std::string& file) {
    Parser parser(file);
    // Checked first: events are quoted into the trace by recursive dumps.
    if (auto bad = host::CheckJsonText(text)) {
        if (bad->syntax) throw UsageError(file + ": invalid JSON: " + bad->message);
        parser.Fail(bad->pointer, bad->message);
    }
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        throw UsageError(file + ": invalid JSON: " + e.what());
    }
    if (!root.is_object()) parser.Fail("", "expected an object with \"events\", got " + TypeName(root));
    for (const auto& [field, value] : root.items()) {
        if (field != "events") parser.Fail("/" + field, "unknown field (a timeline has only \"events\")");
    }
    const json& events = parser.Need(root, "events", "");
    if (!events.is_array()) parser.Fail("/events", "expected array, got " + TypeName(events));

    InputTimeline timeline;
    timeline._file = file;
    for (std::size_t i = 0; i < events.size(); ++i) {
        timeline._events.push_back(parser.Event(events[i], "/events/" + std::to_string(i)));
    }
    // Stable, so events at the same time fire in the order written: times 2, 1, 1 run as entries
    // 1, 2, 0. Feed depends on this order, since it stops at the first event not yet due.
    std::stable_sort(timeline._events.begin(), timeline._events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return timeline;
}

InputTimeline InputTimeline::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError(path + ": cannot read the input timeline");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw UsageError(path + ": cannot read the input timeline");
    return Parse(text.str(), path);
}

// Shares the assignment's code, so the new timeline also starts detached and has to be attached by
// the caller.
InputTimeline::InputTimeline(InputTimeline&& other) noexcept { *this = std::move(other); }

InputTimeline& InputTimeline::operator=(InputTimeline&& other) noexcept {
    // Without this, a self-move would detach the timeline and move its strings and events onto
    // themselves.
    if (this == &other) return *this;
    // The feeder points at the object it was attached from, so a move detaches both.
    Detach();
    other.Detach();
    _file = std::move(other._file);
    _events = std::move(other._events);
    // The position moves along with the events, so those already fired are not fired again after
    // the next Attach.
    _next = other._next;
    _error = std::move(other._error);
    _onFired = std::move(other._onFired);
    return *this;
}

// The feeder captures `this`, so it must be gone before the object is. The world has to outlive
// the attachment, as Detach calls into it.
InputTimeline::~InputTimeline() { Detach(); }

// Event times count from this moment: attached at game time 10, an event at 2 fires at 12. Neither
// `_next` nor `_error` is reset, so attaching again resumes after the last fired event, and a
// failed timeline stays stopped.
void InputTimeline::Attach(host::World& world) {
    Detach();
    _world = &world;
    _startTime = world.GetTime().GameTime();
    _feeder = world.Get<host::Input>().AddFeeder([this](host::Input&) { Feed(); });
}

void InputTimeline::Detach() {
    // Makes a repeated or early Detach harmless, which Attach, the moves and the destructor rely
    // on.
    if (!_world) return;
    _world->Get<host::Input>().RemoveFeeder(_feeder);
    _world = nullptr;
    _feeder = 0;
}

void InputTimeline::Feed() {
    if (!_error.empty()) return;
    const double now = _world->GetTime().GameTime() - _startTime;
    // A loop, so a long frame catches up on all events that came due during it. The slack lets an
    // event at 0.5 fire when the summed time is 0.4999995.
    while (_next < _events.size() && _events[_next].time <= now + kTimeSlack) {
        // `_next` stays on the failed event, and the stored error makes later calls return at
        // once.
        if (Fire(_events[_next]) == Outcome::Failed) return;
        ++_next;
    }
}

// Builds the same prefix style as the parser's errors, for example "file: /events/3/path: ", with
// the index the event had before sorting.
std::string InputTimeline::Where(const Event& event, std::string_view field) const {
    return _file + ": " + event.pointer + "/" + std::string(field) + ": ";
}

// Keys need no object and return from the first switch; widget events resolve their target and
// component before anything is announced. A failed event is therefore never reported to
// `_onFired`, while one that a hidden or locked widget refuses is reported as not taken.
InputTimeline::Outcome InputTimeline::Fire(const Event& e) {
    host::World& world = *_world;
    // Told before the event applies, so whatever it sets off comes after it in the trace.
    auto announce = [&](bool taken) {
        if (_onFired) _onFired(e, taken);
        return taken ? Outcome::Applied : Outcome::Ignored;
    };
    host::Input& input = world.Get<host::Input>();
    switch (e.kind) {
    case Kind::Key: announce(true); input.TapKey(e.key); return Outcome::Applied;
    case Kind::KeyDown: announce(true); input.PressKey(e.key); return Outcome::Applied;
    case Kind::KeyUp: announce(true); input.ReleaseKey(e.key); return Outcome::Applied;
    default: break;
    }

    // Stays null only for a joystick event without a path. The parser refuses an empty path for
    // clicks and sliders, which is why their cases below use the target unchecked.
    host::GameObject* target = nullptr;
    if (!e.path.empty()) {
        target = ObjectPath::Find(world, e.path);
        if (!target) return Fail(Where(e, "path") + "no object at \"" + e.path + "\"");
    }
    switch (e.kind) {
    case Kind::Joystick: {
        host::Joystick* stick = target ? target->GetComponent<host::Joystick>() : world.FindObjectOfType<host::Joystick>(true);
        if (!stick) {
            return Fail(target ? Where(e, "path") + "\"" + e.path + "\" has no Joystick"
                               : Where(e, "kind") + "no joystick in the scene");
        }
        if (announce(stick->IsActiveAndEnabled()) == Outcome::Applied) stick->SetInput(e.direction);
        break;
    }
    case Kind::Click: {
        auto* button = target->GetComponent<host::Button>();
        if (!button) return Fail(Where(e, "path") + "\"" + e.path + "\" has no Button");
        // The same test Click makes, asked first so the trace can say whether it took.
        if (announce(button->Interactable() && button->IsActiveAndEnabled()) == Outcome::Applied) button->Click();
        break;
    }
    case Kind::Slider: {
        auto* slider = target->GetComponent<host::Slider>();
        if (!slider) return Fail(Where(e, "path") + "\"" + e.path + "\" has no Slider");
        // A person cannot drag a slider that is hidden or locked.
        if (announce(slider->IsActiveAndEnabled() && slider->Interactable()) == Outcome::Applied) slider->SetValue(e.value);
        break;
    }
    default: break;
    }
    // Ignored events end here too: a refused widget is no error, and Feed moves on to the next
    // event.
    return Outcome::Applied;
}

// Returns the outcome so that Fire can store the message and leave in one statement.
InputTimeline::Outcome InputTimeline::Fail(std::string message) {
    _error = std::move(message);
    return Outcome::Failed;
}

}  // namespace app
