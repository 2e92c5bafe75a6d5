#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace host {
class World;
class LogSink;
class AnalyticsSink;
}  // namespace host

namespace app {

/// The run's trace: one JSON object per line, each starting with the frame number and the game
/// time of the world when it happened, then "event" (sceneLoaded, sceneUnloaded, log, analytics,
/// input, summary) and its own fields. Nothing in it depends on addresses, object ids or the
/// wall clock, so the same content, seed, input and options give the same bytes; only the
/// summary of a profiled run adds wall-clock costs.
class Trace {
public:
    /// Writes to `out`, which must outlive the trace.
    explicit Trace(std::ostream& out);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// Records the world's log entries and analytics reports until Detach (or destruction; the
    /// world must outlive an attached trace).
    void Attach(host::World& world);
    void Detach();

    void SceneLoaded(const host::World& world, std::string_view name, int number);
    void SceneUnloaded(const host::World& world, std::string_view name, int number);
    /// An input event as it fired; `eventJson` is the event's own JSON object. An event the
    /// widget let pass (a button that is not interactable) is marked "ignored".
    void InputFired(const host::World& world, std::string_view eventJson, bool taken);
    /// The objects alive (not being destroyed): how many, how many are active, and the counts by
    /// object name and by component type, both in name order; with the world's frame profile
    /// when it has one (see host::FrameProfile::Json).
    void Summary(const host::World& world);

    /// Whether every line so far reached the stream.
    bool Good() const { return _out.good(); }

private:
    class LogRecorder;
    class AnalyticsRecorder;

    /// Writes `{"frame":F,"time":T,"event":"<event>"` + `fields` + `}` and a newline; `fields`
    /// is empty or starts with a comma.
    void Line(const host::World& world, std::string_view event, const std::string& fields);

    std::ostream& _out;
    host::World* _world = nullptr;
    std::shared_ptr<host::LogSink> _logSink;
    std::shared_ptr<host::AnalyticsSink> _analyticsSink;
};

}  // namespace app
