#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace host {

class Component;

/// What each phase of a world's frames costs, by the wall clock, while attached to the world
/// (World::SetProfile): every component type's hooks, routines, tweens, delayed calls and the
/// modules' work (physics step, contacts, navigation, scene loads, analytics). Time goes to the
/// innermost open phase only, so the phases of a frame add up to the frame; what the frame loop
/// spends outside every phase is "frame loop".
class FrameProfile {
public:
    struct Row {
        std::string phase;
        /// Per frame, over every frame measured (frames the phase did not run count as 0).
        double meanMicros = 0;
        double p99Micros = 0;
        double worstMicros = 0;
        /// Part of all the time measured, 0 to 1.
        double share = 0;
    };

    FrameProfile();

    /// The phase of one component type's hook, named "<Type>.<hook>".
    int ComponentPhase(const Component& c, std::string_view hook);
    /// A phase by name.
    int Phase(std::string_view name);

    void Begin(int phase);
    void End();
    /// Closes a frame: each phase's time in it becomes one sample.
    void EndFrame();

    std::int64_t Frames() const { return _frames; }
    /// The phases, largest share first (ties in name order).
    std::vector<Row> Rows() const;
    /// The rows as an aligned text table with a header line.
    std::string Table() const;
    /// The rows as a JSON array of {"phase", "meanUs", "p99Us", "worstUs", "share"} objects.
    std::string Json() const;

    /// Times the enclosing block as one phase when there is a profile; costs nothing without.
    class Scope {
    public:
        Scope(FrameProfile* profile, int phase) : _profile(profile) {
            if (_profile) _profile->Begin(phase);
        }
        Scope(FrameProfile* profile, std::string_view phase) : _profile(profile) {
            if (_profile) _profile->Begin(_profile->Phase(phase));
        }
        ~Scope() {
            if (_profile) _profile->End();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FrameProfile* _profile;
    };

private:
    struct PhaseData {
        std::string name;
        std::int64_t current = 0;    // nanoseconds in the open frame
        std::vector<float> samples;  // microseconds, one per frame the phase ran in
    };
    struct Hook {
        std::string name;
        int phase;
    };

    std::int64_t Now() const;
    void Charge(std::int64_t now);

    std::vector<PhaseData> _phases;
    std::unordered_map<std::string, int> _byName;
    std::unordered_map<const void*, std::vector<Hook>> _byType;
    std::vector<int> _open;
    std::int64_t _mark = 0;
    std::int64_t _frames = 0;
};

}  // namespace host
