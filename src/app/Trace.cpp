/*
 * Turns what happens in a world into JSON lines on a stream. Attach registers two sinks that pass
 * log entries and analytics reports on as they arrive; scene, input and summary events come in
 * through direct calls. Both routes end in Line, which adds frame and time and copies the given
 * fields unchanged, so text has to be escaped before it gets there. The sinks hold plain
 * references to the trace, which is why the destructor detaches them.
 */
#include "app/Trace.h"

#include <map>

#include <nlohmann/json.hpp>

#include "host/analytics/Analytics.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/services/Logger.h"

namespace app {

namespace {

std::string Json(const nlohmann::json& value) {
    // The replace handler turns invalid UTF-8 into U+FFFD, where the default one would throw.
    // Indent -1 keeps the value on one line, as the format needs.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Quoted(std::string_view text) { return Json(std::string(text)); }

const char* KindName(host::LogKind kind) {
    switch (kind) {
    case host::LogKind::Warning: return "warning";
    case host::LogKind::Error: return "error";
    case host::LogKind::Info: break;
    }
    return "info";
}

}  // namespace

class Trace::LogRecorder final : public host::LogSink {
public:
    LogRecorder(Trace& trace, host::World& world) : _trace(trace), _world(world) {}
    void Write(const host::LogEntry& entry) override {
        _trace.Line(_world, "log", ",\"kind\":\"" + std::string(KindName(entry.kind)) + "\",\"text\":" + Quoted(entry.text));
    }

private:
    Trace& _trace;
    host::World& _world;
};

class Trace::AnalyticsRecorder final : public host::AnalyticsSink {
public:
    AnalyticsRecorder(Trace& trace, host::World& world) : _trace(trace), _world(world) {}
    // `line` goes in as it is, so it must already be one JSON value without line breaks.
    void Write(const host::AnalyticsReport&, const std::string& line) override {
        _trace.Line(_world, "analytics", ",\"data\":" + line);
    }

private:
    Trace& _trace;
    host::World& _world;
};

Trace::Trace(std::ostream& out) : _out(out) {}

Trace::~Trace() { Detach(); }

void Trace::Attach(host::World& world) {
    // A trace follows one world at a time; without this the former world would keep its sinks.
    Detach();
    _world = &world;
    _logSink = std::make_shared<LogRecorder>(*this, world);
    _analyticsSink = std::make_shared<AnalyticsRecorder>(*this, world);
    world.GetLog().AddSink(_logSink);
    world.Get<host::Analytics>().AddSink(_analyticsSink);
}

// Returns at once when nothing is attached, so repeated calls do no harm. The sinks are reset only
// after removal, because RemoveSink needs them to know which to drop.
void Trace::Detach() {
    if (!_world) return;
    _world->GetLog().RemoveSink(_logSink);
    _world->Get<host::Analytics>().RemoveSink(_analyticsSink);
    _logSink.reset();
    _analyticsSink.reset();
    _world = nullptr;
}

void Trace::SceneLoaded(const host::World& world, std::string_view name, int number) {
    Line(world, "sceneLoaded", ",\"scene\":" + Quoted(name) + ",\"number\":" + std::to_string(number));
}

void Trace::SceneUnloaded(const host::World& world, std::string_view name, int number) {
    Line(world, "sceneUnloaded", ",\"scene\":" + Quoted(name) + ",\"number\":" + std::to_string(number));
}

void Trace::InputFired(const host::World& world, std::string_view eventJson, bool taken) {
    Line(world, "input", ",\"input\":" + std::string(eventJson) + (taken ? "" : ",\"ignored\":true"));
}

void Trace::Summary(const host::World& world) {
    // Ordered maps give the counts in name order, so equal worlds print equal text.
    std::map<std::string, int> names;
    std::map<std::string, int> types;
    int alive = 0;
    int active = 0;
    for (const auto& object : world.Objects()) {
        // Skips the object's components too, so they are missing from the type counts.
        if (object->IsDestroying()) continue;
        ++alive;
        if (object->ActiveInHierarchy()) ++active;
        ++names[object->Name()];
        for (const auto& c : object->Components()) {
            if (!c->IsDestroying()) ++types[c->Type().Name()];
        }
    }
    Line(world, "summary",
         ",\"objects\":" + std::to_string(alive) + ",\"active\":" + std::to_string(active) + ",\"names\":" +
             Json(nlohmann::json(names)) + ",\"types\":" + Json(nlohmann::json(types)) +
             (world.Profile() ? ",\"profile\":" + world.Profile()->Json() : std::string()));
}

void Trace::Line(const host::World& world, std::string_view event, const std::string& fields) {
    const host::Time& time = world.GetTime();
    // `event` is written without escaping, which suits the fixed words passed here. Json prints
    // the time independently of the stream's precision setting.
    _out << "{\"frame\":" << time.FrameCount() << ",\"time\":" << Json(time.GameTime()) << ",\"event\":\"" << event << '"'
         << fields << "}\n";
}

}  // namespace app
