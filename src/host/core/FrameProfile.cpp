/*
 * Measures wall-clock time per named phase and sums it up as rows, a text table or JSON. Begin and
 * End keep a stack of open phases, and both first charge the time since the last mark to the
 * innermost one, so nested time is counted once. EndFrame turns each phase's total into a sample,
 * from which Rows derives its statistics. Begin and End must be paired.
 */
#include "host/core/FrameProfile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "host/core/Component.h"
#include "host/core/TypeInfo.h"

namespace host {

FrameProfile::FrameProfile() : _mark(Now()) {}

std::int64_t FrameProfile::Now() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int FrameProfile::Phase(std::string_view name) {
    auto it = _byName.find(std::string(name));
    if (it != _byName.end()) return it->second;
    const int id = static_cast<int>(_phases.size());
    _phases.push_back({std::string(name), 0, {}});
    _byName.emplace(std::string(name), id);
    return id;
}

int FrameProfile::ComponentPhase(const Component& c, std::string_view hook) {
    const TypeInfo& type = c.Type();
    // Keyed by the type's address, so a known hook is found by a short scan without building the
    // joined name.
    std::vector<Hook>& hooks = _byType[&type];
    for (const Hook& h : hooks)
        if (h.name == hook) return h.phase;
    const int id = Phase(type.Name() + "." + std::string(hook));
    hooks.push_back({std::string(hook), id});
    return id;
}

void FrameProfile::Charge(std::int64_t now) {
    // With A begun at 0, B at 10, B ended at 30 and A at 35, A gets 10 + 5 and B gets 20. Time
    // with no phase open is dropped, yet the mark still moves.
    if (!_open.empty()) _phases[static_cast<std::size_t>(_open.back())].current += now - _mark;
    _mark = now;
}

void FrameProfile::Begin(int phase) {
    Charge(Now());
    _open.push_back(phase);
}

void FrameProfile::End() {
    Charge(Now());
    if (!_open.empty()) _open.pop_back();
}

void FrameProfile::EndFrame() {
    // A phase still open is charged up to here, and the rest of its time falls into the next
    // frame.
    Charge(Now());
    for (PhaseData& p : _phases) {
        // Idle phases store nothing; Rows works out their zero frames from the frame count.
        if (p.current == 0) continue;
        p.samples.push_back(static_cast<float>(static_cast<double>(p.current) / 1000.0));
        p.current = 0;
    }
    ++_frames;
}

std::vector<FrameProfile::Row> FrameProfile::Rows() const {
    std::vector<Row> rows;
    double all = 0;
    for (const PhaseData& p : _phases)
        for (float s : p.samples) all += s;
    for (const PhaseData& p : _phases) {
        if (p.samples.empty()) continue;
        Row r;
        r.phase = p.name;
        std::vector<float> sorted = p.samples;
        std::sort(sorted.begin(), sorted.end());
        double total = 0;
        for (float s : sorted) total += s;
        const double frames = static_cast<double>(std::max<std::int64_t>(_frames, 1));
        r.meanMicros = total / frames;
        r.worstMicros = sorted.back();
        // Frames the phase did not run in are the zeros below the samples.
        const auto rank = static_cast<std::int64_t>(0.99 * static_cast<double>(std::max<std::int64_t>(_frames, 1) - 1));
        const std::int64_t zeros = std::max<std::int64_t>(_frames - static_cast<std::int64_t>(sorted.size()), 0);
        // With 100 frames and 10 samples, rank is 98 and zeros is 90, so the result is sorted[8],
        // the second largest. With one sample in 200 frames, rank 197 lies below the 199 zeros and
        // the result is 0.
        r.p99Micros = rank < zeros ? 0 : sorted[static_cast<std::size_t>(std::min<std::int64_t>(rank - zeros, static_cast<std::int64_t>(sorted.size()) - 1))];
        r.share = all > 0 ? total / all : 0;
        rows.push_back(std::move(r));
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.share != b.share ? a.share > b.share : a.phase < b.phase;
    });
    return rows;
}

std::string FrameProfile::Table() const {
    const std::vector<Row> rows = Rows();
    // Starts at the length of the header word "phase".
    std::size_t width = 5;
    for (const Row& r : rows) width = std::max(width, r.phase.size());
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%-*s %10s %10s %10s %7s\n", static_cast<int>(width), "phase", "mean us", "p99 us",
                  "worst us", "share");
    out += line;
    for (const Row& r : rows) {
        std::snprintf(line, sizeof line, "%-*s %10.1f %10.1f %10.1f %6.1f%%\n", static_cast<int>(width), r.phase.c_str(),
                      r.meanMicros, r.p99Micros, r.worstMicros, 100 * r.share);
        out += line;
    }
    std::snprintf(line, sizeof line, "%lld frames\n", static_cast<long long>(_frames));
    out += line;
    return out;
}

std::string FrameProfile::Json() const {
    std::string out = "[";
    char field[96];
    for (const Row& r : Rows()) {
        if (out.size() > 1) out += ',';
        out += "{\"phase\":\"";
        for (char ch : r.phase) {
            // Quotes and backslashes are escaped so that a name cannot end its JSON string early.
            if (ch == '"' || ch == '\\') out += '\\';
            out += ch;
        }
        std::snprintf(field, sizeof field, "\",\"meanUs\":%.3f,\"p99Us\":%.3f,\"worstUs\":%.3f,\"share\":%.4f}", r.meanMicros,
                      r.p99Micros, r.worstMicros, r.share);
        out += field;
    }
    return out + "]";
}

}  // namespace host
